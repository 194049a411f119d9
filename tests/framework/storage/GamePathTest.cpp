#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/GamePath.h"
#include "framework/data/GlobalData.h"
#include "framework/storage/UserDataPrefs.h"
#include "tests/framework/ReportSpy.h"
#include "tests/support/EngineHarness.h"

namespace fs = std::filesystem;
using namespace GameFrame;

namespace {

class GamePathTest : public ::testing::Test {
 protected:
  GamePathTest() {
    GamePath::ResetForTests();
    AppSetting::ResetForTests();
    UserDataPrefs::ResetForTests();
    AppSetting::SetMineGameName("CarPark");
  }
  ~GamePathTest() override {
    GamePath::ResetForTests();
    AppSetting::ResetForTests();
    UserDataPrefs::ResetForTests();
  }
  std::string Persistent(const std::string& leaf = "") const { return harness.Persistent().string() + "/" + leaf; }

  testsupport::EngineHarness harness;
};

TEST_F(GamePathTest, SharedFoldersExistFromFirstUse) {
  auto& p = GamePath::Instance();
  EXPECT_EQ(p.RootPath(), Persistent("LocalFile/"));
  EXPECT_EQ(p.LogPath(), Persistent("LocalFile/Log/"));
  EXPECT_EQ(p.UserDataPath(), Persistent("LocalFile/UserData/"));
  EXPECT_EQ(p.AssetsDataPath(), Persistent("LocalFile/AssetsData/"));
  for (const auto* path : {&p.RootPath(), &p.LogPath(), &p.UserDataPath(), &p.AssetsDataPath()})
    EXPECT_TRUE(fs::is_directory(*path)) << *path;
  EXPECT_EQ(p.MineGameDataPath(), "");  // per-game paths wait for FindMineGamePath
}

TEST_F(GamePathTest, PerGameAndPerUserFolders) {
  UserDataPrefs::OnInit();
  auto& p = GamePath::Instance();
  p.FindMineGamePath();
  EXPECT_EQ(p.MineGameDataBasePath(), Persistent("LocalFile/CarPark/"));
  EXPECT_EQ(p.MineGameDataPath(), p.MineGameDataBasePath());  // no user id yet
  EXPECT_EQ(p.MineGameAssetsPath(), Persistent("LocalFile/AssetsData/CarPark/"));
  EXPECT_EQ(p.MineGameAssetsDataPath(), Persistent("LocalFile/AssetsData/CarPark/Data/"));
  EXPECT_TRUE(fs::is_directory(p.MineGameAssetsDataPath()));
  p.FindMineGamePath();  // a second call finds everything in place
  EXPECT_TRUE(fs::is_directory(p.MineGameDataBasePath()));

  GlobalData::SetLoginUserID("u7");
  EXPECT_EQ(p.MineGameDataPath(), Persistent("LocalFile/CarPark/"));  // until recomputed
  p.ReshMineGameDataPath();
  EXPECT_EQ(p.MineGameDataPath(), Persistent("LocalFile/CarPark/u7/"));
  EXPECT_FALSE(fs::exists(p.MineGameDataPath()));  // recomputing touches no disk
  p.FindMineGamePath();
  EXPECT_TRUE(fs::is_directory(p.MineGameDataPath()));

  testsupport::LogCapture log;
  p.CreateUserFolder("");
  EXPECT_TRUE(log.Contains("创建用户文件夹失败，用户ID为空"));
  p.CreateUserFolder("other");
  EXPECT_TRUE(fs::is_directory(Persistent("LocalFile/CarPark/other/")));
}

TEST_F(GamePathTest, NamesThatLeaveTheDataRootMakeNoFolder) {
  UserDataPrefs::OnInit();
  auto& p = GamePath::Instance();
  struct Case {
    const char* name;
    std::string game, user;
    const char* outside;  // a folder that must not appear, under the persistent path
  };
  const Case cases[] = {
      {"game name with ..", "../Escaped", "", "Escaped"},
      {"game name with a slash", "a/../../Escaped", "", "Escaped"},
      {"user id with ..", "CarPark", "../../Escaped", "Escaped"},
      {"user id with a backslash", "CarPark", "..\\x", "LocalFile/CarPark/..\\x"},
  };
  for (const auto& c : cases) {
    AppSetting::SetMineGameName(c.game);
    GlobalData::SetLoginUserID(c.user);
    testsupport::LogCapture log;
    p.FindMineGamePath();
    p.CreateUserFolder(c.user.empty() ? "u" : c.user);
    EXPECT_FALSE(fs::exists(Persistent(c.outside))) << c.name;
    EXPECT_TRUE(log.Contains("not a usable folder name")) << c.name;
  }
  EXPECT_TRUE(GamePath::IsSafeFolderName("CarPark"));
  EXPECT_FALSE(GamePath::IsSafeFolderName("."));
  GlobalData::SetLoginUserID("");
}

TEST_F(GamePathTest, DesktopBuildsKeepFilesBesideTheDataFolder) {
  engine::Application::SetPlatform("WindowsPlayer");
  fs::create_directories(harness.Root() / "F" / "Game_Data");
  engine::Application::SetDataPath((harness.Root() / "F" / "Game_Data").string());
  EXPECT_EQ(GamePath::Instance().RootPath(), (harness.Root() / "F").string() + "/LocalFile/");
  EXPECT_TRUE(fs::is_directory(harness.Root() / "F" / "LocalFile" / "UserData"));
  EXPECT_EQ(AppSetting::PlatformName(), "Windows");
  engine::Application::SetPlatform("Android");
}

TEST_F(GamePathTest, GameNameFromTheDataPath) {
  struct Case {
    const char* dataPath;
    const char* name;
  } cases[] = {{"/a/b/c", "b"}, {"/games/CarPark/Data", "CarPark"}, {"x/", "x"}, {"nopieces", ""}, {"", ""}};
  for (const auto& c : cases) {
    AppSetting::ResetForTests();
    engine::Application::SetDataPath(c.dataPath);
    EXPECT_EQ(AppSetting::MineGameName(), c.name) << c.dataPath;
  }
  // Once computed, the name stays even when the data path changes; assigning replaces it.
  AppSetting::ResetForTests();
  engine::Application::SetDataPath("/a/b/c");
  EXPECT_EQ(AppSetting::MineGameName(), "b");
  engine::Application::SetDataPath("/x/y/z");
  EXPECT_EQ(AppSetting::MineGameName(), "b");
  AppSetting::SetMineGameName("Other");
  EXPECT_EQ(AppSetting::MineGameName(), "Other");
}

TEST(AppSettingTest, VerifyLangValue) {
  struct Case {
    int32_t defaultLang;
    int32_t langLibrary;
    bool ok;
  } cases[] = {{14, 1, true},  {0, 32766, true}, {0, -1, true},  {15, 1, false},
               {-1, 1, false}, {0, 0, false},    {0, 32767, false}, {3, -2, false}};
  for (const auto& c : cases) {
    ProjectSetting p{c.langLibrary, c.defaultLang};
    EXPECT_EQ(p.VerifyLangValue(), c.ok) << c.defaultLang << "/" << c.langLibrary;
    EXPECT_EQ(p.DefaultLang, c.ok ? c.defaultLang : 0);
    EXPECT_EQ(p.LangLibrary, c.ok ? c.langLibrary : 0);
  }
}

TEST(AppSettingTest, DomainGroupCheck) {
  testsupport::SdkSpy sdk;
  testsupport::LogCapture log;
  struct Case {
    DomainGroup group;
    const char* net;
    bool error;
  } cases[] = {{DomainGroup::None, "O", false}, {DomainGroup::A, "A", false}, {DomainGroup::B, "A", true}};
  for (const auto& c : cases) {
    sdk.toasts.clear();
    log.Clear();
    sdk.netGroup = c.net;
    ResourceCollection assets;
    assets.domainGroup = c.group;
    assets.CheckDomainGroup();
    EXPECT_EQ(sdk.toasts.size(), c.error ? 1u : 0u) << c.net;
    EXPECT_EQ(log.Contains("域名不合法"), c.error) << c.net;
  }
  EXPECT_TRUE(log.Contains("域名不合法：资管桶选择的是[B]域名，实际发布任务为[A]"));
}

TEST(AppSettingTest, ResourceCollectionText) {
  struct Case {
    const char* text;
    bool reads;
    DomainGroup group;
    const char* evaluate;
  } cases[] = {
      {R"({"domainGroup": "C", "Evaluate": "UI/EvaluateUI"})", true, DomainGroup::C, "UI/EvaluateUI"},
      {R"({"domainGroup": 0})", true, DomainGroup::None, ""},
      {R"({"Evaluate": 5})", true, DomainGroup::A, ""},  // the default group; a template name is text
      {R"({"domainGroup": "Z"})", false, DomainGroup::A, ""},
      {R"({"domainGroup": 9})", false, DomainGroup::A, ""},
      {"[1]", false, DomainGroup::A, ""},
      {"", false, DomainGroup::A, ""},
  };
  for (const auto& c : cases) {
    std::string failure;
    auto r = ResourceCollection::Parse(c.text, &failure);
    ASSERT_EQ(r.has_value(), c.reads) << c.text;
    EXPECT_EQ(failure.empty(), c.reads) << c.text;
    if (!r) continue;
    EXPECT_EQ(r->domainGroup, c.group) << c.text;
    EXPECT_EQ(r->Evaluate, c.evaluate) << c.text;
  }
}

TEST_F(GamePathTest, StreamingPathsAndPlatformFlags) {
  const std::string streaming = harness.Streaming().string();
  EXPECT_EQ(AppSetting::StreamingAssetsPath(), streaming + "/Android/CarPark/");
  AppSetting::SetKeywordMapper([](const std::string& n) { return n == "CarPark" ? "cp01" : n; });
  EXPECT_EQ(AppSetting::StreamingAssetsPath(), streaming + "/Android/cp01/");
  AppSetting::SetKeywordMapper({});

  testsupport::LogCapture log;
  AppSetting::EPlatformType = EReleasePlatform::RPWebGL_DY;
  AppSetting::Webgl_dy_RemoteURL = "https://cdn.example";
  EXPECT_TRUE(AppSetting::IsDYResMode_Web());
  EXPECT_TRUE(AppSetting::IsDYResMode_Web());
  EXPECT_EQ(log.Count("抖音Native模式，资源选择放在云存储"), 1u);
  EXPECT_EQ(AppSetting::ABStreamingAssetsPath(), "https://cdn.example/Android/CarPark/");
  EXPECT_EQ(AppSetting::StreamingAssetsPath(), streaming + "/Android/CarPark/");
  EXPECT_TRUE(AppSetting::IsXYXEnvironment());
  EXPECT_TRUE(log.Contains("当前环境：RPWebGL_DY"));
}

TEST_F(GamePathTest, ProjectSettingIsReadOnce) {
  fs::create_directories(harness.Streaming());
  std::ofstream(harness.Streaming() / "ProjectSetting.json") << R"({"langLibrary":5,"defaultLang":2})";
  auto* host = engine::GameObject::Create("host")->AddComponent<TimerHelper>();
  host->StartRoutine(AppSetting::LoadProjectSetting());
  EXPECT_FALSE(AppSetting::ProjectSettingLoaded());
  harness.Step();
  ASSERT_TRUE(AppSetting::PSetting.has_value());
  EXPECT_EQ(AppSetting::PSetting->langLibrary, 5);
  EXPECT_EQ(AppSetting::PSetting->defaultLang, 2);

  fs::remove(harness.Streaming() / "ProjectSetting.json");
  testsupport::LogCapture log;
  host->StartRoutine(AppSetting::LoadProjectSetting());
  harness.Step();
  EXPECT_FALSE(log.Contains("工程设置："));
  EXPECT_EQ(AppSetting::PSetting->langLibrary, 5);
}

TEST_F(GamePathTest, AMissingProjectSettingLeavesItEmpty) {
  testsupport::LogCapture log;
  auto* host = engine::GameObject::Create("host")->AddComponent<TimerHelper>();
  host->StartRoutine(AppSetting::LoadProjectSetting());
  harness.Step(2);
  EXPECT_TRUE(AppSetting::ProjectSettingLoaded());
  EXPECT_FALSE(AppSetting::PSetting.has_value());
  EXPECT_TRUE(log.Contains("工程设置："));
}

}  // namespace

namespace {

// A number that does not fit its int field, or no number at all, refuses the file.
TEST_F(GamePathTest, AProjectSettingNumberThatDoesNotFitIsRefused) {
  struct Case {
    const char* name;
    const char* text;
    const char* field;  // named in the log; empty for no number at all
  };
  const Case cases[] = {
      {"far past int32", R"({"langLibrary":1e300})", "langLibrary"},
      {"fraction", R"({"langLibrary":5,"defaultLang":5.7})", "defaultLang"},
      {"just past int32", R"({"defaultLang":2147483648})", "defaultLang"},
      {"text", R"({"langLibrary":"5"})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppSetting::ResetForTests();
    fs::create_directories(harness.Streaming());
    std::ofstream(harness.Streaming() / "ProjectSetting.json") << c.text;
    testsupport::LogCapture log;
    auto* host = engine::GameObject::Create("host")->AddComponent<TimerHelper>();
    host->StartRoutine(AppSetting::LoadProjectSetting());
    harness.Step();
    EXPECT_TRUE(AppSetting::ProjectSettingLoaded());
    EXPECT_FALSE(AppSetting::PSetting.has_value());
    if (*c.field) {
      EXPECT_TRUE(log.Contains(std::string("field '") + c.field + "'"));
    }
  }
}

}  // namespace
