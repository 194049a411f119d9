/*
 * Picks the title for a won or lost level from argument 0 while waking; either title object may be
 * absent from the layout.
 */
#include "game/ui/main/result/GameCompleteBeforeUI.h"

#include "engine/core/GameObject.h"
#include "game/ui/main/ScreenKit.h"

GameCompleteBeforeUI::GameCompleteBeforeUI() {
  UINode = GameFrame::EUINode::UIMain;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void GameCompleteBeforeUI::Awake() {
  const bool success = GetArg<bool>(0);
  if (auto* go = Get("objSuccess")) go->SetActive(success);
  if (auto* go = Get("objFail")) go->SetActive(!success);
  Get("successTitle");
}
