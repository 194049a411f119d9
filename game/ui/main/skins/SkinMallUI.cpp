/*
 * Builds a page of skin cards for cars or environments and keeps one of them marked as in use.
 * BuildPage sorts the table rows into sections, sizes the sections and asks the pool for one
 * object per row; each object comes back through OnCardArrived, which binds and draws it. Cards
 * report taps by message, and OnSelectUnlockSkinID moves the mark and uses the skin. `build_` ties
 * each request to the page that made it, and replaced cards pass through `lastItems` on their way
 * back to the pool.
 */
#include "game/ui/main/skins/SkinMallUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/widgets/StateComponent.h"
#include "game/items/ItemBase.h"
#include "game/online/GameStatisticsControl.h"
#include "game/play/board/GameManager.h"
#include "game/shell/ItemControl.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/config/ISkin.h"
#include "game/shell/skins/SkinControl.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/CoinsDisplay.h"

using GameFrame::MsgDispatcher;

namespace {

struct SectionParts {
  const char* title;
  const char* text;
  const char* content;
  const char* area;
};
// Indexed by Section, so the entries must stay in the order of that enum.
constexpr SectionParts kParts[SkinMallUI::kSections] = {
    {"TitleUp", "UpperText", "UpperContent", "UpArea"},
    {"Title_MiddleUP", "MiddleUPText", "MiddleUPContent", "MiddleUpArea"},
    {"TitleMiddle", "MiddleText", "MiddleContent", "MiddleArea"},
    {"Title_MiddleDown", "MiddleDownText", "MiddleDownContent", "MiddleDownArea"},
    {"TitleDown", "DownText", "DownContent", "DownArea"},
};

engine::RectTransform* RectOf(engine::GameObject* g) {
  return g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
}

void SetHeight(engine::GameObject* g, float height) {
  if (engine::RectTransform* rt = RectOf(g)) rt->SetSizeDelta({rt->SizeDelta().x, height});
}

}  // namespace

SkinMallUI::SkinMallUI() {
  UINode = GameFrame::EUINode::UIWindow;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

SkinMallUI::~SkinMallUI() = default;

// Gives the path of "SkinMallUI", so this subclass opens the same layout under its own name.
std::string SkinMall_01UI::UIPath() const { return PathFor(NameSpace(), "SkinMallUI"); }

SkinMallUI::Section SkinMallUI::SectionOf(SkinTP page, int32_t skinId, int32_t unlockType) {
  switch (unlockType) {
    case -1:
      // The two default skins of the new style get no card at all; other rows of type -1 share a
      // section with the level and auto-switch skins.
      if (skinId == SkinControl::NewStyleDefaultCarSkinID || skinId == SkinControl::NewStyleDefaultEnvSkinID)
        return kSections;
      return MiddleUpper;
    case 0: return Middle;
    case 1: return MiddleUpper;
    // Packs sit in the middle on the environment page and at the bottom on the car page. The title
    // keys in BuildPage follow the same split, so change both together.
    case 2: return page == SkinTP::Env ? Middle : Down;
    case 4: return Upper;
    case 5: return MiddleDown;
    case 6: return MiddleUpper;
    default: return kSections;
  }
}

// Cards stand two to a row, with padding only between rows. Five cards make 3 rows: 533 * 3 + 30 *
// 2 + 100 = 1759.
float SkinMallUI::SectionHeight(size_t cards) {
  if (cards == 0) return 0;
  const float rows = std::ceil(static_cast<float>(cards) / 2.0f);
  return skinItemMallHeight * rows + skinItemMallPaddingY * (rows - 1) + 100;
}

void SkinMallUI::Awake() {
  if (!_args.empty()) showCloseBtn = GetArg<bool>(0);
  ScreenParts::OnClick(Get("CloseBtn"), [this] { CloseSelf(); });
  ScreenParts::Show(Get("CloseBtn"), showCloseBtn);
  ScreenParts::Show(Get("SkinMallItem"), false);
  // Paired with ContinueGame in Dispose.
  if (GameManager* gm = GameManager::Instance()) gm->PauseGame();
  listeners_.Global("SkinMallUI_OnSelectUnlockSkinID", [this](const GameFrame::MsgArgs* args) {
    if (auto id = ScreenKit::IntArg(args, 0)) OnSelectUnlockSkinID(static_cast<int32_t>(*id));
  });
  // A change of gold redraws the cards with unlock type 0. Drawing resets a card to its owned or
  // locked look, which is why the mark is put back afterwards.
  listeners_.Common(CommonGameModule::GameStatistics::GameStatisticsExpansion::MessageKey(VirtualItem_Gold::kGoldStatistic),
                    [this](const GameFrame::MsgArgs*) {
                      RefreshGold();
                      for (auto& section : items)
                        for (auto& card : section)
                          if (card->UnlockType() == 0) card->OnRenderer(card->data);
                      // A re-rendered card of the skin in use shows it again.
                      if (selectData) selectData->OnSelect();
                    });
}

void SkinMallUI::OpenLater() {
  RefreshGold();
  ScreenParts::OnClick(Get("btn_cancel"), [this] {
    // Dispose runs UseKeptSkins once more; emptying the picks here leaves it nothing to use.
    keepSkinId.clear();
    MsgDispatcher::SendMessage("UpdateSkinMallRP");
    ScreenKit::PlayCloseTween(*this, Get("MainArea"));
  });
  auto page = [this](const char* state, SkinTP type) {
    auto* area = Get<GameFrame::StateComponent>("PageArea");
    if (area && area->GetState() == state) return;
    if (area) area->SetState(state);
    ShowPage(type);
  };
  ScreenParts::OnClick(Get("btn_Car"), [page] { page("carPageSel", SkinTP::Car); });
  ScreenParts::OnClick(Get("Btn_Env"), [page] { page("envPageSel", SkinTP::Env); });
  page("carPageSel", SkinTP::Car);
}

void SkinMallUI::RefreshGold() {
  if (auto* coins = Get<CoinsDisplay>("CoinsDisplay")) coins->SetAmount(ItemControl::I()->GoldCount());
}

void SkinMallUI::ShowPage(SkinTP page) {
  skinTP = page;
  BuildPage();
}

// An environment use mode other than 1 means the auto-switch entry is the one in use, whatever
// skin is currently set.
int32_t SkinMallUI::SkinInUse() const {
  SkinControl& skins = *SkinControl::I();
  if (skinTP == SkinTP::Env && skins.GetCurEnvSkinUseMode() != 1) return SkinControl::AutoSwitchEnvSkinID;
  return skins.GetUsingSkinIdBySkinType(skinTP);
}

void SkinMallUI::BuildPage() {
  // From here on, objects requested by earlier builds no longer match and are sent back on
  // arrival.
  const int32_t build = ++build_;
  for (auto& rows : datas) rows.clear();
  // The old cards are only set aside here. They return to the pool at the end of the build, so
  // their objects cannot be handed out again for the requests made below.
  for (auto& section : items)
    for (auto& card : section) lastItems.push_back(std::move(card));
  for (auto& section : items) section.clear();
  // Points into a card that was just moved to `lastItems` and is destroyed by RecycleLast, so it
  // must not survive the rebuild.
  selectData = nullptr;
  markSkinId = 0;

  const bool env = skinTP == SkinTP::Env;
  const std::array<const char*, kSections> keys = {
      "SkinMallUI_ActivityUnlock", "SkinMallUI.NormalLevelPassUnlock", env ? "SkinmallUI.IapPackUnlock" : "SkinMallUI.GoldUnlock",
      env ? "" : "SkinMallUI.LuckyBagUnlock", env ? "" : "SkinmallUI.IapPackUnlock"};
  for (int s = 0; s < kSections; ++s) {
    // An empty key leaves the section's earlier title and text as they were.
    if (*keys[s] == '\0') continue;
    titles[s] = keys[s];
    ScreenParts::SetLangText(ScreenParts::TextOf(*this, kParts[s].text), keys[s]);
  }
  if (skinTP == SkinTP::Car || skinTP == SkinTP::Env) markSkinId = SkinInUse();

  for (const auto& [key, row] : ConfigMgr::Instance().dicSkinMall) {
    if (!row || row->skin_tp != static_cast<int32_t>(skinTP)) continue;
    const Section s = SectionOf(skinTP, row->skin_id, row->skin_unlock_tp);
    if (s != kSections) datas[s].push_back({row});
  }

  // The page height starts at 420 and grows by each section's content. Sections of 2 and 3 cards
  // add 633 and 1196, which makes 2249; an empty section adds 0 and has its holder hidden.
  float total = 420;
  for (int s = 0; s < kSections; ++s) {
    engine::GameObject* content = Get(kParts[s].content);
    engine::GameObject* holder = content && content->transform()->Parent() ? content->transform()->Parent()->gameObject() : nullptr;
    const float height = SectionHeight(datas[s].size());
    ScreenParts::Show(holder, height > 0);
    if (height > 0) {
      SetHeight(content, height);
      SetHeight(Get(kParts[s].area), height + 48);
    }
    // Every shown section takes its room, the upper one too: it is shown on both pages.
    total += height;
    // An object may arrive after the window has gone, so the callback holds only a weak reference.
    // If the window is no longer there or is disposed, the object goes straight back to the pool.
    std::weak_ptr<GameFrame::BaseUI> self = weak_from_this();
    for (size_t i = 0; i < datas[s].size(); ++i)
      SkinControl::I()->GetSkinItemMall(static_cast<int32_t>(i), [self, build, s](int32_t index, engine::GameObject* go) {
        auto window = std::dynamic_pointer_cast<SkinMallUI>(self.lock());
        if (window && !window->m_isDispose) return window->OnCardArrived(build, static_cast<Section>(s), index, go);
        SkinControl::I()->RecycleSkinItemMall(go);
      });
  }
  SetHeight(Get("LeftContent"), total);
  RecycleLast();
}

// `index` names a row in `datas`, whereas cards are appended to `items` as they arrive. The two
// lists therefore need not line up; look a card up by its skin id.
void SkinMallUI::OnCardArrived(int32_t build, Section section, int32_t index, engine::GameObject* go) {
  if (!go) return;
  // Asked for by a build this page has replaced.
  if (build != build_ || index < 0 || static_cast<size_t>(index) >= datas[section].size()) {
    SkinControl::I()->RecycleSkinItemMall(go);
    return;
  }
  engine::GameObject* content = Get(kParts[section].content);
  if (content) go->transform()->SetParent(content->transform(), false);
  go->SetActive(true);
  // The section's grid places its new card at the next layout pass.
  if (engine::RectTransform* rt = RectOf(content)) engine::LayoutRebuilder::MarkLayoutForRebuild(rt);
  auto card = std::make_unique<SkinMallItem>();
  // The object is bound before drawing, since OnRenderer finds its parts by name in it. The mark
  // comes last because drawing would overwrite it.
  card->InstantiateNoNewItem(go);
  card->OnRenderer(datas[section][static_cast<size_t>(index)]);
  SkinMallItem* raw = card.get();
  items[section].push_back(std::move(card));
  if (markSkinId != 0 && raw->SkinId() == markSkinId) {
    selectData = raw;
    raw->OnSelect();
  }
}

void SkinMallUI::RecycleLast() {
  for (auto& card : lastItems) {
    if (engine::GameObject* go = card->GetGameObject()) SkinControl::I()->RecycleSkinItemMall(go);
    card->Dispose();
  }
  lastItems.clear();
}

SkinMallItem* SkinMallUI::FindCard(int32_t skinId) const {
  for (const auto& section : items)
    for (const auto& card : section)
      if (card->SkinId() == skinId) return card.get();
  return nullptr;
}

void SkinMallUI::OnSelectUnlockSkinID(int32_t skinId) {
  const int32_t current = SkinInUse();
  GameFrame::CLog::LogByColor(std::string_view("FFA500"), "选择皮肤:", skinId, "当前正在使用皮肤:", current);
  // Each page keeps at most one pick, and picking the skin already in use drops that page's entry.
  // With skin 5 in use, a tap on 8 stores 8 for the page.
  if (skinId != current) keepSkinId[skinTP] = skinId;
  else keepSkinId.erase(skinTP);
  if (selectData) selectData->OnDeSelect();
  // If no card shows the skin, `selectData` keeps the former card and the next line marks that one
  // again.
  if (SkinMallItem* card = FindCard(skinId)) selectData = card;
  if (selectData) selectData->OnSelect();
  UseKeptSkins();
}

void SkinMallUI::UseKeptSkins() {
  for (const auto& [type, id] : keepSkinId) {
    GameFrame::CLog::LogByColor(std::string_view("FFA500"), "使用皮肤:", id);
    // A skin is put on by using its item with the skin id as the argument; an id without a config
    // row is passed over.
    if (auto row = SkinControl::I()->GetSkinConfig(id)) ItemControl::I()->UseItem(row->Interface_itemID(), id);
  }
}

void SkinMallUI::CloseBefore() {
  BaseUI::CloseBefore();
  RecycleLast();
}

void SkinMallUI::Dispose() {
  UseKeptSkins();
  if (GameManager* gm = GameManager::Instance()) gm->ContinueGame(false);
  // The gold listener walks `items` and `selectData`, so it is removed before the cards are moved
  // out and destroyed.
  listeners_.RemoveAll();
  // The cards' objects go back to the pool with the window.
  for (auto& section : items)
    for (auto& card : section) lastItems.push_back(std::move(card));
  for (auto& section : items) section.clear();
  selectData = nullptr;
  RecycleLast();
  BaseUI::Dispose();
}
