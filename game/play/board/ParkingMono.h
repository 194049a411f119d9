#pragma once
// A parking spot of the board: who holds it, whether that car has arrived,
// and whether the spot may be used at all.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/play/board/ParkingUnlockType.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
struct ParkingCarConfig;
class PlayerControl;

class ParkingMono : public engine::Behaviour {
 public:
  int32_t id = 0;
  std::shared_ptr<const ParkingCarConfig> config;
  bool hasCar = false;
  int32_t currentCarColorID = 0;

  void Awake() override;
  void OnDestroy() override;

  void InitData(std::shared_ptr<const ParkingCarConfig> row, engine::Transform* vipMarker);
  void ResetData(engine::Transform* vipMarker);
  bool CheckCanWatchAndLevelUnlock() const;
  bool CheckToParking() const { return !hasCar && CheckCanWatchAndLevelUnlock(); }
  bool CheckCanWatchAdToUnlock() const;
  // The spot holds an arrived car of this colour with a seat not yet promised.
  bool CheckHasSameColorAndFreeSeatCar(int32_t personColorId) const;
  void GetParking(PlayerControl& car);
  void EnterParking() { carArrived_ = true; }
  void LeaveParking();
  int32_t GetCarOrder() const;
  void ReduceSeatCount(class WaitCarPerson* person);
  void UnlockWatchAdParking();
  void RefreshView();

  bool CarIsArrive() const { return carArrived_; }
  bool AdUnlocked() const { return adUnlocked_; }
  PlayerControl* Player() const { return car_; }
  engine::Transform* VIPParkingTrans() const { return vipMarker_.Get(); }
  void VIPParkingTrans(engine::Transform* t) { vipMarker_ = t; }
  // The saved state of this spot.
  ParkingUnlockType State() const;

 private:
  void OnUnlockParking(const GameFrame::MsgArgs* args);
  void OnUnlockClicked();
  bool carArrived_ = false;
  bool adUnlocked_ = false;
  bool listening_ = false;
  PlayerControl* car_ = nullptr;
  engine::Ref<engine::Transform> vipMarker_;
  engine::Ref<engine::GameObject> unlockButton_;
  engine::Ref<engine::Text> descText_;
};
