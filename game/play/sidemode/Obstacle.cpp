/*
 * Puts a side-mode obstacle on the wall layer and plays one of four bump animations, chosen by
 * axis and direction, on the animator of its first child. Init looks that child up again and may
 * be repeated; without a child, bumps play nothing.
 */
#include "game/play/sidemode/Obstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "game/play/sidemode/WbjLayConst.h"

void Obstacle::Start() {
  if (WbjLayConst::wallLay() >= 0) gameObject()->SetLayer(WbjLayConst::wallLay());
  Init();
}

void Obstacle::Init() {
  engine::Transform* first = transform()->ChildCount() > 0 ? transform()->GetChild(0) : nullptr;
  model_ = first;
  animator_ = first ? first->GetComponent<engine::Animator>() : nullptr;
}

const char* Obstacle::BeHitState(bool horizontal, bool positive) {
  if (horizontal) return positive ? "WBJ_ZAW_right" : "WBJ_ZAW_left";
  return positive ? "WBJ_ZAW_upper" : "WBJ_ZAW_lower";
}

void Obstacle::BeHitTween(bool horizontal, bool positive) {
  if (engine::Animator* a = animator_.Get()) a->Play(BeHitState(horizontal, positive));
}
