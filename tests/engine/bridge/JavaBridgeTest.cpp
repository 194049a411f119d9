/*
 * Checks the bridge in both directions: calls from C++ to handlers registered for Java methods,
 * and messages sent to components by object name. A call is matched by class, method, argument
 * types and result type, and one without a match is logged and returns a default value. Messages
 * are queued and delivered by a later h.Step, so the tests send first, step, and then look at what
 * arrived. The registrations are static, so the fixture resets them around each test.
 */
#include "engine/bridge/JavaBridge.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// Has no behaviour of its own; it gives a receiver a component to belong to, whose object and
// lifetime the bridge goes by.
class Receiving : public Behaviour {};

class JavaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JavaBridge::Reset();
    // The hook captures this fixture, so TearDown must remove it before the fixture is gone;
    // otherwise a later unknown call would write into a dead vector.
    JavaBridge::SetUnknownCallHook([this](const std::string& what) { unknown.push_back(what); });
  }
  void TearDown() override {
    JavaBridge::SetUnknownCallHook({});
    JavaBridge::Reset();
  }
  testsupport::EngineHarness h;
  std::vector<std::string> unknown;
};

TEST_F(JavaBridgeTest, CallsAreKeyedByArgumentAndResultTypes) {
  JavaBridge::RegisterStatic("a.B", "onEvent", {JavaType::String, JavaType::String}, JavaType::Void,
                             [](std::span<const JavaValue>) { return JavaValue(); });
  // Shares its name with the handler above and differs by one Int. threeArgs stays 0 unless the
  // call with three arguments picks this one.
  int threeArgs = 0;
  JavaBridge::RegisterStatic("a.B", "onEvent", {JavaType::String, JavaType::String, JavaType::Int}, JavaType::Void,
                             [&](std::span<const JavaValue> a) {
                               threeArgs = std::get<int32_t>(a[2]);
                               return JavaValue();
                             });
  JavaBridge::RegisterStatic("a.B", "name", {}, JavaType::String, [](auto) { return JavaValue(std::string("x")); });
  JavaBridge::RegisterStatic("a.B", "big", {JavaType::Long}, JavaType::Long,
                             [](std::span<const JavaValue> a) { return JavaValue(std::get<int64_t>(a[0]) * 2); });
  JavaBridge::RegisterStatic("a.B", "f", {JavaType::Float, JavaType::Bool}, JavaType::Float,
                             [](std::span<const JavaValue> a) { return JavaValue(std::get<bool>(a[1]) ? 1.5f : 0.f); });
  AndroidJavaClass c("a.B");
  c.CallStatic("onEvent", "k", "l");
  // The C++ type selects the Java type, so integers are spelled with their width: int32_t matches
  // Int and int64_t matches Long.
  c.CallStatic("onEvent", "k", "l", int32_t{3});
  EXPECT_EQ(threeArgs, 3);
  // A string result is read as an optional, which leaves room for Java's null.
  EXPECT_EQ(c.CallStatic<std::optional<std::string>>("name"), std::optional<std::string>("x"));
  // 2^40 doubled is 2^41. Neither fits in 32 bits, so a value narrowed on the way in or out would
  // show.
  EXPECT_EQ(c.CallStatic<int64_t>("big", int64_t{1} << 40), int64_t{1} << 41);
  EXPECT_FLOAT_EQ(c.CallStatic<float>("f", 0.5f, true), 1.5f);
  EXPECT_TRUE(unknown.empty());
}

TEST_F(JavaBridgeTest, AnUnknownCallIsLoggedAndGivesTheDefault) {
  JavaBridge::RegisterStatic("a.B", "count", {}, JavaType::Int, [](auto) { return JavaValue(int32_t{7}); });
  AndroidJavaClass c("a.B");
  // Each case departs from the one registered method, count() returning Int, in a single respect:
  // result type, arguments, method name or class.
  struct Case {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"wrong result type", [&] { EXPECT_FALSE(c.CallStatic<bool>("count")); }},
      {"wrong arity", [&] { EXPECT_EQ(c.CallStatic<int32_t>("count", int32_t{1}), 0); }},
      {"no method", [&] { EXPECT_EQ(c.CallStatic<std::optional<std::string>>("nope"), std::nullopt); }},
      {"no class", [&] { EXPECT_EQ(AndroidJavaClass("x.Y").CallStatic<int32_t>("count"), 0); }},
  };
  for (auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    // Both records are emptied for each case, so a report left by the case before cannot satisfy
    // the checks.
    unknown.clear();
    h.Log().Clear();
    cs.call();
    EXPECT_FALSE(unknown.empty());
    EXPECT_TRUE(h.Log().Contains("Java bridge: no"));
  }
  // The failed lookups must leave the registered method callable.
  EXPECT_EQ(c.CallStatic<int32_t>("count"), 7);
}

TEST_F(JavaBridgeTest, MessagesArriveOnALaterFrameAtTheRegisteredComponent) {
  GameObject* obj = GameObject::Create("NUVSDKManager");
  auto* a = obj->AddComponent<Receiving>();
  auto* b = obj->AddComponent<Receiving>();
  std::vector<std::string> got;
  JavaBridge::RegisterReceiver(a, "onA", [&](const std::optional<std::string>& t) { got.push_back("a:" + t.value_or("<none>")); });
  JavaBridge::RegisterReceiver(b, "onB", [&](const std::optional<std::string>& t) { got.push_back("b:" + t.value_or("<none>")); });

  JavaBridge::SendMessage("NUVSDKManager", "onA", "{\"code\":\"1\"}");
  // The last argument is a delay in frames: 3 means delivery in the third step, while the message
  // above, sent without one, arrives in the first. Hence got holds one entry after two steps and
  // two after the third.
  JavaBridge::SendMessage("NUVSDKManager", "onB", std::nullopt, 3);
  EXPECT_TRUE(got.empty()) << "never inside the call";
  h.Step();
  EXPECT_EQ(got, std::vector<std::string>{"a:{\"code\":\"1\"}"});
  h.Step();
  EXPECT_EQ(got.size(), 1u);
  h.Step();
  EXPECT_EQ(got, (std::vector<std::string>{"a:{\"code\":\"1\"}", "b:<none>"}));
}

TEST_F(JavaBridgeTest, AMessageSentDuringDeliveryWaitsForTheNextFrame) {
  GameObject* obj = GameObject::Create("Sdk");
  auto* a = obj->AddComponent<Receiving>();
  int calls = 0;
  JavaBridge::RegisterReceiver(a, "ping", [&](const std::optional<std::string>&) {
    // Only the first delivery sends again; without the test on calls, each frame would queue
    // another ping. If the new message were handled in the same pass, calls would already be 2
    // after one step.
    if (++calls == 1) JavaBridge::SendMessage("Sdk", "ping", std::nullopt);
  });
  JavaBridge::SendMessage("Sdk", "ping", std::nullopt);
  h.Step();
  EXPECT_EQ(calls, 1);
  h.Step();
  EXPECT_EQ(calls, 2);
}

TEST_F(JavaBridgeTest, ADestroyedReceiverOrMissingObjectGetsNothing) {
  GameObject* obj = GameObject::Create("Sdk");
  auto* a = obj->AddComponent<Receiving>();
  int calls = 0;
  JavaBridge::RegisterReceiver(a, "ping", [&](const std::optional<std::string>&) { ++calls; });
  Object::Destroy(a);
  // The step lets the destruction take effect before anything is sent. The object itself lives on,
  // so its message fails for want of a receiver, while "Nobody" fails for want of an object, and
  // each has its own log line.
  h.Step();
  JavaBridge::SendMessage("Sdk", "ping", std::nullopt);
  JavaBridge::SendMessage("Nobody", "ping", std::nullopt);
  h.Step();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(h.Log().Contains("no receiver of ping"));
  EXPECT_TRUE(h.Log().Contains("no object \"Nobody\""));
}

TEST_F(JavaBridgeTest, ANameRegisteredTwiceOnOneObjectIsMisuse) {
  GameObject* obj = GameObject::Create("Sdk");
  auto* a = obj->AddComponent<Receiving>();
  auto* b = obj->AddComponent<Receiving>();
  JavaBridge::RegisterReceiver(a, "ping", [](const std::optional<std::string>&) {});
  // Names are unique per object, not per component: a message carries just the object's name and
  // the method, so two receivers here would be ambiguous. The same name on another object is
  // accepted below.
  EXPECT_THROW(JavaBridge::RegisterReceiver(b, "ping", [](const std::optional<std::string>&) {}), std::logic_error);
  GameObject* other = GameObject::Create("Other");
  EXPECT_NO_THROW(JavaBridge::RegisterReceiver(other->AddComponent<Receiving>(), "ping",
                                               [](const std::optional<std::string>&) {}));
}

}  // namespace
