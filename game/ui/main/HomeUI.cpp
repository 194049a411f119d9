/*
 * Runs the home screen: the tab bar with its menu windows, the coin, level and head displays, and
 * the reward tokens that fly in on arrival. Awake finds the parts, binds the buttons, fills in the
 * first values and starts the arrival routine, while later changes come through listeners. The tab
 * buttons go through SwitchMenu, which keeps selectMenu_, the tab sizes and marks, and the open
 * menu windows in step. The arrival routine waits, reads the reward counts and plays one timeline
 * for each kind of reward. Dispose takes down the bindings, listeners and timelines that Awake and
 * PlayArrival set up.
 */
#include "game/ui/main/HomeUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/LangModule.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/ui/effects/EffectModule.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UIModule.h"
#include "game/activity/ActivityExtend.h"
#include "game/ads/InsertControl.h"
#include "game/events/ActControl.h"
#include "game/events/ActiveRewardControl.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ItemControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigRows.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "game/online/GameStatisticsControl.h"
#include "game/ui/main/home/HomeEntries.h"
#include "game/ui/widgets/CoinsDisplay.h"
#include "game/ui/widgets/MathDefine.h"
#include "game/ui/widgets/ScreenServices.h"
#include "game/ui/widgets/ScreenHelpers.h"

namespace {

constexpr int kArrivalEffectId = 33;
// The gold statistic, whose change message comes on every add or spend.
constexpr int32_t kGoldStatistic = 100003;

const char* const kMenuWindows[] = {"MainShopUI", "CollectionUI", "SkinMallUI", "RankUI"};

// The tab page a menu window belongs to.
HomeMenu PageOf(const std::string& window) {
  // A name that isn't tested here counts as Rank, so a window added to kMenuWindows needs its own
  // branch or it will be closed and kept along with RankUI.
  if (window == "MainShopUI") return HomeMenu::Shop;
  if (window == "CollectionUI") return HomeMenu::Collection;
  if (window == "SkinMallUI") return HomeMenu::SkinShop;
  return HomeMenu::Rank;
}

}  // namespace

HomeUI::HomeUI() {
  UINode = GameFrame::EUINode::UIWindow;
  OpenAnim = GameFrame::EUIAnim::None;
  CloseAnim = GameFrame::EUIAnim::None;
  // Each row gives the names of a group, its show object, its text and an icon path. The null
  // fields are filled later: the objects by Awake, the sequence by PlayArrival.
  arrivals_[0] = {"RaceUp", "RaceUpShow", "txt_RaceUp", "Btn_Race/Zelk_icon_gqjs", 0.54f, 0.6f, nullptr, nullptr, nullptr, nullptr, nullptr};
  arrivals_[1] = {"LevelDuelUp", "LevelDuelUpShow", "txt_LevelDuelUp", "Btn_LevelDuel/Zelk_icon_VS", 0.513f, 0.57f, nullptr, nullptr, nullptr, nullptr, nullptr};
  arrivals_[2] = {"PassLevelUp", "PassLevelUpShow", "txt_PassLevelUp", "Btn_Pass/Zelk_icon_txz", 0.54f, 0.6f, nullptr, nullptr, nullptr, nullptr, nullptr};
}

HomeUI::~HomeUI() = default;

// entries_ is made near the end of Awake, so a call before that does nothing.
void HomeUI::CheckPassActive() {
  if (entries_) entries_->CheckPassActive();
}

void HomeUI::UpdateRP_Pass() {
  if (entries_) entries_->UpdateRP_Pass();
}

void HomeUI::Awake() {
  if (auto* g = ScreenParts::Find(*this, "txt_level")) txtLevel_ = g->GetComponent<engine::Text>();
  if (auto* g = ScreenParts::Find(*this, "txt_Coin")) txtCoin_ = g->GetComponent<engine::Text>();
  if (auto* g = ScreenParts::Find(*this, "headIcon")) headIcon_ = g->GetComponent<engine::Image>();
  menu_ = ScreenParts::Find(*this, "Menu");
  // A banner ad takes the foot of the screen: the tab bar stands on it.
  if (InsertControl::I()->IsOpenBanner())
    if (auto* bar = menu_ ? dynamic_cast<engine::RectTransform*>(menu_->transform()) : nullptr)
      bar->SetAnchoredPosition({bar->AnchoredPosition().x, kBannerRoom});
  // The show object and the text are looked up under the group, so the group has to be found
  // first.
  for (Tab& t : tabs_) t.go = ScreenParts::Find(*this, t.button);
  for (Arrival& a : arrivals_) {
    a.groupGo = ScreenParts::Find(*this, a.group);
    a.showGo = ScreenParts::Child(a.groupGo, a.show);
    if (auto* g = ScreenParts::Child(a.groupGo, a.text)) a.textTx = g->GetComponent<engine::Text>();
    // "Btn_Race/Zelk_icon_gqjs" splits at index 8 into the outlet "Btn_Race" and its child
    // "Zelk_icon_gqjs". Each icon path needs its slash.
    const size_t slash = a.icon.find('/');
    a.iconGo = ScreenParts::Child(ScreenParts::Find(*this, a.icon.substr(0, slash)), a.icon.substr(slash + 1));
  }

  ScreenParts::OnClick(ScreenParts::Find(*this, "btn_Start"), [this] {
    LevelControl::I()->SetLastPlayLevelID();
    LevelControl::I()->StartLevel();
    CloseSelf();
  });
  ScreenParts::OnClick(ScreenParts::Find(*this, "btnSetting"), [] { UIModuleHelp::OpenByName("SettingUI"); });
  ScreenParts::OnClick(ScreenParts::Find(*this, "Btn_Head"), [] { UIModuleHelp::OpenByName("PlayerHeadUI"); });
  ScreenParts::OnClick(ScreenParts::Find(*this, "Btn_Coin"), [this] { OpenTabWindow("MainShopUI", HomeMenu::Shop); });
  ScreenParts::OnClick(tabs_[0].go, [this] { OpenTabWindow("MainShopUI", HomeMenu::Shop); });
  ScreenParts::OnClick(tabs_[1].go, [this] { OpenTabWindow("CollectionUI", HomeMenu::Collection); });
  // Home has no window of its own: switching to it just closes the other pages' windows.
  ScreenParts::OnClick(tabs_[2].go, [this] { SwitchMenu(HomeMenu::Home); });
  ScreenParts::OnClick(tabs_[3].go, [this] { OpenTabWindow("SkinMallUI", HomeMenu::SkinShop); });
  ScreenParts::OnClick(tabs_[4].go, [this] { OpenTabWindow("RankUI", HomeMenu::Rank); });

  // The holiday entry: shown by the activity framework while the activity is in warm-up or runs.
  if (engine::GameObject* entry = ScreenParts::Find(*this, "objTop/Btn_Christmas")) {
    christmasEntry_ = entry->GetComponent<engine::Button>();
    engine::GameObject* time = ScreenParts::Child(entry, "ChristmasTimeText");
    ActivityExtend::BindActivity(ActControl::ChristmasActivityId, christmasEntry_, time ? time->GetComponent<engine::Text>() : nullptr);
    ActivityExtend::BindPopUI(ActControl::ChristmasActivityId, "CActivityUI", "CActivityWarmUpUI");
  }
  // The routine gets a weak pointer, so its waiting doesn't keep a closed window alive.
  if (auto* updates = GameFrame::UpdateManager::Instance()) updates->StartRoutine(PlayArrivalEffects(weak_from_this()));

  // The listeners below report only later changes, so the first values are fetched here.
  RefreshCoin();
  RefreshLevel();
  RefreshHead();
  ScreenServices::Timers().RefreshNoADActive();
  entries_ = std::make_unique<HomeEntries>(*this);
  entries_->Create();

  listeners_.Global("UpdateHead", [this](const GameFrame::MsgArgs*) { RefreshHead(); });
  listeners_.Common(CommonGameModule::GameStatistics::GameStatisticsExpansion::MessageKey(kGoldStatistic),
                    [this](const GameFrame::MsgArgs*) { RefreshCoin(); });
  homeRegistration_ = ShellServices::Register<IHomeWindowService>(*this);
}

void HomeUI::OpenLater() {
  // Set directly instead of through SwitchMenu, which would return at once if Home were already
  // selected and would otherwise animate the tabs. The marks then need their own refresh.
  selectMenu_ = HomeMenu::Home;
  RefreshMenuMarks();
  if (entries_) entries_->Shown();
}

void HomeUI::Dispose() {
  BaseUI::Dispose();
  ScreenServices::Tips().ClearRewardShowNums();
  ScreenServices::Timers().ResetPassLevelUpShowNum();
  ActiveRewardControl::I()->ResetFlyCarEffect();
  if (entries_) entries_->Dispose();
  if (auto* ui = ModuleHelp::UIModule()) ui->CloseForName("SceneConstructionUI");
  listeners_.RemoveAll();
  homeRegistration_.Reset();
  // Null when the template had no holiday entry. Nothing was bound then, so there is nothing to
  // unbind.
  if (christmasEntry_) {
    ActivityExtend::RemoveBindActivity(ActControl::ChristmasActivityId, christmasEntry_);
    ActivityExtend::RemoveBindPopUI(ActControl::ChristmasActivityId);
    christmasEntry_ = nullptr;
  }
  // A timeline left running would go on firing its callbacks after the window has closed.
  for (Arrival& a : arrivals_) {
    if (a.sequence) a.sequence->Kill();
    a.sequence.reset();
  }
}

void HomeUI::RefreshCoin() {
  // The counter widget owns the number when the template gives one.
  engine::GameObject* coin = ScreenParts::Find(*this, "Btn_Coin");
  if (auto* counter = coin ? coin->GetComponent<CoinsDisplay>() : nullptr) counter->SetAmount(ItemControl::I()->GoldCount());
  else ScreenParts::SetText(txtCoin_, std::to_string(ItemControl::I()->GoldCount()));
}

void HomeUI::RefreshLevel() {
  ScreenParts::SetLangText(txtLevel_, "GameUI.level", {LevelControl::I()->GetlevelID()});
}

void HomeUI::RefreshHead() {
  if (!headIcon_) return;
  auto head = LevelControl::I()->GetHeadConfig(-1);
  if (!head) return;
  // The picture shows once its atlas has given it; before that it would be a plain white box.
  if (!headIcon_->GetSprite()) headIcon_->SetColor({1, 1, 1, 0});
  GameFrame::UIExtension::SetSprite(headIcon_, head->ResName, head->ResAltas, false,
                                    [](engine::Image& shown) { shown.SetColor({1, 1, 1, 1}); });
}

void HomeUI::OpenTabWindow(const char* window, HomeMenu page) {
  // The window is asked for even when its page is already selected, where SwitchMenu does nothing.
  // In the other case SwitchMenu spares this window, as it belongs to the page being selected.
  UIModuleHelp::OpenByName(window, {false});
  SwitchMenu(page);
}

void HomeUI::SwitchMenu(HomeMenu page) {
  if (page == selectMenu_) return;
  selectMenu_ = page;
  for (Tab& t : tabs_) {
    auto* rt = t.go ? dynamic_cast<engine::RectTransform*>(t.go->transform()) : nullptr;
    if (!rt) continue;
    // The tween may outlive the tab. Through the Ref, its getter then gives a zero vector and its
    // setter does nothing.
    engine::Ref<engine::RectTransform> ref(rt);
    const engine::Vector2 size = t.page == page ? kTabSelectedSize : kTabSize;
    auto tween = engine::Tweens::To([ref] { return ref ? ref->SizeDelta() : engine::Vector2{}; },
                                    [ref](const engine::Vector2& v) { if (ref) ref->SetSizeDelta(v); }, size, 0.1f);
    tween->SetTarget(engine::Tweens::Key(rt), rt->gameObject());
    // The tabs change width together over the same 0.1 seconds, so one tab's tween is enough to
    // carry the layout rebuild. It runs once per switch, when the sizes have settled, instead of
    // once per tab.
    if (t.page == HomeMenu::Rank) {
      engine::Ref<engine::GameObject> menu(menu_);
      tween->OnComplete([menu] {
        if (auto* m = menu.Get())
          if (auto* mrt = dynamic_cast<engine::RectTransform*>(m->transform())) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(mrt);
      });
    }
  }
  RefreshMenuMarks();
  CloseOtherMenuWindows();
}

void HomeUI::RefreshMenuMarks() {
  for (Tab& t : tabs_) {
    const bool selected = t.page == selectMenu_;
    ScreenParts::Show(ScreenParts::Child(t.go, "Sel"), selected);
    ScreenParts::Show(ScreenParts::Child(t.go, "DeSel"), !selected);
  }
}

void HomeUI::CloseOtherMenuWindows() {
  auto* ui = ModuleHelp::UIModule();
  if (!ui) return;
  // PageOf never gives Home, so selecting Home closes all four windows if open. Selecting Shop
  // spares only MainShopUI.
  for (const char* w : kMenuWindows)
    if (PageOf(w) != selectMenu_ && ui->GetUI(w)) ui->CloseForName(w);
}

// Plays one reward's arrival: tokens first, then "+n" rising and fading, and last the group is
// hidden. With n at 0 or below it stops early, leaving the group shown and the show object hidden.
void HomeUI::PlayArrival(Arrival& a, int32_t n) {
  if (!a.showGo) return;
  ScreenParts::Show(a.showGo, false);
  ScreenParts::Show(a.groupGo, true);
  if (n <= 0) return;
  engine::Transform* show = a.showGo->transform();
  // Both child counts are checked before the nested GetChild calls, so a template without that
  // depth just plays no clip.
  if (show->ChildCount() > 0 && show->GetChild(0)->ChildCount() > 0)
    if (auto* anim = show->GetChild(0)->GetChild(0)->gameObject()->GetComponentInChildren<engine::Animation>(true))
      anim->Play(n == 1 ? "zelk_collect_propR_one" : "zelk_collect_propR1");
  // At most three flying tokens.
  for (int i = 0; i < std::min(show->ChildCount(), 3); ++i) ScreenParts::Show(show->GetChild(i)->gameObject(), i < n);

  engine::Ref<engine::GameObject> group(a.groupGo), showRef(a.showGo);
  engine::Ref<engine::Text> text(a.textTx);
  if (engine::Text* t = a.textTx) {
    // An earlier run leaves the text raised and faded out, so position and alpha are reset. It
    // stays disabled until the timeline turns it on.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(t->transform())) rt->SetAnchoredPosition({0, 0});
    t->SetEnabled(false);
    t->SetText("+" + std::to_string(n));
    engine::Color c = t->GetColor();
    c.a = 1;
    t->SetColor(c);
  }
  // Without the kill, two timelines would move the same text, and the older one's completion would
  // hide the group in the middle of the new run.
  if (a.sequence) a.sequence->Kill();
  a.sequence = engine::Tweens::NewSequence();
  // Tokens appear at 0.2 seconds and the text at 0.2 + 1.28 = 1.48. The inserts below use times
  // from the sequence's start: from 1.58 the text rises until 2.78 and fades until 2.98.
  a.sequence->AppendInterval(0.2f).AppendCallback([showRef] { ScreenParts::Show(showRef.Get(), true); });
  a.sequence->AppendInterval(1.28f).AppendCallback([text] {
    if (text) text->SetEnabled(true);
  });
  if (engine::Text* t = a.textTx) {
    auto* rt = dynamic_cast<engine::RectTransform*>(t->transform());
    engine::Ref<engine::RectTransform> rtRef(rt);
    a.sequence->Insert(1.58f, engine::Tweens::To([rtRef] { return rtRef ? rtRef->AnchoredPosition().y : 0.0f; },
                                                 [rtRef](const float& y) {
                                                   if (rtRef) rtRef->SetAnchoredPosition({rtRef->AnchoredPosition().x, y});
                                                 },
                                                 120.0f, 1.2f));
    a.sequence->Insert(1.58f, ScreenParts::Fade(t, 0.0f, 1.4f));
  }
  // Completion comes after the longest part, the fade, at about 2.98 seconds. Without a text the
  // sequence ends at 1.48 already.
  a.sequence->OnComplete([group] { ScreenParts::Show(group.Get(), false); });
}

// Takes a transform two levels below a show object and finds the matching row by that object's
// name: a grandparent called "RaceUpShow" picks the first row. A shallower transform or an unknown
// name has no effect.
void HomeUI::ShowResEffect(engine::Transform& at) {
  engine::Transform* parent = at.Parent();
  engine::Transform* grand = parent ? parent->Parent() : nullptr;
  if (!grand) return;
  const std::string& name = grand->gameObject()->Name();
  for (Arrival& a : arrivals_) {
    if (name != a.show) continue;
    if (auto* effects = ModuleHelp::EffectModule(); effects && a.showGo) effects->Show(kArrivalEffectId, a.showGo->transform());
    if (engine::GameObject* icon = a.iconGo) {
      engine::Transform* t = icon->transform();
      // Several tokens can land close together, so the pulse still running on the icon is stopped
      // before a new one starts scaling it.
      engine::Tweens::Kill(t);
      auto pulse = engine::Tweens::NewSequence();
      auto up = engine::Tweens::Scale(t, a.peak, 0.06f);
      up->SetEase(engine::Ease::OutCubic);
      auto down = engine::Tweens::Scale(t, a.rest, 0.09f);
      down->SetEase(engine::Ease::InCubic);
      // The icon goes to peak in 0.06 seconds and then to rest in 0.09, so one pulse takes 0.15
      // and ends at the row's rest scale.
      pulse->Append(up).Append(down);
      pulse->SetTarget(engine::Tweens::Key(t), t->gameObject());
    }
    return;
  }
}

// The weak pointer is passed by value, so it lives in the routine across its waits. It is locked
// only after the first wait, when the window may already have gone.
engine::Routine HomeUI::PlayArrivalEffects(std::weak_ptr<GameFrame::BaseUI> window) {
  ActiveRewardControl* reward = ActiveRewardControl::I();
  if (reward->canFlyCarEffect) co_await engine::WaitSeconds{reward->FlyEffectTime};
  auto self = std::dynamic_pointer_cast<HomeUI>(window.lock());
  // Someone else may still hold a window that has been disposed, so a successful lock alone isn't
  // enough. Leaving here also skips the build hint below.
  if (!self || self->m_isDispose) co_return;
  IScreenTips& tips = ScreenServices::Tips();
  tips.ClearCheckShowRewardTip();
  if (int32_t n = tips.RaceRewardShowNum(); n > 0) self->ShowRaceUp(n);
  if (int32_t n = tips.LevelDuelRewardShowNum(); n > 0) self->ShowLevelDuelUp(n);
  if (int32_t n = ScreenServices::Timers().PassLevelUpShowNum(); n > 0) self->ShowPassLevelUp(n);
  // Gives up the strong reference before the next wait, which would otherwise keep a closed window
  // alive for another 1.6 seconds.
  self.reset();
  co_await engine::WaitSeconds{1.6f};
  // Not tied to the window: the hint is the construction screen's.
  if (SceneConstructionControl::I()->IsShowBuildFinger) GameFrame::MsgDispatcher::SendMessage("ShowBuildFinger");
}
