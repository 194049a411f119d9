#pragma once
// What the shop and level-end windows share: opening a window by class, the
// mode being played, the immersive-ad area rules, the pop-up close tween,
// and the links to screen pieces that are built beside these windows.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/boot/MsgDispatcher.h"
#include "game/play/level/GameModeController.h"

namespace engine {
class GameObject;
class Transform;
class Tween;
}  // namespace engine
namespace GameFrame {
class BaseUI;
}
struct GameProductConfig;

// The coin flight of the shop windows: FlyItemControl.FlyCurrency from the
// world position of `from` into the counter driven by `target`.
struct ScreenLinks {
  // A stand-in flight in its place (a window's tests watch the flights with it); empty: the real one.
  static inline std::function<void(int32_t count, engine::Transform* from, engine::GameObject* target)> flyCurrency;

  static void FlyCurrency(int32_t count, engine::Transform* from, engine::GameObject* target);
  // The switch to another game, GameFrameEntry::StartGame; a stand-in records it in tests.
  static inline std::function<void(const std::string& appName, const std::string& menuScene)> startGame;
  static void StartGame(const std::string& appName, const std::string& menuScene);
  static void Reset();
};

namespace ScreenKit {

// The argument when exactly one integer argument came; none otherwise.
std::optional<int64_t> SingleIntArg(const GameFrame::MsgArgs* args);
// Argument 0 as an integer of any width; none when missing or not an integer.
std::optional<int64_t> IntArg(const GameFrame::MsgArgs* args, size_t index);

inline const std::string kWindowNameSpace = "Proj_zelk.UI.MainMenu";
// World offsets and heights the windows were laid out with are in the UI
// camera's units, of which the 1280-pixel canvas is 10 high (orthographic
// size 5); our canvas is in pixels.
inline constexpr float kPixelsPerUiUnit = 1280.0f / 10.0f;

void Close(const std::string& className);
// The text of a language key in the current language (the key itself without the language module).
std::string LangText(std::string_view key);
// GameUI.Restart_Click(true) while the HUD is open; logged otherwise.
void RestartLevel();
Wbj_MineGameModel Mode();
// The level's passenger progress in percent, as the video buttons report it.
std::string PassengerProgress();
// A race, ladder or duel would lose its progress if the level were left.
bool CompetitionWouldLose();
// Takes the immersive ad shown in `area` (placement "Ad1") off the interface.
void RecycleImmersiveAd(engine::GameObject* area);
// With immersive ads switched off the ad area is hidden and its parent moves to y `parentY`.
void ApplyImmersiveSwitch(engine::GameObject* adArea, float parentY = 140);
// The products of a store of the activity store 2800001, in its order; empty
// when the activity is missing, closed or not loaded, or has no such store.
std::vector<const GameProductConfig*> StoreProducts(int32_t storeId);
// The product's first exchange price: (cost item id, cost count); none when it has no full entry.
std::optional<std::pair<int32_t, int32_t>> FirstCost(const GameProductConfig& product);
// The 64-bit gold amount as a flight count: never negative, at most INT32_MAX.
int32_t FlightCount(int64_t amount);
// The shared pop-up close: 0.28 s during which the window fades out and
// `mainArea` shrinks from 1.2 to 0.2; the window closes when it ends or is killed.
std::shared_ptr<engine::Tween> PlayCloseTween(GameFrame::BaseUI& window, engine::GameObject* mainArea);

}  // namespace ScreenKit
