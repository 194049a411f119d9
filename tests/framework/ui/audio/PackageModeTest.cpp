/*
 * Runs the audio manager with its clips coming from a package, mostly the double, and checks when
 * sounds start, end and give their handles back. The fixture switches both the resource setting
 * and the configuration reader to the new mode and installs its tables and package before a test
 * calls StartAudio(). Tests then play by table id, step time, and compare the start and end
 * reports with the double's release count. The last test swaps the double for a real offline
 * package.
 */
#include "framework/storage/AppSetting.h"
#include "tests/framework/ui/audio/AudioFixture.h"
#include "tests/framework/ui/audio/PackageDouble.h"
#include "tests/support/PackageStart.h"

using namespace GameFrame;
using audiotest::AudioFixture;

namespace {

// Clips and tables from the package resource mode (a double of it).
class PackageModeTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    AppSetting::UseNewRes = true;
    ConfigRead::SetUseNewRes(true);
    tables = std::make_shared<audiotest::TextMap>();
    // Rows 1 and 2 share one clip, row 1 as a one-off and row 2 as a loop. Row 3 lies under
    // Audio/Once, which makes it a pooled sound with its length in the second table.
    tables->texts["AudioConfig"] = R"({"Datas":[
      {"id":1,"VoiceType":2,"Atype":1,"Ptype":1,"ResPath":"Audio/Sfx/One.wav"},
      {"id":2,"VoiceType":1,"Atype":1,"Ptype":2,"ResPath":"Audio/Sfx/One.wav"},
      {"id":3,"VoiceType":2,"Atype":1,"Ptype":1,"ResPath":"Audio/Once/Click.wav"}]})";
    tables->texts["OnceAudioConfig"] = R"({"AudioInfos":[{"Name":"Audio/Once/Click.wav","Length":"0.1"}]})";
    ConfigRead::SetNewResSource(tables);
    package.AddClip("audio/sfx/one.wav", 1.0f);
    PackageResources::Set(&package);
  }
  void TearDown() override {
    // The package is a member of this fixture and was registered by address, so the registration
    // is cleared while the member still exists.
    PackageResources::Set(nullptr);
    AudioFixture::TearDown();
  }
  std::shared_ptr<audiotest::TextMap> tables;
  audiotest::PackageDouble package;
};

TEST_F(PackageModeTest, PlaysFromThePackageAndGivesTheAssetBackAtTheEnd) {
  StartAudio();
  auto ids = PlayParallel({1});
  EXPECT_EQ(package.requested, std::vector<std::string>{"audio/sfx/one.wav"});
  ASSERT_TRUE(StepUntil([&] { return Count(Start(ids[0])) == 1; }, 5));
  EXPECT_EQ(package.releases, 0);
  // 1.2 seconds carries the one-second clip past its end, so the release counted below comes from
  // a natural finish and not from a stop.
  StepSeconds(1.2f);
  EXPECT_EQ(Count(End(ids[0])), 1u);
  EXPECT_EQ(package.releases, 1);
  ExpectNothingLeft();
}

TEST_F(PackageModeTest, StoppedWhileLoadingGivesBackWhatArrives) {
  StartAudio();
  package.holdLoads = true;
  auto ids = PlayParallel({2});  // a loop
  Step(3);
  UI().StopParallelAudioByGUID(ids[0]);
  // The end is reported as soon as the sound is stopped, although its clip has not arrived. The
  // late delivery must then only be released: no start report and no loop source.
  EXPECT_EQ(Count(End(ids[0])), 1u);
  package.Deliver();
  EXPECT_EQ(package.releases, 1);
  StepSeconds(0.5f);
  EXPECT_EQ(Count(Start(ids[0])), 0u);
  EXPECT_EQ(SourceOf("loop_", ids[0]), nullptr);
  ExpectNothingLeft();
}

TEST_F(PackageModeTest, PooledPathNamesThePackageBundle) {
  StartAudio();
  // The resource path is lower-cased before the package is asked for its bundle. The double
  // answers "pack_" + location + ".bundle", which gives the name seen here.
  EXPECT_EQ(AudioManager::Instance().GetAndroidAudioID(3), "Android/CarPark/pack_audio/once/click.wav.bundle");
  EXPECT_EQ(pool.preloads, std::vector<std::string>{"Android/CarPark/pack_audio/once/click.wav.bundle,"});
}

TEST_F(PackageModeTest, WithoutThePackageASoundEndsOnTheNextFrame) {
  // Clears the package that SetUp() installed, so both loads fail; each sound must still report
  // one end, or whoever waits for it would wait forever.
  PackageResources::Set(nullptr);
  StartAudio();
  auto ids = PlayParallel({1, 2});
  Step(2);
  EXPECT_EQ(Count(End(ids[0])), 1u);
  EXPECT_EQ(Count(End(ids[1])), 1u);
  EXPECT_TRUE(h.Log().Contains("加载音频失败，新资源模块未启动：Audio/Sfx/One.wav"));
  ExpectNothingLeft();
}

TEST_F(PackageModeTest, PlaysAClipOfTheRealPackage) {
  testsupport::WriteText(h.Root() / "package/Audio/Sfx/One.wav", testsupport::Wav(8000));
  ASSERT_NE(testsupport::StartOfflinePackage(h, h.Root() / "package"), nullptr);
  ConfigRead::SetNewResSource(tables);  // the tables above, not the package's
  StartAudio();
  auto ids = PlayParallel({1});
  ASSERT_TRUE(StepUntil([&] { return Count(Start(ids[0])) == 1; }, 10));
  StepSeconds(0.5f);
  EXPECT_EQ(Count(End(ids[0])), 0u);  // the one-second clip is still playing
  // 0.5 + 0.7 = 1.2 seconds of stepping in total, which is past the clip's one second.
  StepSeconds(0.7f);
  EXPECT_EQ(Count(End(ids[0])), 1u);
  ExpectNothingLeft();
}

}  // namespace
