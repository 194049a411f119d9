// A car's looks: its body and ice models by skin and size, colour and hidden
// colour, the arrow, the frozen counter, seats and the scale pulses.
#include "game/play/board/PlayerControl.h"

#include <algorithm>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/path/AIPath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/runtime/RandomHelper.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/play/board/BoardServices.h"
#include "game/play/board/ConveyorBeltMono.h"
#include "game/play/board/ParkingMono.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ProcessControl.h"
#include "game/shell/config/ConfigMgr.h"

namespace {
// Indexed by car size minus one; the five entries match the range check of 1 to 5 in both name
// builders.
constexpr const char* kSizeSuffix[] = {"_S", "_M", "_L", "_XL", "_XXL"};

// The arrow lies flat on the car and turns with it, pointing the way out; the
// question mark lies flat too but reads upright on the board whichever way the car faces.
void LayArrow(engine::Transform* arrow, bool showColor) {
  if (!arrow) return;
  const engine::Quaternion flat = engine::Quaternion::Euler(90, 0, 0);
  // A local rotation follows the car's heading, while a world rotation ignores it. With the car
  // turned by 90 degrees the arrow turns along and the question mark does not.
  if (showColor) arrow->SetLocalRotation(flat);
  else arrow->SetRotation(flat);
}
}  // namespace

std::string PlayerControl::CarModelName(int32_t skinId, int32_t carSize) {
  if (carSize < 1 || carSize > 5) return {};
  // Only the last three digits of the skin id count, padded to at least two. Skin 1007 in size 2
  // gives 7, then "07", and so "Car07_M"; skin 1123 in the same size gives "Car123_M".
  std::string n = std::to_string(skinId % 1000);
  if (n.size() < 2) n.insert(0, 2 - n.size(), '0');
  return "Car" + n + kSizeSuffix[carSize - 1];
}

std::string PlayerControl::IceModelName(int32_t carSize) {
  if (carSize < 1 || carSize > 5) return {};
  return std::string("Ice") + kSizeSuffix[carSize - 1];
}

void PlayerControl::LoadBodyModel(int32_t skinId) {
  ICarSkins* skins = BoardServices::Skins();
  if (!skins) return;
  // Stored now because the ice is asked for only once the body has arrived, and it must fit the
  // same car size.
  iceModelName_ = IceModelName(carSize());
  // Only the latest request places its model: an older one arriving later
  // would put back the skin the player has just left.
  uint64_t request = ++modelRequest_;
  // The load can finish after the car is gone, so the callback holds a Ref and tests it instead of
  // using a bare this.
  engine::Ref<PlayerControl> self(this);
  skins->LoadCarModel(CarModelName(skinId, carSize()),
                      [self, request](std::shared_ptr<const engine::ObjectTemplate> model) {
                        PlayerControl* car = self.Get();
                        if (car && car->modelRequest_ == request) car->OnBodyModelArrived(std::move(model));
                      });
}

void PlayerControl::OnBodyModelArrived(std::shared_ptr<const engine::ObjectTemplate> templ) {
  if (!templ) return;
  engine::GameObject* go = templ->Instantiate(transform());
  if (!go) return;
  engine::Transform* model = go->transform();
  model->SetLocalRotation(engine::Quaternion());
  model->SetLocalPosition({0, 0, 0});
  model->SetLocalScale({1, 1, 1});
  if (model->ChildCount() > 0) {
    engine::Transform* first = model->GetChild(0);
    if (first->ChildCount() > 0) first->GetChild(0)->gameObject()->SetActive(false);
  }
  // The old renderers belong to the model about to be replaced, so both slots are cleared. A new
  // model with one body part must not leave the old second one behind.
  bodyRenderers_ = {};
  size_t slot = 0;
  // The last child is left out on purpose of the bound i + 1: with four children only 0, 1 and 2
  // are looked at. Children without a mesh renderer are skipped and use up no slot.
  for (int i = 0; i + 1 < model->ChildCount() && slot < bodyRenderers_.size(); ++i)
    if (auto* r = model->GetChild(i)->GetComponent<engine::MeshRenderer>()) bodyRenderers_[slot++] = r;
  // The renderers must be gathered before these two calls: the first paints them, and the second
  // places the arrow by their bounds.
  SetCarMaterial();
  SetCarModel(model);
  // The ice hangs under carModel_, so it is requested only after SetCarModel has set that. A car
  // that is not frozen never asks for it.
  if (freezeUnlockCount > 0)
    if (ICarSkins* skins = BoardServices::Skins()) {
      engine::Ref<PlayerControl> self(this);
      skins->LoadIce_CarModel(iceModelName_, [self](std::shared_ptr<const engine::ObjectTemplate> ice) {
        if (PlayerControl* car = self.Get()) car->OnIceArrived(std::move(ice));
      });
    }
}

void PlayerControl::OnIceArrived(std::shared_ptr<const engine::ObjectTemplate> ice) {
  // A failed load and a car without a body both end in null here and are logged by name. As a
  // child of the body, the shell moves and scales with it.
  engine::GameObject* go = ice && carModel_ ? ice->Instantiate(carModel_.Get()) : nullptr;
  if (!go) {
    GameFrame::CLog::Error(BoardLine("网格车辆预设出错，请检查配置:", iceModelName_));
    return;
  }
  go->transform()->SetLocalRotation(engine::Quaternion());
  go->transform()->SetLocalPosition({0, 0, 0});
  go->transform()->SetLocalScale({1, 1, 1});
  iceShell_ = go;
  if (engine::Transform* lock = go->transform()->Find("lock")) {
    // The count reads upright to the player whichever way the car stands.
    if (engine::Camera* camera = BoardServices::Owner().mainCamera()) {
      lock->SetRotation(camera->transform()->Rotation());
      if (auto* canvas = lock->GetComponent<engine::Canvas>()) canvas->SetWorldCamera(camera);
    }
    if (engine::Transform* count = lock->Find("freezeUnlockCount")) freezeCountText_ = count->GetComponent<engine::Text>();
  }
  // The count may have changed while the shell was loading. If it has reached zero by now, this
  // hides the new shell at once; otherwise it writes the current number.
  UpdateFreezeUnlockCount();
}

void PlayerControl::ReduceFreezeUnlockCount(int32_t n) {
  freezeUnlockCount -= n;
  UpdateFreezeUnlockCount();
}

// Brings shell, arrow and number into line with the count. It copes with a missing shell, arrow or
// text, so it can run before the ice has arrived.
void PlayerControl::UpdateFreezeUnlockCount() {
  engine::GameObject* ice = iceShell_.Get();
  engine::GameObject* arrowGo = arrow_ ? arrow_->gameObject() : nullptr;
  // A count below zero is handled like zero, so reducing by more than is left still thaws the car.
  if (freezeUnlockCount <= 0) {
    BoardServices::Feedback().ShowEffect(28, transform());
    if (ice) ice->SetActive(false);
    if (arrowGo) arrowGo->SetActive(true);
    return;
  }
  if (arrowGo) arrowGo->SetActive(false);
  if (engine::Text* t = freezeCountText_.Get()) t->SetText(std::to_string(freezeUnlockCount));
  if (ice) ice->SetActive(true);
}

// Paints the body either in the given material or in the hidden look. With the new skin, hidden
// means a separate grey material; otherwise it is the same material with its "_Gray" flag set. A
// null material leaves the body as it was.
void PlayerControl::ApplyMaterial(const std::shared_ptr<engine::Material>& m) {
  if (!m) return;
  const bool newSkin = ProcessControl::I().UseNewSkin();
  std::shared_ptr<engine::Material> gray;
  if (!showColor && newSkin)
    if (ICarSkins* skins = BoardServices::Skins()) gray = skins->GetGrayColor();
  for (auto& ref : bodyRenderers_) {
    engine::MeshRenderer* r = ref.Get();
    if (!r) continue;
    if (showColor) {
      r->SetSharedMaterial(m);
    } else if (newSkin) {
      // If no grey material is available, the part keeps what it wears, since painting it with m
      // would give the hidden colour away.
      if (gray) r->SetSharedMaterial(gray);
    } else {
      r->SetSharedMaterial(m);
      // The flag goes on after the material is assigned; the other way round, the assignment would
      // replace the material that carries it.
      r->GetMaterial()->SetInt("_Gray", 1);
    }
  }
}

void PlayerControl::SetCarMaterial() {
  ICarSkins* skins = BoardServices::Skins();
  std::shared_ptr<engine::Material> m = skins ? skins->GetCarColorByID(carColorId) : nullptr;
  if (!m) return;
  // Remembered even when the colour is hidden and grey is drawn, because ShowCarColor reads it
  // later without asking for the colour again.
  carMaterial_ = m;
  ApplyMaterial(m);
}

void PlayerControl::ShowCarColor() {
  showColor = true;
  BoardServices::Feedback().ShowEffect(7, transform());
  if (engine::SpriteRenderer* sprite = arrowSprite_.Get()) GameFrame::UIExtension::SetSpriteImage(sprite, "Arrow", "GameUI");
  LayArrow(arrow_.Get(), true);
  const bool newSkin = ProcessControl::I().UseNewSkin();
  for (auto& ref : bodyRenderers_) {
    engine::MeshRenderer* r = ref.Get();
    if (!r) continue;
    if (newSkin) {
      // The hidden look had replaced the whole material, so the stored one is put back. In the
      // other branch the colour is already there and clearing the flag is enough.
      if (carMaterial_) r->SetSharedMaterial(carMaterial_);
    } else if (auto m = r->GetMaterial()) {
      m->SetInt("_Gray", 0);
    }
  }
}

// Sets height, picture, parent and rotation of the marker for the current model. It needs the
// renderers and carModel_ to be set already, which is why SetCarModel calls it near its end.
void PlayerControl::SetArrow() {
  engine::Transform* a = arrow_.Get();
  if (!a) return;
  engine::MeshRenderer* body = bodyRenderers_[1] ? bodyRenderers_[1].Get() : bodyRenderers_[0].Get();
  if (body) {
    engine::Bounds b = body->GetBounds();
    engine::Vector3 p = a->LocalPosition();
    p.y = b.max().y + (bodyRenderers_[1] ? 0.05f : -0.8f);
    a->SetLocalPosition(p);
  }
  if (engine::SpriteRenderer* sprite = arrowSprite_.Get())
    GameFrame::UIExtension::SetSpriteImage(sprite, showColor ? "Arrow" : "Question", "GameUI");
  if (engine::Transform* model = carModel_.Get()) a->SetParent(model, true);
  // Laid only after the change of parent, because the arrow's local rotation is measured against
  // the model it now hangs under.
  LayArrow(a, showColor);
}

void PlayerControl::SetCarMaterial_RefreshCar(int32_t changeCount) {
  // A second refresh replaces the first; two running together would paint over each other and
  // could end on a random colour.
  if (refreshRoutine_.IsRunning()) StopRoutine(refreshRoutine_);
  refreshRoutine_ = StartRoutine(RefreshColourRoutine(changeCount));
}

engine::Routine PlayerControl::RefreshColourRoutine(int32_t changeCount) {
  ICarSkins* skins = BoardServices::Skins();
  for (int32_t n = 0; n < changeCount; ++n) {
    const bool last = n == changeCount - 1;
    // The last step always uses the car's own colour. With a changeCount of 3 the car shows two
    // random colours and then its real one, at 0.2 seconds a step.
    int32_t colour = last ? carColorId : GameFrame::RandomHelper::Random(1, 8);
    std::shared_ptr<engine::Material> m = skins ? skins->GetCarColorByID(colour) : nullptr;
    // Random colours are not stored, so a reveal in the middle of the refresh still finds the true
    // material.
    if (last && m) carMaterial_ = m;
    ApplyMaterial(m);
    co_await engine::WaitSeconds{0.2f};
  }
  // Without a single step the car would keep a colour other than the one its
  // passengers board by.
  if (changeCount <= 0) SetCarMaterial();
}

// Pulses twice between 1.0 and 1.16 within about 1.2 seconds. It scales the body model when there
// is one, so the scale of the car itself, such as the parked size, stays untouched.
void PlayerControl::ChangeScale_RefreshCar() {
  engine::Transform* model = carModel_ ? carModel_.Get() : transform();
  if (scaleTween_) scaleTween_->Kill();
  auto seq = engine::Tweens::NewSequence();
  seq->Append(engine::Tweens::Scale(model, 1.16f, 0.167f));
  seq->Append(engine::Tweens::Scale(model, 1.0f, 0.3f));
  seq->Append(engine::Tweens::Scale(model, 1.16f, 0.35f));
  seq->Append(engine::Tweens::Scale(model, 1.0f, 0.4f));
  scaleTween_ = seq;
}

// Swaps the body while passengers may already be seated. It collects the new chairs, moves the
// seated people over, destroys the old model and only then refreshes arrow and seats. Calling it
// again with the current model just rereads the chairs.
void PlayerControl::SetCarModel(engine::Transform* model) {
  if (!model) return;
  // Worked out before carModel_ is overwritten below, after which the two would always be equal.
  const bool newModel = model != carModel_.Get();
  engine::Transform* chairs = model->Find("Chairs");
  std::vector<engine::Transform*> next;
  if (chairs)
    for (int i = 0; i < chairs->ChildCount(); ++i) next.push_back(chairs->GetChild(i));
  engine::Transform* old = carModel_.Get();
  if (old && old != model) {
    // Seated passengers keep their seat index in the new model.
    for (size_t i = 0; i < seats_.size(); ++i) {
      engine::Transform* seat = seats_[i];
      // Moving a person out shortens the child list, so child 0 is the next person each time and
      // the loop ends once the seat is empty.
      while (seat && seat->ChildCount() > 0) {
        engine::Transform* person = seat->GetChild(0);
        if (i >= next.size()) {
          GameFrame::CLog::Warning(BoardLine("换皮后座位不足,车辆id:", carId, ",座位:", i));
          // With no matching chair the person is hung on the car itself at the same world
          // position; left in the old seat, they would be destroyed with the old model.
          person->SetParent(transform(), true);
          continue;
        }
        person->SetParent(next[i], false);
        // Set again because the change of parent above does not keep the world pose, so each
        // person needs a fixed pose relative to the new chair.
        person->SetLocalPosition({0, -0.11f, 0.413f});
        person->SetLocalScale({0.9f, 0.9f, 0.9f});
      }
    }
    // Must come after the seats are emptied, since destroying the model takes along whatever still
    // hangs under it.
    engine::Object::Destroy(old->gameObject());
  }
  carModel_ = model;
  chairsNode_ = chairs;
  seats_ = std::move(next);
  modelReady_ = true;
  if (newModel) {
    SetArrow();
    // A fresh model does not carry over the open look of the one it replaces, so the chairs are
    // shown again.
    if (!StayInParkingArea) ShowSeats(true);
  }
}

engine::Transform* PlayerControl::GetSeat() {
  // Seats are handed out from the front: with 6 seats and 4 still free the index is 2, the third
  // chair. Asking twice returns the same chair until ReduceSeatCount has run, so look up the seat
  // first and promise it afterwards.
  int index = seatCount() - curFreeSeatCount;
  if (index < 0 || size_t(index) >= seats_.size()) {
    // No model yet, or one with fewer chairs than the car's seat count.
    GameFrame::CLog::Warning(BoardLine("座位不存在,车辆id:", carId, ",座位:", index, ",座位数:", seats_.size()));
    return nullptr;
  }
  return seats_[size_t(index)];
}

// Promises a seat but does not test that one is left; check CheckHasFreeSeat before calling.
void PlayerControl::ReduceSeatCount(WaitCarPerson* person) {
  passengers_.push_back(person);
  --curFreeSeatCount;
}

bool PlayerControl::CheckAllPersonInCar() const {
  // Both tests matter: a car with 4 seats, all promised, and 3 people seated is not complete yet.
  return curFreeSeatCount <= 0 && seatedCount_ == seatCount();
}

void PlayerControl::ShowSeats(bool show) {
  // The second body part and the chairs are shown in turn, never both, so a model without that
  // part only switches its chairs.
  if (engine::MeshRenderer* r = bodyRenderers_[1].Get()) r->gameObject()->SetActive(!show);
  if (engine::Transform* chairs = chairsNode_.Get()) chairs->gameObject()->SetActive(show);
  // On a frozen car the arrow stays under the control of UpdateFreezeUnlockCount; hiding the seats
  // must not bring it back early.
  if (freezeUnlockCount <= 0)
    if (engine::Transform* a = arrow_.Get()) a->gameObject()->SetActive(!show);
}

void PlayerControl::ScaleTween() {
  if (scaleTween_) scaleTween_->Kill();
  auto seq = engine::Tweens::NewSequence();
  seq->Append(engine::Tweens::Scale(transform(), kParkedScale - 0.08f, 0.1f));
  auto back = engine::Tweens::Scale(transform(), kParkedScale, 0.1f);
  back->SetEase(engine::Ease::OutElastic);
  seq->Append(back);
  scaleTween_ = seq;
}

void PlayerControl::OnSetRotation() {
  // Four headings: upright cars face 0 or, reversed, 180 degrees; horizontal ones face 90 or,
  // reversed, -90. Both fields must be set before this runs.
  float y = 0;
  if (!Horizontal)
    y = IsReverse() ? 180.0f : 0.0f;
  else
    y = IsReverse() ? -90.0f : 90.0f;
  transform()->SetEulerAngles({0, y, 0});
}
