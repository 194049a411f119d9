/*
 * Tests the state machines and their manager: the life cycle of states, changes made from inside
 * callbacks, error messages, events, and machines destroyed while the manager or the machine
 * itself is running. The states append what happens to them to a trace in their shared Owner, and
 * the tests compare that trace with the exact expected order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/runtime/FsmManager.h"

using namespace GameFrame;

namespace fsmtest {

// One owner may serve several machines, in which case their entries mix in a single trace.
struct Owner {
  std::vector<std::string> trace;
};

// Traces each callback except updates. The using lines make the base class's change and event
// functions public, so a test can call them from outside the state.
struct Idle : FsmState<Owner> {
  void OnInit(IFsm<Owner>& fsm) override { fsm.Owner()->trace.push_back("Idle.Init"); }
  void OnEnter(IFsm<Owner>& fsm) override { fsm.Owner()->trace.push_back("Idle.Enter"); }
  void OnLeave(IFsm<Owner>& fsm, bool shutdown) override {
    fsm.Owner()->trace.push_back(shutdown ? "Idle.Leave(shutdown)" : "Idle.Leave");
  }
  void OnDestroy(IFsm<Owner>& fsm) override {
    fsm.Owner()->trace.push_back("Idle.Destroy");
    FsmState::OnDestroy(fsm);
  }
  using FsmState::ChangeState;
  using FsmState::SubscribeEvent;
  using FsmState::UnsubscribeEvent;
};

// Runs a test-supplied action on each update, after the trace entry; an empty action is skipped.
// OnDestroy is not overridden, so no trace holds a destroy entry for this state.
struct Running : FsmState<Owner> {
  std::function<void()> onUpdate;
  void OnInit(IFsm<Owner>& fsm) override { fsm.Owner()->trace.push_back("Run.Init"); }
  void OnEnter(IFsm<Owner>& fsm) override { fsm.Owner()->trace.push_back("Run.Enter"); }
  void OnUpdate(IFsm<Owner>& fsm, float, float) override {
    fsm.Owner()->trace.push_back("Run.Update");
    if (onUpdate) onUpdate();
  }
  void OnLeave(IFsm<Owner>& fsm, bool shutdown) override {
    fsm.Owner()->trace.push_back(shutdown ? "Run.Leave(shutdown)" : "Run.Leave");
  }
};

// Never given to a machine, so that asking for it triggers the unknown-state errors.
struct Missing : FsmState<Owner> {};

// Moves on to Running from inside its own entry, as a state that starts work at once does.
struct PassThrough : FsmState<Owner> {
  void OnEnter(IFsm<Owner>& fsm) override {
    fsm.Owner()->trace.push_back("Pass.Enter");
    // The change takes effect inside this call: this state is left and Running entered before the
    // next line adds its entry.
    ChangeState<Running>(&fsm);
    fsm.Owner()->trace.push_back("Pass.Enter done");
  }
  void OnLeave(IFsm<Owner>& fsm, bool) override { fsm.Owner()->trace.push_back("Pass.Leave"); }
};

// Builds the list by moving the pointers in one by one, in argument order, since an initializer
// list cannot hold move-only elements. An empty pointer is passed through, which the misuse test
// relies on.
template <class... S>
Fsm<Owner>::StateList States(std::unique_ptr<S>... s) {
  Fsm<Owner>::StateList list;
  (list.push_back(std::move(s)), ...);
  return list;
}

// Returns the text of a GameFrameException, or a marker when nothing was thrown, so a missing
// error shows up as a plain string mismatch. Other exception types pass through.
std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const GameFrameException& e) {
    return e.what();
  }
  return "(no exception)";
}

}  // namespace fsmtest

using namespace fsmtest;

TEST(Fsm, LifecycleAndStateChanges) {
  FsmManager m;
  Owner o;
  auto* fsm = m.CreateFsm<Owner>("a", &o, States(std::make_unique<Idle>(), std::make_unique<Running>()));
  // States are initialised at creation, in list order; none is entered until Start.
  EXPECT_EQ(o.trace, (std::vector<std::string>{"Idle.Init", "Run.Init"}));
  EXPECT_FALSE(dynamic_cast<FsmBase*>(fsm)->IsRunning());
  // The full name joins the owner's type name and the machine's name, which keeps equal names
  // apart between owner types.
  EXPECT_EQ(dynamic_cast<FsmBase*>(fsm)->FullName(), "fsmtest.Owner.a");
  EXPECT_TRUE(m.HasFsm<Owner>("a"));
  EXPECT_FALSE(m.HasFsm<Owner>(""));

  fsm->Start<Idle>();
  auto* idle = static_cast<Idle*>(fsm->CurrentState());
  idle->ChangeState<Running>(fsm);
  // The single manager update accounts for the one Run.Update entry below.
  m.Update(0.1f, 0.1f);
  // Changing to the current class leaves and re-enters it.
  static_cast<Idle*>(dynamic_cast<Fsm<Owner>*>(fsm)->GetState<Idle>())->ChangeState<Running>(fsm);
  // Destroying a running machine leaves its current state with the shutdown flag set and then
  // destroys the states, including Idle, which is not current.
  EXPECT_TRUE(m.DestroyFsm(fsm));
  EXPECT_FALSE(m.HasFsm<Owner>("a"));
  EXPECT_EQ(o.trace, (std::vector<std::string>{"Idle.Init", "Run.Init", "Idle.Enter", "Idle.Leave", "Run.Enter",
                                                "Run.Update", "Run.Leave", "Run.Enter", "Run.Leave(shutdown)",
                                                "Idle.Destroy"}));
  // Destroying by a name that is gone or never existed returns false and does not throw.
  EXPECT_FALSE(m.DestroyFsm<Owner>("a"));
  EXPECT_FALSE(m.DestroyFsm<Owner>("never"));
}

TEST(Fsm, StateLeavesItselfInsideItsEntry) {
  FsmManager m;
  Owner o;
  auto* fsm = m.CreateFsm<Owner>("p", &o, States(std::make_unique<Idle>(), std::make_unique<PassThrough>(),
                                                  std::make_unique<Running>()));
  fsm->Start<Idle>();
  // Drops the entries from creation and start, so the comparison covers only the nested change.
  o.trace.clear();
  // A single call crosses two changes, Idle to PassThrough to Running. The first is still
  // unwinding when the second is complete, so Running must be current at the end.
  static_cast<Idle*>(fsm->CurrentState())->ChangeState<PassThrough>(fsm);
  EXPECT_EQ(o.trace, (std::vector<std::string>{"Idle.Leave", "Pass.Enter", "Pass.Leave", "Run.Enter",
                                                "Pass.Enter done"}));
  EXPECT_NE(dynamic_cast<Running*>(fsm->CurrentState()), nullptr);
}

// The cases run in order and share the machine named idle. Those up to the unknown start state
// need it not yet started; the first Start in the start-twice case succeeds, and the cases after
// it rely on the current state this leaves.
TEST(Fsm, MisuseMessages) {
  FsmManager m;
  Owner o;
  m.CreateFsm<Owner>("dup", &o, States(std::make_unique<Idle>()));
  auto* idle = m.CreateFsm<Owner>("idle", &o, States(std::make_unique<Idle>()));
  // A separate owner, so that the trace of the failed creation is not mixed with that of the other
  // machines.
  Owner o2;
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {"same name twice", [&] { m.CreateFsm<Owner>("dup", &o, States(std::make_unique<Idle>())); },
       "Already exist FSM 'fsmtest.Owner.dup'."},
      {"no owner", [&] { m.CreateFsm<Owner>("x", nullptr, States(std::make_unique<Idle>())); },
       "FSM owner is invalid."},
      {"no states", [&] { m.CreateFsm<Owner>("x", &o, Fsm<Owner>::StateList{}); }, "FSM states is invalid."},
      {"empty entry", [&] { m.CreateFsm<Owner>("x", &o, States(std::unique_ptr<Idle>())); },
       "FSM states is invalid."},
      {"duplicate state", [&] { m.CreateFsm<Owner>("y", &o2, States(std::make_unique<Idle>(), std::make_unique<Idle>())); },
       "FSM 'fsmtest.Owner.y' state 'fsmtest.Idle' is already exist."},
      {"event before start", [&] { idle->FireEvent(nullptr, 1); }, "Current state is invalid."},
      {"change before start",
       [&] { dynamic_cast<Fsm<Owner>*>(idle)->ChangeState<Running>(); }, "Current state is invalid."},
      {"start unknown state", [&] { idle->Start<Missing>(); },
       "FSM 'fsmtest.Owner.idle' can not start state 'fsmtest.Missing' which is not exist."},
      {"start twice", [&] { idle->Start<Idle>(); idle->Start<Idle>(); }, "FSM is running, can not start again."},
      {"change to unknown", [&] { static_cast<Idle*>(idle->CurrentState())->ChangeState<Missing>(idle); },
       "FSM 'fsmtest.Owner.idle' can not change state to 'fsmtest.Missing' which is not exist."},
      {"change without machine", [&] { static_cast<Idle*>(idle->CurrentState())->ChangeState<Running>(nullptr); },
       "FSM is invalid."},
      {"destroy null", [&] { m.DestroyFsm<Owner>(static_cast<IFsm<Owner>*>(nullptr)); }, "FSM is invalid."},
      {"empty handler", [&] { static_cast<Idle*>(idle->CurrentState())->SubscribeEvent(1, nullptr); },
       "Event handler is invalid."},
  };
  for (const Case& c : cases) EXPECT_EQ(Message(c.call), c.message) << c.name;
  // The duplicate-state failure ran the first instance's OnInit before it threw.
  EXPECT_EQ(o2.trace, (std::vector<std::string>{"Idle.Init"}));
  // The failed creation must not leave a half-built machine registered.
  EXPECT_FALSE(m.HasFsm<Owner>("y"));
}

TEST(Fsm, Events) {
  FsmManager m;
  Owner o;
  // Uses the overload without a name.
  auto* fsm = m.CreateFsm<Owner>(&o, States(std::make_unique<Idle>()));
  fsm->Start<Idle>();
  auto* idle = static_cast<Idle*>(fsm->CurrentState());
  std::vector<std::string> got;
  auto handler = [&](IFsm<Owner>&, const std::any& sender, const std::any& data) {
    // The casts need exact types, which is why the senders and data below are wrapped in
    // std::string and not passed as literals.
    got.push_back(std::any_cast<std::string>(sender) + (data.has_value() ? "+" + std::any_cast<std::string>(data) : ""));
  };
  // Subscribing the same handler twice gives two independent subscriptions, each called per event.
  // Only the first is removed through its token, so s and t+d appear twice and u once.
  auto t1 = idle->SubscribeEvent(7, handler);
  idle->SubscribeEvent(7, handler);
  fsm->FireEvent(std::string("s"), 7);
  fsm->FireEvent(std::string("s"), 8);  // nobody listens: ignored
  fsm->FireEvent(std::string("t"), 7, std::string("d"));
  idle->UnsubscribeEvent(7, t1);
  idle->UnsubscribeEvent(9, t1);  // an id without handlers
  fsm->FireEvent(std::string("u"), 7);
  EXPECT_EQ(got, (std::vector<std::string>{"s", "s", "t+d", "t+d", "u"}));
}

TEST(FsmManager, DestroyDuringUpdateSkipsNoNeighbour) {
  FsmManager m;
  m.Init({});
  Owner o;
  std::vector<std::string> order;
  // Creates and starts a machine whose update records its name. The raw pointer stays usable after
  // the move because the machine now owns the state, and name is captured by value because the
  // action outlives this call.
  auto make = [&](const std::string& name) {
    auto run = std::make_unique<Running>();
    Running* raw = run.get();
    auto* fsm = m.CreateFsm<Owner>(name, &o, States(std::move(run)));
    fsm->Start<Running>();
    raw->onUpdate = [&order, name] { order.push_back(name); };
    return raw;
  };
  make("first");
  Running* second = make("second");
  make("third");
  Running* fourth = make("fourth");
  // The second destroys the first (earlier in the list) and itself; the
  // fourth creates a fifth, which runs in the same pass.
  second->onUpdate = [&] {
    order.push_back("second");
    EXPECT_TRUE(m.DestroyFsm<Owner>("first"));
    EXPECT_TRUE(m.DestroyFsm<Owner>("second"));
  };
  fourth->onUpdate = [&] {
    order.push_back("fourth");
    // The fourth machine also updates in the second pass; without the check it would create fifth
    // again, and a duplicate name throws.
    if (!m.HasFsm<Owner>("fifth")) make("fifth");
  };
  m.Update(0.1f, 0.1f);
  // First had its turn before being destroyed, and third still gets its own although two machines
  // ahead of it disappeared during the pass.
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third", "fourth", "fifth"}));
  order.clear();
  m.Update(0.1f, 0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"third", "fourth", "fifth"}));
  // Five machines were created and two destroyed.
  EXPECT_EQ(m.Count(), 3u);

  m.Shutdown();
  EXPECT_EQ(m.Count(), 0u);
  EXPECT_FALSE(m.IsInitialized);
  order.clear();
  // Updating after Shutdown must be harmless and reach no state.
  m.Update(0.1f, 0.1f);
  EXPECT_TRUE(order.empty());
}

TEST(FsmManager, MachineDestroyedFromItsOwnEventHandler) {
  FsmManager m;
  Owner o;
  auto* fsm = m.CreateFsm<Owner>("self", &o, States(std::make_unique<Idle>()));
  fsm->Start<Idle>();
  auto* idle = static_cast<Idle*>(fsm->CurrentState());
  bool after = false;
  idle->SubscribeEvent(1, [&](IFsm<Owner>& f, const std::any&, const std::any&) {
    // Destroys the machine while its own FireEvent call is still on the stack. It must disappear
    // from the manager, yet the reference passed to the handler has to remain usable until the
    // handler returns.
    EXPECT_TRUE(m.DestroyFsm(&f));
    // The machine and its state are still there while the handler runs.
    after = f.Owner() == &o;
  });
  fsm->FireEvent(nullptr, 1);
  EXPECT_TRUE(after);
  EXPECT_FALSE(m.HasFsm<Owner>("self"));
  // The states are already destroyed when FireEvent returns; only the release of the machine's
  // memory is left to the next update.
  EXPECT_EQ(o.trace.back(), "Idle.Destroy");
  m.Update(0.1f, 0.1f);  // frees it
}
