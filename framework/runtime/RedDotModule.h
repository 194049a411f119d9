#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/boot/GameFrameModule.h"

namespace GameFrame {

// Optional argument handed to the triggers.
class RedDotArgsBase {
 public:
  virtual ~RedDotArgsBase() = default;
};

// Decides whether one badge type is due.
class RedDotTriggerBase {
 public:
  virtual ~RedDotTriggerBase() = default;
  virtual bool ShowRedDot(RedDotArgsBase* args) { return false; }
};

// What a trigger class declares: its badge type and the game it belongs to.
struct RedDotTrigger {
  int RedDotType = 0;
  std::string GameName;
};

// One declared trigger class.
struct RedDotTriggerClass {
  std::string fullName;
  RedDotTrigger trigger;
  std::function<std::unique_ptr<RedDotTriggerBase>()> create;
};

// The declared trigger classes, in declaration order.
std::vector<RedDotTriggerClass>& RedDotTriggerClasses();

template <class T>
bool DeclareRedDotTrigger(std::string fullName, int type, std::string gameName) {
  RedDotTriggerClasses().push_back(
      {std::move(fullName), {type, std::move(gameName)}, [] { return std::unique_ptr<RedDotTriggerBase>(new T()); }});
  return true;
}

// Declares a trigger class for a badge type of a game, next to the class:
//   REDDOT_TRIGGER(MyGame::ShopDue, 7, "CarPark")
#define REDDOT_TRIGGER_JOIN2(a, b) a##b
#define REDDOT_TRIGGER_JOIN(a, b) REDDOT_TRIGGER_JOIN2(a, b)
#define REDDOT_TRIGGER(Class, type, gameName)                                      \
  [[maybe_unused]] static const bool REDDOT_TRIGGER_JOIN(reddot_trigger_, __COUNTER__) = \
      ::GameFrame::DeclareRedDotTrigger<Class>(#Class, type, gameName)

class RedDotItemBase;

// Answers whether badges are due: the running game's triggers by badge type,
// and the live badges by type.
class RedDotModule : public GameFrameModule {
 public:
  int Priority() const override { return 25; }
  void Init(const ModuleArgs& args) override;
  // Registers the running game's triggers.
  void Start() override;
  void Update(float elapsed, float realElapsed) override {}
  void Shutdown() override {}

  void RegisterItem(const std::vector<int>* types, RedDotItemBase* item);
  void UnregisterItem(RedDotItemBase* item);
  bool IsShown(int type, RedDotArgsBase* args);
  bool IsAnyShown(const std::vector<int>& types, RedDotArgsBase* args);

  // The live badges listed for a type.
  std::vector<RedDotItemBase*> ItemsOf(int type) const;

 private:
  std::map<int, std::unique_ptr<RedDotTriggerBase>> triggers_;
  std::map<int, std::vector<engine::Ref<RedDotItemBase>>> items_;
};

// A badge: lists the types it shows and shows or hides itself.
class RedDotItemBase : public engine::Behaviour {
 public:
  std::vector<int> redDotTypes;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void CheckRedDot();
  void SetRedDotState(bool show, bool force);
  bool LastShown() const { return lastShown_; }

 protected:
  virtual void SaveRedDotTyoes() = 0;
  virtual void RefreshRedDot(bool show) = 0;

 private:
  bool lastShown_ = false;
};

}  // namespace GameFrame
