#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/ServiceRegistration.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class ObjectTemplate;
class Transform;
}  // namespace engine

class PlayerControl;
class ParkingMono;
class WaitCarPerson;

// What the board pieces call in the parts of the game built beside them: the
// level owner (GameManager), the spot list (ParkingControl), the passenger
// queue (WaitCarPensonGenerate), and the tips, reports, statistics, the
// active-reward event and the unlock offer. Each part registers itself; an
// absent part answers as an idle board (the neighbours by default reach the
// statistics, the active-reward event and the window opener directly).

class IBoardOwner {
 public:
  virtual ~IBoardOwner() = default;
  virtual bool IsPause() { return false; }
  virtual bool isRunning() { return false; }
  virtual bool CanInput() { return true; }
  virtual int32_t GetArriveParkingOrder() { return 0; }
  virtual void OnPlayerMove(bool moving) {}
  virtual void AddWaitPlayers(PlayerControl& car) {}
  virtual void RemoveWaitPlayers(PlayerControl& car) {}
  virtual bool NeedWait(PlayerControl& car) { return false; }
  virtual void UnRegisterPlayer(PlayerControl& car) {}
  // The level's exit object (TargetGo).
  virtual engine::Transform* TargetGo() { return nullptr; }
  virtual engine::Camera* mainCamera() { return nullptr; }
};

class IParkingSpots {
 public:
  virtual ~IParkingSpots() = default;
  virtual int32_t GetFreeParkingCount() = 0;
  // The first usable free spot, reserved for the car; null when none.
  virtual ParkingMono* GetParking(PlayerControl& car) = 0;
};

class IPassengerQueue {
 public:
  virtual ~IPassengerQueue() = default;
  virtual void StartCheck(bool showTips) = 0;
  virtual void RecycleLeavePerson(WaitCarPerson* person) = 0;
};

class IBoardNeighbours {
 public:
  virtual ~IBoardNeighbours() = default;
  // TipControl.ShowTip(text, false, alpha, alpha) with the language key's text.
  virtual void ShowTip(const std::string& languageKey);
  // TipControl.HideTip.
  virtual void HideTip();
  // ReportMediator.ExitCarToParking.
  virtual void ExitCarToParking(int32_t carId);
  // ActiveRewardControl.OnCarMoveOut.
  virtual void OnCarMoveOut(int32_t carSize, int32_t count);
  // GameStatisticsExpansion.AddEventCount.
  virtual void AddEventCount(int32_t statisticId, int32_t count);
  // The item-buy window (ItemBuyUI) with its two arguments.
  virtual void OpenItemBuy(int32_t itemId, int32_t arg);
};

// Sounds, vibration and effects of the board. The default plays them through
// the audio manager, the haptics and the effect module; tests listen here.
class IBoardFeedback {
 public:
  virtual ~IBoardFeedback() = default;
  // Sound played in parallel; its identity, or 0.
  virtual int PlaySound(int32_t id);
  virtual void StopSound(int identity);
  virtual void Vibrate(int32_t strength);
  virtual void ShowEffect(int32_t id, engine::Transform* at);
  // An effect at a world position.
  virtual void ShowEffectAt(int32_t id, float x, float y, float z);
};

// The car skins and their models (SkinControl, SkinLoadHelper). Absent, no
// model loads and the cars keep what they show.
class ICarSkins {
 public:
  using TemplateReady = std::function<void(std::shared_ptr<const engine::ObjectTemplate>)>;
  using MaterialReady = std::function<void(std::shared_ptr<engine::Material>)>;
  virtual ~ICarSkins() = default;
  // SkinControl.GetUsingSkinIdBySkinType(Car).
  virtual int32_t GetUsingCarSkinId() = 0;
  // Models under "CarPrefabs/"; a missing one is logged and never handed over.
  virtual void LoadCarModel(const std::string& name, TemplateReady done) = 0;
  virtual void LoadIce_CarModel(const std::string& name, TemplateReady done) = 0;
  virtual std::shared_ptr<engine::Material> GetCarColorByID(int32_t colorId) = 0;
  virtual std::shared_ptr<engine::Material> GetGrayColor() = 0;
  // SkinLoadHelper.GetPersonColorByID; empty keeps a passenger's material.
  virtual std::shared_ptr<engine::Material> GetPersonColorByID(int32_t) { return nullptr; }
  // SkinLoadHelper.GetFuel: the pass event's hat template for a passenger,
  // at once or once loaded; an empty template hands out no hat.
  using FuelReady = std::function<void(std::shared_ptr<const engine::ObjectTemplate>, engine::GameObject* person)>;
  virtual void GetFuel(FuelReady done, engine::GameObject* person) {}
  // -1 asks for the empty port's material.
  virtual void GetCarPortColor(int32_t colorId, MaterialReady done) = 0;
};

class BoardServices {
 public:
  static IBoardOwner& Owner();
  static IParkingSpots* Spots() { return GameFrame::ServiceSlotOf<IParkingSpots>().Get(); }
  static IPassengerQueue* Queue() { return GameFrame::ServiceSlotOf<IPassengerQueue>().Get(); }
  static ICarSkins* Skins() { return GameFrame::ServiceSlotOf<ICarSkins>().Get(); }
  static IBoardNeighbours& Neighbours();
  static IBoardFeedback& Feedback();

  template <class I>
  [[nodiscard]] static GameFrame::ServiceRegistration Register(I& impl) {
    return GameFrame::ServiceSlotOf<I>().Register(impl);
  }
};
