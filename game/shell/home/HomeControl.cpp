/*
 * Sets the level signs along the home road, drives the car on when asked, and runs the pop-up
 * check after a return home. SetHome is the entry: it shows the diorama and lets GoToNextStation
 * fill the signs and place or slide the road. CarArrive follows at once or when the road's tween
 * ends. IsMoveNextStation and hasArrived_ decide whether SetHome or CarArrive starts
 * BackHomeRoutine.
 */
#include "game/shell/home/HomeControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/ui/effects/EffectModule.h"
#include "game/events/ActiveRewardControl.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/home/HomeServices.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/popup/PopUIManger.h"

using GameFrame::CLog;

namespace {

engine::Text* TextAt(engine::Transform* root, const std::string& path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

void HideSign(engine::Text* text) {
  if (!text) return;
  if (engine::Transform* sign = text->transform()->Parent()) sign->gameObject()->SetActive(false);
}

}  // namespace

void TableMono::Awake() {
  levelText1_ = TextAt(transform(), text1Path);
  levelText2_ = TextAt(transform(), text2Path);
  if (!levelText1_ || !levelText2_) CLog::Error("TableMono: 站台缺少关卡文字", gameObject()->Name());
}

void TableMono::SetLevelText(int32_t first, int32_t second, bool hideFirst, bool hideSecond) {
  if (hideFirst) HideSign(levelText1());
  if (hideSecond) HideSign(levelText2());
  if (engine::Text* t = levelText1()) t->SetText(std::to_string(first));
  if (engine::Text* t = levelText2()) t->SetText(std::to_string(second));
}

void HomeControl::Awake() {
  instance_ = this;
  road_ = transform()->Find("Road");
  car_ = transform()->Find("Car");
  if (engine::Transform* c = car()) carAnimation_ = c->gameObject()->GetComponent<engine::Animation>();
  if (!road() || !car()) CLog::Error("HomeControl: 缺少 Road 或 Car");
  if (GameFrame::EffectModule* effects = ModuleHelp::EffectModule(); effects && car())
    effects->Show(kIdleEffect, engine::Vector3(0, 0, kEffectZ), car());
  if (engine::Transform* r = road()) {
    // Stations are the first four children of Road, in child order; GoToNextStation skips an entry
    // that is null.
    for (int i = 0; i < 4 && i < r->ChildCount(); ++i)
      stations_[static_cast<size_t>(i)] = r->GetChild(i)->gameObject()->GetComponent<TableMono>();
  }
  levelHome_ = LevelServices::Register<ILevelHome>(*this);
  levelStartToken_ = GameFrame::MsgDispatcher::AddEventListener(
      "Level_StartLevelInit", [this](const GameFrame::MsgArgs*) { ShowDiorama(false); });
}

void HomeControl::OnDestroy() {
  // The level flow must not reach a diorama whose scene has gone.
  if (instance_.Get() == this) instance_.Reset();
  levelHome_.Reset();
  // The listener captured a bare this, so it has to be removed before the object goes.
  GameFrame::MsgDispatcher::RemoveEventListener("Level_StartLevelInit", levelStartToken_);
  if (road()) engine::Tweens::Kill(road());
}

// The children, not this object: the back-home routine and the drive run here.
void HomeControl::ShowDiorama(bool show) {
  for (int i = 0; i < transform()->ChildCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(show);
}

// Each return home puts the signs on the player's level and drives the car
// on when the level flow asks for it; the after-return check runs once,
// after the drive when there is one.
void HomeControl::SetHome(bool isHome) {
  if (!isHome) return;
  ShowDiorama(true);
  LevelControl* levels = LevelControl::I();
  // Read before GoToNextStation, which clears one flag and sets the other. On a first return
  // without a drive both are false and CarArrive starts no routine, so it is started below;
  // otherwise a start there would run the check twice.
  const bool checkFollows = levels->IsMoveNextStation || hasArrived_;
  GoToNextStation(levels->GetlevelID());
  if (!checkFollows) StartRoutine(BackHomeRoutine());
  if (ILevelSceneSwitch* sceneSwitch = LevelServices::OpenSceneSwitch()) sceneSwitch->DoSceneLight();
}

void HomeControl::GoToNextStation(int32_t level) {
  GameFrame::EffectModule* effects = ModuleHelp::EffectModule();
  if (effects) effects->Close(driveEffect_);

  // Level 7 puts 6 (hidden) and 7 on station 0, and 8 and 9 on station 1. Level 8 puts 6 and 7,
  // both hidden, on station 0, and again 8 and 9 on station 1.
  const bool odd = level % 2 != 0;
  for (int32_t i = 0; i < 4; ++i) {
    TableMono* s = station(static_cast<size_t>(i));
    if (!s) continue;
    if (odd) s->SetLevelText(level - 1 + 2 * i, level + 2 * i, i == 0, false);
    else s->SetLevelText(level - 2 + 2 * i, level - 1 + 2 * i, i == 0, i == 0);
  }

  LevelControl* levels = LevelControl::I();
  engine::Transform* r = road();
  if (levels->IsMoveNextStation) {
    // An even level slides from 2, where an odd level rests, to -11; an odd one slides from 13 to
    // 2. The ends match the resting places in the other branch.
    if (r) r->SetLocalPosition(engine::Vector3(0, 0, odd ? 13.0f : 2.0f));
    if (effects && car()) driveEffect_ = effects->Show(kDriveEffect, engine::Vector3(0, 0, kEffectZ), car());
    if (engine::Animation* a = carAnimation()) a->Play(odd ? "zelk_car_go_right" : "zelk_car_go_left");
    if (r) {
      engine::Ref<HomeControl> self(this);
      engine::Tweens::LocalMoveZ(r, odd ? 2.0f : -11.0f, 1.0f)->OnComplete([self] {
        if (HomeControl* home = self.Get()) home->CarArrive();
      });
    }
  } else {
    if (r) r->SetLocalPosition(engine::Vector3(0, 0, odd ? 2.0f : -11.0f));
    if (engine::Transform* c = car()) c->SetRotation(engine::Quaternion::identity());
    CarArrive();
  }
  // The request is used up, so the next return does not drive again. Setting hasArrived_ this late
  // lets a first CarArrive without a drive see false, while the tween's callback sees true.
  levels->SetMoveNextStation(false);
  hasArrived_ = true;
}

void HomeControl::CarArrive() {
  if (engine::Animation* a = carAnimation()) a->Play("zelk_car_idle");
  if (hasArrived_) StartRoutine(BackHomeRoutine());
}

int32_t HomeControl::PassLevelUpsToShow() { return TimerControl::I()->CheckPlayPassLevelUpAni(); }

engine::Routine HomeControl::BackHomeRoutine() {
  ActiveRewardControl* reward = ActiveRewardControl::I();
  if (reward->canFlyCarEffect) co_await engine::WaitSeconds{reward->FlyEffectTime};
  IHomeRewardTips* tips = HomeServices::RewardTips();
  const bool rewardTips = tips && (tips->raceRewardShowNum() > 0 || tips->levelDuelRewardShowNum() > 0);
  // With reward tips to show, PassLevelUpsToShow is not called. This wait adds to the fly-effect
  // wait, so the pop-up check comes after both.
  if (rewardTips || PassLevelUpsToShow() > 0) co_await engine::WaitSeconds{kRewardShowWait};
  PopUIManger::Instance().CheckEvent(PopUIRegisterType::OnBackHomeAfter, nullptr);
}
