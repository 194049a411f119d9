/*
 * Runs the options store through launches, saves, damaged files and failed writes in temporary
 * folders. GlobalData's setters fill slots in UserDataPrefs, OnSave writes them as one JSON file,
 * and Relaunch followed by OnInit reads that file as a new process would. ReportSpy collects the
 * errors, saves and id changes reported on the way. The stores are static, so the fixture resets
 * them around each test, and values set before OnInit are ignored. The last two tests use the same
 * fixture for GlobalData's new-day event and video skip.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/DurableFile.h"
#include "framework/storage/AppSetting.h"
#include "framework/data/DataManagerPool.h"
#include "framework/storage/FileManager.h"
#include "framework/storage/GamePath.h"
#include "framework/data/GlobalData.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/storage/UserDataPrefs.h"
#include "framework/boot/CoreRegistration.h"
#include "tests/framework/ReportSpy.h"
#include "tests/support/LogCapture.h"
#include "tests/support/EngineHarness.h"

namespace fs = std::filesystem;
using namespace GameFrame;

namespace {

// A missing file also reads as an empty string, so a test that must tell the two apart has to
// check for existence as well.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream os;
  os << in.rdbuf();
  return os.str();
}

void WriteAll(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A fresh process: engine on temporary folders, every static store reset.
class OptionsFileTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the harness's folders already stand when Relaunch
  // resets the stores.
  OptionsFileTest() {
    GameFrame::RegisterCoreTypes();  // the options file asks the data pool whether storage is off
    Relaunch();
  }
  ~OptionsFileTest() override {
    UserDataPrefs::ResetForTests();
    GamePath::ResetForTests();
    AppSetting::ResetForTests();
    GlobalData::ResetForTests();
  }
  // Only memory is reset. Files in the harness's folders stay, which is what lets a test save,
  // relaunch and read back. The game name is set after AppSetting's reset, as saved records lie in
  // a folder of that name.
  void Relaunch() {
    UserDataPrefs::ResetForTests();
    GamePath::ResetForTests();
    AppSetting::ResetForTests();
    GlobalData::ResetForTests();
    FileManager::Instance().ResetForTests();
    AppSetting::SetMineGameName("CarPark");
  }
  std::string File() const { return UserDataPrefs::FilePath(); }

  testsupport::EngineHarness harness;
  testsupport::ReportSpy report;
};

TEST_F(OptionsFileTest, WritesTheGoldenTextAndReadsItBack) {
  // A first start has no options file yet: that is no fault.
  UserDataPrefs::OnInit();
  EXPECT_TRUE(report.errors.empty());

  GlobalData::SetLoginUserID("abc");
  GlobalData::SetIsSynLocalData(1);
  GlobalData::SetMusicGameVolume(0.5f);
  GlobalData::SetVibration(1);
  GlobalData::SetLastShowEvaluateUIDay(12);
  UserDataPrefs::SetFloat("tiny", 1e-05f);
  UserDataPrefs::OnSave();

  EXPECT_EQ(File(), (harness.Persistent() / "LocalFile/UserData/UserData.txt").string());
  // Slots of one key share an entry: the login id fills StrVar and the sync flag IntVar of
  // GF_LoginUserID. Entries keep the order in which their keys were first set, and unset slots are
  // written as null or 0.
  EXPECT_EQ(ReadAll(File()),
            R"({"UserDataList":[{"Key":"GF_LoginUserID","StrVar":"abc","IntVar":1,"FloatVar":0},)"
            R"({"Key":"MusicGameVolume","StrVar":null,"IntVar":0,"FloatVar":0.5},)"
            R"({"Key":"GF_Vibration","StrVar":null,"IntVar":1,"FloatVar":0},)"
            R"({"Key":"GF_LastShowEvaluateUIDay","StrVar":null,"IntVar":12,"FloatVar":0},)"
            R"({"Key":"tiny","StrVar":null,"IntVar":0,"FloatVar":1E-05}]})");
  // Saving goes through a temporary file beside the real one; a successful save must leave none
  // behind.
  for (const auto& e : fs::directory_iterator(fs::path(File()).parent_path()))
    EXPECT_EQ(e.path().string().find(".temp"), std::string::npos) << e.path();

  Relaunch();
  UserDataPrefs::OnInit();
  EXPECT_TRUE(report.errors.empty());  // the file exists now
  EXPECT_EQ(GlobalData::LoginUserID(), "abc");
  EXPECT_EQ(GlobalData::IsSynLocalData(), 1);
  EXPECT_EQ(GlobalData::MusicGameVolume(), 0.5f);
  EXPECT_EQ(GlobalData::Vibration(), 1);
  EXPECT_EQ(GlobalData::LastShowEvaluateUIDay(), 12);
  EXPECT_EQ(UserDataPrefs::GetFloat("tiny", 0), 1e-05f);
  // These two were not set before the save, so the getters' own defaults appear.
  EXPECT_EQ(GlobalData::SoundGameVolume(), 1.0f);
  EXPECT_EQ(GlobalData::NetReportUserRatio(), -1);
}

TEST_F(OptionsFileTest, AnOptionsFileLostAfterTheGameSavedIsReported) {
  // A record under the game's folder shows that the game has saved before. A missing options file
  // then counts as lost and is reported, whereas on a first start the same absence is silent.
  const fs::path records = fs::path(GamePath::Instance().RootPath()) / "CarPark" / "someone";
  fs::create_directories(records);
  std::ofstream(records / "LevelDatamanager.txt") << "saved";
  UserDataPrefs::OnInit();
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_EQ(report.errors[0], std::make_pair(1001, std::string("文件不存在")));
}

TEST_F(OptionsFileTest, FreshInstallDefaults) {
  UserDataPrefs::OnInit();
  // Values are held as double so that integer and float settings fit one table; these defaults are
  // exact in double, so they can be compared with ==.
  struct Case {
    const char* name;
    double value;
    double expected;
  } cases[] = {
      {"MusicGameVolume", GlobalData::MusicGameVolume(), 1},
      {"SoundGameVolume", GlobalData::SoundGameVolume(), 1},
      {"Vibration", double(GlobalData::Vibration()), 0},
      {"CommonGold", double(GlobalData::CommonGold()), 0},
      {"Day", double(GlobalData::Day()), 0},
      {"LastShowEvaluateUIDay", double(GlobalData::LastShowEvaluateUIDay()), -1},
      {"ShowEvaluateUICount", double(GlobalData::ShowEvaluateUICount()), 0},
      {"IsShowEvaluate", double(GlobalData::IsShowEvaluate()), 0},
      {"IDFAReceiveAward", double(GlobalData::IDFAReceiveAward()), 0},
      {"IDFAIsOpen", double(GlobalData::IDFAIsOpen()), 0},
      {"IsFirstStart", double(GlobalData::IsFirstStart()), 0},
      {"IsSynLocalData", double(GlobalData::IsSynLocalData()), 0},
      {"NetReportUserRatio", double(GlobalData::NetReportUserRatio()), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
  EXPECT_EQ(GlobalData::LoginUserID(), "");
  EXPECT_EQ(GlobalData::MineAppName, "-1");
  EXPECT_TRUE(GlobalData::IsUseApplicationFocus);
}

TEST_F(OptionsFileTest, SlotsAreIndependent) {
  // Before OnInit: sets are ignored, gets give defaults, saves do nothing.
  UserDataPrefs::SetInt("early", 3);
  EXPECT_EQ(UserDataPrefs::GetInt("early", 9), 9);
  UserDataPrefs::OnSave();
  EXPECT_FALSE(fs::exists(File()));

  UserDataPrefs::OnInit();
  // Setting one slot creates the whole entry, with null text and zero numbers. Only text can be
  // seen as unset, so GetString falls back to the caller's default while GetFloat returns the
  // stored 0 and ignores the 2.
  UserDataPrefs::SetInt("a", 5);
  EXPECT_EQ(UserDataPrefs::GetString("a", "x"), "x");  // text slot empty
  EXPECT_EQ(UserDataPrefs::GetFloat("a", 2), 0.0f);    // float slot exists with 0
  // A null text empties the slot again, which differs from storing an empty string.
  UserDataPrefs::SetString("a", std::nullopt);
  EXPECT_EQ(UserDataPrefs::GetString("a", "x"), "x");
  UserDataPrefs::SetString("a", "t");
  UserDataPrefs::SetFloat("a", 1.5f);
  EXPECT_EQ(UserDataPrefs::GetInt("a", 0), 5);
  EXPECT_EQ(UserDataPrefs::GetString("a", ""), "t");
  EXPECT_EQ(UserDataPrefs::GetFloat("a", 0), 1.5f);
  UserDataPrefs::SetInt("", 1);
  EXPECT_FALSE(UserDataPrefs::HasKey(""));
  EXPECT_EQ(UserDataPrefs::GetInt("A", -4), -4);  // keys are case-sensitive

  // LoginUserID and IsSynLocalData share one key, in different slots.
  GlobalData::SetLoginUserID("abc");
  GlobalData::SetIsSynLocalData(1);
  EXPECT_EQ(GlobalData::LoginUserID(), "abc");
  EXPECT_EQ(GlobalData::IsSynLocalData(), 1);
  // Setting the sync flag under the same key is no id change, so one report is expected, with the
  // old id empty.
  ASSERT_EQ(report.idChanges.size(), 1u);
  EXPECT_EQ(report.idChanges[0], std::make_pair(std::string(""), std::string("abc")));
}

TEST_F(OptionsFileTest, WritesOnlyWhenTheTextChanged) {
  // The text has exactly the form OnSave writes, so loading and saving it changes no character.
  WriteAll(File(), R"({"UserDataList":[{"Key":"k","StrVar":null,"IntVar":1,"FloatVar":0}]})");
  UserDataPrefs::OnInit();
  EXPECT_TRUE(report.errors.empty());
  UserDataPrefs::OnSave();  // the first save of a run writes although the content is the same
  EXPECT_EQ(report.saves.size(), 1u);
  testsupport::LogCapture log;
  // The text now equals the one just written, so the save is skipped and not reported.
  UserDataPrefs::OnSave();
  EXPECT_EQ(report.saves.size(), 1u);
  EXPECT_TRUE(log.Contains("UserData数据没有发生变化，不存储"));
  UserDataPrefs::SetInt("k", 2);
  UserDataPrefs::OnSave();
  EXPECT_EQ(report.saves.size(), 2u);
}

TEST_F(OptionsFileTest, LoadingOddFiles) {
  // For each file: the errors OnInit must report, the value then read for "k" (-1 means absent)
  // and the text the next save writes. With duplicates, k stays in its first place but takes the
  // later value: k=1, j=3, k=2 is saved as k=2, then j=3.
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::pair<int, std::string>> errors;
    int32_t value;  // of key "k"
    std::string saved;
  } cases[] = {
      {"later duplicate wins",
       R"({"UserDataList":[{"Key":"k","IntVar":1},{"Key":"j","IntVar":3},{"Key":"k","IntVar":2}]})",
       {},
       2,
       R"({"UserDataList":[{"Key":"k","StrVar":null,"IntVar":2,"FloatVar":0},{"Key":"j","StrVar":null,"IntVar":3,"FloatVar":0}]})"},
      {"entries without a key are dropped", R"({"UserDataList":[{"Key":"","IntVar":1},{"IntVar":4}]})", {}, -1,
       R"({"UserDataList":[]})"},
      {"empty file", "", {{1001, "数据解析失败"}}, -1, R"({"UserDataList":[]})"},
      {"not JSON", "garbage", {{1001, "数据解析失败"}}, -1, R"({"UserDataList":[]})"},
      {"integer slot holding 1.5", R"({"UserDataList":[{"Key":"k","IntVar":1.5}]})", {{1001, "数据解析失败"}}, -1,
       R"({"UserDataList":[]})"},
  };
  // Copies pile up across the cases because Relaunch deletes no files: the count stays 0 for the
  // two readable files, then goes 1, 2, 3.
  size_t kept = 0;
  for (const auto& c : cases) {
    Relaunch();
    // Relaunch does not touch the spy, so errors of the case before are cleared here.
    report.errors.clear();
    WriteAll(File(), c.text);
    testsupport::LogCapture log;
    UserDataPrefs::OnInit();
    EXPECT_EQ(report.errors, c.errors) << c.name;
    // An unreadable file is moved aside, logged once, and every earlier copy stays.
    const auto copies = engine::KeptAsideCopies(File());
    if (c.errors.empty()) {
      EXPECT_EQ(copies.size(), kept) << c.name;
    } else {
      ASSERT_EQ(copies.size(), kept + 1) << c.name;
      // The newest copy comes last and must hold the original text, so nothing of an unreadable
      // file is lost.
      EXPECT_EQ(ReadAll(copies.back()), c.text) << c.name;
      EXPECT_EQ(log.Count("读取[UserData.txt]发生异常"), 1u) << c.name;
      kept = copies.size();
    }
    EXPECT_EQ(UserDataPrefs::GetInt("k", -1), c.value) << c.name;
    UserDataPrefs::OnSave();
    EXPECT_EQ(ReadAll(File()), c.saved) << c.name;
  }
}

TEST_F(OptionsFileTest, ReportsWhoseDataWasSaved) {
  UserDataPrefs::OnInit();
  UserDataPrefs::SetInt("x", 1);
  UserDataPrefs::OnSave();
  GlobalData::SetIsSynLocalData(1);  // the key exists, its text slot is empty
  UserDataPrefs::OnSave();
  GlobalData::SetLoginUserID("");
  // Changes the content for certain, so the next save cannot be skipped as unchanged.
  UserDataPrefs::SetInt("x", 2);
  UserDataPrefs::OnSave();
  GlobalData::SetLoginUserID("u-42");
  UserDataPrefs::OnSave();
  // In order: no id key at all, the key with an empty text slot, an id set to "", and a real id.
  // The second and third are reported alike.
  EXPECT_EQ(report.saves, (std::vector<std::string>{"空", "userId空", "userId空", "u-42"}));
}

TEST_F(OptionsFileTest, TextsFromOutsideCannotCorruptTheFile) {
  UserDataPrefs::OnInit();
  // Written without escaping, this text would close its string early, put 7 in the sync flag and
  // add a GF_Vibration entry of 9. Reading 0 for both after the relaunch shows that it stayed
  // plain text.
  const std::string hostile = R"(x","IntVar":7},{"Key":"GF_Vibration","IntVar":9,"StrVar":"\)";
  GlobalData::SetLoginUserID(hostile);
  UserDataPrefs::OnSave();
  Relaunch();
  UserDataPrefs::OnInit();
  EXPECT_EQ(GlobalData::LoginUserID(), hostile);
  EXPECT_EQ(GlobalData::Vibration(), 0);
  EXPECT_EQ(GlobalData::IsSynLocalData(), 0);
}

TEST_F(OptionsFileTest, AFailedWriteKeepsTheOldFileAndIsRetried) {
  UserDataPrefs::OnInit();
  UserDataPrefs::SetInt("k", 1);
  UserDataPrefs::OnSave();
  const std::string before = ReadAll(File());
  testsupport::SdkSpy sdk;

  // A folder in the way of the temporary file makes the write fail.
  const std::string temp = engine::NextTempPath(File());
  fs::create_directories(temp);
  UserDataPrefs::SetInt("k", 2);
  UserDataPrefs::OnSave();
  EXPECT_EQ(ReadAll(File()), before);
  ASSERT_FALSE(report.errors.empty());
  EXPECT_EQ(report.errors.back().first, 1005);
  EXPECT_EQ(sdk.toasts.size(), 1u);
  EXPECT_FALSE(fs::exists(temp));  // the empty folder went with the cleanup

  // A failed write must not be remembered as the last text written; otherwise this save would find
  // no change and the value 2 would be lost.
  UserDataPrefs::OnSave();  // same content as the failed attempt: written now
  EXPECT_NE(ReadAll(File()), before);
  Relaunch();
  UserDataPrefs::OnInit();
  EXPECT_EQ(UserDataPrefs::GetInt("k", 0), 2);
}

TEST_F(OptionsFileTest, NothingIsStoredWhileStorageIsOff) {
  DataManagerPool::SetStorageDisabled(true);  // as after a log-out
  UserDataPrefs::OnInit();
  // Values can still be set in memory while storage is off; only the save is held back.
  UserDataPrefs::SetInt("k", 1);
  testsupport::LogCapture log;
  UserDataPrefs::OnSave();
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_TRUE(log.Contains("UserDataPrefs数据存储功能被禁用了"));
  // The switch belongs to the pool, not to the stores Relaunch resets, so the test turns it off
  // itself.
  DataManagerPool::SetStorageDisabled(false);
  UserDataPrefs::OnSave();
  EXPECT_TRUE(fs::exists(File()));
}

TEST_F(OptionsFileTest, SecondInitOnlyLogs) {
  UserDataPrefs::OnInit();
  UserDataPrefs::SetInt("k", 1);
  testsupport::LogCapture log;
  // The value 1 was never saved, so reading the file again here would lose it.
  UserDataPrefs::OnInit();
  EXPECT_TRUE(log.Contains("UserDataPrefs已经初始化"));
  EXPECT_EQ(UserDataPrefs::GetInt("k", 0), 1);
  EXPECT_TRUE(report.errors.empty());
}

TEST_F(OptionsFileTest, CheckNewDaySendsOncePerDay) {
  UserDataPrefs::OnInit();
  GlobalData::SetDay(3);
  GlobalData::SetInstallDaySource([] { return 5; });
  std::vector<std::pair<int32_t, int32_t>> sent;
  auto token = MsgDispatcher::AddEventListener("GameEnterNewDay", [&](const MsgArgs* a) {
    // any_cast needs the exact type, so the sender must pack both days as int32_t or this throws.
    // The new day comes first, the old one second.
    sent.emplace_back(std::any_cast<int32_t>(a->at(0)), std::any_cast<int32_t>(a->at(1)));
  });
  GlobalData::CheckNewDay();
  // The first check stored day 5, so this one finds no new day and sends nothing.
  GlobalData::CheckNewDay();
  // The listener holds a reference to the local vector and has to go before the vector does.
  MsgDispatcher::RemoveEventListener("GameEnterNewDay", token);
  GlobalData::SetInstallDaySource({});
  EXPECT_EQ(sent, (std::vector<std::pair<int32_t, int32_t>>{{5, 3}}));
  EXPECT_EQ(GlobalData::Day(), 5);
}

TEST_F(OptionsFileTest, ReleaseBuildsIgnoreTheVideoSkip) {
  testsupport::SdkSpy sdk;
  GlobalData::SetJumpVideo(true);
  // A build counts as release when it is a version package or when the SDK is not in debug mode.
  // The third case has both flags set, and the package flag wins.
  struct Case {
    const char* name;
    bool versionPackage;
    bool sdkDebug;
    bool release;
  } cases[] = {{"debug SDK build", false, true, false},
               {"release SDK build", false, false, true},
               {"release package", true, true, true}};
  for (const auto& c : cases) {
    AppSetting::IsVersionPackage = c.versionPackage;
    sdk.debug = c.sdkDebug;
    EXPECT_EQ(GlobalData::IsReleaseVersion(), c.release) << c.name;
    EXPECT_EQ(GlobalData::JumpVideo(), !c.release) << c.name;
  }
}

}  // namespace
