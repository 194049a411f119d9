/*
 * Boots the UI, gives the audio manager a sound table with no rows, and checks where the listener
 * object hangs and that destroying the manager removes it along with the audio root.
 */
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "framework/data/ConfigRead.h"
#include "framework/ui/audio/AudioManager.h"
#include "tests/framework/ui/UIFixture.h"
#include "tests/framework/ui/audio/PackageDouble.h"

using namespace GameFrame;

namespace {

class ListenerTest : public uitest::UIFixture {
 protected:
  void TearDown() override {
    // The manager is one shared instance, so whatever this test leaves in it would reach the next
    // one. It is torn down and reset before the base fixture takes its own turn.
    AudioManager::Instance().Destroy();
    AudioManager::Instance().ResetForRestart();
    ConfigRead::Reset();
    UIFixture::TearDown();
  }
};

// The ear of flat sounds sits on the UI camera; teardown takes it away with "AudioRoot".
TEST_F(ListenerTest, ListenerFollowsTheUICamera) {
  ASSERT_TRUE(BootUI());
  ASSERT_NE(UI()->UICamera.Get(), nullptr);
  auto tables = std::make_shared<audiotest::TextMap>();
  tables->texts["AudioConfig"] = R"({"Datas":[]})";
  ConfigRead::SetConfigRes(tables);
  AudioManager& m = AudioManager::Instance();
  m.InitAudioManager();
  ASSERT_NE(m.Listener(), nullptr);
  EXPECT_EQ(m.Listener()->gameObject()->Name(), "AudioListener");
  EXPECT_EQ(m.Listener()->transform()->Parent(), UI()->UICamera->transform());
  EXPECT_EQ(engine::AudioListener::Active(), m.Listener());
  ASSERT_NE(m.AudioRoot(), nullptr);
  EXPECT_EQ(m.AudioRoot()->Name(), "AudioRoot");
  m.Destroy();
  // The name lookups come one frame after Destroy(), so they see the scene once that frame's
  // removals are done.
  Step();
  EXPECT_EQ(engine::GameObject::Find("AudioRoot"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("AudioListener"), nullptr);
}

}  // namespace
