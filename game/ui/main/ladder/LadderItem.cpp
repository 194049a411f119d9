/*
 * Draws one row of the ladder and plays the climb onto it. OnRenderer copies the row's data, sets
 * the still picture and starts listening for UpdateLadderState, so a row hears that message only
 * after it has been drawn. The message leads to OnUpdateLadderState, where the row of the current
 * level either places the lift at once or raises its bar, then opens the chest and reads the
 * claimed mark again. The window's updateShengjiangtai flag is shared by the rows and tells a
 * redraw whether the lift may already stand at the top. Tween and material callbacks test alive_,
 * since they can end after the row is disposed.
 */
#include "game/ui/main/ladder/LadderItem.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UIModule.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/skins/SkinLoadHelper.h"
#include "game/ui/main/ladder/LadderUI.h"
#include "game/ui/widgets/ScreenHelpers.h"

using GameFrame::MsgDispatcher;

namespace {

constexpr const char* kAtlas = "LadderUI";
constexpr float kRaiseTime = 1.5f;
constexpr float kShakeStep = 0.1f;
constexpr float kShakeAngle = 15.0f;
constexpr float kRefreshWait = 0.5f;


}  // namespace

// The listener captures this, so it has to go before the row does. A token of 0 means that none is
// registered.
LadderItem::~LadderItem() {
  if (stateToken_) MsgDispatcher::RemoveEventListener("UpdateLadderState", stateToken_);
}

void LadderItem::OnCreate(GameFrame::IDynamicListProvider* provider) { provider_ = dynamic_cast<Provider*>(provider); }

void LadderItem::Awake() {
  GameFrame::UIExtension::AddClick(ScreenParts::Find(*this, "Img_chest"), [this] { OnChestClick(); });
  auto* ui = ModuleHelp::UIModule();
  // Stays null without the UI module, which is why later uses check it.
  window_ = ui ? ui->GetUI<LadderUI>() : nullptr;
}

void LadderItem::OnChestClick() {
  AudioMediator::PlayClickAudio();
  engine::GameObject* chest = ScreenParts::Find(*this, "Img_chest");
  // LadderUI reads these arguments by place: the level first, the position second.
  MsgDispatcher::SendMessage("ShowLadderReward", data_.level, chest ? chest->transform()->Position() : engine::Vector3{});
}

void LadderItem::Dispose() {
  *alive_ = false;
  // Dropping the old flag makes the weak pointers held by running callbacks expire; they test for
  // that, not for the bool's value. The fresh flag lets the row be drawn again after a Dispose.
  alive_ = std::make_shared<bool>(true);
  if (engine::GameObject* chest = ScreenParts::Find(*this, "Img_chest")) GameFrame::UIExtension::AddClick(chest, nullptr);
  ScreenParts::Show(ScreenParts::Find(*this, "tt_shengjiangtai"), false);
  if (stateToken_) MsgDispatcher::RemoveEventListener("UpdateLadderState", stateToken_);
  // Cleared so that neither the destructor nor the next OnRenderer removes the same token again.
  stateToken_ = 0;
  hasData_ = false;
  DynamicBaseItem::Dispose();
}

// Sets the lift's x to 0 and moves it before it is shown, so it never appears at its former
// height.
void LadderItem::SetLift(float y, bool shown) {
  engine::GameObject* lift = ScreenParts::Find(*this, "tt_shengjiangtai");
  if (auto* rt = lift ? dynamic_cast<engine::RectTransform*>(lift->transform()) : nullptr) rt->SetAnchoredPosition({0, y});
  ScreenParts::Show(lift, shown);
}

void LadderItem::OnRenderer(int index) {
  const LadderData* d = provider_ ? provider_->GetData(index) : nullptr;
  if (!d) return;
  // A row can be drawn again for another index; without this it would answer each message once per
  // drawing.
  if (stateToken_) MsgDispatcher::RemoveEventListener("UpdateLadderState", stateToken_);
  stateToken_ = MsgDispatcher::AddEventListener("UpdateLadderState", [this](const GameFrame::MsgArgs* args) {
    bool goUp = false;
    FirstArgBool(args, goUp);
    OnUpdateLadderState(goUp);
  });
  data_ = *d;
  hasData_ = true;
  RaceControl& race = *RaceControl::I();
  const int32_t level = data_.level, cur = race.CurLadderLevel();
  engine::GameObject* label = ScreenParts::Find(*this, "txt_level");
  engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
  ScreenParts::SetText(text, std::to_string(level));
  ScreenParts::Show(ScreenParts::Find(*this, "bottom"), level == 1);
  ScreenParts::Show(ScreenParts::Find(*this, "img_top"), level == race.MaxLadderLevel());
  // The first and the highest step have their own pictures. With a highest level of 10, img_level
  // shows on steps 2 to 9.
  ScreenParts::Show(ScreenParts::Find(*this, "img_level"), level != race.MaxLadderLevel() && level != 1);
  // At level 4, steps 1 to 4 get a full bar and the reached look, and step 5 upwards an empty one.
  const bool reached = level <= cur;
  if (engine::Image* fill = ScreenParts::ImageOf(*this, "img_fill")) fill->SetFillAmount(reached ? 1.0f : 0.0f);
  GameFrame::UIExtension::SetSprite(ScreenParts::ImageOf(*this, "img_level"), reached ? "lv" : "lan", kAtlas);
  // The material comes through a callback, so the row and its text are both checked again before
  // it is set.
  std::weak_ptr<bool> alive = alive_;
  engine::Ref<engine::Text> ref(text);
  SkinLoadHelper::I()->GetTMPMaterial(reached ? "Font SDF_green1" : "Font SDF_blue2", [alive, ref](SkinLoadHelper::MaterialPtr m) {
    if (!alive.expired() && m)
      if (engine::Text* t = ref.Get()) t->SetMaterial(m);
  });
  RefreshReward();
  // Until updateShengjiangtai is set, the current row leaves its lift untouched here, and
  // OnUpdateLadderState places it later.
  if (level == cur) {
    if (window_ && window_->updateShengjiangtai) SetLift(kLiftTop, true);
  } else if (cur == 0 && level == 1 && !(window_ && window_->state == LadderUI::fail)) {
    // Nobody has climbed yet, so the lift waits at the foot of step 1. In the fail state it is
    // held back, because the window's own lift is still to fall to this place.
    SetLift(0, true);
  } else {
    ScreenParts::Show(ScreenParts::Find(*this, "tt_shengjiangtai"), false);
  }
}

void LadderItem::RefreshReward() {
  if (m_isDispose || !hasData_) return;
  // The claimed mark as the race control keeps it now: a chest opened on this row is gone.
  for (const LadderData& d : RaceControl::I()->GetLadderDatas())
    if (d.level == data_.level) data_.state = d.state;
  const LadderConfig* row = EventConfigs::Instance().dicLadder.Find(data_.level);
  const bool hasRewards = row && !row->rewards.empty();
  ScreenParts::Show(ScreenParts::Find(*this, "Reward"), hasRewards);
  // Clouds fill chestless odd steps above 3: step 5 without rewards gets them, steps 3 and 6
  // don't.
  ScreenParts::Show(ScreenParts::Find(*this, "yun"), !hasRewards && data_.level > 3 && data_.level % 2 == 1);
  if (!hasRewards) return;
  engine::Image* chest = ScreenParts::ImageOf(*this, "Img_chest");
  // State 1 means claimed: the chest is hidden and its sprite left alone.
  ScreenParts::Show(chest ? chest->gameObject() : nullptr, data_.state != 1);
  if (data_.state != 1) GameFrame::UIExtension::SetSprite(chest, row->chestIcon, kAtlas);
}

// Every drawn row receives this message, but only the row of the current level acts on it, or step
// 1 while the level is 0.
void LadderItem::OnUpdateLadderState(bool goUp) {
  if (!hasData_) return;
  const int32_t cur = RaceControl::I()->CurLadderLevel();
  if (data_.level == cur) {
    if (goUp) {
      // Held still while the lift climbs; ChestOpenRoutine turns scrolling on again, so each way
      // out of the climb has to reach it.
      if (window_) window_->SetScrolling(false);
      SetLift(0, true);
      if (auto* anim = ScreenParts::Find(*this, "tt_shengjiangtai")->GetComponent<engine::Animation>()) anim->Play();
      engine::Image* fill = ScreenParts::ImageOf(*this, "img_fill");
      // With no bar to raise, the chest part runs straight away, which also gives scrolling back.
      if (!fill) return PlayChestOpen();
      engine::Ref<engine::Image> ref(fill);
      std::weak_ptr<bool> alive = alive_;
      // OnRenderer drew this reached step full. The stored fill, 0 in a new row, pulls the bar
      // back so that the raise has a way to go.
      fill->SetFillAmount(fill_);
      auto raise = engine::Tweens::To([this, ref] { return ref ? ref->FillAmount() : fill_; },
                                      [this, ref, alive](const float& v) {
                                        // Comes before fill_ is touched, since the row may be gone
                                        // by the time the tween steps.
                                        if (alive.expired()) return;
                                        fill_ = v;
                                        if (auto* f = ref.Get()) f->SetFillAmount(v);
                                      },
                                      1.0f, kRaiseTime);
      raise->SetEase(engine::Ease::InQuad).SetTarget(fill, fill->gameObject());
      raise->OnComplete([this, alive] {
        if (!alive.expired()) PlayChestOpen();
      });
    } else {
      SetLift(kLiftTop, true);
      if (window_) window_->updateShengjiangtai = true;
      if (engine::Image* fill = ScreenParts::ImageOf(*this, "img_fill")) fill->SetFillAmount(1.0f);
    }
    return;
  }
  // At level 0 the lift belongs to step 1, at its foot, and no climb is played.
  if (cur == 0 && data_.level == 1) {
    SetLift(0, true);
    if (window_) {
      window_->SetScrolling(true);
      window_->updateShengjiangtai = true;
    }
  }
}

// The routine runs on the window and uses it without further checks, so it must not start when
// window_ is null.
void LadderItem::PlayChestOpen() {
  if (window_) window_->StartRoutine(ChestOpenRoutine());
}

engine::Routine LadderItem::ChestOpenRoutine() {
  std::weak_ptr<bool> alive = alive_;
  LadderUI* window = window_;
  // From here on a redraw of the current row puts the lift at the top by itself.
  window->updateShengjiangtai = true;
  window->SetScrolling(true);
  RaceControl& race = *RaceControl::I();
  if (race.CheckHasLadderRewards()) {
    engine::Image* chest = ScreenParts::ImageOf(*this, "Img_chest");
    const LadderConfig* row = EventConfigs::Instance().dicLadder.Find(data_.level);
    if (chest && row) {
      engine::Transform* t = chest->transform();
      auto shake = engine::Tweens::NewSequence();
      shake->Append(engine::Tweens::LocalRotate(t, {0, 0, -kShakeAngle}, kShakeStep));
      auto swing = engine::Tweens::LocalRotate(t, {0, 0, kShakeAngle}, kShakeStep);
      // Swings from -15 to 15 degrees, back and over again, so it ends at 15 and the last step
      // brings the chest upright.
      swing->SetEase(engine::Ease::InOutSine).SetLoops(3, engine::LoopType::Yoyo);
      shake->Append(swing);
      shake->Append(engine::Tweens::LocalRotate(t, {0, 0, 0}, kShakeStep));
      shake->SetTarget(t, chest->gameObject());
      engine::Ref<engine::Image> ref(chest);
      const std::string opened = row->chestIcon + "_Open";
      shake->OnComplete([ref, opened] { GameFrame::UIExtension::SetSprite(ref.Get(), opened, kAtlas); });
    }
    // Outside the check above, so the reward is collected even if the chest's image or its config
    // row is absent. It doesn't wait for the shake.
    race.GetLadderReward();
  }
  co_await engine::WaitSeconds{kRefreshWait};
  // Reads the claimed mark again, which hides the chest once its state is 1. The flag was taken
  // before the wait, so a row disposed meanwhile is skipped.
  if (!alive.expired()) RefreshReward();
}
