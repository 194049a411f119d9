/*
 * Holds one parking spot: the car that reserved it, whether that car has arrived, and whether the
 * spot may be used. InitData ties the spot to its table row and hooks up the unlock button, and
 * ResetData clears it for each board. The lasting unlock state is read from the user record on
 * each query, while an ad unlock is a flag that lasts until the next reset. Changes to that flag
 * are followed by RefreshView, which brings the button, text or VIP marker in line.
 */
#include "game/play/board/ParkingMono.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/play/board/BoardServices.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/ProcessControl.h"
#include "game/shell/config/ConfigMgr.h"
#include "framework/data/LangModule.h"

void ParkingMono::Awake() {
  if (ProcessControl::I().UseNewSkin()) transform()->SetLocalEulerAngles({0, 25, 0});
}

void ParkingMono::OnDestroy() {
  // Removed only if it was added; a VIP spot does not register this listener.
  if (listening_) GameFrame::MsgDispatcher::RemoveEventListener("UnlockParking", this, &ParkingMono::OnUnlockParking);
  listening_ = false;
}

// A missing row leaves the spot untouched. The VIP spot skips the button, the text and the unlock
// message, since it is not opened through them.
void ParkingMono::InitData(std::shared_ptr<const ParkingCarConfig> row, engine::Transform* vipMarker) {
  if (!row) return;
  if (ParkingUnlockType(row->unlockType) != ParkingUnlockType::VipUnlock) {
    if (engine::Transform* c = transform()->Find("parkingCanvas"))
      if (auto* canvas = c->GetComponent<engine::Canvas>()) canvas->SetWorldCamera(BoardServices::Owner().mainCamera());
    if (engine::Transform* b = transform()->Find("parkingCanvas/btn_Unlock")) {
      unlockButton_ = b->gameObject();
      if (auto* button = b->GetComponent<engine::Button>()) button->onClick.Add([this] { OnUnlockClicked(); });
    }
    if (engine::Transform* d = transform()->Find("parkingCanvas/des")) descText_ = d->GetComponent<engine::Text>();
    if (!listening_) GameFrame::MsgDispatcher::AddEventListener("UnlockParking", this, &ParkingMono::OnUnlockParking);
    listening_ = true;
  }
  // The row and id must be set before ResetData, which picks the marker by unlock type and
  // refreshes a view that depends on both.
  config = row;
  id = row->id;
  ResetData(vipMarker);
}

// The flags are cleared before the refresh so that the view shows the new board's state. A spot
// opened by an ad is therefore locked again, and the VIP marker is hidden.
void ParkingMono::ResetData(engine::Transform* vipMarker) {
  bool vip = config && ParkingUnlockType(config->unlockType) == ParkingUnlockType::VipUnlock;
  vipMarker_ = vip ? vipMarker : nullptr;
  LeaveParking();
  adUnlocked_ = false;
  RefreshView();
}

// The user's list takes precedence over the table. Ids start at 1, so id 3 reads element 2; an id
// outside the list, or no list at all, falls back to the row's own type.
ParkingUnlockType ParkingMono::State() const {
  if (ILevelUserRecord* user = LevelServices::UserRecord()) {
    auto list = user->ParkingList();
    if (list && id >= 1 && size_t(id) <= list->size()) return ParkingUnlockType((*list)[size_t(id - 1)]);
  }
  return ParkingUnlockType(config ? config->unlockType : 0);
}

bool ParkingMono::CheckCanWatchAndLevelUnlock() const {
  ParkingUnlockType s = State();
  // An ad unlock does not change State, which still says WatchAD, so the flag has to be checked
  // beside it.
  return s == ParkingUnlockType::Unlock || (s == ParkingUnlockType::WatchAD && adUnlocked_);
}

bool ParkingMono::CheckCanWatchAdToUnlock() const { return State() == ParkingUnlockType::WatchAD && !adUnlocked_; }

bool ParkingMono::CheckHasSameColorAndFreeSeatCar(int32_t personColorId) const {
  // The colour compared is the one noted when the spot was reserved, and a car that is still
  // driving does not count.
  return hasCar && carArrived_ && car_ && personColorId == currentCarColorID && car_->curFreeSeatCount > 0;
}

// Reserves the spot for a car on its way; carArrived_ is left alone, so the spot counts as
// occupied but not yet reached.
void ParkingMono::GetParking(PlayerControl& car) {
  hasCar = true;
  car_ = &car;
  currentCarColorID = car.carColorId;
}

void ParkingMono::LeaveParking() {
  hasCar = false;
  carArrived_ = false;
  car_ = nullptr;
  currentCarColorID = 0;
}

int32_t ParkingMono::GetCarOrder() const { return car_ ? car_->ArriveParkingOrder() : 0; }

void ParkingMono::ReduceSeatCount(WaitCarPerson* person) {
  if (car_) car_->ReduceSeatCount(person);
}

// The flag is set before RefreshView, which reads it to hide the button.
void ParkingMono::UnlockWatchAdParking() {
  adUnlocked_ = true;
  BoardServices::Feedback().ShowEffect(ProcessControl::I().UseNewSkin() ? 9 : 6, transform());
  RefreshView();
  GameFrame::MsgDispatcher::SendMessage("SetInitState", false);
}

void ParkingMono::RefreshView() {
  ParkingUnlockType s = State();
  // The VIP spot has only its marker to show, so the button and text below are passed over.
  if (s == ParkingUnlockType::VipUnlock) {
    if (engine::Transform* m = vipMarker_.Get()) m->gameObject()->SetActive(adUnlocked_);
    return;
  }
  engine::GameObject* button = unlockButton_.Get();
  engine::Text* text = descText_.Get();
  bool showButton = s == ParkingUnlockType::WatchAD && !adUnlocked_;
  bool showText = s == ParkingUnlockType::LevelPassUnlock;
  if (button) button->SetActive(showButton);
  if (text) {
    if (showText) {
      // The key itself is the text shown when there is no language module.
      std::string line = "ParkingMono.Des2";
      if (auto* lang = ModuleHelp::LangModule())
        line = lang->GetFormat("ParkingMono.Des2", {config ? config->unlock_condition : 0});
      text->SetText(line);
    }
    text->gameObject()->SetActive(showText);
  }
}

// The click only opens the purchase and passes this spot's id; the spot itself stays locked until
// UnlockWatchAdParking runs.
void ParkingMono::OnUnlockClicked() {
  AudioMediator::PlayClickAudio();
  BoardServices::Neighbours().OpenItemBuy(99999, id);
}

void ParkingMono::OnUnlockParking(const GameFrame::MsgArgs* args) {
  if (!args || args->empty()) return;
  // The pointer form of any_cast gives null for an argument of another type instead of throwing.
  // The message reaches each listening spot, so the id picks out the one that is meant.
  const int32_t* target = std::any_cast<int32_t>(&args->front());
  if (target && *target == id) UnlockWatchAdParking();
}
