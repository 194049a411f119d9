// The GM command window: the process-wide registry, tabs, built-in commands.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Controls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/GlobalData.h"
#include "game/debugger/DebuggerWindowNavigationBar.h"
#include "game/debugger/gm/GMWindowItems.h"
#include "game/debugger/gm/GMWindowUI.h"
#include "sdk/AdsManager.h"
#include "tests/game/debugger/ConsoleFixture.h"

namespace console {
namespace {

using Names = std::vector<std::string>;

// Records what commands hand it, in call order. Object and method together make up a command's
// identity, so two Receivers bound to the same Say still count as different commands.
struct Receiver {
  std::vector<std::string> said;
  std::vector<bool> flipped;
  void Say(const std::string& text) { said.push_back(text); }
  void Flip(bool on) { flipped.push_back(on); }
};

// The item and wait lists are static members of GMWindowUI, so commands can be registered before
// MakeRoot. The helpers that use Root() need MakeRoot to have succeeded first.
class GM : public ConsoleTest {
 protected:
  GMWindowUI* Window() { return Root()->GMWindow(); }
  // Selecting the window is not enough: waiting commands become items when the window updates, so
  // two frames are run before a test looks at the list.
  void OpenGM() {
    Open();
    Root()->SelectDebuggerWindow("GM");
    game->Step(2);
  }
  // The shown items' labels, in list order, of those shown under the current tab.
  Names ShownLabels() {
    Names out;
    // Reads the text on the label, not the item's Name(). After a rename the two differ until the
    // next update, and entries with no display object yet are skipped.
    for (const auto& i : GMWindowUI::ItemList())
      if (i->DisplayObject() && i->DisplayObject()->ActiveSelf())
        if (auto* t = i->DisplayObject()->GetComponentInChildren<engine::Text>(true)) out.push_back(t->GetText());
    return out;
  }
  Names Tabs() {
    Names out;
    for (const auto& b : Window()->TagBar()->ListBtn) out.push_back(b->Name());
    return out;
  }
  // Searches by Name(), which a rename changes at once, so a new name is found while the label
  // still shows the old one. With duplicate names the first in list order wins; an unknown name
  // gives nullptr.
  engine::GameObject* ItemObject(const std::string& name) {
    for (const auto& i : GMWindowUI::ItemList())
      if (i->Name() == name) return i->DisplayObject();
    return nullptr;
  }
  // Returns false when no tab carries the tag, so ASSERT_TRUE on it also proves that the tab
  // exists.
  bool TapTab(const std::string& tag) {
    for (const auto& b : Window()->TagBar()->ListBtn)
      if (b->Name() == tag) return TapObject(b->GetButton()->gameObject());
    return false;
  }
};

TEST_F(GM, CommandsWaitBeforeAnyWindowAndShowInRegistrationOrder) {
  Receiver r;
  // No root exists yet, so this entry has to wait in the static list and still come first once the
  // console is made.
  DebuggerSystemUI::AddFunction("early", GMTextCommand::Of(&r, &Receiver::Say));
  // The body fails the test if it runs, so the tap on "early" further down also proves that the
  // first registration was the one kept.
  DebuggerSystemUI::AddFunction("early", [](const std::string&) { FAIL() << "the later duplicate was kept"; });
  EXPECT_TRUE(game->Log().Contains("重复注册GM"));
  EXPECT_EQ(GMWindowUI::GMInputText(), "") << "no window has started";
  ASSERT_NE(MakeRoot(), nullptr);
  DebuggerSystemUI::AddFunction("late", GMTextCommand::Of(&r, &Receiver::Say), GMTags{{"Tools"}});
  // The two built-in commands are registered while the root is made, which puts them between
  // "early" and "late".
  EXPECT_EQ(DebuggerSystemUI::Labels(), (Names{"early", "debug remove AD", "SetAppDebugStatic", "late"}));
  EXPECT_TRUE(GMWindowUI::ItemList().empty()) << "items are made when the window updates";
  OpenGM();
  EXPECT_TRUE(GMWindowUI::WaitList().empty());
  EXPECT_EQ(ShownLabels(), (Names{"early", "debug remove AD", "SetAppDebugStatic", "late"}));
  // A duplicate of a shown entry is refused as well; so are entries without a name or a command.
  game->Log().Clear();
  DebuggerSystemUI::AddFunction("late", GMTextCommand::Of(&r, &Receiver::Say));
  // The log was cleared just before, so the count of 1 belongs to "late" alone and not to the
  // earlier duplicate of "early".
  EXPECT_EQ(game->Log().Count("重复注册GM"), 1u);
  DebuggerSystemUI::AddFunction("", GMTextCommand::Of(&r, &Receiver::Say));
  DebuggerSystemUI::AddFunction("nothing", GMTextCommand{});
  DebuggerSystemUI::AddFunction(std::shared_ptr<IGMWindowItem>{});
  // One line for each of the three bad registrations: the empty name, the empty command and the
  // null item.
  EXPECT_EQ(game->Log().Count("注册GM参数异常"), 3u);
  EXPECT_TRUE(GMWindowUI::WaitList().empty());
  // A button hands the input field's text to its command.
  Window()->InputField()->SetText("42");
  ASSERT_TRUE(TapObject(ItemObject("early")));
  // The one entry comes from the tap; registering the command did not call it.
  EXPECT_EQ(r.said, Names{"42"});
  EXPECT_TRUE(game->Log().Contains("GM 按钮点击事件: early"));
}

TEST_F(GM, TagsGetTabsExceptMiniAndFilterTheList) {
  ASSERT_NE(MakeRoot(), nullptr);
  Receiver r;
  DebuggerSystemUI::AddFunction("plain", GMTextCommand::Of(&r, &Receiver::Say));
  DebuggerSystemUI::AddFunction("tool", [](const std::string&) {}, GMTags{{"Tools", "Mini"}});
  // A tag list that is present but empty adds no tab, and the entry still counts under All.
  DebuggerSystemUI::AddFunction("empty tags", [](const std::string&) {}, GMTags{std::vector<std::string>{}});
  OpenGM();
  // Tabs follow the order in which their tags arrive: the built-ins came with MakeRoot, before
  // "tool" was added.
  EXPECT_EQ(Tabs(), (Names{"All", "Built-in", "Tools"})) << "no tab for Mini";
  ASSERT_TRUE(TapTab("Tools"));
  EXPECT_EQ(ShownLabels(), Names{"tool"});
  EXPECT_EQ(Window()->CurTag(), "Tools");
  ASSERT_TRUE(TapTab("Built-in"));
  EXPECT_EQ(ShownLabels(), (Names{"debug remove AD", "SetAppDebugStatic"}));
  // A command arriving now shows whatever the tab, until another tab is chosen.
  DebuggerSystemUI::AddFunction("newcomer", [](const std::string&) {});
  // The list is filtered when a tab is chosen, not when an item is made, which is why the untagged
  // newcomer appears under Built-in.
  game->Step(2);
  EXPECT_EQ(ShownLabels(), (Names{"debug remove AD", "SetAppDebugStatic", "newcomer"}));
  ASSERT_TRUE(TapTab("All"));
  // Two built-ins plus "plain", "tool", "empty tags" and "newcomer" make six.
  EXPECT_EQ(ShownLabels().size(), 6u);
  // Unregistering by name takes every entry of the name; the tabs stay.
  DebuggerSystemUI::RemoveFunctionByName("tool");
  game->Step();
  EXPECT_EQ(ShownLabels(), (Names{"debug remove AD", "SetAppDebugStatic", "plain", "empty tags", "newcomer"}));
  // "Tools" has no entry left, yet its tab remains.
  EXPECT_EQ(Tabs(), (Names{"All", "Built-in", "Tools"}));
}

TEST_F(GM, CommandsAreRemovedAndRenamedByTheirIdentityWhateverTheirType) {
  Receiver r, other;
  // Kept in variables because the same command value is used later to find the entry again; flip
  // serves two renames and one removal.
  const auto say = GMTextCommand::Of(&r, &Receiver::Say);
  const auto flip = GMToggleCommand::Of(&r, &Receiver::Flip);
  DebuggerSystemUI::AddFunction("say", say);
  DebuggerSystemUI::AddFunction("flip", false, flip);
  DebuggerSystemUI::AddFunction("other", GMTextCommand::Of(&other, &Receiver::Say));
  DebuggerSystemUI::AddFunction("lambda", [](const std::string&) {});
  // Works on entries that are still waiting, and Labels() shows the new name without a frame in
  // between.
  DebuggerSystemUI::RenameFunction("flop", flip);
  // This lambda looks just like the one registered as "lambda", but a plain callable has nothing
  // to compare, so that entry keeps its name.
  DebuggerSystemUI::RenameFunction("nothing", GMTextCommand([](const std::string&) {}));  // no identity: matches nothing
  EXPECT_EQ(DebuggerSystemUI::Labels(), (Names{"say", "flop", "other", "lambda"}));
  ASSERT_NE(MakeRoot(), nullptr);
  OpenGM();
  // A shown entry takes its new label at the next update.
  DebuggerSystemUI::RenameFunction("flipper", flip);
  // Found under its new name while the text still reads "flop": the name changes at once and the
  // label follows at the update.
  EXPECT_EQ(ItemObject("flipper")->GetComponentInChildren<engine::Text>(true)->GetText(), "flop");
  game->Step();
  EXPECT_EQ(ItemObject("flipper")->GetComponentInChildren<engine::Text>(true)->GetText(), "flipper");
  // Renaming checks no duplicates; removing by name then takes both.
  DebuggerSystemUI::RenameFunction("say", GMTextCommand::Of(&other, &Receiver::Say));
  // Removal by callback finds the toggle although it has been renamed twice since it was added.
  DebuggerSystemUI::RemoveFunctionByCallback(flip);
  game->Step();
  EXPECT_EQ(ItemObject("flipper"), nullptr);
  // Two entries are now called "say", one bound to r and one to other, and both must go.
  DebuggerSystemUI::RemoveFunctionByName("say");
  game->Step();
  // "lambda" stands first because it was registered before MakeRoot added the built-ins.
  EXPECT_EQ(DebuggerSystemUI::Labels(), (Names{"lambda", "debug remove AD", "SetAppDebugStatic"}));
}

TEST_F(GM, RemovingAdsWorksOnlyInATestBuildAndRelabelsTheCommand) {
  ASSERT_NE(MakeRoot(), nullptr);
  OpenGM();
  // The flag is static state. It has to start off, or the check after the second tap would prove
  // nothing.
  ASSERT_FALSE(GameFrame::GlobalData::JumpVideo());
  // A player's build: the line only.
  GameFrame::AppSetting::IsVersionPackage = true;
  ASSERT_TRUE(TapObject(ItemObject("debug remove AD")));
  EXPECT_TRUE(game->Log().Contains("只有测试包才能去广告"));
  // The refusal must come without the success line, so the two outcomes cannot both be logged.
  EXPECT_FALSE(game->Log().Contains("去广告成功"));
  GameFrame::AppSetting::IsVersionPackage = false;
  // A tester's build: ads off, videos skipped, a toast, and the label once the window updates.
  ASSERT_TRUE(TapObject(ItemObject("debug remove AD")));
  EXPECT_TRUE(game->Log().Contains("去广告成功"));
  EXPECT_TRUE(GameFrame::GlobalData::JumpVideo());
  EXPECT_EQ(AdsManager::Instance()->GetRemoveAdsState_Override(), 1);
  EXPECT_EQ(Toasts().back(), "GM 开启去广告");
  // The lookup uses the new name before a frame has run; the visible text is checked after the
  // step.
  engine::GameObject* item = ItemObject("debug remove AD (Enable)");
  ASSERT_NE(item, nullptr);
  game->Step();
  EXPECT_EQ(item->GetComponentInChildren<engine::Text>(true)->GetText(), "debug remove AD (Enable)");
  game->Log().Clear();
  // Taps the same object as before, showing that relabelling kept the item and its command.
  ASSERT_TRUE(TapObject(item));
  EXPECT_TRUE(game->Log().Contains("去广告成功")) << "the same command runs again";
  // Puts the static flag back, since this test starts by requiring it to be off.
  GameFrame::GlobalData::SetJumpVideo(false);
}

TEST_F(GM, TheAppDebugToggleSetsThePlatformAndSaysSo) {
  ASSERT_NE(MakeRoot(), nullptr);
  int heard = 0;
  // The listener captures heard by reference, so it is removed by its token before the variable
  // goes out of scope.
  auto token = GameFrame::MsgDispatcher::AddEventListener("GM.AppChangeTestMode", [&](const GameFrame::MsgArgs*) { ++heard; });
  OpenGM();
  // Buttons and toggles share one item list; the cast reaches the toggle control, which the common
  // item type does not offer here.
  auto* toggle = dynamic_cast<GMWindowToggleDefault*>(
      std::find_if(GMWindowUI::ItemList().begin(), GMWindowUI::ItemList().end(),
                   [](const auto& i) { return i->Name() == "SetAppDebugStatic"; })->get());
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->GetToggle()->IsOn()) << "the platform's state when it was registered";
  // Drops calls made during start-up, so the count of 1 below comes from the tap.
  SimulatedSdk::ClearCalls();
  ASSERT_TRUE(TapObject(toggle->DisplayObject()));
  EXPECT_TRUE(toggle->GetToggle()->IsOn());
  EXPECT_TRUE(game->Log().Contains("GM 开关切换事件: SetAppDebugStatic ，isOn：True"));
  EXPECT_EQ(SimulatedSdk::CallCount("setAppDebugStatic"), 1u);
  EXPECT_EQ(Toasts().back(), "切换测试模式状态:开启");
  EXPECT_EQ(heard, 1);
  GameFrame::MsgDispatcher::RemoveEventListener("GM.AppChangeTestMode", token);
}

TEST_F(GM, AfterTheConsoleExitsNoInputFieldIsLeft) {
  ASSERT_NE(MakeRoot(), nullptr);
  OpenGM();
  Window()->InputField()->SetText("7");
  EXPECT_EQ(GMWindowUI::GMInputText(), "7");
  // The console is closed through the game's exit message, and two frames are run before its
  // absence is checked.
  GameFrame::MsgDispatcher::SendMessage("ExitGame");
  game->Step(2);
  EXPECT_EQ(DebuggerSystemUI::I(), nullptr);
  // The text was "7" a moment ago; an empty answer shows that the static accessor no longer reads
  // the old field.
  EXPECT_EQ(GMWindowUI::GMInputText(), "");
  EXPECT_TRUE(DebuggerSystemUI::Labels().empty()) << "the lists are emptied with the console";
}

}  // namespace
}  // namespace console
