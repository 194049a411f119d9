#pragma once
// The game's loading screen: up from the first frame the program draws (the
// start scene builds it, so nothing is black while the modules, the tables,
// the login and the first board load), shown again by the start hooks'
// InitPatchManager, and gone once the first scene is lit or the player's
// first screen (a window or pop-up) has opened.
//
// It draws only what needs no bundle: colours, the game's title, a logo read
// from the built-in files beside the streaming assets, and a bar that fills
// while the game loads.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class LoadingScreen : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "LoadingScreen";
  // Above every window layer; below the platform's ads and the testers' console.
  static constexpr int kSortingOrder = 31000;
  // The built-in logo, relative to the streaming assets.
  static constexpr const char* kLogoFile = "builtin/Loading/logo.png";

  // Builds it (kept across scene loads) unless it is up already.
  static LoadingScreen* Open();
  // Takes it down; nothing when it is not up.
  static void Close();
  static LoadingScreen* Instance() { return instance_.Get(); }
  // Forgets the screen of a program that has ended.
  static void Reset() { instance_ = nullptr; }

  void Update() override;
  void OnDestroy() override;
  // How far the bar has filled, 0 to 1.
  float Progress() const { return progress_; }

 private:
  static inline engine::Ref<LoadingScreen> instance_;
  engine::Ref<engine::RectTransform> fill_;
  float shownSeconds_ = 0;
  float progress_ = 0;
};
