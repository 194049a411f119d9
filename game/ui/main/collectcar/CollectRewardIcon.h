#pragma once
#include <cstdint>
#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine
struct ActiveRewardConfig;

// How a collect-car reward looks wherever it shows (home's slider, the
// event window and its level rows): the double-collect buff by the car size
// with its minutes, gold as the coin pile, any other item as its own icon,
// all from "PublickIcon".
struct CollectRewardLook {
  std::string sprite;
  std::string count;  // "X" + count, or the buff's whole minutes + "min"
};
// Empty for a missing row.
CollectRewardLook CollectRewardLookOf(const ActiveRewardConfig* row, int32_t carSize);
// Writes the look into the icon and the count text (either may be missing).
void ShowCollectReward(engine::Image* icon, engine::Text* count, const ActiveRewardConfig* row, int32_t carSize);
// The car of the event's size: "che-x" small, "che-z" medium, "che-d" large.
std::string CollectCarSprite(int32_t carSize);
