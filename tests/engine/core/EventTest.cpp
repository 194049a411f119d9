/*
 * Pins down what an event does when its listeners change it, call it again, destroy it or throw
 * while it is being invoked. A removed listener is no longer reached, even by a call already under
 * way, and an added one is reached only by calls that begin after it was added. The fixture's
 * first listener acts on its first call only, so each table row can compare that call with an
 * ordinary second one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"

using namespace engine;

namespace {

// Listeners "1" and "2" are added; on the first call listener 1 does what the
// case says. Each row gives what the first and the second call reach.
struct Fixture {
  // Held by pointer so that a listener can destroy the event in the middle of a call.
  std::unique_ptr<Event<>> event = std::make_unique<Event<>>();
  std::vector<std::string> calls;
  Event<>::Token one = 0, two = 0;
  std::function<void(Fixture&)> firstDoes;
  bool first = true;

  std::function<void()> Rec(std::string name) {
    return [this, name] { calls.push_back(name); };
  }
  void Setup() {
    one = event->Add([this] {
      calls.push_back("1");
      if (first) {
        // Cleared before acting, since the action may invoke the event again and would otherwise
        // recurse without end.
        first = false;
        firstDoes(*this);
      }
    });
    two = event->Add(Rec("2"));
  }
};

TEST(Event, ChangesDuringACall) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> firstDoes;
    std::vector<std::string> firstCall, secondCall;
  };
  const std::vector<Case> cases = {
      {"1 removes 2", [](Fixture& f) { f.event->Remove(f.two); }, {"1"}, {"1"}},
      {"1 removes itself", [](Fixture& f) { f.event->Remove(f.one); }, {"1", "2"}, {"2"}},
      {"1 adds 3", [](Fixture& f) { f.event->Add(f.Rec("3")); }, {"1", "2"}, {"1", "2", "3"}},
      {"1 calls again", [](Fixture& f) { f.event->Invoke(); }, {"1", "1", "2", "2"}, {"1", "2"}},
      {"1 removes 2, then calls again",
       [](Fixture& f) {
         f.event->Remove(f.two);
         f.event->Invoke();
       },
       {"1", "1"}, {"1"}},
      {"1 adds 3, then calls again",
       [](Fixture& f) {
         // The inner call begins after the add and records 1, 2, 3; the outer one began before it
         // and goes on with 2 alone, giving 1, 1, 2, 3, 2.
         f.event->Add(f.Rec("3"));
         f.event->Invoke();
       },
       {"1", "1", "2", "3", "2"}, {"1", "2", "3"}},
      {"1 calls again, and 2 removes itself there",
       [](Fixture& f) {
         f.event->Remove(f.two);
         // The new token is stored before the inner call runs, so the listener removes itself and
         // not the old entry. The outer call, older than this listener, skips it.
         f.two = f.event->Add([&f] {
           f.calls.push_back("2'");
           f.event->Remove(f.two);
         });
         f.event->Invoke();
       },
       {"1", "1", "2'"}, {"1"}},
      {"1 clears the list", [](Fixture& f) { f.event->Clear(); }, {"1"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.firstDoes = c.firstDoes;
    f.Setup();
    f.event->Invoke();
    EXPECT_EQ(f.calls, c.firstCall);
    f.calls.clear();
    f.event->Invoke();
    EXPECT_EQ(f.calls, c.secondCall);
    // Each listener left by now records one entry per call, so the count must match the second
    // call's length.
    EXPECT_EQ(f.event->Count(), c.secondCall.size());
  }
}

TEST(Event, ListenerMayDestroyTheEventItCallsFrom) {
  Fixture f;
  f.firstDoes = [](Fixture& fx) {
    fx.event->Add(fx.Rec("3"));  // moves nothing that runs
    fx.event.reset();
    fx.calls.push_back("after");  // the running listener is still alive
  };
  f.Setup();
  f.event->Invoke();
  EXPECT_EQ(f.calls, (std::vector<std::string>{"1", "after"}));
}

TEST(Event, ExceptionEndsTheCallAndLeavesTheListSound) {
  Event<int> e;
  std::vector<int> got;
  Event<int>::Token second = 0;
  e.Add([&](int v) {
    got.push_back(v);
    if (v == 1) {
      e.Remove(second);
      throw std::runtime_error("boom");
    }
  });
  second = e.Add([&](int v) { got.push_back(10 + v); });
  e.Add([&](int v) { got.push_back(20 + v); });
  EXPECT_THROW(e.Invoke(1), std::runtime_error);
  // Three added, one removed before the throw.
  EXPECT_EQ(e.Count(), 2u);
  e.Invoke(2);
  // No 21: the throw kept the third listener out of the first call.
  EXPECT_EQ(got, (std::vector<int>{1, 2, 22}));
}

}  // namespace
