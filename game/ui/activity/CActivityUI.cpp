/*
 * Runs the holiday activity window, its gift boxes and challenges, and the warm-up window that
 * precedes it. The main window binds one item to each gift box in the template and copies a
 * template for each challenge; the items then read their state from ActControl and the config
 * tables. Boxes and window talk through two global messages: opening a reward bubble raises a
 * mask, and tapping the mask hides the bubbles. Both windows read their date once in Awake and
 * redraw the countdown on the game clock message.
 */
#include "game/ui/activity/CActivityUI.h"

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UIModule.h"
#include "game/events/ActControl.h"
#include "game/events/EventConfigs.h"
#include "game/online/ReportMediator.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/config/ISkin.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/shell/skins/SkinControl.h"
#include "game/ui/activity/ActivityDates.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/MathDefine.h"
#include "game/ui/widgets/RewardItem.h"
#include "sdk/UIVideoBtn.h"

using GameFrame::CLog;
using GameFrame::MsgDispatcher;

namespace {
constexpr const char* kIconAtlas = "PublickIcon";
constexpr const char* kReadyLoop = "Zelk_effect_kelingqu";

engine::Text* TextOf(const GameFrame::UIObject& ui, const char* name) {
  engine::GameObject* g = ScreenParts::Find(ui, name);
  return g ? g->GetComponent<engine::Text>() : nullptr;
}
engine::Image* ImageOf(const GameFrame::UIObject& ui, const char* name) {
  engine::GameObject* g = ScreenParts::Find(ui, name);
  return g ? g->GetComponent<engine::Image>() : nullptr;
}
void SetSize(engine::GameObject* go, float w, float h) {
  if (auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr) rt->SetSizeDelta({w, h});
}
}  // namespace

// --- gift box ---

const char* ActPassLevelItem::Icon(int index, bool claimed) {
  // The row is the box index and the column is the claimed state: index 2 gives "lh-l01" while
  // unclaimed and "lh-l02" once claimed.
  static const char* const kIcons[4][2] = {{"lh-h01", "lh-h02"}, {"lv-l01", "lv-l02"}, {"lh-l01", "lh-l02"}, {"lh-z01", "lh-z02"}};
  if (index < 0 || index > 3) return nullptr;
  return kIcons[index][claimed ? 1 : 0];
}

void ActPassLevelItem::Awake() {
  GameFrame::UIExtension::AddClick(GetGameObject(), [this] { OnClick(); });
  // The message is global, so each live box hides its bubble, whichever one was open.
  listeners_.Global("HideRaceRewards", [this](const GameFrame::MsgArgs*) { HideBubble(); });
  // The reward cell is only a pattern for copies, which are switched on one by one when the bubble
  // is filled.
  if (engine::GameObject* tpl = ScreenParts::Find(*this, "RewardItem")) tpl->SetActive(false);
  HideBubble();
}

void ActPassLevelItem::Dispose() {
  DisposeBubble();
  listeners_.RemoveAll();
  // The click handler holds a plain pointer to this item, so it must be removed before the item
  // goes; the button belongs to the window's template.
  if (engine::GameObject* go = GetGameObject())
    if (auto* button = go->GetComponent<engine::Button>()) button->onClick.Clear();
  BaseItem::Dispose();
}

void ActPassLevelItem::SetData(int32_t activityId, int index) {
  activityId_ = activityId;
  index_ = index;
  Refresh();
}

// Table rows count from one and boxes from zero: box 0 asks for the state of row 1.
int32_t ActPassLevelItem::State() const { return ActControl::I()->GetPassLevelState(activityId_, Row()); }

void ActPassLevelItem::Refresh() {
  const VPassLevelConfig* row = EventConfigs::Instance().dicVPassLevel.Find(Row());
  // Without a table row the box keeps whatever it showed before.
  if (!row) return;
  const int32_t state = State();
  auto* loop = ScreenParts::Find(*this, kReadyLoop);
  auto* anim = loop ? loop->GetComponent<engine::Animation>() : nullptr;
  const bool claimed = state >= 2;
  ScreenParts::Show(ScreenParts::Find(*this, "txt_Num"), !claimed);
  ScreenParts::Show(ScreenParts::Find(*this, "img_Gotten"), claimed);
  if (!claimed) ScreenParts::SetText(TextOf(*this, "txt_Num"), std::to_string(row->passLevelCount));
  const bool ready = state == 1;
  ScreenParts::Show(loop, ready);
  if (anim) {
    // A refresh must not restart a loop that is already running, so Play is called only when it
    // stands still.
    if (ready && !anim->IsPlaying()) anim->Play();
    else if (!ready) anim->Stop();
  }
  // Past the fourth box there is no icon, and the template's sprite stays.
  if (const char* icon = Icon(index_, claimed)) GameFrame::UIExtension::SetSprite(ImageOf(*this, "img_GiftIcon"), icon, kIconAtlas);
}

void ActPassLevelItem::OnClick() {
  AudioMediator::PlayClickAudio();
  switch (State()) {
    case 1:
      ActControl::I()->GetPassLevelReward(activityId_, Row());
      // The claim changes the state kept by ActControl, so the box reads it again instead of
      // assuming success.
      Refresh();
      return;
    case 0: {
      // The previous reward copies go first; otherwise each tap would add another set to the
      // bubble.
      DisposeBubble();
      const VPassLevelConfig* row = EventConfigs::Instance().dicVPassLevel.Find(Row());
      engine::GameObject* tpl = ScreenParts::Find(*this, "RewardItem");
      engine::GameObject* holder = ScreenParts::Find(*this, "RewardsObj");
      if (!row || !tpl || !holder) return;
      for (const RewardData& reward : ToRewards(row->rewards)) {
        engine::GameObject* copy = engine::ObjectTemplate::Copy(*tpl, holder->transform());
        if (!copy) continue;
        copy->SetActive(true);
        auto item = std::make_unique<RewardItem>();
        item->InstantiateNoNewItem(copy);
        item->SetData(reward, false);
        bubble.push_back(std::move(item));
      }
      ScreenParts::Show(holder, true);
      // Tells the window to raise its mask, whose tap later hides this bubble.
      MsgDispatcher::SendMessage("ShowRaceRewards");
      return;
    }
    // A claimed box only plays the click sound.
    default: return;
  }
}

void ActPassLevelItem::HideBubble() { ScreenParts::Show(ScreenParts::Find(*this, "RewardsObj"), false); }

void ActPassLevelItem::DisposeBubble() {
  // Each item is disposed before its owner pointer is dropped by the clear below.
  for (auto& item : bubble) item->Dispose();
  bubble.clear();
}

// --- challenge ---

void ActChallengeItem::Awake() {
  ScreenParts::OnClick(ScreenParts::Find(*this, "btnChallengeFree"), [this] { StartChallenge(); });
  if (auto* g = ScreenParts::Find(*this, "btnChallengeAD"))
    if (auto* video = g->GetComponent<UIVideoBtn>()) {
      video->AddVideoBtnEvent([](bool) { AudioMediator::PlayClickAudio(); });
      video->AddVideoPlayCallBack([this](bool success) {
        if (success && !m_isDispose) StartChallenge();
      });
    }
}

void ActChallengeItem::Dispose() {
  for (const char* name : {"btnChallengeFree", "btnChallengeAD"})
    if (auto* g = ScreenParts::Find(*this, name))
      if (auto* button = g->GetComponent<engine::Button>()) button->onClick.Clear();
  BaseItem::Dispose();
}

void ActChallengeItem::SetData(const VChallengeLevelConfig& config, int32_t activityId, int slot) {
  activityId_ = activityId;
  challengeId = config.id;
  loadLevelId_ = config.loadLevelId;
  index = slot;
  ScreenParts::SetLangText(TextOf(*this, "titleText"), config.titlelang.key);
  engine::GameObject* skin = ScreenParts::Find(*this, "skinImage");
  GameFrame::UIExtension::SetSprite(skin ? skin->GetComponent<engine::Image>() : nullptr, config.skinDisplayName,
                                    config.skinDisplayAtlas);
  SkinControl::SkinRow row = SkinControl::I()->GetSkinConfig(config.rewardSkinID);
  // Type 1 skins are drawn square, the others in a taller frame, here smaller than in the victory
  // window.
  if (row && row->Interface_skin_tp() == 1) SetSize(skin, 233, 233);
  else SetSize(skin, 228.46f, 283.43f);

  ActControl& act = *ActControl::I();
  const bool finished = act.GetChallengeIsFinished(activityId, config.id);
  ScreenParts::Show(ScreenParts::Find(*this, "hasFinish"), finished);
  ScreenParts::Show(ScreenParts::Find(*this, "hasNotFinish"), !finished);
  // The choice between the two start buttons matters only for an open challenge, so a finished one
  // leaves them as they are.
  if (finished) return;
  // The first start is free and later ones need a video: a count of 0 shows the free button, 1 or
  // more the video button.
  const int32_t plays = act.GetChallengeCount(activityId, config.id);
  ScreenParts::Show(ScreenParts::Find(*this, "btnChallengeFree"), plays <= 0);
  ScreenParts::Show(ScreenParts::Find(*this, "btnChallengeAD"), plays > 0);
}

void ActChallengeItem::StartChallenge() {
  // The activity window is a pop-up that the window-layer close leaves open:
  // it goes first, so it neither stays over the level nor takes a second tap.
  ScreenKit::Close("CActivityUI");
  UIModuleHelp::CloseAllWithUIWindow("");
  // Counted at the start and not at the end, so an abandoned run uses up the free start too.
  ActControl::I()->AddChallengeCount(activityId_, challengeId);
  MsgDispatcher::SendMessage("ChangeGameMode", Wbj_MineGameModel::ActChallengeModel);
  LevelControl::I()->CurrentID = loadLevelId_;
  // The result windows get their ids from ActControl, and the level id must be in place as well,
  // so both are set before StartLevel.
  ActControl::I()->SetCurrentActivityLevelID(activityId_, challengeId);
  LevelControl::I()->StartLevel();
}

// --- window ---

CActivityUI::CActivityUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

// The bonus depends on how many levels are passed: 0.08 for 1 to 2, 0.15 for 3 to 5, 0.1 for 6 to
// 10, none otherwise. A share of 0.4 with 4 passed gives 0.55. The sum is not clamped here.
float CActivityUI::Progress(float passedShare, int32_t passed) {
  float bonus = 0;
  if (passed >= 1 && passed <= 2) bonus = 0.08f;
  else if (passed >= 3 && passed <= 5) bonus = 0.15f;
  else if (passed >= 6 && passed <= 10) bonus = 0.1f;
  return passedShare + bonus;
}

void CActivityUI::Awake() {
  ScreenParts::OnClick(Get("btnBack"), [this] { CloseSelf(); });
  listeners_.Common(GameClockMessage(), [this](const GameFrame::MsgArgs*) { UpdateDate(); });
  listeners_.Global("ShowRaceRewards", [this](const GameFrame::MsgArgs*) { ScreenParts::Show(Get("Btn_mask"), true); });
  // The mask hides itself after the broadcast, so one tap closes the bubble and gives the window
  // back its input.
  GameFrame::UIExtension::AddClick(Get("Btn_mask"), [this] {
    MsgDispatcher::SendMessage("HideRaceRewards");
    ScreenParts::Show(Get("Btn_mask"), false);
  });
  ScreenParts::Show(Get("Btn_mask"), false);
  if (engine::GameObject* tpl = Get("ActChallengeItem")) tpl->SetActive(false);
  // Read once when the window wakes. If it is empty, UpdateDate leaves the countdown text alone.
  endMs = ActivityDates::End(kActivityId);
  UpdateDate();
}

void CActivityUI::OpenLater() {
  ActControl& act = *ActControl::I();
  const BLLActivityConfig* config = act.GetActConfig(kActivityId);
  ReportMediator::Instance().ReportActivityEnter("ChristmasEvent", LevelControl::I()->CurrentID);

  engine::GameObject* track = Get("RewardContent");
  int index = 0;
  // The table only sets how many boxes are bound; each box finds its own row from its index, so
  // row ids must run from one without gaps.
  for (const VPassLevelConfig& row : EventConfigs::Instance().dicVPassLevel) {
    (void)row;
    // With 5 rows and 4 children, four boxes are bound, then the shortage is logged and the loop
    // ends.
    if (!track || index >= track->transform()->ChildCount()) {
      CLog::Error("礼盒格子不足", EventConfigs::Instance().dicVPassLevel.size(), track ? track->transform()->ChildCount() : 0);
      break;
    }
    auto box = std::make_unique<ActPassLevelItem>();
    box->InstantiateNoNewItem(track->transform()->GetChild(index)->gameObject());
    box->SetData(kActivityId, index);
    boxes.push_back(std::move(box));
    ++index;
  }
  // Boxes the table does not fill are not part of the track.
  for (int i = index; track && i < track->transform()->ChildCount(); ++i) track->transform()->GetChild(i)->gameObject()->SetActive(false);

  // Set without notifying, so drawing the progress does not count as the player moving the slider.
  if (auto* slider = Get<engine::Slider>("PassLevelSlider"))
    slider->SetValueWithoutNotify(Progress(act.GetPassLevelsProgress(kActivityId), act.GetCurrentPassLevelCount(kActivityId)));

  engine::GameObject* tpl = Get("ActChallengeItem");
  engine::GameObject* holder = Get("challengeContent");
  for (int j = 0; j < 2; ++j) {
    // Id 0 stands for a slot with no configured challenge; it then takes the same error path as an
    // id with no row.
    const int32_t id = config && j < static_cast<int>(config->challengeIDs.size()) ? config->challengeIDs[static_cast<size_t>(j)] : 0;
    std::shared_ptr<const VChallengeLevelConfig> row = id ? FindRow(ConfigMgr::Instance().dicVChallengeLevel, id) : nullptr;
    if (!row) {
      // The logged number is the slot counted from one: for slot 0, 0 + 2001001 - 2001000 gives 1.
      CLog::Error("活动挑战配置不存在:" + std::to_string(j + kActivityId - 2001000));
      continue;
    }
    if (!tpl || !holder) continue;
    engine::GameObject* copy = engine::ObjectTemplate::Copy(*tpl, holder->transform());
    if (!copy) continue;
    copy->SetActive(true);
    // The copies get different names, ending in 1 and 2, so they can be told apart under their
    // shared parent.
    copy->SetName("ActChallengeItem" + std::to_string(j + 1));
    auto item = std::make_unique<ActChallengeItem>();
    item->InstantiateNoNewItem(copy);
    item->SetData(*row, kActivityId, j);
    challenges.push_back(std::move(item));
  }
}

void CActivityUI::Dispose() {
  // Listeners go first so that no clock tick or broadcast reaches a window that is being taken
  // apart; the items follow while their objects still belong to the window.
  listeners_.RemoveAll();
  for (auto& box : boxes) box->Dispose();
  boxes.clear();
  for (auto& c : challenges) c->Dispose();
  challenges.clear();
  BaseUI::Dispose();
}

void CActivityUI::UpdateDate() {
  if (!endMs) return;
  ScreenParts::SetText(Get<engine::Text>("timeCountText"), ActivityDates::CountDown(*endMs, "Activity_TimeCountEnd"));
}

// --- warm-up ---

CActivityWarmUpUI::CActivityWarmUpUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void CActivityWarmUpUI::Awake() {
  listeners_.Common(GameClockMessage(), [this](const GameFrame::MsgArgs*) { UpdateDate(); });
  startMs = ActivityDates::Start(CActivityUI::kActivityId);
  UpdateDate();
}

void CActivityWarmUpUI::OpenLater() { ScreenParts::OnClick(Get("btnGood"), [this] { CloseSelf(); }); }

void CActivityWarmUpUI::Dispose() {
  listeners_.RemoveAll();
  BaseUI::Dispose();
  // Called last, when this window has already been disposed, because it hands control back to the
  // pop-up manager.
  PopUIManger::Instance().CloseRegisteredUI();
}

void CActivityWarmUpUI::UpdateDate() {
  if (!startMs) return;
  ScreenParts::SetText(Get<engine::Text>("timeCountText"), ActivityDates::CountDown(*startMs, "Activity_TimeCountBegan"));
}
