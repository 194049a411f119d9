// The screen state machine on a call log: registrations, entries and exits
// with decorators, re-entry, look-ups and disposal.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/construction/UiStateMachine.h"

namespace {

// The states write to this shared log, so the order of calls across different states can be
// checked.
struct Owner {
  std::vector<std::string> log;
};

// A decorator that logs its calls. The owner pointer is null until SetOwner() runs, and the
// logging methods dereference it, so an object that is never registered needs its owner set by
// hand.
class Deco : public IUiDecoratorState, public IUiOwnedState<Owner> {
 public:
  Deco(std::string name, bool autoEnter, bool autoExit) : name_(std::move(name)), enter_(autoEnter), exit_(autoExit) {}
  void SetOwner(Owner* o) override { owner = o; }
  void Enter() override { owner->log.push_back(name_ + ".Enter"); }
  void Update() override { owner->log.push_back(name_ + ".Update"); }
  void Exit() override { owner->log.push_back(name_ + ".Exit"); }
  void Dispose() override { owner->log.push_back(name_ + ".Dispose"); }
  bool IsAutoEnter() const override { return enter_; }
  bool IsAutoExit() const override { return exit_; }
  Owner* owner = nullptr;

 private:
  std::string name_;
  bool enter_, exit_;
};
// The machine finds states by type, so each kind needs a class of its own. This one leaves
// together with the state that listed it.
class Panel : public Deco {
 public:
  Panel() : Deco("Panel", true, true) {}
};
// Enters by itself but does not exit by itself, so it stays among the current decorators when the
// state changes.
class Sticky : public Deco {
 public:
  Sticky() : Deco("Sticky", true, false) {}
};

class Single : public IUiSingleState, public IUiOwnedState<Owner> {
 public:
  explicit Single(std::string name) : name_(std::move(name)) {}
  void SetOwner(Owner* o) override { owner = o; }
  void Enter() override { owner->log.push_back(name_ + ".Enter"); }
  void Update() override {}
  void Exit() override { owner->log.push_back(name_ + ".Exit"); }
  void Dispose() override { owner->log.push_back(name_ + ".Dispose"); }
  // Gives null instead of an empty list when there are no decorators, so a caller has to check
  // before it iterates.
  const std::vector<IUiDecoratorState*>* Decorators() override { return decorators.empty() ? nullptr : &decorators; }
  // Borrowed pointers: the machine owns the decorators, and several states may list the same one.
  std::vector<IUiDecoratorState*> decorators;
  Owner* owner = nullptr;

 private:
  std::string name_;
};
class Build : public Single {
 public:
  Build() : Single("Build") {}
};
class Browse : public Single {
 public:
  Browse() : Single("Browse") {}
};
// Never added to the machine; it stands for a type that look-ups and entries do not find.
class Unregistered : public Single {
 public:
  Unregistered() : Single("Unregistered") {}
};

class UiStateMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto panel = std::make_unique<Panel>();
    auto sticky = std::make_unique<Sticky>();
    auto build = std::make_unique<Build>();
    auto browse = std::make_unique<Browse>();
    // The lists and the raw pointers are filled before the moves below, which leave the
    // unique_ptrs empty. The objects stay at their addresses when the machine takes them over.
    build->decorators = {panel.get(), sticky.get()};
    browse->decorators = {sticky.get()};
    panel_ = panel.get();
    sticky_ = sticky.get();
    build_ = build.get();
    machine.AddSingleState(std::move(build));
    machine.AddSingleState(std::move(browse));
    machine.AddDecoratorState(std::move(panel));
    machine.AddDecoratorState(std::move(sticky));
  }
  // Hands out the log and empties it in one step, so each expectation sees just the calls since
  // the last Take().
  std::vector<std::string> Take() { return std::exchange(owner.log, {}); }

  Owner owner;
  // Declared after owner, so it is destroyed first and its owner pointer stays valid throughout
  // its life.
  UiStateMachine<Owner> machine{&owner};
  Panel* panel_ = nullptr;
  Sticky* sticky_ = nullptr;
  Build* build_ = nullptr;
};

TEST_F(UiStateMachineTest, RegistersOnceAndHandsTheOwnerOver) {
  auto second = std::make_unique<Build>();
  // Kept for comparing addresses alone. The machine refuses a second state of the same type and
  // may already have freed it, so it must not be dereferenced.
  Build* dropped = second.get();
  machine.AddSingleState(std::move(second));
  EXPECT_EQ(machine.GetState<Build>(), build_);
  EXPECT_NE(machine.GetState<Build>(), dropped);
  EXPECT_EQ(build_->owner, &owner);
  EXPECT_EQ(panel_->owner, &owner);
  // Decorators are found too; an unknown type finds nothing.
  EXPECT_EQ(machine.GetState<Panel>(), panel_);
  EXPECT_EQ(machine.GetState<Unregistered>(), nullptr);
}

TEST_F(UiStateMachineTest, EntriesAndExitsRunInOrderWithTheirDecorators) {
  // An unknown type changes nothing: no state exits and the current one stays as it was, here
  // null.
  machine.Enter<Unregistered>();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(machine.CurrentState, nullptr);

  machine.Enter<Build>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Build.Enter", "Panel.Enter", "Sticky.Enter"}));
  // The old state exits before its decorators; one that does not auto-exit
  // stays, and listed again it enters again without being listed twice.
  machine.Enter<Browse>();
  // Panel exits with Build, while Sticky stays without an Exit. Browse lists Sticky too, so it
  // enters a second time but appears once among the current decorators.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Build.Exit", "Panel.Exit", "Browse.Enter", "Sticky.Enter"}));
  EXPECT_EQ(machine.CurrentUiDecoratorStates, (std::vector<IUiDecoratorState*>{sticky_}));
  machine.Enter<Unregistered>();
  EXPECT_TRUE(Take().empty());

  // Re-entering the current state runs its exit and entry again.
  machine.Enter<Build>();
  Take();
  machine.Enter<Build>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Build.Exit", "Panel.Exit", "Build.Enter", "Panel.Enter", "Sticky.Enter"}));
  // Entry ran Panel before Sticky, but the list keeps Sticky first: it never left, while Panel was
  // removed and then added at the end.
  EXPECT_EQ(machine.CurrentUiDecoratorStates, (std::vector<IUiDecoratorState*>{sticky_, panel_}));
}

TEST_F(UiStateMachineTest, DecoratorsByHandAndDisposal) {
  Panel stranger;  // same type, not the registered object
  // With an owner set, a wrong entry would show in the log instead of dereferencing null. The
  // machine must compare the object itself, since the type alone would match the registered Panel.
  stranger.owner = &owner;
  machine.EnterDecoratorState(&stranger);
  machine.ExitDecoratorState(panel_);  // not entered
  EXPECT_TRUE(Take().empty());
  machine.Enter<Build>();
  Take();
  machine.Dispose();
  // Nothing exits; every state releases what it holds; registrations stay.
  std::vector<std::string> singles(owner.log.begin(), owner.log.begin() + 2), decorators(owner.log.begin() + 2, owner.log.end());
  // Both groups are sorted because the order inside a group is not part of the check. That the
  // single states come before the decorators is, as the split after two entries relies on it.
  std::sort(singles.begin(), singles.end());
  std::sort(decorators.begin(), decorators.end());
  EXPECT_EQ(singles, (std::vector<std::string>{"Browse.Dispose", "Build.Dispose"}));
  EXPECT_EQ(decorators, (std::vector<std::string>{"Panel.Dispose", "Sticky.Dispose"}));
  EXPECT_EQ(machine.CurrentState, build_);
  EXPECT_EQ(machine.GetState<Panel>(), panel_);
}

}  // namespace
