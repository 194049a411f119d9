/*
 * Draws one row of the race standings and runs its reward bubble. A list row is bound to its
 * provider in OnCreate and drawn through OnRenderer, which hands the entry to Show; the player's
 * fixed row gets its own look when Show is called with fixed set. Show keeps a copy of the entry
 * in data_, and the later chest click reads the place from there. Sprite names come from small
 * functions of the place, while text materials arrive through a callback that checks whether the
 * row has been disposed in the meantime.
 */
#include "game/ui/main/race/RaceItem.h"

#include <cstdio>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/LangModule.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/events/EventConfigs.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/skins/SkinLoadHelper.h"
#include "game/ui/widgets/RewardItem.h"
#include "game/ui/widgets/ScreenHelpers.h"

using GameFrame::MsgDispatcher;

namespace {

constexpr const char* kAtlas = "RankUI";

// The row count stands in for the last rewarded place, which holds only while the rows are keyed
// 1, 2, 3 and so on without gaps. With 10 rows, place 10 shows a chest and place 11 does not.
size_t RewardRows() { return EventConfigs::Instance().dicRaceReward.size(); }

}  // namespace

RaceItem::RaceItem() = default;
// The listener captures this, so it must not outlive the row. After Dispose the token is 0 and
// nothing is left to remove here.
RaceItem::~RaceItem() {
  if (hideToken_) MsgDispatcher::RemoveEventListener("HideRaceRewards", hideToken_);
}

// The width of two is a minimum: place 3 gives "Phb_Bx03" and place 12 gives "Phb_Bx12".
std::string RaceItem::PaddedChest(int32_t rank) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "Phb_Bx%02d", rank);
  return buf;
}

// Empty for places outside 1 to 3; Show asks for a medal sprite only inside that range and hides
// the medal otherwise.
std::string RaceItem::MedalSprite(int32_t rank) { return rank >= 1 && rank <= 3 ? "Phb_Jp_0" + std::to_string(rank) : ""; }

// Places 4 to 8 share one chest and 9 to 15 another, so place 7 gives "Phb_Bx04". Beyond 15 the
// name follows the place again: 16 gives "Phb_Bx16".
std::string RaceItem::ChestSprite(int32_t rank) {
  if (rank >= 1 && rank <= 3) return PaddedChest(rank);
  if (rank >= 4 && rank <= 8) return "Phb_Bx04";
  if (rank >= 9 && rank <= 15) return "Phb_Bx05";
  return PaddedChest(rank);
}

std::string RaceItem::PanelSprite(int32_t rank) { return rank >= 1 && rank <= 3 ? "Phb_Panel_0" + std::to_string(rank) : "Phb_Panel_04"; }

// The first three places use their own index and the rest share index 2 with second place. Index 4
// is used by ApplyPlayerStyle.
int32_t RaceItem::MaterialIndex(int32_t rank) { return rank >= 1 && rank <= 3 ? rank : 2; }

// A provider of another type casts to null, and OnRenderer then leaves the row as it is.
void RaceItem::OnCreate(GameFrame::IDynamicListProvider* provider) { provider_ = dynamic_cast<Provider*>(provider); }

// List rows are never fixed, so the player's entry inside the list keeps the ordinary look of its
// place.
void RaceItem::OnRenderer(int index) {
  if (const RaceItemData* d = provider_ ? provider_->GetData(index) : nullptr) Show(*d, false);
}

void RaceItem::Awake() {
  GameFrame::UIExtension::AddClick(ScreenParts::Find(*this, "Img_rewardIcon"), [this] { OnRewardIconClick(); });
  ScreenParts::Show(ScreenParts::Find(*this, "RewardShow"), false);
  if (engine::GameObject* tpl = ScreenParts::Find(*this, "RewardItem")) tpl->SetActive(false);
}

void RaceItem::Dispose() {
  *alive_ = false;
  // Replacing the flag expires the weak references held by pending material callbacks; they test
  // expiry, not the stored value. The new flag serves requests made after this point.
  alive_ = std::make_shared<bool>(true);
  if (engine::GameObject* icon = ScreenParts::Find(*this, "Img_rewardIcon")) GameFrame::UIExtension::AddClick(icon, nullptr);
  if (hideToken_) MsgDispatcher::RemoveEventListener("HideRaceRewards", hideToken_);
  // Zero means no listener is registered, which keeps the destructor from removing the same token
  // twice.
  hideToken_ = 0;
  DisposeRewards();
  DynamicBaseItem::Dispose();
}

void RaceItem::HideBubble() { ScreenParts::Show(ScreenParts::Find(*this, "RewardShow"), false); }

void RaceItem::DisposeRewards() {
  for (auto& r : rewards_) r->Dispose();
  rewards_.clear();
}

// May run many times on one row, so the previous listener is removed before a new one is added and
// the row holds at most one.
void RaceItem::Show(const RaceItemData& data, bool fixed) {
  data_ = data;
  if (hideToken_) MsgDispatcher::RemoveEventListener("HideRaceRewards", hideToken_);
  hideToken_ = MsgDispatcher::AddEventListener("HideRaceRewards", [this](const GameFrame::MsgArgs*) { HideBubble(); });
  const int32_t rank = data.rank;
  ScreenParts::SetText(ScreenParts::TextOf(*this, "Txt_Rank"), std::to_string(rank));
  auto* lang = ModuleHelp::LangModule();
  ScreenParts::SetText(ScreenParts::TextOf(*this, "Txt_Name"), lang ? lang->Get(data.data.aiName) : data.data.aiName);
  ScreenParts::SetText(ScreenParts::TextOf(*this, "Txt_ExpCount"), std::to_string(data.data.raceExp));

  engine::Image* chest = ScreenParts::ImageOf(*this, "Img_rewardIcon");
  // Both bounds are needed: place 0 would pass the upper one alone.
  ScreenParts::Show(chest ? chest->gameObject() : nullptr, rank >= 1 && static_cast<size_t>(rank) <= RewardRows());
  GameFrame::UIExtension::SetSprite(chest, PaddedChest(rank), kAtlas);
  engine::Image* medal = ScreenParts::ImageOf(*this, "Icon");
  engine::Image* bg = ScreenParts::ImageOf(*this, "bg");
  const bool player = data.data.player == 1 && fixed;
  if (rank >= 1 && rank <= 3) {
    GameFrame::UIExtension::SetSprite(medal, MedalSprite(rank), kAtlas);
    GameFrame::UIExtension::SetSprite(chest, ChestSprite(rank), kAtlas);
    GameFrame::UIExtension::SetSprite(bg, PanelSprite(rank), kAtlas);
  } else {
    GameFrame::UIExtension::SetSprite(chest, ChestSprite(rank), kAtlas);
  }
  ScreenParts::Show(medal ? medal->gameObject() : nullptr, rank >= 1 && rank <= 3);
  // The player look brings its own panel, size and material. Returning here keeps the ordinary
  // settings below from overwriting them.
  if (player) {
    ApplyPlayerStyle();
    return;
  }
  if (rank > 3) GameFrame::UIExtension::SetSprite(bg, PanelSprite(rank), kAtlas);
  // Sets the size back if this row was last drawn with the larger player look.
  if (bg) bg->rectTransform()->SetSizeDelta({kRowWidth, kRowHeight});
  SetTextMaterial(MaterialIndex(rank));
}

// Requests the material for the three texts. The callback may come late, so it holds weak
// references and checks each text again. If it runs at once, the name already carries the new
// material and the copy at the end changes nothing.
void RaceItem::SetTextMaterial(int32_t index) {
  engine::Text* name = ScreenParts::TextOf(*this, "Txt_Name");
  engine::Text* rankText = ScreenParts::TextOf(*this, "Txt_Rank");
  engine::Text* exp = ScreenParts::TextOf(*this, "Txt_ExpCount");
  std::weak_ptr<bool> alive = alive_;
  engine::Ref<engine::Text> n(name), r(rankText), e(exp);
  SkinLoadHelper::I()->GetRankUITxtMaterial(index, [alive, n, r, e](SkinLoadHelper::MaterialPtr m) {
    if (alive.expired() || !m) return;
    for (const auto& t : {n, r, e})
      if (engine::Text* text = t.Get()) text->SetMaterial(m);
  });
  // Until the rank's own arrives, the rank and the points read like the name.
  if (name)
    for (engine::Text* t : {rankText, exp})
      if (t) t->SetMaterial(name->GetMaterial());
}

// Must follow the place text written in Show, since it may replace it. The limit itself still
// shows a number: with PlayerRaceAfterX at 20, place 20 reads "20" and place 21 reads a dash.
// Without settings the number stays.
void RaceItem::ApplyPlayerStyle() {
  const SettingConfig* settings = ConfigMgr::Instance().settingConfig.get();
  if (settings && data_.rank > settings->PlayerRaceAfterX) ScreenParts::SetText(ScreenParts::TextOf(*this, "Txt_Rank"), "—");
  SetTextMaterial(4);
  engine::Image* bg = ScreenParts::ImageOf(*this, "bg");
  GameFrame::UIExtension::SetSprite(bg, "Phb_Panel_05", kAtlas);
  if (bg) bg->rectTransform()->SetSizeDelta({kPlayerWidth, kPlayerHeight});
}

// Old rewards are disposed first, then the row is looked up by place. If the config row, template
// or holder is missing, it stops before the bubble is shown or ShowRaceRewards is sent.
void RaceItem::OnRewardIconClick() {
  AudioMediator::PlayClickAudio();
  DisposeRewards();
  const RaceRewardConfig* row = EventConfigs::Instance().dicRaceReward.Find(data_.rank);
  engine::GameObject* tpl = ScreenParts::Find(*this, "RewardItem");
  engine::GameObject* content = ScreenParts::Find(*this, "Content");
  if (!row || !tpl || !content) return;
  RewardItem::FillRows(rewards_, tpl, content, ToRewards(row->rewards));
  ScreenParts::Show(ScreenParts::Find(*this, "RewardShow"), true);
  MsgDispatcher::SendMessage("ShowRaceRewards");
}
