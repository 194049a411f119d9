/*
 * Tests the SDK layer's helpers and stores together with the simulator they run on: parsing of
 * callback and user texts, encrypted login and commodity files, the JSON caches, the facade the
 * framework calls, and the simulated sound pool. The storage tests write a file, load it and
 * compare, then put damaged bytes in its place to see what a load falls back to. The simulator
 * tests load settings as JSON, call through the Java bridge or the facade, and step frames where
 * an answer is delayed.
 */
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "framework/storage/FileManager.h"
#include "framework/storage/XXTEAHelper.h"
#include "sdk/Util.h"
#include "tests/sdk/SdkFixture.h"

using namespace sdktest;
namespace fs = std::filesystem;
using GameFrame::AppSetting;
using GameFrame::GamePath;

namespace {

// Reads raw bytes, so encrypted files and exact-text comparisons are not altered by line-end
// conversion. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void WriteAll(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  // The temporary stream closes at the end of the statement, so the bytes are written before the
  // caller reads the file.
  std::ofstream(path, std::ios::binary) << text;
}

TEST(UtilTest, DataParseGivesObjectsOnly) {
  struct Case {
    const char* name;
    std::optional<std::string> text;
    bool map;
  } cases[] = {{"object", R"({"a":"x","n":12,"f":1.5,"b":true,"c":false})", true},
               {"array", "[1,2]", false},
               {"no JSON", "not json", false},
               {"number", "3", false},
               {"missing", std::nullopt, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Valid JSON is not enough: an array or a number gives no map, the same as broken or absent
    // text.
    auto m = Util::DataParse(c.text, "cb");
    EXPECT_EQ(m.has_value(), c.map);
  }
  auto m = Util::DataParse(std::string(R"({"a":"x","n":12,"b":true,"c":false})"));
  EXPECT_EQ(Util::Field(m, "a"), "x");
  // Values become text whatever their JSON type: 12 gives "12", and booleans take the capitalised
  // forms True and False.
  EXPECT_EQ(Util::Field(m, "n"), "12");
  EXPECT_EQ(Util::Field(m, "b"), "True");
  EXPECT_EQ(Util::Field(m, "c"), "False");
  EXPECT_EQ(Util::Field(m, "missing"), "");
  auto list = Util::DataParses(std::string(R"([{"a":1}, 5, {"b":2}])"));
  // The 5 is not an object but keeps its place as an empty entry, so positions still match the
  // source array.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(list[0] && !list[1] && list[2]);
}

TEST(UtilTest, CallbackTextsReachTheLogOnlyAsNameSizeAndKeys) {
  testsupport::LogCapture log;
  Util::DataParse(std::string(R"({"userId":"u1","password":"secret-pw"})"), "loginCallback");
  EXPECT_FALSE(log.Contains("secret-pw"));
  EXPECT_FALSE(log.Contains("u1"));
  EXPECT_TRUE(log.Contains("loginCallback"));
  // The keys come out sorted, not in the order of the text, where userId stands first.
  EXPECT_TRUE(log.Contains("keys[password,userId]"));
}

TEST(UtilTest, UserTextsKeepTheFirstKeyAndEverythingAfterTheFirstEquals) {
  // The format is not JSON: pairs are separated by commas and split at their first equals sign, so
  // userName=a=b gives a=b. The second userId is ignored, bare has no equals sign and is dropped,
  // and ext stays as a key.
  auto m = Util::DataParseUserInfo("{userId=1, userName=a=b, userId=2, bare, ext=}");
  ASSERT_TRUE(m);
  EXPECT_EQ((*m)["userId"], "1");
  EXPECT_EQ((*m)["userName"], "a=b");
  EXPECT_EQ((*m)["ext"], "");
  EXPECT_EQ(m->count("bare"), 0u);
  auto user = Util::ResolveUserInfo(std::string("{userId=7, type=0}"));
  ASSERT_TRUE(user);
  EXPECT_EQ(user->userId, std::optional<std::string>("7"));
  // A field absent from the text is still filled in, so phone holds a value and not nullopt.
  EXPECT_EQ(user->phone, std::optional<std::string>(""));
  EXPECT_FALSE(Util::ResolveUserInfo(std::string()));
}

TEST_F(SdkFixture, TheStoredFilesRoundTripAndBadFilesReadAsNone) {
  EXPECT_FALSE(Util::ReadLoginUserInfo());
  EXPECT_TRUE(Util::ReadCommodityInfo().empty());

  LoginUserData u;
  u.userId = "42";
  u.type = "1";
  u.password = "secret";
  Util::SaveLoginUserInfo(u);
  auto back = Util::ReadLoginUserInfo();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->userId, std::optional<std::string>("42"));
  EXPECT_EQ(back->type, std::optional<std::string>("1"));
  EXPECT_EQ(back->password, std::nullopt) << "the password is never stored";
  EXPECT_EQ(ReadAll(Util::LoginUserInfoPath()).find("secret"), std::string::npos);

  // The second entry leaves optional fields unset, so the comparison also shows that unset does
  // not turn into empty text.
  std::vector<Commodity> list = {{"k1", "p", 2, "t", "SIM-1"}, {std::nullopt, "q", 0, std::nullopt, std::nullopt}};
  Util::SaveCommodityInfo(list);
  EXPECT_EQ(Util::ReadCommodityInfo(), list);

  struct Case {
    const char* name;
    // One is too short to hold a cipher block, the other is ordinary text; both must read as no
    // data and not throw.
    std::string bytes;
  } cases[] = {{"not encrypted", "plain text"}, {"one byte", "x"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(Util::LoginUserInfoPath(), c.bytes);
    WriteAll(Util::CommodityPath(), c.bytes);
    EXPECT_FALSE(Util::ReadLoginUserInfo());
    EXPECT_TRUE(Util::ReadCommodityInfo().empty());
  }
  // Decrypts, but is no JSON.
  auto cipher = GameFrame::XXTEAHelper::Encrypt(GameFrame::XXTEAHelper::AsBytes("{not json"),
                                                GameFrame::CipherKeys::StoredTextKey());
  // Encrypted with the real key, so the bytes get past decryption and it is the JSON parser that
  // has to cope with them.
  GameFrame::FileManager::Instance().WriteAllBytesChecked(Util::CommodityPath(), cipher);
  GameFrame::FileManager::Instance().WriteAllBytesChecked(Util::LoginUserInfoPath(), cipher);
  EXPECT_TRUE(Util::ReadCommodityInfo().empty());
  EXPECT_FALSE(Util::ReadLoginUserInfo());
  Util::DeleteLoginInfo();
  EXPECT_FALSE(fs::exists(Util::LoginUserInfoPath()));
  EXPECT_EQ(Util::GetCDNGroupURLByTeam(GameFrame::TeamType::Team3, true), std::make_pair(std::string("app-3"), std::string("Release")));
  EXPECT_EQ(Util::GetCDNGroupURLByTeam(GameFrame::TeamType::Team_ft, false).first, "app-ft");
}

TEST_F(SdkFixture, TheCacheStartsFreshMakesAndSavesADeviceIdAndSurvivesDamage) {
  CacheDataUtility::LoadAll();
  const std::string id = CacheDataUtility::SDKGlobalCacheData().dev_id.value_or("");
  // 32 hex digits followed by at least 13 decimal digits: 32 + 13 = 45. The two loops check the
  // parts, and the first also refuses upper case.
  ASSERT_GE(id.size(), 45u);
  for (size_t i = 0; i < 32; ++i) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[i])) && !std::isupper(id[i]));
  for (size_t i = 32; i < id.size(); ++i) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(id[i])));
  EXPECT_NE(ReadAll(CacheDataUtility::GlobalCacheDataPath()).find(id), std::string::npos) << "saved when made";
  // Reset drops the record held in memory, so the id found after the next load has to come from
  // the file.
  CacheDataUtility::Reset();
  CacheDataUtility::LoadAll();
  EXPECT_EQ(CacheDataUtility::SDKGlobalCacheData().dev_id, std::optional<std::string>(id)) << "the next process keeps it";

  // A fresh per-game save, byte for byte.
  CacheDataUtility::SaveSDKCacheData();
  // Compared as exact text, so renaming, reordering or adding a field changes the stored format
  // and fails here. Empty lists are written as [] and not left out.
  EXPECT_EQ(ReadAll(CacheDataUtility::CacheDataPath()),
            R"({"StartguideCount":[],"CompleteguideCount":[],"OnceReportKeys":[],"RemoveAdsState":0,"OnceReportEvent":[],"EventReportQueue":[],"EventReportFailQueue":[]})");

  // A damaged file keeps the record held before.
  CacheDataUtility::SDKCacheData().RemoveAdsState = 1;
  CacheDataUtility::SaveSDKCacheData();
  // Four kinds of damage: broken JSON, a number in place of a list, a text in place of a number,
  // and an array in place of the object.
  for (const char* bad : {"{broken", R"({"OnceReportKeys":5})", R"({"RemoveAdsState":"x"})", "[1]"}) {
    SCOPED_TRACE(bad);
    WriteAll(CacheDataUtility::CacheDataPath(), bad);
    h.Log().Clear();
    CacheDataUtility::LoadAll();
    EXPECT_EQ(CacheDataUtility::SDKCacheData().RemoveAdsState, 1);
    EXPECT_TRUE(h.Log().Contains(std::string("CacheData数据异常：") + bad));
  }
  WriteAll(CacheDataUtility::CacheDataPath(), "");
  CacheDataUtility::LoadAll();
  EXPECT_EQ(CacheDataUtility::SDKCacheData().RemoveAdsState, 0) << "an empty file is a fresh record";

  // A switch to a game without a file of its own starts fresh.
  CacheDataUtility::SDKCacheData().RemoveAdsState = 1;
  CacheDataUtility::SaveSDKCacheData();
  AppSetting::SetMineGameName("OtherGame");
  CacheDataUtility::LoadAll();
  EXPECT_EQ(CacheDataUtility::SDKCacheData().RemoveAdsState, 0);
}

TEST_F(SdkFixture, TheSimAnswersFromItsSettingsAndSendsScriptedCallbacks) {
  ASSERT_TRUE(SimulatedSdk::LoadSettingsText(R"({
    "deviceProfile": {"getDeviceId": "dev-1", "isWifi": true},
    "answers": {"isWifi": false},
    "onlineParams": {"net_status_game_statistic_filter": "30"},
    "callbacks": {"showGDPRDialogStatic": [{"name": "isRequestLocationInEeaOrUnknownCallback", "text": "{\"result\":true}", "frames": 2}]}
  })"));
  // Settings must be an object. The refused text leaves the loaded ones in place, as the answers
  // below show.
  EXPECT_FALSE(SimulatedSdk::LoadSettingsText("[]"));
  engine::AndroidJavaClass c("com.common.game.GameActHelper");
  EXPECT_EQ(c.CallStatic<std::optional<std::string>>("getDeviceId"), std::optional<std::string>("dev-1"));
  EXPECT_FALSE(c.CallStatic<bool>("isWifi")) << "answers win over the device profile";
  EXPECT_EQ(c.CallStatic<std::optional<std::string>>("getOnlineConfigParams", "net_status_game_statistic_filter"),
            std::optional<std::string>("30"));
  EXPECT_EQ(c.CallStatic<std::optional<std::string>>("getOnlineConfigParams", "absent"), std::nullopt);

  NUVSDKManager* m = Init();
  EXPECT_FALSE(m->GetSDKOpenFunctionState(SDKOpenFunction::GDPRUser, false));
  // Triggers showGDPRDialogStatic, for which the settings script a callback after 2 frames; the
  // state turns true at the second step.
  m->GDPRUserFunction();
  h.Step();
  EXPECT_FALSE(m->GetSDKOpenFunctionState(SDKOpenFunction::GDPRUser, false)) << "two frames later, not one";
  h.Step();
  EXPECT_TRUE(m->GetSDKOpenFunctionState(SDKOpenFunction::GDPRUser, false));

  c.CallStatic("showToast", "hello");
  c.CallStatic("vibrateStatic", int64_t{30}, int32_t{1});
  EXPECT_TRUE(h.Log().Contains("SimSDK toast: hello"));
  EXPECT_TRUE(h.Log().Contains("SimSDK vibrate: 30 ms"));
}

TEST_F(SdkFixture, TheFrameworkReachesThePlatformThroughTheFacade) {
  SdkServices services;
  Init();
  SimulatedSdk::SetOnlineParam("net_status_game_statistic_filter", "35");
  SimulatedSdk::SetAnswer("isSupportLogStatic", true);
  GameFrame::IPlatformSDKService* sdk = GameFrame::Services::SDK();
  // The framework holds a pointer to the facade inside services, so services must stay alive while
  // sdk is used.
  ASSERT_EQ(sdk, &services.Facade());
  EXPECT_EQ(sdk->GetOnlineConfigParams("net_status_game_statistic_filter"), "35");
  // The facade turns a missing parameter into empty text, where the bridge itself gives nullopt.
  EXPECT_EQ(sdk->GetOnlineConfigParams("absent"), "");
  EXPECT_TRUE(sdk->IsSupportLogStatic());
  sdk->ShowToast("warn");
  EXPECT_TRUE(h.Log().Contains("SimSDK toast: warn"));
  SimulatedSdk::ClearCalls();
  sdk->SetGameLoginAccountId("7", "g1", "");
  ASSERT_EQ(SimulatedSdk::Calls().size(), 1u);
  EXPECT_EQ(SimulatedSdk::Calls()[0].args, nlohmann::json::array({"7", "g1", ""}));
  std::string started;
  sdk->AdddStartGameAction([&](const std::string& n) { started = n; });
  // Takes the route of a message from the Java side: addressed by object and method name, then
  // followed by a frame before the start action gets the game name.
  engine::JavaBridge::SendMessage("NUVSDKManager", "showEngineGame", R"({"gameName":"Second"})");
  h.Step();
  EXPECT_EQ(started, "Second");
  AppSetting::IsIgnoreSDK = true;
  SimulatedSdk::ClearCalls();
  EXPECT_EQ(sdk->GetOnlineConfigParams("net_status_game_statistic_filter"), "");
  EXPECT_TRUE(SimulatedSdk::Calls().empty());
}

TEST_F(SdkFixture, TheBuiltinSettingsFileLoads) {
  // CARPARK_SOURCE_DIR must be set in the environment and name the folder that contains content,
  // since the data path is built from it.
  engine::Application::SetDataPath(std::string(std::getenv("CARPARK_SOURCE_DIR")) + "/content");
  EXPECT_TRUE(SimulatedSdk::LoadBuiltinSettings());
  EXPECT_TRUE(SimulatedSdk::Settings().contains("deviceProfile"));
}

TEST_F(SdkFixture, TheSoundPoolPlaysFilesOfItsFoldersOnly) {
  // A small valid WAV: 16-bit mono, 100 samples of silence.
  std::string wav = "RIFF";
  // WAV numbers are little-endian, so the bytes are written out lowest first and do not depend on
  // the machine.
  auto u32 = [](std::string& s, uint32_t v) { for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 255); };
  auto u16 = [](std::string& s, uint16_t v) { s += static_cast<char>(v & 255); s += static_cast<char>(v >> 8); };
  // The RIFF size counts what follows it: 36 bytes of headers plus 200 of samples, which is 100
  // samples of 2 bytes.
  u32(wav, 36 + 200);
  wav += "WAVEfmt ";
  // Format 1 is PCM. The byte rate is 44100 samples x 1 channel x 2 bytes = 88200, and a block is
  // 2 bytes.
  u32(wav, 16); u16(wav, 1); u16(wav, 1); u32(wav, 44100); u32(wav, 88200); u16(wav, 2); u16(wav, 16);
  wav += "data";
  u32(wav, 200);
  wav += std::string(200, '\0');
  const std::string streaming = engine::Application::StreamingAssetsPath();
  WriteAll(streaming + "/Audio/Once/Click.wav", wav);
  // A real file, so the refusal of its full path below is due to the folder and not to a missing
  // file.
  WriteAll(h.Root().string() + "/outside/Click.wav", wav);
  WriteAll(GamePath::Instance().AssetsDataPath() + "Audio/Pack.wav", wav);

  engine::AndroidJavaClass c("com.common.game.GameActHelper");
  auto play = [&](const std::string& path) { return c.CallStatic<int32_t>("playEffect", path, false, 1.0f, 0.0f, 0.5f); };
  EXPECT_EQ(play("Audio/Once/Click.wav"), 1);
  EXPECT_EQ(c.CallStatic<int32_t>("playEffect", std::string("Audio/Once/Click.wav"), true), 2);
  // A full path is accepted as long as it lies inside an allowed folder.
  EXPECT_EQ(play(streaming + "/Audio/Once/Click.wav"), 3);
  EXPECT_EQ(play("../outside/Click.wav"), 0);
  EXPECT_EQ(play(h.Root().string() + "/outside/Click.wav"), 0);
  EXPECT_EQ(play("Audio/Once/Missing.wav"), 0);
  // Gets 4 although three plays failed in between, so refused plays use up no id.
  EXPECT_EQ(play("Audio/Pack.wav"), 4) << "downloaded files play too";
  EXPECT_EQ(SimulatedSdk::PlayingSounds(), 4u);
  // Stops by the id that play returned, which leaves three of the four sounds.
  c.CallStatic("stopEffect", int32_t{1});
  EXPECT_EQ(SimulatedSdk::PlayingSounds(), 3u);
  c.CallStatic("end");
  EXPECT_EQ(SimulatedSdk::PlayingSounds(), 0u);

  SimulatedSdk::LoadSettingsText(R"({"soundPool":{"enabled":false}})");
  EXPECT_EQ(play("Audio/Once/Click.wav"), 0);
  EXPECT_EQ(c.CallStatic<float>("getEffectsVolume"), 0.0f);
  EXPECT_EQ(SimulatedSdk::PlayingSounds(), 0u);
}

}  // namespace
