/*
 * Points a finger at a world position, shows a tip with it and keeps one action until a message
 * releases it. Awake registers the window as the level's IGuideFinger before OpenLater asks the
 * level owner for the first guide, so that the owner can reach ShowGuide in answer. ShowGuide
 * stores the action and OnUpdateGuide runs it. Dispose undoes the registration, the listener and
 * the instance pointer.
 */
#include "game/ui/main/GuideUI.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/boot/CLog.h"
#include "framework/data/LangModule.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/ui/widgets/TipControl.h"

GuideUI::GuideUI() {
  UINode = GameFrame::EUINode::UIMain;
  OpenAnim = GameFrame::EUIAnim::None;
  CloseAnim = GameFrame::EUIAnim::None;
}

void GuideUI::Awake() {
  instance_ = this;
  tipsGuide_ = GetArg<bool>(0);
  if (engine::GameObject* finger = Get("guideFingerRect")) finger->SetActive(false);
  GameFrame::UIExtension::SetSprite(Get<engine::Image>("Finger"), "guide_finger", "GameUI");
  registration_ = LevelScreens::Register<IGuideFinger>(*this);
}

void GuideUI::OpenLater() {
  // A token of 0 means not listening, so a second OpenLater adds no second listener.
  if (!updateToken_) updateToken_ = GameFrame::MsgDispatcher::AddEventListener("UpdateGuide", [this](const GameFrame::MsgArgs*) { OnUpdateGuide(); });
  // The level owner's first guide (GameManager.TipsGuide) is asked for through the level flow.
  if (tipsGuide_)
    if (ILevelOwner* owner = LevelServices::Owner()) owner->ShowFirstGuide();
}

void GuideUI::Dispose() {
  // Cleared only if it still points here: a newer window may have taken the pointer in its own
  // Awake.
  if (instance_ == this) instance_ = nullptr;
  if (updateToken_) GameFrame::MsgDispatcher::RemoveEventListener("UpdateGuide", updateToken_);
  updateToken_ = 0;
  registration_ = {};
  guideAction_ = nullptr;
  BaseUI::Dispose();
}

void GuideUI::ShowGuide(float x, float y, float z, const std::string& tipKey, std::function<void()> action) {
  GameFrame::LangModule* lang = ModuleHelp::LangModule();
  // Without the language module the raw key is shown as the tip.
  TipControl::I()->ShowTip(lang ? lang->Get(tipKey) : tipKey, false);
  // Stored before the finger is looked up, so the action waits for its message even when the
  // window has no finger object.
  guideAction_ = std::move(action);
  engine::GameObject* finger = Get("guideFingerRect");
  if (!finger) return;
  const engine::Vector2 local = LevelControl::I()->WorldToLocalPos(rectTransform.Get(), engine::Vector3(x, y, z));
  finger->transform()->SetLocalPosition({local.x, local.y, 0});
  finger->SetActive(true);
}

void GuideUI::HideFinger() {
  if (engine::GameObject* finger = Get("guideFingerRect")) finger->SetActive(false);
}

void GuideUI::StopGuide() {
  try {
    HideFinger();
  } catch (const std::exception& e) {
    GameFrame::CLog::Error("StopGuide:", e.what());
  }
}

bool GuideUI::FingerShown() const {
  engine::GameObject* finger = Get("guideFingerRect");
  return finger && finger->ActiveSelf();
}

void GuideUI::OnUpdateGuide() {
  const auto& settings = ConfigMgr::Instance().settingConfig;
  // Missing settings count as 0 guided levels. With AutoGuideLessLevel at 3, the action runs on
  // level 3 but not on level 4.
  const int32_t guided = settings ? settings->AutoGuideLessLevel : 0;
  if (guided >= LevelControl::I()->GetlevelID() && guideAction_) {
    // The action may call ShowGuide or close the window, either of which replaces guideAction_.
    // Running a copy keeps the callable alive until it returns. The member stays set, so a further
    // message runs the same action again.
    auto action = guideAction_;
    action();
  }
}
