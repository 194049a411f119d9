// The framework's confirm and wait panels on the screen: built from the
// application's own templates above the windows, asked, pressed and drawn.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetLookups.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/ui/windows/ConfirmTips.h"
#include "tests/framework/ui/play/ControlsFixture.h"

using namespace GameFrame;
using controlstest::ControlsFixture;

namespace {

// Drives the confirm and wait panels through the static ConfirmTips calls and checks them by
// object, by text on the screen and by taps. The fixture base supplies the running game, the
// sample window and the language switch. A test shows a panel, steps some frames so that it is
// laid out and drawn, and only then looks or taps. Buttons are reached in two ways: by full path
// for a real tap, and from the panel object when a test reads a label or fires a click directly.
class Panels : public ControlsFixture {
 protected:
  static constexpr const char* kPanel = "UICanvas/UIRoot/UIStory/ConfirmUI/Panel/";
  // Null when the panel has not been built or has no such child.
  static engine::GameObject* Button(const char* name) {
    engine::GameObject* panel = ConfirmTips::ConfirmPanel();
    engine::Transform* t = panel ? panel->transform()->Find(std::string("Panel/") + name) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  // A panel counts as hidden when it is inactive or scaled to zero. Null gives false as well, so a
  // check for "not shown" also passes for an object that does not exist.
  static bool Shown(engine::GameObject* g) { return g && g->ActiveInHierarchy() && g->transform()->LocalScale().x > 0; }
  bool TapButton(const char* name) {
    // The tap's own result is kept; the two frames after it let the press take effect before the
    // caller checks.
    const bool ok = game->Tap(std::string(kPanel) + name);
    game->Step(2);
    return ok;
  }
};

TEST_F(Panels, ClosingBeforeAnyShowCreatesNothing) {
  ConfirmTips::CloseConfirm();
  ConfirmTips::CloseLoadingUI();
  EXPECT_FALSE(ConfirmTips::Created());
  // Looks in the scene itself, so the test does not rest on what Created() reports.
  EXPECT_EQ(engine::GameObject::Find("UICanvas/UIRoot/UIStory/ConfirmUI"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("UICanvas/UIRoot/UIStory/LoadingUI"), nullptr);
}

TEST_F(Panels, ASecondQuestionReplacesTheFirstAndItsButtonsCallOnce) {
  ASSERT_NE(OpenSample(), nullptr);
  std::vector<std::string> calls;
  // The inner lambda copies the text pointer, since the parameter is gone once note returns, but
  // refers to the shared list.
  auto note = [&](const char* what) { return [&calls, what] { calls.push_back(what); }; };
  struct Case {
    const char* name;
    const char* button;
    std::vector<std::string> calls;
  };
  for (const Case& c : {Case{"confirm", "btnTrue", {"confirm 2"}}, Case{"cancel", "btnFalse", {"cancel 2"}}}) {
    SCOPED_TRACE(c.name);
    calls.clear();
    // No frame passes between the two questions, so the second has to replace the first text and
    // both of its actions at once.
    ConfirmTips::ShowConfirm("First question", note("confirm 1"), note("cancel 1"));
    ConfirmTips::ShowConfirm("Is the second one here?", note("confirm 2"), note("cancel 2"));
    game->Step(2);
    EXPECT_TRUE(game->ShowsText("Is the second one here?"));
    EXPECT_FALSE(game->ShowsText("First question"));
    EXPECT_TRUE(Shown(ConfirmTips::ConfirmPanel()));
    ASSERT_TRUE(TapButton(c.button));
    // The whole list is compared: an action of the first question, the other button's action or a
    // second call would each fail it.
    EXPECT_EQ(calls, c.calls);
    EXPECT_FALSE(Shown(ConfirmTips::ConfirmPanel())) << "the button hides the panel";
    ASSERT_TRUE(TapButton(c.button));  // hidden: taps reach the window beneath
    EXPECT_EQ(calls, c.calls);
  }
  // Closing clears the actions.
  calls.clear();
  ConfirmTips::ShowConfirm("Third", note("confirm 3"), note("cancel 3"));
  ConfirmTips::CloseConfirm();
  EXPECT_FALSE(Shown(ConfirmTips::ConfirmPanel()));
  // A hidden button cannot be tapped, so the click is fired directly. This shows that the actions
  // were dropped, not merely out of reach.
  Button("btnTrue")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(calls.empty());
}

TEST_F(Panels, LabelsFollowTheLanguageAndReconnectStaysHidden) {
  ASSERT_NE(OpenSample(), nullptr);
  struct Case {
    ELangType lang;
    const char* yes;
    const char* no;
    const char* png;
  };
  // The panel is not closed between the passes, so the second one must turn labels already showing
  // "Yes" and "No" into Chinese.
  for (const Case& c : {Case{ELangType::EN, "Yes", "No", "panels_confirm_en"}, Case{ELangType::ZH_CN, "确认", "取消", "panels_confirm_zh"}}) {
    SCOPED_TRACE(c.yes);
    Language(c.lang);
    ConfirmTips::ShowConfirm(c.lang == ELangType::EN ? "Unfinished order exists. Continue?" : "有未完成的订单，是否继续？", nullptr, nullptr);
    game->Step(2);
    EXPECT_TRUE(game->ShowsText(c.yes));
    EXPECT_TRUE(game->ShowsText(c.no));
    EXPECT_FALSE(Shown(Button("btnReconnect")));
    // Ties the label to its button; the two text checks above would also pass with the labels
    // swapped.
    EXPECT_EQ(Button("btnTrue")->GetComponentInChildren<engine::Text>()->GetText(), c.yes);
    EXPECT_FALSE(game->SavePng(c.png).empty());
  }
}

TEST_F(Panels, TheWaitPanelCoversTheScreenAndTakesTheTaps) {
  ASSERT_NE(OpenSample(), nullptr);
  auto* button = engine::GameObject::Find(std::string(kRoot) + "AreaButton")->GetComponent<engine::Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  // Taken once, before the panel opens, so that both taps below hit the same point.
  const engine::Vector2 at = Centre("AreaButton");
  ConfirmTips::ShowLoadingUI();
  game->StepSeconds(0.3f);
  engine::GameObject* wait = ConfirmTips::WaitPanel();
  ASSERT_TRUE(Shown(wait));
  EXPECT_EQ(wait->transform()->Parent()->gameObject()->Name(), "UIStory");
  EXPECT_FALSE(game->SavePng("panels_wait").empty());
  game->TapAt(at.x - 120, at.y + 120);
  game->Step(1);
  EXPECT_EQ(clicks, 0) << "the wait panel takes the tap";
  ConfirmTips::CloseLoadingUI();
  game->Step(1);
  EXPECT_FALSE(Shown(wait));
  game->TapAt(at.x - 120, at.y + 120);
  game->Step(1);
  // The same tap now counts, which proves that the panel stopped the first one and that the point
  // does lie on the button.
  EXPECT_EQ(clicks, 1);
}

TEST_F(Panels, PanelsDestroyedWithTheRootAreBuiltAgain) {
  ConfirmTips::ShowConfirm("Before", nullptr, nullptr);
  ConfirmTips::ShowLoadingUI();
  // These handles turn false when their object is destroyed, where plain pointers would be left
  // dangling.
  engine::Ref<engine::GameObject> confirm = ConfirmTips::ConfirmPanel(), wait = ConfirmTips::WaitPanel();
  ASSERT_TRUE(confirm && wait);
  engine::Object::Destroy(ConfirmTips::ConfirmPanel());
  engine::Object::Destroy(ConfirmTips::WaitPanel());
  // The destruction takes effect with the frame, so the handle is checked after it.
  game->Step(1);
  EXPECT_FALSE(confirm);
  ConfirmTips::CloseConfirm();  // gone: nothing to close, nothing built
  ConfirmTips::CloseLoadingUI();
  EXPECT_EQ(ConfirmTips::ConfirmPanel(), nullptr);
  ConfirmTips::ShowConfirm("After", nullptr, nullptr);
  ConfirmTips::ShowLoadingUI();
  game->Step(2);
  EXPECT_TRUE(Shown(ConfirmTips::ConfirmPanel()));
  EXPECT_TRUE(Shown(ConfirmTips::WaitPanel()));
  EXPECT_TRUE(game->ShowsText("After"));
}

TEST_F(Panels, AQuestionWithoutItsConfirmButtonWorksWithTheButtonsFound) {
  // The application's template with the confirm outlet taken out.
  auto shipped = engine::BuiltinResources::Instance().FindTemplate(ConfirmTips::kConfirmTemplate);
  ASSERT_NE(shipped, nullptr);
  // A copy of the tree, so the edit leaves the shipped template's own data alone.
  nlohmann::json tree = shipped->Root();
  // Relies on the template's layout: the third component holds the outlets and the first of them
  // is btnTrue. Reordering the template would take out another outlet, and the log check below
  // would fail.
  auto& outlets = tree["components"][2]["OutletInfos"];
  outlets.erase(outlets.begin());
  // Added under the same name, and before the first show, because the panel is built from the
  // template found then.
  engine::BuiltinResources::Instance().Add(std::make_shared<engine::ObjectTemplate>(ConfirmTips::kConfirmTemplate, tree));
  game->Log().Clear();
  bool cancelled = false;
  ConfirmTips::ShowConfirm("Without a confirm button", [] {}, [&] { cancelled = true; });
  game->Step(2);
  EXPECT_TRUE(game->Log().Contains("未找到GameObject对象,请在UIOutlet中设置:btnTrue"));
  EXPECT_TRUE(game->Log().Contains("未完成订单界面的确认按钮未找到"));
  // The labels go to the first two buttons found: cancel, then reconnect.
  EXPECT_EQ(Button("btnFalse")->GetComponentInChildren<engine::Text>()->GetText(), "Yes");
  // The button that otherwise stays hidden is shown here, since it stands in as the second button.
  EXPECT_TRUE(Shown(Button("btnReconnect")));
  EXPECT_EQ(Button("btnReconnect")->GetComponentInChildren<engine::Text>()->GetText(), "No");
  // Only the label has moved: the button now reads "Yes" but still runs the cancel action.
  ASSERT_TRUE(TapButton("btnFalse"));
  EXPECT_TRUE(cancelled);
}

}  // namespace
