/*
 * Covers the small helpers: unit conversion, text formatting, regular expression matches, random
 * ids, scene objects and the test for touches on the interface. Several helpers rest on static
 * settings, such as the screen DPI, the random source and the pointer query, so the tests that
 * replace these put them back to zero or empty at the end. Lambdas installed there capture locals
 * by reference, which makes that clearing necessary.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "framework/boot/GameFrameException.h"
#include "framework/storage/Utility.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

TEST(UtilityTest, ConverterNeedsTheScreenDpi) {
  // Zero means the DPI is not known; the conversions throw then instead of returning a meaningless
  // length.
  Utility::Converter::ScreenDpi = 0;
  EXPECT_THROW(Utility::Converter::GetCentimetersFromPixels(10), GameFrameException);
  EXPECT_THROW(Utility::Converter::GetInchesFromPixels(10), GameFrameException);
  Utility::Converter::ScreenDpi = 100;
  // 254 pixels at 100 DPI are 2.54 inches, and 2.54 times 2.54 is 6.4516 cm.
  EXPECT_FLOAT_EQ(Utility::Converter::GetCentimetersFromPixels(254), 6.4516f);
  EXPECT_FLOAT_EQ(Utility::Converter::GetInchesFromPixels(250), 2.5f);
  Utility::Converter::ScreenDpi = 0;
  // The first three bytes are one character in UTF-8, the fourth is plain ASCII.
  std::vector<uint8_t> bytes = {0xE4, 0xB8, 0xAD, 'a'};
  EXPECT_EQ(Utility::Converter::GetStringFromBytes(&bytes), "中a");
  EXPECT_THROW(Utility::Converter::GetStringFromBytes(static_cast<const std::vector<uint8_t>*>(nullptr)),
               GameFrameException);
}

TEST(UtilityTest, TextFormatUsesOneBufferPerThread) {
  EXPECT_EQ(Utility::Text::Format("{0}/{1:D2}", 3, 7), "3/07");
  EXPECT_EQ(Utility::Text::Format("{0}{1}{2}", "a", 2, 3.5), "a23.5");
  std::vector<FormatArg> args = {"x", 1};
  // A pointer to a vector supplies the whole argument list; it is not taken as a single argument.
  EXPECT_EQ(Utility::Text::Format("{1}{0}", &args), "1x");
  EXPECT_THROW(Utility::Text::Format(nullptr, 1), GameFrameException);
  EXPECT_THROW(Utility::Text::Format("{0}", static_cast<const std::vector<FormatArg>*>(nullptr)), GameFrameException);
  std::string fromThread;
  std::thread t([&] { fromThread = Utility::Text::Format("{0,3}", 5); });
  // Joining before the comparison makes the string written by the other thread visible here
  // without a race.
  t.join();
  EXPECT_EQ(fromThread, "  5");
}

TEST(StringToolsTest, Matches) {
  // No match, an empty match, empty input and an invalid pattern all give nullopt, so a caller
  // cannot tell a bad pattern from a text that does not match.
  EXPECT_EQ(StringTools::GetFirstMatch("level_12_b", "[0-9]+"), "12");
  EXPECT_EQ(StringTools::GetFirstMatch("abc", "[0-9]+"), std::nullopt);  // nothing, not ""
  EXPECT_EQ(StringTools::GetFirstMatch("abc", "[0-9]*"), std::nullopt);  // an empty first match
  EXPECT_EQ(StringTools::GetFirstMatch("", "a"), std::nullopt);
  EXPECT_EQ(StringTools::GetFirstMatch("a", ""), std::nullopt);
  EXPECT_EQ(StringTools::GetFirstMatch("a", "("), std::nullopt);  // a bad pattern
  EXPECT_EQ(StringTools::GetAllMatchs("a1b22c333", "[0-9]+"), (std::vector<std::string>{"1", "22", "333"}));
  EXPECT_EQ(StringTools::GetAllMatchs("abc", "[0-9]+"), std::nullopt);
}

TEST(UtilsTest, RandomIdSkipsUsedValues) {
  int calls = 0;
  // Stands in for chance by counting up through [min, max), here 0, 1, 2, 3, 4, 0 and so on. Only
  // 3 is not used, so each call must end there wherever the count stands.
  Utils::SetRandomSource([&](int min, int max) { return min + (calls++ % (max - min)); });
  std::vector<int> used = {0, 1, 2, 4};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Utils::RandomId(0, 5, &used), 3);
  Utils::SetRandomSource({});
  for (int i = 0; i < 50; ++i) {
    int v = Utils::RandomId(10, 13);
    EXPECT_GE(v, 10);
    EXPECT_LT(v, 13);
  }
}

TEST(UtilsTest, RandomIdWithEveryValueUsedEndsInsteadOfLooping) {
  testsupport::EngineHarness harness;
  // Four used values against a range of three: comparing the sizes alone would not tell whether
  // the range is full.
  std::vector<int> used = {10, 11, 12, 99};  // 99 lies outside the range
  int v = Utils::RandomId(10, 13, &used);
  EXPECT_GE(v, 10);
  EXPECT_LT(v, 13);
  EXPECT_TRUE(harness.Log().Contains("every value in [10, 13) is used"));
  std::vector<int> none;
  EXPECT_EQ(Utils::RandomId(4, 4, &none), 4);  // an empty range
}

TEST(UtilsTest, SceneObjectHelpers) {
  testsupport::EngineHarness harness;
  auto* parent = engine::GameObject::Create("Parent");
  parent->SetLayer(5);
  // Moved off the origin to show that the child's position is local: it starts at zero under the
  // parent.
  parent->transform()->SetLocalPosition(engine::Vector3(10, 0, 0));
  auto* child = Utils::NewSceneObject(parent, "Child");
  EXPECT_EQ(child->Name(), "Child");
  EXPECT_EQ(child->transform()->Parent(), parent->transform());
  EXPECT_EQ(child->Layer(), 5);
  EXPECT_EQ(child->transform()->LocalPosition(), engine::Vector3(0, 0, 0));
  EngineExtension::SetLocalPositionY(child->transform(), 2);
  EngineExtension::SetLocalPositionZ(child->transform(), 3);
  EXPECT_EQ(child->transform()->LocalPosition(), engine::Vector3(0, 2, 3));
  // A null parent leaves the child where it is; it is not detached to the root.
  Utils::SetParent(nullptr, child, true);  // nothing happens
  EXPECT_EQ(child->transform()->Parent(), parent->transform());
  struct Marker : engine::Behaviour {};
  auto* m = EngineExtension::GetOrAddComponent<Marker>(child);
  // The first call added the component, so the second must find that same one and not add another.
  EXPECT_EQ(EngineExtension::GetOrAddComponent<Marker>(child), m);
}

TEST(UtilsTest, ClickOnUiAsksTheInterfaceAboutTheFirstTouch) {
  testsupport::EngineHarness harness;
  engine::Input::System();
  harness.Step();
  EXPECT_FALSE(Utils::IsClickOnUI());  // no touch
  std::vector<std::pair<float, float>> asked;
  // The query decides by x alone: 50 counts as over the interface, 150 does not.
  Utils::SetPointerOverUIQuery([&](float x, float y) {
    asked.emplace_back(x, y);
    return x < 100;
  });
  engine::Input::InjectTouch(0, engine::TouchPhase::Began, engine::Vector2(50, 60));
  harness.Step();
  EXPECT_TRUE(Utils::IsClickOnUI());
  engine::Input::InjectTouch(0, engine::TouchPhase::Moved, engine::Vector2(150, 60));
  harness.Step();
  EXPECT_FALSE(Utils::IsClickOnUI());
  // Exactly two questions were asked, each with the touch's current position.
  EXPECT_EQ(asked, (std::vector<std::pair<float, float>>{{50, 60}, {150, 60}}));
  Utils::SetPointerOverUIQuery({});
  EXPECT_TRUE(Utils::IsClickOnUI());  // no interface hit test: counts as over the interface
}

}  // namespace
