/*
 * Sets up one person of the diorama from a configuration row and, for the walking type, moves it
 * frame by frame. InitData parses the row and fills the way points and first target that Update
 * then follows. Type and colour are applied from both InitData and OnEnable, since either may run
 * first and lack what the other brings.
 */
#include "game/shell/home/HomePersonMono.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "framework/boot/CLog.h"
#include "framework/runtime/RandomHelper.h"
#include "framework/storage/NumberField.h"
#include "game/play/board/BoardServices.h"
#include "game/shell/config/ConfigMgr.h"

using GameFrame::CLog;

std::optional<engine::Vector3> HomePersonMono::ParsePosition(std::string_view text) {
  float v[3] = {0, 0, 0};
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t end = i < 2 ? text.find(';', start) : text.size();
    if (end == std::string_view::npos) return std::nullopt;
    std::optional<float> f = GameFrame::numberfield::FromText<float>(text.substr(start, end - start));
    if (!f) return std::nullopt;
    v[i] = *f;
    start = end + 1;
  }
  return engine::Vector3(v[0], v[1], v[2]);
}

void HomePersonMono::InitData(std::shared_ptr<const HomePersonConfig> config) {
  if (!config) return;
  const std::optional<engine::Vector3> start = ParsePosition(config->startPos);
  std::optional<engine::Vector3> end;
  if (!config->endPos.empty()) end = ParsePosition(config->endPos);
  // An empty endPos is a valid row with one way point; a filled one that does not parse rejects
  // the row. This test precedes every member write, so a bad row changes nothing.
  if (!start || (!config->endPos.empty() && !end)) {
    CLog::Error("HomePersonMono: 坐标格式错误", config->id, config->startPos, config->endPos);
    return;
  }
  config_ = std::move(config);
  if (engine::Transform* r = transform()->Find("Role")) role_ = r->gameObject()->GetComponent<engine::Renderer>();
  transform()->SetPosition(*start);
  if (!end) {
    wayPoints_ = {*start};
    // A walker with one way point stays there rather than walking off along its facing.
    target_ = *start;
    transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));
  } else {
    wayPoints_ = {*start, *end};
    target_ = *end;
    transform()->LookAt(target_);
  }
  // The target is already the second point while the index is 0. The first arrival moves the index
  // to 1, the same point, and the next to (1 + 1) % 2 = 0, back to the start.
  wayPointIndex_ = 0;
  ApplyTypeAndColour();
  initialised_ = true;
}

void HomePersonMono::ChangeSkin(int32_t colorId) {
  engine::Renderer* renderer = role_.Get();
  ICarSkins* skins = BoardServices::Skins();
  std::shared_ptr<engine::Material> material = skins ? skins->GetPersonColorByID(colorId) : nullptr;
  if (renderer && material) renderer->SetSharedMaterial(std::move(material));
}

void HomePersonMono::OnEnable() {
  if (!animator_) animator_ = gameObject()->GetComponent<engine::Animator>();
  ApplyTypeAndColour();
}

// Does nothing until InitData has stored a row. The colour is drawn again on each run, so a person
// enabled again may change colour.
void HomePersonMono::ApplyTypeAndColour() {
  if (!config_) return;
  type_ = config_->type;
  // Type 4 sets the fourth parameter, "Walk", to 4. Types outside 1 to 7 have no entry in the
  // table and are skipped.
  if (engine::Animator* a = animator(); a && type_ >= 1 && type_ <= static_cast<int32_t>(kTypeParameters.size()))
    a->SetInteger(kTypeParameters[static_cast<size_t>(type_ - 1)], type_);
  const int32_t colours = static_cast<int32_t>(ConfigMgr::Instance().dicColor.size());
  if (colours >= 1) ChangeSkin(GameFrame::RandomHelper::Random(1, colours));
}

void HomePersonMono::Update() {
  if (!initialised_ || type_ != kWalkType || wayPoints_.empty()) return;
  engine::Transform* t = transform();
  if (engine::Vector3::Distance(t->Position(), target_) <= kArriveDistance) {
    wayPointIndex_ = (wayPointIndex_ + 1) % static_cast<int32_t>(wayPoints_.size());
    target_ = wayPoints_[static_cast<size_t>(wayPointIndex_)];
    t->LookAt(target_);
  }
  // Never past the target: a long frame would carry the walker beyond the
  // arrive distance, and it would walk off along its facing for good.
  const float step = std::min(kMoveSpeed * engine::Time::DeltaTime(), engine::Vector3::Distance(t->Position(), target_));
  t->SetPosition(t->Position() + t->Forward() * step);
}
