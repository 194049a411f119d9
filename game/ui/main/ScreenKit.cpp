/*
 * Gives screens short calls into the game's controllers and modules, with a defined outcome when
 * what they ask for is absent, such as an empty optional or list, a zero, the key itself or no
 * action. FlyCurrency and StartGame in ScreenLinks first try a replaceable callback and otherwise
 * take the built-in route. PlayCloseTween is the one whose work continues after it returns: its
 * tween ends by closing the window.
 */
#include "game/ui/main/ScreenKit.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/LangModule.h"
#include "framework/ui/windows/BaseUI.h"
#include "framework/ui/windows/UIModule.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UIWindowRegistry.h"
#include "game/activity/ActivityControl.h"
#include "game/activity/StoreActivity.h"
#include "game/ads/InsertControl.h"
#include "game/items/ItemConfigMgr.h"
#include "game/events/LevelDuelControl.h"
#include "game/events/RaceControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/ui/main/GameUI.h"
#include "game/ui/widgets/FlyItemControl.h"
#include "game/ui/widgets/SpendCurrencyDisplay.h"
#include "sdk/ImmersiveAdManager.h"

using GameFrame::CLog;

// A callback set in flyCurrency takes over completely. Otherwise the flight needs a start
// transform and a target carrying a SpendCurrencyDisplay; if either is missing, nothing flies.
void ScreenLinks::FlyCurrency(int32_t count, engine::Transform* from, engine::GameObject* target) {
  if (flyCurrency) return flyCurrency(count, from, target);
  auto* display = target ? target->GetComponent<SpendCurrencyDisplay>() : nullptr;
  if (!from || !display) return;
  const engine::Vector3 start = from->Position();
  FlyItemControl::Instance().FlyCurrency(display, start.x, start.y, count, nullptr);
}

void ScreenLinks::StartGame(const std::string& appName, const std::string& menuScene) {
  if (startGame) return startGame(appName, menuScene);
  GameFrame::GameFrameEntry::StartGame(appName, menuScene);
}

// After this, both calls take their built-in route again.
void ScreenLinks::Reset() {
  flyCurrency = nullptr;
  startGame = nullptr;
}

namespace ScreenKit {

// std::any_cast matches the exact stored type, so each accepted integer type needs its own test; a
// bool or a float gives nullopt. So does an index past the end, such as 2 with two arguments.
std::optional<int64_t> IntArg(const GameFrame::MsgArgs* args, size_t index) {
  if (!args || args->size() <= index) return std::nullopt;
  const std::any& a = (*args)[index];
  if (auto* v = std::any_cast<int32_t>(&a)) return *v;
  if (auto* v = std::any_cast<int64_t>(&a)) return *v;
  if (auto* v = std::any_cast<uint32_t>(&a)) return *v;
  // Values above the signed range are capped instead of turning negative: 2^63 becomes 2^63 - 1.
  if (auto* v = std::any_cast<uint64_t>(&a)) return static_cast<int64_t>(std::min<uint64_t>(*v, INT64_MAX));
  return std::nullopt;
}

// Stricter than IntArg(args, 0): a message with further arguments is rejected too.
std::optional<int64_t> SingleIntArg(const GameFrame::MsgArgs* args) {
  if (!args || args->size() != 1) return std::nullopt;
  return IntArg(args, 0);
}

void RestartLevel() {
  GameFrame::UIModule* ui = ModuleHelp::UIModule();
  if (GameUI* hud = ui ? ui->GetUI<GameUI>() : nullptr) return hud->Restart_Click(true);
  CLog::Warning("关卡界面未打开,无法重玩");
}

void Close(const std::string& className) {
  if (GameFrame::UIModule* ui = ModuleHelp::UIModule()) ui->CloseForName(className);
}

// Without a language module the key itself is returned, so the caller still has text to show.
std::string LangText(std::string_view key) {
  GameFrame::LangModule* lang = ModuleHelp::LangModule();
  return lang ? lang->Get(key) : std::string(key);
}

Wbj_MineGameModel Mode() { return LevelControl::I()->GetCurrentGameMode(); }

std::string PassengerProgress() {
  WaitCarPensonGenerate* queue = WaitCarPensonGenerate::Instance();
  return std::to_string(queue ? queue->GetCurProgress() : 0);
}

bool CompetitionWouldLose() {
  // Evaluation stops at the first check that returns true, so the later ones are then not called.
  return RaceControl::I()->CheckPopRaceConfirmUI() || RaceControl::I()->CheckPopLadderConfirmUI() ||
         LevelDuelControl::I()->CheckPopDuelConfirmUI();
}

void RecycleImmersiveAd(engine::GameObject* area) {
  if (!area || !ImmersiveAdManager::instance().GetAdData("Ad1")) return;
  for (NUVImmersiveAd* ad : area->GetComponentsInChildren<NUVImmersiveAd>(true))
    if (ad->Placement() == "Ad1") ad->RecycleCanvasADObj();
}

// Acts only while the switch is off: it hides the area and moves its parent to parentY, keeping
// the other coordinates. It does not undo this when the switch is on. For a RectTransform parentY
// is an anchored position, for a plain Transform a local one.
void ApplyImmersiveSwitch(engine::GameObject* adArea, float parentY) {
  if (!adArea || InsertControl::I()->IsOpenImmersiveAD()) return;
  adArea->SetActive(false);
  engine::Transform* parent = adArea->transform()->Parent();
  if (auto* rect = dynamic_cast<engine::RectTransform*>(parent)) {
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, parentY});
  } else if (parent) {
    engine::Vector3 p = parent->LocalPosition();
    parent->SetLocalPosition({p.x, parentY, p.z});
  }
}

// The list is empty when the store is absent, closed or over. Entries without a config are
// dropped, so the returned pointers are never null; the caller does not own them.
std::vector<const GameProductConfig*> StoreProducts(int32_t storeId) {
  std::vector<const GameProductConfig*> products;
  auto* store = ActivityControl::I()->GetActivity<StoreActivity>(StoreActivity::Id);
  if (!store || store->State() == EActivityState::Close || store->State() == EActivityState::Over) return products;
  for (const ShopItemData& entry : store->GetStoreItems(storeId))
    if (entry.config) products.push_back(entry.config);
  return products;
}

// Reads the first two numbers of the first cost entry: datas of {1, 500, 7} give (1, 500), while
// {1} gives nullopt.
std::optional<std::pair<int32_t, int32_t>> FirstCost(const GameProductConfig& product) {
  if (product.costItemPriceParams.empty() || product.costItemPriceParams.front().datas.size() < 2) return std::nullopt;
  const std::vector<int32_t>& d = product.costItemPriceParams.front().datas;
  return std::make_pair(d[0], d[1]);
}

// Clamped before the narrowing cast, so -5 becomes 0 and 3000000000 becomes 2147483647 instead of
// wrapping.
int32_t FlightCount(int64_t amount) {
  return static_cast<int32_t>(std::clamp<int64_t>(amount, 0, std::numeric_limits<int32_t>::max()));
}

// The window must be owned by a shared_ptr, since shared_from_this is called on it. Without a root
// object it closes immediately and the result is null, which callers have to allow for.
std::shared_ptr<engine::Tween> PlayCloseTween(GameFrame::BaseUI& window, engine::GameObject* mainArea) {
  engine::GameObject* root = window.GetGameObject();
  if (!root) {
    window.CloseSelf();
    return nullptr;
  }
  engine::Ref<engine::CanvasGroup> group = root->GetComponent<engine::CanvasGroup>();
  engine::Ref<engine::GameObject> area = mainArea;
  std::weak_ptr<GameFrame::BaseUI> self = window.shared_from_this();
  // Held by shared pointer because the getter and setter use it after this function has returned.
  auto value = std::make_shared<float>(0.0f);
  auto tween = engine::Tweens::To([value] { return *value; },
                                  [value, group, area](const float& v) {
                                    *value = v;
                                    if (group) group->SetAlpha(1 - v);
                                    // As v runs from 0 to 1 the scale goes from 1.2 to 0.2 while
                                    // alpha goes from 1 to 0; halfway they are 0.7 and 0.5.
                                    if (area) area->transform()->SetLocalScale(engine::Vector3::one() * (1.2f - v));
                                  },
                                  1.0f, 0.28f);
  tween->SetTarget(root, root);
  auto closed = std::make_shared<bool>(false);
  // Closing hangs on the kill, so a tween cut short closes the window as well. The shared flag
  // keeps CloseSelf from running twice, even through copies of this callback.
  tween->OnKill([self, closed] {
    if (*closed) return;
    *closed = true;
    // The window may have been destroyed or disposed while the tween ran; then there is nothing
    // left to close.
    if (auto w = self.lock(); w && !w->m_isDispose) w->CloseSelf();
  });
  return tween;
}

}  // namespace ScreenKit
