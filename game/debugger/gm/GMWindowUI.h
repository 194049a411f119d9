#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/debugger/DebuggerSystemSkinUI.h"
#include "game/debugger/IDebuggerWindowUI.h"
#include "game/debugger/gm/IGMWindowItem.h"

class NavigationBarRootItem;

namespace engine {
class Font;
class GameObject;
class GridLayoutGroup;
class InputField;
class RectTransform;
class Text;
class VerticalLayoutGroup;
}  // namespace engine

// The console window "GM": the tester's commands, registered by any code at
// any time (before a window exists too) into process-wide lists. A button
// hands the input field's text to its command, a toggle its state; tags get
// tabs that filter the list ("Mini" marks what the icon's panel shows and
// never gets a tab). Children of its object: "Tip", "Input", "TagBar",
// "ScrollView" (its "Viewport/Content" holds the items) and the hidden
// "Templates" ("Button", "Toggle", "Tab").
class GMWindowUI : public engine::Behaviour, public IDebuggerWindowUI, public IDebuggerWindowSkinSlot {
 public:
  static constexpr const char* kMiniTag = "Mini";
  static constexpr const char* kAllTag = "All";

  // ---- the process-wide registry ----
  static void RegistGM(const std::string& name, GMTextCommand command, GMTags tags = std::nullopt);
  static void RegistGM(const std::string& name, bool isOn, GMToggleCommand command, GMTags tags = std::nullopt);
  static void RegistGM(std::shared_ptr<IGMWindowItem> item);
  static void UnregistGMByName(const std::string& name);
  static void UnregistGMByCallback(const GameFrame::MsgHandlerKey& key);
  static void RenameGM(const std::string& newName, const GameFrame::MsgHandlerKey& key);
  // Destroys the shown items and empties both lists; the built-ins go too.
  static void ClearStaticMember();
  // ClearStaticMember, then the built-ins again.
  static void ClearGM();
  // The input field's text of the window that started last; empty when none.
  static std::string GMInputText();
  // Called when the console starts and whenever its frame opens; nothing to do.
  static void RegisterEvent() {}

  static const std::vector<GMRegisterInfo>& WaitList();
  static const std::vector<std::shared_ptr<IGMWindowItem>>& ItemList();
  // For tools and tests: the command of that name (waiting or shown) run
  // with `text` as a button press would hand it; false when there is no
  // button of that name.
  static bool Run(const std::string& name, const std::string& text);
  // The names of the shown, then the waiting entries, in their order.
  static std::vector<std::string> Names();

  // ---- the window ----
  engine::RectTransform* Root() const override;
  bool SupportClickThrough() const override { return true; }
  void Initialize(const Args& args) override;
  void OnDebuggerSystemReopen() override {}
  void Shutdown() override {}
  void OnEnter() override {}
  void OnLeave() override {}
  void OnUpdate(float elapsed, float realElapsed) override;
  void RefreshSize(engine::Vector2 size, bool fullRow) override;
  void ApplySkin(DebuggerSystemSkinUI& skin) override;

  // Makes items of the waiting "Mini" commands; the others keep waiting.
  void AddWaitMiniGM();
  // Into the icon's panel (`parent`) filtered to "Mini", or back to the frame.
  void SetIsMini(bool isMini, engine::RectTransform* parent);
  bool IsMini() const { return m_IsMini; }
  const std::string& CurTag() const { return m_CurTag; }
  // A tab was tapped.
  void OnTagBtnClick(const std::string& tag);
  void SelectTag(const std::string& tag);
  NavigationBarRootItem* TagBar() const { return m_TagBar.get(); }
  engine::InputField* InputField() const { return m_InputField.Get(); }
  engine::RectTransform* ScrollView() const { return m_ScrollViewTf.Get(); }
  engine::RectTransform* Content() const { return m_ContentTf.Get(); }

  ~GMWindowUI() override;

 private:
  static bool TryAddWaitGM(GMRegisterInfo info);
  static void RegistBuiltInGM();
  static void OnRemoveADClick(const std::string& text);
  static void OnAppDebugToggle(bool isOn);
  void CreateGMItem(GMRegisterInfo& info);
  void AddTagButtons(const GMTags& tags);

  engine::Ref<engine::InputField> m_InputField;
  engine::Ref<engine::Text> m_Tip;
  engine::Ref<engine::RectTransform> m_ScrollViewTf, m_ContentTf, m_TagNavigationBarTf;
  engine::Ref<engine::GameObject> btnTemplate_, toggleTemplate_, tabTemplate_;
  engine::Ref<engine::VerticalLayoutGroup> layout_;
  engine::Ref<engine::GridLayoutGroup> grid_;
  std::unique_ptr<NavigationBarRootItem> m_TagBar;
  std::string m_CurTag = kAllTag;
  bool m_IsMini = false;
  std::string m_TagBeforeMini;
  engine::Ref<engine::Transform> m_ParentBeforeMini;
  // The font the skin gave the templates: copies of a template are built from its file.
  std::shared_ptr<engine::Font> templateFont_;
};
