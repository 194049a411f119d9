/*
 * Builds the list of spots from the parking table and answers for the row as a whole, while each
 * ParkingMono keeps its own car and unlock state. InitParkings has to fill the list before a spot
 * can be handed out. GetParking and GetVipParking then reserve a spot at once, before the car has
 * driven there, so the loss checks tell reserved spots from those whose car has arrived. The row
 * is reached through Instance or as the registered IParkingSpots service.
 */
#include "game/play/board/ParkingControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/play/board/BoardServices.h"
#include "framework/boot/CLog.h"
#include "game/play/board/ParkingMono.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/shell/ProcessControl.h"
#include "game/shell/config/ConfigMgr.h"

void ParkingControl::Awake() {
  instance_ = this;
  reg_ = BoardServices::Register<IParkingSpots>(*this);
}

void ParkingControl::OnDestroy() {
  // Cleared only if it still points here, so a newer row that has taken over stays reachable.
  if (instance_ == this) instance_ = nullptr;
  reg_ = {};
}

void ParkingControl::InitParkings(engine::Transform* vipMarker) {
  // A filled list means the spots exist already; they are reset for the next board, and their
  // buttons and listeners are not set up a second time.
  if (!parkingMonos.empty()) {
    for (ParkingMono* s : parkingMonos) s->ResetData(vipMarker);
    return;
  }
  int i = 0;
  for (const auto& [key, row] : ConfigMgr::Instance().dicParkingCar) {
    if (i >= transform()->ChildCount()) {
      // Rows without a child get no spot rather than breaking the build.
      GameFrame::CLog::Error(BoardLine("停车位节点不足,行数:", ConfigMgr::Instance().dicParkingCar.size(),
                                       ",节点数:", transform()->ChildCount()));
      break;
    }
    engine::GameObject* child = transform()->GetChild(i++)->gameObject();
    ParkingMono* spot = child->GetComponent<ParkingMono>();
    if (!spot) spot = child->AddComponent<ParkingMono>();
    spot->InitData(row, vipMarker);
    parkingMonos.push_back(spot);
    // The VIP spot is recognised by its unlock type, not by its place in the table.
    if (row->unlockType == int32_t(ParkingUnlockType::VipUnlock)) vip_ = spot;
  }
}

// Takes the first spot in list order that accepts a car. The spot is marked as occupied at once,
// so the next call passes on to another; null means the row is full.
ParkingMono* ParkingControl::GetParking(PlayerControl& car) {
  for (ParkingMono* s : parkingMonos)
    if (s->CheckToParking()) {
      s->GetParking(car);
      GameFrame::CLog::Log(BoardLine("获取可用停车位:", s->id, ",state:", int32_t(s->State())));
      return s;
    }
  GameFrame::CLog::Error("当前没有停车位!");
  return nullptr;
}

int32_t ParkingControl::GetFreeParkingCount() {
  int32_t n = 0;
  // Counting starts at 1 because entry 0 is the VIP spot; an empty list gives 0.
  for (size_t i = 1; i < parkingMonos.size(); ++i) n += parkingMonos[i]->CheckToParking() ? 1 : 0;
  return n;
}

bool ParkingControl::HasWatchADParking() const {
  for (ParkingMono* s : parkingMonos)
    if (s->CheckCanWatchAdToUnlock()) return true;
  return false;
}

// Walks the child objects rather than the spot list, so it also works before InitParkings.
// Children without these nodes are skipped.
void ParkingControl::ShowSpotLooks(bool show) {
  for (int i = 0; i < transform()->ChildCount(); ++i)
    for (const char* name : {"parkingCanvas", "VipSign"})
      if (engine::Transform* t = transform()->GetChild(i)->Find(name)) {
        if (auto* canvas = t->GetComponent<engine::Canvas>()) canvas->SetWorldCamera(BoardServices::Owner().mainCamera());
        t->gameObject()->SetActive(show);
      }
}

void ParkingControl::UnlockWatchAdParking() {
  for (ParkingMono* s : parkingMonos)
    if (s->CheckCanWatchAdToUnlock()) {
      s->UnlockWatchAdParking();
      return;
    }
}

ParkingMono* ParkingControl::GetVipParking(PlayerControl& car) {
  // Entry 0 of the list is the VIP spot, also in a list set up by hand.
  ParkingMono* vip = vip_ ? vip_ : (parkingMonos.empty() ? nullptr : parkingMonos.front());
  if (!vip) return nullptr;
  vip->GetParking(car);
  if (engine::Transform* marker = vip->VIPParkingTrans()) marker->gameObject()->SetActive(true);
  BoardServices::Feedback().ShowEffect(ProcessControl::I().UseNewSkin() ? 9 : 6, vip->transform());
  return vip;
}

// Unlike GetVipParking this does not fall back to the first entry, so it is false while no VIP row
// has been found.
bool ParkingControl::VipParkingHasCar() const { return vip_ && vip_->hasCar; }

// The loop runs to the end so that each car still driving is logged. An empty list gives true.
bool ParkingControl::NoneFreeAndAllCarArriveParking() const {
  bool free = false, driving = false;
  for (ParkingMono* s : parkingMonos) {
    if (s->CheckToParking()) free = true;
    if (s->hasCar && !s->CarIsArrive()) {
      GameFrame::CLog::Log(BoardLine("该车还未到达车位:", s->id));
      driving = true;
    }
  }
  return !free && !driving;
}

// The first spot that matches decides. A full car gives true and leaves the queue's last check
// running, while a car on its way or a free spot also stops that check.
bool ParkingControl::CheckAllPersonInCarAndHasFreeParking() const {
  for (ParkingMono* s : parkingMonos) {
    PlayerControl* car = s->Player();
    if (s->hasCar && car && car->CheckAllPersonInCar()) return true;
    if ((s->hasCar && !s->CarIsArrive()) || (!s->hasCar && s->CheckToParking())) {
      if (WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance()) q->StopLastPersonCheck();
      return true;
    }
  }
  return false;
}

// Counts unlocked spots that are empty or whose car is still driving. Of four such spots with one
// empty, one awaiting its car and two with arrived cars, the result is 2.
int32_t ParkingControl::GetFreeParkingAndCarIsArriveCount() const {
  int32_t n = 0;
  for (ParkingMono* s : parkingMonos)
    if (s->CheckCanWatchAndLevelUnlock() && (!s->hasCar || !s->CarIsArrive())) ++n;
  return n;
}
