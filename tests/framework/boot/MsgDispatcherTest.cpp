/*
 * Fixes the rules of the message buses: handlers run in the order they were added, can be removed
 * by token or by receiver and method, and may change the bus while a message is being sent.
 * Handlers record labels in a list, so each expected vector shows who ran and when. One table puts
 * MsgDispatcher and CommonMsgDispatcher through the same cases of change during a send. Both keep
 * static state, which the tests clear so that no handler outlives the objects it refers to.
 */
#include "framework/boot/MsgDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/boot/CommonMsgDispatcher.h"

using namespace GameFrame;

namespace {

class MsgDispatcherTest : public ::testing::Test {
 public:
  void SetUp() override { MsgDispatcher::ClearEvent(); }
  void TearDown() override { MsgDispatcher::ClearEvent(); }
  // A handler that records its label when called.
  MsgDispatcher::EventHandler Rec(std::string label) {
    // The handler holds `this`, so it must be off the bus before the fixture dies; TearDown's
    // ClearEvent does this for MsgDispatcher.
    return [this, label](const MsgArgs*) { calls.push_back(label); };
  }
  std::vector<std::string> calls;
};

struct Receiver {
  // A pointer, so that several receivers can write to the fixture's one list.
  std::vector<std::string>* calls;
  void OnA(const MsgArgs*) { calls->push_back("A"); }
  void OnB(const MsgArgs*) { calls->push_back("B"); }
};

TEST_F(MsgDispatcherTest, SameHandlerTwiceRunsTwiceAndRemoveDropsTheLastOccurrence) {
  Receiver r{&calls};
  MsgDispatcher::AddEventListener("m", &r, &Receiver::OnA);
  MsgDispatcher::AddEventListener("m", &r, &Receiver::OnB);
  MsgDispatcher::AddEventListener("m", &r, &Receiver::OnA);
  MsgDispatcher::SendMessage("m");
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A"}));

  calls.clear();
  // The match is searched from the end: A, B, A becomes A, B. Dropping the first one would leave
  // B, A.
  MsgDispatcher::RemoveEventListener("m", &r, &Receiver::OnA);
  MsgDispatcher::SendMessage("m");
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
}

TEST_F(MsgDispatcherTest, KeysTellReceiversApart) {
  Receiver r1{&calls}, r2{&calls};
  MsgDispatcher::AddEventListener("m", &r1, &Receiver::OnA);
  MsgDispatcher::AddEventListener("m", &r2, &Receiver::OnB);
  // Only r1 registered OnA, so a match on the method alone would wrongly remove r1's handler.
  MsgDispatcher::RemoveEventListener("m", &r2, &Receiver::OnA);  // not in the list
  MsgDispatcher::RemoveEventListener("m", &r1, &Receiver::OnA);
  MsgDispatcher::SendMessage("m");
  EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
}

TEST_F(MsgDispatcherTest, RemovingTheOnlyHandlerDropsTheName) {
  auto t = MsgDispatcher::AddEventListener("m", Rec("x"));
  EXPECT_TRUE(MsgDispatcher::HasEventListener("m"));
  MsgDispatcher::RemoveEventListener("m", t);
  // The name goes with its last handler, so HasEventListener does not report an empty list.
  EXPECT_FALSE(MsgDispatcher::HasEventListener("m"));
  MsgDispatcher::SendMessage("m");
  EXPECT_TRUE(calls.empty());
}

TEST_F(MsgDispatcherTest, RemovingUnknownNamesOrHandlersChangesNothing) {
  auto t = MsgDispatcher::AddEventListener("m", Rec("x"));
  MsgDispatcher::RemoveEventListener("never", t);
  // A token that no handler holds; like the unknown name above and the default key below, it must
  // be ignored without an error.
  MsgDispatcher::RemoveEventListener("m", t + 100);
  MsgDispatcher::RemoveEventListener("m", MsgHandlerKey{});
  MsgDispatcher::SendMessage("m");
  EXPECT_EQ(calls, (std::vector<std::string>{"x"}));
  EXPECT_EQ(MsgDispatcher::ListenerCount(), 1u);
}

TEST_F(MsgDispatcherTest, NamesAreCaseSensitive) {
  MsgDispatcher::AddEventListener("Msg", Rec("x"));
  MsgDispatcher::SendMessage("msg");
  EXPECT_TRUE(calls.empty());
}

TEST_F(MsgDispatcherTest, EmptyHandlerIsNotRegistered) {
  // The return value 0 stands for "not registered".
  EXPECT_EQ(MsgDispatcher::AddEventListener("m", MsgDispatcher::EventHandler{}), 0u);
  EXPECT_FALSE(MsgDispatcher::HasEventListener("m"));
}

TEST_F(MsgDispatcherTest, SendWithoutArgumentsDeliversNullAndWithArgumentsAnArray) {
  std::vector<const MsgArgs*> seen;
  MsgArgs copy;
  MsgDispatcher::AddEventListener("m", [&](const MsgArgs* a) {
    seen.push_back(a);
    // The array is copied during the call because it need not outlive the send; the pointers kept
    // in `seen` are compared with null and not followed.
    if (a) copy = *a;
  });
  MsgDispatcher::SendMessage("m");
  MsgDispatcher::SendMessage("m", true, 7, "text");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], nullptr);
  ASSERT_NE(seen[1], nullptr);
  ASSERT_EQ(copy.size(), 3u);
  EXPECT_TRUE(std::any_cast<bool>(copy[0]));
  EXPECT_EQ(std::any_cast<int>(copy[1]), 7);
  // The literal arrives as std::string and not as const char*, so handlers must cast to
  // std::string.
  EXPECT_EQ(std::any_cast<std::string>(copy[2]), "text");
}

// The two buses, as the table below drives them.
struct Bus {
  const char* name;
  std::function<MessageBus::Token(MessageBus::EventHandler)> add;
  std::function<void(MessageBus::Token)> remove;
  std::function<void()> send;
  std::function<void()> clear;
};
// Built once and kept for the whole run, so the Bus pointer held by a State stays valid.
const std::vector<Bus>& Buses() {
  static const std::vector<Bus> buses = {
      {"MsgDispatcher", [](MessageBus::EventHandler h) { return MsgDispatcher::AddEventListener("m", std::move(h)); },
       [](MessageBus::Token t) { MsgDispatcher::RemoveEventListener("m", t); }, [] { MsgDispatcher::SendMessage("m"); },
       [] { MsgDispatcher::ClearEvent(); }},
      {"CommonMsgDispatcher",
       [](MessageBus::EventHandler h) { return CommonMsgDispatcher::AddEventListener("m", std::move(h)); },
       [](MessageBus::Token t) { CommonMsgDispatcher::RemoveEventListener("m", t); },
       [] { CommonMsgDispatcher::SendMessageGetKey("m"); }, [] { CommonMsgDispatcher::Reset(); }},
  };
  return buses;
}

// Handlers "1" and "2" are added; in the first send handler 1 does what the
// row says. A removed handler is not called later in the send; an added one
// from the next send on, a nested send included.
TEST_F(MsgDispatcherTest, ChangesDuringASend) {
  struct State {
    const Bus* bus;
    std::vector<std::string>* calls;
    // Filled in after the handlers have been added, and read only when a send runs the row's
    // action.
    MessageBus::Token one = 0, two = 0;
  };
  struct Case {
    const char* name;
    std::function<void(State&)> firstDoes;
    std::vector<std::string> firstSend, secondSend;
  };
  auto rec = [](State& s, std::string label) {
    // Copies the list pointer out of the State, so the new handler does not depend on the State
    // itself.
    return [calls = s.calls, label](const MsgArgs*) { calls->push_back(label); };
  };
  // The first list covers the send in which handler 1 acts, the second a plain send after it. In
  // "1 sends again" the outer 1 runs, the nested send delivers 1 and 2, and then the outer send
  // goes on with 2, which gives 1, 1, 2, 2.
  const std::vector<Case> cases = {
      {"1 removes 2", [](State& s) { s.bus->remove(s.two); }, {"1"}, {"1"}},
      {"1 removes itself", [](State& s) { s.bus->remove(s.one); }, {"1", "2"}, {"2"}},
      {"1 adds 3", [&](State& s) { s.bus->add(rec(s, "3")); }, {"1", "2"}, {"1", "2", "3"}},
      {"1 sends again", [](State& s) { s.bus->send(); }, {"1", "1", "2", "2"}, {"1", "2"}},
      {"1 removes 2, then sends again",
       [](State& s) {
         // Handler 2 is gone for both sends: the nested one calls 1 alone, and the outer one then
         // has nothing left to call.
         s.bus->remove(s.two);
         s.bus->send();
       },
       {"1", "1"}, {"1"}},
      {"1 adds 3, then sends again",
       [&](State& s) {
         s.bus->add(rec(s, "3"));
         // The nested send starts after the addition and delivers 1, 2, 3. The outer send began
         // before it, so it finishes with 2 and leaves 3 out: 1, 1, 2, 3, 2.
         s.bus->send();
       },
       {"1", "1", "2", "3", "2"}, {"1", "2", "3"}},
      {"1 clears the bus", [](State& s) { s.bus->clear(); }, {"1"}, {}},
      {"1 removes both, then adds 3",
       [&](State& s) {
         s.bus->remove(s.two);
         s.bus->remove(s.one);
         // By now the name has no handlers left. The addition must still take hold for the next
         // send without running in this one.
         s.bus->add(rec(s, "3"));
       },
       {"1"}, {"3"}},
  };
  for (const Bus& bus : Buses())
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(bus.name) + ": " + c.name);
      bus.clear();
      calls.clear();
      State state{&bus, &calls};
      bool once = true;
      state.one = bus.add([&](const MsgArgs*) {
        calls.push_back("1");
        if (once) {
          // Cleared before the action runs, because the action may send again and re-enter this
          // handler; cleared afterwards, "1 sends again" would recurse without end.
          once = false;
          c.firstDoes(state);
        }
      });
      state.two = bus.add(Rec("2"));
      bus.send();
      EXPECT_EQ(calls, c.firstSend);
      calls.clear();
      bus.send();
      EXPECT_EQ(calls, c.secondSend);
      // The first handler refers to locals of this round, so it must not stay registered. The
      // fixture clears MsgDispatcher but not the common bus.
      bus.clear();
    }
}

TEST_F(MsgDispatcherTest, NestedSendIsDeliveredAtOnce) {
  MsgDispatcher::AddEventListener("outer", [&](const MsgArgs*) {
    calls.push_back("outer-1");
    // Runs the inner handlers before returning and does not queue them, so "inner" lands between
    // the two outer labels.
    MsgDispatcher::SendMessage("inner");
  });
  MsgDispatcher::AddEventListener("outer", Rec("outer-2"));
  MsgDispatcher::AddEventListener("inner", Rec("inner"));
  MsgDispatcher::SendMessage("outer");
  EXPECT_EQ(calls, (std::vector<std::string>{"outer-1", "inner", "outer-2"}));
}

TEST_F(MsgDispatcherTest, ExceptionStopsTheSendAndReachesTheSender) {
  MsgDispatcher::AddEventListener("m", Rec("1"));
  MsgDispatcher::AddEventListener("m", [](const MsgArgs*) { throw std::runtime_error("boom"); });
  MsgDispatcher::AddEventListener("m", Rec("3"));
  // The exception passes through the send to its caller, and the handler added after the throwing
  // one is skipped.
  EXPECT_THROW(MsgDispatcher::SendMessage("m"), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"1"}));
  calls.clear();
  EXPECT_THROW(MsgDispatcher::SendMessage("m"), std::runtime_error);  // the bus is sound after it
  EXPECT_EQ(calls, (std::vector<std::string>{"1"}));
}

TEST_F(MsgDispatcherTest, ATokenKeptPastAClearRemovesNothingOfTheNewBus) {
  const auto old = MsgDispatcher::AddEventListener("m", Rec("old"));
  MsgDispatcher::ClearEvent();
  MsgDispatcher::AddEventListener("m", Rec("new"));
  // If numbering began again after a clear, the old token could equal the new handler's token and
  // remove it.
  MsgDispatcher::RemoveEventListener("m", old);
  MsgDispatcher::SendMessage("m");
  EXPECT_EQ(calls, (std::vector<std::string>{"new"}));
}

TEST_F(MsgDispatcherTest, NoListenersIsQuiet) {
  EXPECT_NO_THROW(MsgDispatcher::SendMessage("nobody", 1));
  EXPECT_EQ(MsgDispatcher::ListenerCount(), 0u);
}

TEST(CommonMsgDispatcherTest, SendMessageGetKeyAppendsTheKeyAndIsSeparateFromTheFrameworkBus) {
  // There is no fixture here, so the test clears both buses itself, before and after.
  CommonMsgDispatcher::Reset();
  MsgDispatcher::ClearEvent();
  MsgArgs got;
  int frameworkCalls = 0;
  // May use the pointer without a null check, since SendMessageGetKey puts at least the key into
  // the array.
  CommonMsgDispatcher::AddEventListener("10008", [&](const MsgArgs* a) { got = *a; });
  MsgDispatcher::AddEventListener("10008", [&](const MsgArgs*) { ++frameworkCalls; });
  // The key follows the caller's arguments, so the handler receives 5, 42 and "10008", in that
  // order.
  CommonMsgDispatcher::SendMessageGetKey("10008", int64_t{5}, 42);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(std::any_cast<int64_t>(got[0]), 5);
  EXPECT_EQ(std::any_cast<int>(got[1]), 42);
  EXPECT_EQ(std::any_cast<std::string>(got[2]), "10008");
  EXPECT_EQ(frameworkCalls, 0);

  CommonMsgDispatcher::Reset();
  got.clear();
  CommonMsgDispatcher::SendMessageGetKey("10008", 1);
  // Had the listener survived the reset, `got` would now hold 1 and the key.
  EXPECT_TRUE(got.empty());
  MsgDispatcher::ClearEvent();
}

}  // namespace
