#pragma once

namespace GameFrame {
class UIModule;
class LangModule;
class EffectModule;
class TimeModule;
}  // namespace GameFrame

// Cached shortcuts to four framework modules, taken from the module
// registry on first use after Init.
class ModuleHelp {
 public:
  static GameFrame::UIModule* UIModule();
  static GameFrame::LangModule* LangModule();
  static GameFrame::EffectModule* EffectModule();
  static GameFrame::TimeModule* TimeModule();
  // Forgets the four, so that a new start of the game takes fresh modules.
  static void Init();

 private:
  static inline GameFrame::UIModule* uiModule_ = nullptr;
  static inline GameFrame::LangModule* langModule_ = nullptr;
  static inline GameFrame::EffectModule* effectModule_ = nullptr;
  static inline GameFrame::TimeModule* timeModule_ = nullptr;
};
