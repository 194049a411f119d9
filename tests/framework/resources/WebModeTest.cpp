/*
 * Boots the three modules in web mode against a local HTTP server that serves the packed streaming
 * folder, then loads the configuration bundle and a prefab through it. Replies arrive from another
 * thread in real time, so waiting is bounded by a clock and not by a number of frames.
 */
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/framework/resources/ResourcesFixture.h"

using namespace GameFrame;

namespace {

// Packed content served from a loopback port, as the web resource mode fetches it.
class ContentServer {
 public:
  explicit ContentServer(const std::string& root) {
    http.new_task_queue = [] { return new httplib::ThreadPool(8); };  // NOLINT: the library owns it
    http.set_mount_point("/", root);
    port = http.bind_to_any_port("127.0.0.1");
    // The port is already bound, so Url() is valid before the thread runs. The wait that follows
    // keeps the constructor from returning until the server is running, so neither a request nor
    // stop() can come too early.
    thread = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::yield();
  }
  ~ContentServer() {
    // Stopping makes listen_after_bind return; joining first would wait forever.
    http.stop();
    thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
  httplib::Server http;
  int port = 0;
  std::thread thread;
};

class WebModeTest : public restest::ResourcesFixture {
 protected:
  // Frames until done, bounded by wall time: the answers come over the network.
  bool StepUntilWall(const std::function<bool()>& done) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < limit) {
      Step();
      // Gives the server and network threads a chance to run between frames.
      std::this_thread::yield();
    }
    return done();
  }
};

TEST_F(WebModeTest, FileListAndBundlesComeFromTheContentServer) {
  Pack();
  // Being a local, the server is stopped at the end of the test body, before the fixture's
  // TearDown shuts the modules down.
  ContentServer server(h.Streaming().string());
  // Platform and address are set before the version module starts, since it already fetches its
  // file list from there.
  AppSetting::EPlatformType = EReleasePlatform::RPWebGL_DY;
  AppSetting::Webgl_dy_RemoteURL = server.Url();

  bool version = false, bundles = false, resources = false;
  GameFrameEntry::Initialize(GameFrameEntry::GetModule<VersionMondule>(), [&] { version = true; });
  ASSERT_TRUE(StepUntilWall([&] { return version; }));
  // The logged address shows that the list was requested from the server and not read from the
  // local folder.
  EXPECT_TRUE(h.Log().Contains("StreamingABFiles" + server.Url() + "/Android/CarPark/ABFiles.txt"));
  GameFrameEntry::Initialize(GameFrameEntry::GetModule<AssetbundleModule>(), [&] { bundles = true; });
  ASSERT_TRUE(StepUntilWall([&] { return bundles; }));
  GameFrameEntry::Initialize(GameFrameEntry::GetModule<ResourcesModule>(), [&] { resources = true; });
  ASSERT_TRUE(StepUntilWall([&] { return resources; }));

  ResourcesInfo* config = nullptr;
  // Kept apart from the pointer so that an answer of null fails at once at the next assertion
  // instead of running into the ten-second limit.
  bool configAnswered = false;
  ResLoadHelper::LoadAsset("data/config", [&](ResourcesInfo* e) {
    config = e;
    configAnswered = true;
  });
  ASSERT_TRUE(StepUntilWall([&] { return configAnswered; }));
  ASSERT_NE(config, nullptr);
  EXPECT_TRUE(BundleTextSource(config->MyAssetBundle()).LoadText("ItemConfig").has_value());
  ResourcesInfo* car = nullptr;
  ResLoadHelper::LoadPrefab("Car", [&](ResourcesInfo* e) { car = e; });
  ASSERT_TRUE(StepUntilWall([&] { return car != nullptr; }));
  // The prefab is loaded by its bare name but instantiated by its lower-case path below assets.
  EXPECT_NE(car->Instantiate("assets/prefabs/car.prefab", true), nullptr);
}

}  // namespace
