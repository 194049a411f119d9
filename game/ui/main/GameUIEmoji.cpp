// The in-level HUD's emoji bubbles over the side mode's cars.
#include <algorithm>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/runtime/RandomHelper.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/play/level/LevelControl.h"
#include "game/play/sidemode/GameEmoji.h"
#include "game/play/sidemode/WbjPlayerControl.h"
#include "game/play/sidemode/WbjSceneControl.h"
#include "game/ui/main/GameUI.h"

namespace {

// The pointer form of any_cast gives null on a wrong type instead of throwing, so a message with
// no arguments, or with something other than a car first, ends as null. ShowGameEmoji and
// ShowEmojiFollow both return on null.
WbjPlayerControl* CarArg(const GameFrame::MsgArgs* args) {
  if (!args || args->empty()) return nullptr;
  auto* car = std::any_cast<WbjPlayerControl*>(&args->front());
  return car ? *car : nullptr;
}

// Over the car's front half, a unit above it.
engine::Vector3 BubblePoint(WbjPlayerControl& car) {
  // With CarHalfLenth() at 2, the point lies 2 * 0.5 = 1 along Forward() from the car's position,
  // then 1 up.
  engine::Transform* t = car.transform();
  return t->Position() + t->Forward() * car.CarHalfLenth() * 0.5f + engine::Vector3(0, 1, 0);
}

}  // namespace

void GameUI::ListenEmoji() {
  listeners_.Global("ShowGameEmoji", [this](const GameFrame::MsgArgs* args) { ShowGameEmoji(CarArg(args)); });
  listeners_.Global("ShowEmojiFollow", [this](const GameFrame::MsgArgs* args) { ShowEmojiFollow(CarArg(args)); });
  listeners_.Global("HideEmojiFollow", [this](const GameFrame::MsgArgs*) { HideEmojiFollow(); });
}

engine::GameObject* GameUI::EmojiOf(const WbjPlayerControl* car) const {
  for (const EmojiBubble& b : bubbles_)
    if (b.car.Get() == car) return b.bubble.Get();
  return nullptr;
}

// The car is dereferenced further down without a check, so callers must have ruled out null and a
// disposed window first.
engine::GameObject* GameUI::TakeEmoji(WbjPlayerControl* car, const char* sprite) {
  engine::GameObject* bubble = EmojiOf(car);
  if (!bubble) {
    // A free bubble whose object has gone reads as null. It is dropped from the list and the next
    // one is tried, oldest first.
    while (!freeBubbles_.empty() && !bubble) {
      bubble = freeBubbles_.front().Get();
      freeBubbles_.erase(freeBubbles_.begin());
    }
    if (!bubble) {
      engine::GameObject* emojiTemplate = Part("emoji");
      engine::GameObject* root = m_isDispose ? nullptr : GetGameObject();
      if (!emojiTemplate || !root) return nullptr;
      bubble = engine::ObjectTemplate::Copy(*emojiTemplate, root->transform());
    }
    // Reached only when the car had no bubble, which keeps one entry per car in bubbles_.
    bubbles_.push_back({car, bubble});
  }
  // A reused bubble may be hidden, shrunk or still standing over another car's place, so activity,
  // sprite, position and scale are all set again.
  bubble->SetActive(true);
  GameFrame::UIExtension::SetSprite(bubble->GetComponent<engine::Image>(), sprite, "GameUI");
  const engine::Vector2 at = LevelControl::I()->WorldToLocalPos(rectTransform.Get(), BubblePoint(*car));
  bubble->transform()->SetLocalPosition({at.x, at.y, 0});
  bubble->transform()->SetLocalScale(engine::Vector3::one());
  return bubble;
}

// Moves the bubble from the assigned list to the back of the free one. Until this runs, the bubble
// stays bound to its car.
void GameUI::ReturnEmoji(engine::GameObject* bubble) {
  if (!bubble) return;
  bubble->SetActive(false);
  std::erase_if(bubbles_, [bubble](const EmojiBubble& b) { return b.bubble.Get() == bubble; });
  freeBubbles_.emplace_back(bubble);
}

void GameUI::ShowGameEmoji(WbjPlayerControl* car) {
  WbjSceneControl* scene = WbjSceneControl::Instance();
  // The angry face needs a running scene that takes input and isn't paused. The success face below
  // has no such condition.
  if (!car || m_isDispose || !scene || !scene->CanInput || scene->IsPause()) return;
  // A draw of 1 gives the sprite name "Face01".
  const std::string face = "Face0" + std::to_string(GameFrame::RandomHelper::Random(1, 2));
  engine::GameObject* bubble = TakeEmoji(car, face.c_str());
  auto* emoji = bubble ? bubble->GetComponent<GameEmoji>() : nullptr;
  if (!emoji) return;
  // The animation can outlast the HUD, so the callback tests life before it touches this. The
  // bubble is held as a Ref for the same reason: if it has gone, ReturnEmoji gets null and
  // returns.
  std::weak_ptr<int> life = life_;
  engine::Ref<engine::GameObject> held(bubble);
  emoji->DoScale([this, life, held] {
    if (!life.expired()) ReturnEmoji(held.Get());
  });
}

void GameUI::ShowEmojiFollow(WbjPlayerControl* car) {
  if (!car || m_isDispose) return;
  engine::GameObject* bubble = TakeEmoji(car, "emoji_Success");
  auto* emoji = bubble ? bubble->GetComponent<GameEmoji>() : nullptr;
  if (!emoji) return;
  std::weak_ptr<int> life = life_;
  engine::Ref<engine::GameObject> held(bubble);
  emoji->Follow(car, rectTransform.Get(), [this, life, held] {
    if (!life.expired()) ReturnEmoji(held.Get());
  });
}

// Only hides. The entries stay in bubbles_, so the next TakeEmoji for the same car finds its
// bubble and shows it again.
void GameUI::HideEmojiFollow() {
  for (const EmojiBubble& b : bubbles_)
    if (engine::GameObject* bubble = b.bubble.Get()) bubble->SetActive(false);
}
