#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/data/ELangType.h"
#include "game/debugger/IDebuggerWindowUI.h"

namespace engine {
class GameObject;
class Toggle;
class ToggleGroup;
}  // namespace engine

// The console window "Other/Lang": one toggle per language the build
// carries, the default language first and marked "(Default)"; switching one
// on switches the game's language, with a log line and a toast. Children:
// "ScrollView/Viewport/Content" (a toggle group) holding the hidden toggle
// template "Template" with its child "Label".
class LangWindow : public engine::Behaviour, public IDebuggerWindowUI {
 public:
  using Entry = std::pair<engine::Ref<engine::Toggle>, GameFrame::ELangType>;

  static constexpr const char* kDefaultMark = "(Default)";

  engine::RectTransform* Root() const override;
  bool SupportClickThrough() const override { return true; }
  void Initialize(const Args& args) override;
  void OnDebuggerSystemReopen() override {}
  void Shutdown() override {}
  void OnEnter() override;
  void OnLeave() override {}
  void OnUpdate(float, float) override {}
  void RefreshSize(engine::Vector2, bool) override {}

  const std::vector<Entry>& Entries() const { return entries_; }
  // Makes `lang` the game's language; the log line and the toast say which one is now current.
  static void SwitchLanguage(GameFrame::ELangType lang);

 private:
  void Build(GameFrame::LocalELangLibrary library);
  void AddToggle(GameFrame::ELangType lang, const std::string& label);

  engine::Ref<engine::GameObject> template_;
  engine::Ref<engine::ToggleGroup> group_;
  // The language set the list was built for; none before the first build.
  bool built_ = false;
  GameFrame::LocalELangLibrary cached_ = GameFrame::LocalELangLibrary::None;
  std::vector<Entry> entries_;
};
