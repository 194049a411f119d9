/*
 * Fades the image switchBg between opaque and transparent. Requests made before Awake are stored
 * in heldFade_ or heldDark_, the newest replacing the older, and Awake carries them out; later
 * ones act at once and end a running fade first. The constructor registers the object for the
 * level code, and Dispose withdraws it before ending the fade.
 */
#include "game/ui/main/SceneSwitchUI.h"

#include <any>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/boot/CLog.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/ui/main/LoadingScreen.h"

SceneSwitchUI::SceneSwitchUI() {
  UINode = GameFrame::EUINode::UIMain;
  OpenAnim = GameFrame::EUIAnim::None;
  CloseAnim = GameFrame::EUIAnim::None;
  forLevel_.window = this;
  levelRegistration_ = LevelServices::Register<ILevelSceneSwitch>(forLevel_);
}

engine::Image* SceneSwitchUI::switchBg() const { return Get<engine::Image>("switchBg"); }

void SceneSwitchUI::Awake() {
  // Absent, the first argument counts as "start dark".
  const bool dark =
      heldDark_ || _args.empty() || !std::any_cast<bool>(&_args[0]) || std::any_cast<bool>(_args[0]);
  // Set before the calls below, which would otherwise store their request again instead of acting
  // on it.
  loaded_ = true;
  if (dark) SetDark();
  else GameFrame::UIExtension::SetAlpha(switchBg(), 0.0f);
  // For example, DoSceneLight called early on a window opened without arguments holds 0: the image
  // starts at alpha 1 and then fades to 0.
  if (std::optional<float> held = std::exchange(heldFade_, std::nullopt))
    Fade(*held > 0.5f ? "DoSceneDark:switchBg:" : "DoSceneLight:switchBg:", *held);
}

void SceneSwitchUI::Dispose() {
  levelRegistration_ = {};
  EndFade();
  BaseUI::Dispose();
}

void SceneSwitchUI::EndFade() {
  if (!fade_) return;
  // The member is emptied before Kill, because an OnKill callback may call back into this class
  // and must not find the same fade again.
  engine::TweenPtr running = std::move(fade_);
  fade_.reset();
  if (running->IsActive()) running->Kill(true);
}

void SceneSwitchUI::SetDark() {
  if (!loaded_) {
    heldFade_.reset();
    heldDark_ = true;
    return;
  }
  EndFade();
  GameFrame::UIExtension::SetAlpha(switchBg(), 1.0f);
}

engine::TweenPtr SceneSwitchUI::Fade(const char* log, float alpha) {
  if (!loaded_) {
    heldFade_ = alpha;
    heldDark_ = false;
    return nullptr;
  }
  engine::Image* bg = switchBg();
  GameFrame::CLog::Log(log, bg ? bg->gameObject()->Name() : std::string("null"));
  // The first scene is lit: the loading is over.
  if (alpha < 0.5f) LoadingScreen::Close();
  EndFade();
  if (!bg) return nullptr;
  fade_ = engine::Tweens::Fade(bg, alpha, kFadeTime);
  return fade_;
}

engine::TweenPtr SceneSwitchUI::DoSceneDark() { return Fade("DoSceneDark:switchBg:", 1.0f); }
engine::TweenPtr SceneSwitchUI::DoSceneLight() { return Fade("DoSceneLight:switchBg:", 0.0f); }

void SceneSwitchUI::DoSceneDark(std::function<void()> onDone) {
  engine::TweenPtr t = DoSceneDark();
  // Without a tween, because the request was held or switchBg is absent, onDone runs at once so
  // the caller is not left waiting.
  if (t) t->OnKill(std::move(onDone));
  else if (onDone) onDone();
}

void SceneSwitchUI::DoSceneLight(std::function<void()> onDone) {
  engine::TweenPtr t = DoSceneLight();
  if (t) t->OnKill(std::move(onDone));
  else if (onDone) onDone();
}
