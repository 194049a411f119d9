#pragma once
// The parking row of a level: the spot list (the VIP spot first), taking a
// spot for a car, and the checks the passenger queue reads for a loss.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "framework/ServiceRegistration.h"
#include "game/play/board/BoardServices.h"

class ParkingMono;
class PlayerControl;

class ParkingControl : public engine::Behaviour, public IParkingSpots {
 public:
  static ParkingControl* Instance() { return instance_; }

  void Awake() override;
  void OnDestroy() override;

  // One spot per parking-table row on the children of this object; later
  // boards only reset the spots.
  void InitParkings(engine::Transform* vipMarker);
  ParkingMono* GetParking(PlayerControl& car) override;
  int32_t GetFreeParkingCount() override;
  bool HasWatchADParking() const;
  void UnlockWatchAdParking();
  // The spots' world canvases (unlock offers, level lines, the VIP sign) show with the
  // board: they are drawn over the world, so at home they would float over the diorama.
  void ShowSpotLooks(bool show);
  ParkingMono* GetVipParking(PlayerControl& car);
  ParkingMono* VipParking() const { return vip_; }
  bool VipParkingHasCar() const;
  const std::vector<ParkingMono*>& GetParkingMonos() const { return parkingMonos; }

  bool NoneFreeAndAllCarArriveParking() const;
  bool CheckAllPersonInCarAndHasFreeParking() const;
  int32_t GetFreeParkingAndCarIsArriveCount() const;

  std::vector<ParkingMono*> parkingMonos;

 private:
  static inline ParkingControl* instance_ = nullptr;
  ParkingMono* vip_ = nullptr;
  GameFrame::ServiceRegistration reg_;
};
