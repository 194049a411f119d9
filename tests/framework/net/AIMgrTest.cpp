/*
 * Checks that the manager is one object that survives scene changes, and that disposing a chat
 * aborts its requests. The instance is static state, so the fixture resets it on both sides of a
 * test. The chats are made by and stay listed in the manager.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "framework/net/AIMgr.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

class AIMgrTest : public ::testing::Test {
 protected:
  void SetUp() override { AIMgr::ResetForTests(); }
  void TearDown() override { AIMgr::ResetForTests(); }
  testsupport::EngineHarness h;
};

TEST_F(AIMgrTest, OneManagerKeptAcrossScenesAndASecondOneGoes) {
  AIMgr* mgr = AIMgr::Instance();
  ASSERT_NE(mgr, nullptr);
  EXPECT_EQ(mgr->gameObject()->Name(), "AIMgr");
  EXPECT_EQ(AIMgr::Instance(), mgr);
  // A Ref turns false once its object is destroyed, so it shows survival where a raw pointer could
  // not.
  engine::Ref<AIMgr> kept(mgr);
  h.Engine().RegisterScene("Elsewhere", [](engine::Scene&) {});
  ASSERT_TRUE(h.LoadScene("Elsewhere"));
  EXPECT_EQ(kept.Get(), mgr);
  EXPECT_EQ(AIMgr::Instance(), mgr);

  engine::Ref<engine::GameObject> second(engine::GameObject::Create("AnotherAIMgr"));
  second->AddComponent<AIMgr>();
  EXPECT_EQ(h.Log().Count("场景里面有多个AIMgr，删除后创建的一个"), 1u);
  // The duplicate is logged when the component is added, but its object is gone only after a frame
  // has run.
  h.Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(kept.Get(), mgr);
}

TEST_F(AIMgrTest, DisposeAbortsPendingRequestsAndKeepsTheChatListed) {
  AIMgr* mgr = AIMgr::Instance();
  AIChat* chat = mgr->CreateAIChat();
  EXPECT_FALSE(chat->disposed);
  bool called = false;
  auto request = std::make_unique<AIChatRequest>();
  request->m_id = 1;
  request->m_webRequest = engine::WebRequest::Get("http://127.0.0.1:9/chat");
  request->m_callBack = [&](const std::string&) { called = true; };
  // Taken before the request moves into the map, so the result can still be read after Dispose
  // empties the map.
  const auto web = request->m_webRequest;
  chat->requests[1] = std::move(request);
  web->Send();
  // No frame runs between Send and Dispose, so the request is still pending here.
  chat->Dispose();
  // Several frames give a late callback the chance to run, which would set the flag.
  h.Step(5);
  EXPECT_FALSE(called);
  EXPECT_EQ(web->Result(), engine::WebRequestResult::Aborted);
  EXPECT_TRUE(chat->requests.empty());
  EXPECT_TRUE(chat->disposed);
  ASSERT_EQ(mgr->Chats().size(), 1u);
  EXPECT_EQ(mgr->Chats()[0].get(), chat);
}

}  // namespace
