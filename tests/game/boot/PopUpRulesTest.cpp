// The game's pop-up rules as the home start registers them, asked in the
// booted game: the registrations, the sorted orders, and what each due rule
// changes while the check runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/boot/GameFrameEntry.h"
#include "framework/ui/windows/UIModule.h"
#include "game/events/RaceControl.h"
#include "game/online/LoginControl.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/offers/TimerData.h"
#include "game/shell/popup/OfferPopUps.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/shell/skins/SkinControl.h"
#include "game/ui/main/skins/NewSkinUI.h"
#include "engine/ui/Text.h"
#include "framework/data/DataManagerPool.h"
#include "game/shell/UserDataManager.h"
#include "tests/support/GameHarness.h"

using testsupport::GameHarness;
using testsupport::GameHarnessOptions;
using T = PopUIRegisterType;

namespace {

// Every offer due; each call is written down.
struct DueOffers : IOfferPopUps {
  std::vector<std::string> calls;
  // Records the call before giving its answer, so a question answered with no is still in the
  // list. The answer is yes unless a caller says otherwise; the void setters drop it.
  bool Note(const char* name, bool answer = true) {
    calls.push_back(name);
    return answer;
  }
  bool ShowNewComerPack() override { return Note("ShowNewComerPack"); }
  bool IsFirstLoginPopNewComerPack() override { return Note("IsFirstLoginPopNewComerPack"); }
  void SetLoginPopNewComerPackDT() override { Note("SetLoginPopNewComerPackDT"); }
  bool CheckPopGVGiftUI() override { return Note("CheckPopGVGiftUI"); }
  bool CheckShouldLoginPopADGiftUI() override { return Note("CheckShouldLoginPopADGiftUI"); }
  void SetLoginPopADGiftDT() override { Note("SetLoginPopADGiftDT"); }
  bool isFirstUnlockSign() override { return Note("isFirstUnlockSign"); }
  bool CheckCanSignUp() override { return Note("CheckCanSignUp"); }
  void SetLoginPopSignUIDT() override { Note("SetLoginPopSignUIDT"); }
  // The one offer that is not due: its rule is asked, but nothing may follow from the answer.
  bool CheckPopPassUI() override { return Note("CheckPopPassUI", false); }
};

// The window names of a moment's rules in the order the list has right now, so the result depends
// on whether that moment has been checked yet. A moment without rules gives an empty list here,
// although the manager itself answers with null.
std::vector<std::string> Names(T moment) {
  std::vector<std::string> names;
  if (const auto* rules = PopUIManger::Instance().Rules(moment))
    for (const auto& r : *rules) names.push_back(r->RegisterUIName());
  return names;
}

// GoogleTest builds a new fixture for each test, so every test starts from its own game, booted to
// home at level 5, and no flag set in one reaches the next through the fixture. A failed ASSERT in
// SetUp skips the test body.
class PopUpRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameHarnessOptions o;
    o.content = GameHarnessOptions::Content::Shipped;
    game = std::make_unique<GameHarness>(o);
    ASSERT_TRUE(Boot());
    // A player at level 5 plays from the home screen.
    ASSERT_TRUE(game->RestartAtLevel(5));
    // Boot waits for a log line that the first boot has already written. Left in the log, it would
    // end the second boot's last wait at once.
    game->Log().Clear();
    ASSERT_TRUE(Boot());
  }
  // The steps run in order and stop at the first that fails. The last wait matters to the tests:
  // once its line is logged, the login's own pop-up check has run.
  bool Boot() {
    if (!game->LoadScene(kStartSceneName)) return false;
    return game->StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }) &&
           game->StepUntil([&] { return game->Log().Contains("活动----CheckPopReadyUI"); });
  }
  std::unique_ptr<GameHarness> game;
};

TEST_F(PopUpRulesTest, TheHomeStartRegistersThirtySevenRulesSortedByOrderAtTheirFirstCheck) {
  // The ready moment was checked at login, so its list is sorted already.
  EXPECT_EQ(Names(T::OnLevelReady),
            (std::vector<std::string>{"NewComerPackUI", "GreateValueGiftUI", "NoADGiftUI", "RaceStartUI", "SignUI",
                                      "GiftRewardClaimUI", "CActivityWarmUpUI", "ActiveRewardUI", "LevelDuelUI",
                                      "ValentineGiftUI", "PassUI", "LadderUI", "HundredRaceStartUI", "HundredRaceUI"}));
  EXPECT_EQ(Names(T::OnLevelStart), (std::vector<std::string>{"NewUnlockUI", "GiftRewardClaimUI", "RaceStartUI",
                                                               "ActiveRewardUI", "LadderUI", "HundredRaceStartUI"}));
  EXPECT_EQ(Names(T::OnLevelFail), (std::vector<std::string>{"LadderUI", "HundredRaceUI"}));
  // A moment nobody registered for has no list at all, which is null and not an empty list.
  for (T none : {T::OnLevelInit, T::OnLevelSuccess, T::OnLevelComplete}) EXPECT_EQ(PopUIManger::Instance().Rules(none), nullptr);

  // These two checks are made for their sorting, so their answers are ignored. No callback is
  // needed to run one.
  PopUIManger::Instance().CheckEvent(T::OnBackHomeBefore, nullptr);
  PopUIManger::Instance().CheckEvent(T::OnBackHomeAfter, nullptr);
  EXPECT_EQ(Names(T::OnBackHomeBefore),
            (std::vector<std::string>{"NewCollectionUnlockUI", "NewSkinUI", "CActivityWarmUpUI", "SceneConstructionUI"}));
  EXPECT_EQ(Names(T::OnBackHomeAfter),
            (std::vector<std::string>{"SignUI", "RaceStartUI", "NewComerPackUI", "NoADGiftUI", "LevelDuelUI",
                                      "ValentineGiftUI", "PassUI", "LadderUI", "PiggyBankUI", "HundredRaceStartUI",
                                      "HundredRaceUI"}));
  // By the lists above: 14 + 6 + 4 + 11 + 2 = 37.
  size_t total = 0;
  for (T m : {T::OnLevelReady, T::OnLevelStart, T::OnBackHomeBefore, T::OnBackHomeAfter, T::OnLevelFail})
    total += PopUIManger::Instance().Rules(m)->size();
  EXPECT_EQ(total, 37u);

  // With no rules the check answers false and drops the callback, so a caller has to carry on by
  // itself when it gets false.
  bool called = false;
  EXPECT_FALSE(PopUIManger::Instance().CheckEvent(T::OnLevelComplete, [&] { called = true; }));
  EXPECT_FALSE(called);
}

TEST_F(PopUpRulesTest, EveryDueRuleChangesItsStateDuringTheCheckBeforeAnyWindowOpens) {
  DueOffers offers;
  // Declared after the offers, so it is destroyed before them and the registration never outlives
  // the object it refers to.
  auto registration = IOfferPopUps::Register(offers);
  TimerDataManager* timer = TimerControl::I()->DataManager();
  ASSERT_NE(timer, nullptr);
  timer->NeedPopPiggyBankUI(true);
  RaceControl::I()->HundredRacePassLevelIsSuc = true;
  game->Log().Clear();

  bool done = false;
  EXPECT_TRUE(PopUIManger::Instance().CheckEvent(T::OnBackHomeAfter, [&] { done = true; }));
  // Compared before a single frame is stepped, so all of these calls happened inside CheckEvent.
  // They follow the sorted list: sign, newcomer pack, no-ad gift, pass. A due rule asks first and
  // sets its DT after; sign asks two questions. The pass is refused, so nothing comes after its
  // question.
  EXPECT_EQ(offers.calls,
            (std::vector<std::string>{"isFirstUnlockSign", "CheckCanSignUp", "SetLoginPopSignUIDT", "ShowNewComerPack",
                                      "IsFirstLoginPopNewComerPack", "SetLoginPopNewComerPackDT",
                                      "CheckShouldLoginPopADGiftUI", "SetLoginPopADGiftDT", "CheckPopPassUI"}));
  EXPECT_FALSE(TimerControl::I()->NeedPopPiggyBankUI());

  // A window that is not built counts as closed; the built offer windows open
  // one after another, and closing each lets the queue go on.
  auto* ui = GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>();
  ASSERT_NE(ui, nullptr);
  // At most 10 rounds of 3 + 3 steps. Each round closes all three names, whichever of them is
  // open, since the callback comes only when the queue has run out.
  for (int i = 0; i < 10 && !done; ++i) {
    game->Step(3);
    for (const char* window : {"NewComerPackUI", "NoADGiftUI", "SignUI"}) ui->CloseForName(window);
    game->Step(3);
  }
  EXPECT_TRUE(done);
  const std::vector<std::string> lines = game->Log().Lines();
  // The last enqueue is overwritten by each match, while the first open keeps its first one;
  // lines.size() stands for none found yet. Enqueues at 3, 5 and 8 with an open at 9 compare as 8
  // < 9.
  size_t lastEnqueue = 0, firstOpen = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("CheckEvent--Enqueue:") != std::string::npos) lastEnqueue = i;
    if (lines[i].find("窗口未实现,无法打开:") != std::string::npos && firstOpen == lines.size()) firstOpen = i;
  }
  EXPECT_LT(lastEnqueue, firstOpen);
  for (const char* window : {"SignUI", "NewComerPackUI", "NoADGiftUI", "PiggyBankUI"})
    EXPECT_TRUE(game->Log().Contains(std::string("CheckEvent--Enqueue:, ") + window)) << window;
}

TEST_F(PopUpRulesTest, TheBackHomeRulesAskTheSkinsAndTheConstruction) {
  // Nothing due: the home tip is asked for and nothing opens.
  EXPECT_FALSE(PopUIManger::Instance().CheckEvent(T::OnBackHomeBefore, nullptr));

  // The check above answered false, so the true below comes from these two settings.
  SkinControl::I()->FinishNormalLevelUnlockSkin = GameSkinData{1003, 0};
  SceneConstructionControl::I()->IsPopUI = true;
  game->Log().Clear();
  EXPECT_TRUE(PopUIManger::Instance().CheckEvent(T::OnBackHomeBefore, nullptr));
  EXPECT_TRUE(game->Log().Contains("NewSkinUI"));
  // The construction's pop flag is spent only where the construction is unlocked.
  EXPECT_EQ(SceneConstructionControl::I()->IsPopUI, !SceneConstructionControl::I()->IsUnlocked());
}

TEST_F(PopUpRulesTest, AtAFeaturesLevelTheStartShowsItsIntroduction) {
  // The car ports come at level 6, to a player who has not met them yet.
  ASSERT_TRUE(game->RestartAtLevel(6));
  ASSERT_TRUE(Boot());
  auto* user = GameFrame::DataManagerPool::Instance().GetModel<UserDataManager>();
  ASSERT_NE(user, nullptr);
  // With an argument this sets the flag, without one it reads it. Zero makes the player one who
  // has not met the car ports.
  user->IsUnlockCarPort(0);
  game->Log().Clear();

  EXPECT_TRUE(PopUIManger::Instance().CheckEvent(T::OnLevelStart, nullptr));
  auto* ui = GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>();
  ASSERT_NE(ui, nullptr);
  NewUnlockUI* w = nullptr;
  // The window may take some frames to appear, so the lookup is repeated and its result kept in w
  // for the checks below.
  ASSERT_TRUE(game->StepUntil([&] { return (w = ui->GetUI<NewUnlockUI>()) != nullptr && w->IsOpened(); }));
  EXPECT_FALSE(game->Log().Contains("没有该新功能的解锁介绍"));
  engine::GameObject* titleObject = w->Get("txt_des");
  ASSERT_NE(titleObject, nullptr);
  const engine::Text* title = titleObject->GetComponent<engine::Text>();
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->GetText().empty());
  // Set to 0 before the check, the flag now reads 1: showing the introduction has used it up.
  EXPECT_EQ(user->IsUnlockCarPort(), 1);
}

}  // namespace
