/*
 * Declares the console window and its rows around one shared store. The window owns the toggles,
 * the recycling list and the view setting; a row gets a pointer to that setting when it is
 * refreshed and reads flags, colours and the selection through it. A click on a row goes back the
 * same way, from the setting to the window and into the store. The store is reached through static
 * functions, so it doesn't depend on the lifetime of a window.
 */
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/debugger/DebuggerSystemSkinUI.h"
#include "game/debugger/IDebuggerWindowUI.h"
#include "game/debugger/log/ConsoleLogHandler.h"
#include "game/debugger/log/DynamicScrollView.h"

class ConsoleItemUI;
class ConsoleWindowUI;
class ToggleBtn;

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class LayoutElement;
class RectTransform;
class ScrollRect;
class Scene;
class Text;
class VerticalLayoutGroup;
enum class LoadSceneMode;
}  // namespace engine

// What every log row reads when it refreshes.
struct LogItemViewSetting {
  // Both pointers are borrowed and stay null until the window's Initialize sets them; the readers
  // below then report flags as off and the selection as none.
  ConsoleWindowUI* window = nullptr;
  ConsoleLogHandler* handler = nullptr;
  ConsoleWindowSkin skin;

  engine::Color errorType() const { return skin.errorIconColor; }
  engine::Color warningType() const { return skin.warningIconColor; }
  engine::Color logType() const { return skin.logIconColor; }
  engine::Color bgSelect() const { return skin.textBgColorSelected; }
  engine::Color bgNoraml() const { return skin.textBgColor1; }
  engine::Color bgOther() const { return skin.textBgColor2; }
  bool showClogTime() const { return handler && handler->showClogTime; }
  bool showTime() const { return handler && handler->showTime; }
  bool showScene() const { return handler && handler->showScene; }
  bool showFps() const { return handler && handler->showFps; }
  bool collapse() const { return handler && handler->collapse; }
  const ConsoleLogHandler::LogPtr& SelectLog() const;
  void SetSelectLog(const ConsoleLogHandler::LogPtr& log) const;
  const ConsoleLogRecords::Sample& GetSampleByID(int id) const;
};

// The console window "Log": the captured lines in a recycling list, the
// selected line in full, and the tools (clear, collapse, kind filters with
// their counts, search, sample columns, copy, upload). Template children:
// "Tools" (Clear, Collapse, ClearOnLoad, Time, Scene, Fps), "Levels" (Log,
// Warn, Error, ClogTime, CusErr), "SecondTools", "Search" (Toggle, Input),
// "LogScroll" (Viewport/Content), "Detail" (Viewport/Content/Text),
// "Actions" (UploadAll, UploadLog, Copy), "Templates/Row".
class ConsoleWindowUI : public engine::Behaviour, public IDebuggerWindowUI, public IDebuggerWindowSkinSlot, public ConsoleLogRecords {
 public:
  // These limits apply to the shown text only; copying and uploading take the full strings from
  // the log.
  static constexpr size_t MAX_LOG_CONDITION_LENGTH = 5000;
  static constexpr size_t MAX_LOG_STACKTRACE_LENGTH = 8000;
  static constexpr const char* kNoLogSelected = "No log selected";

  // The one store, created on the console's first activation and kept for the process.
  static ConsoleLogHandler* logHandler();
  static void InitStaticMember();
  static void OnLogMessageReceived(std::string_view condition, std::string_view stacktrace, _LogType logType);
  static bool HasLogsError();
  // Drops the store and its capture (a restart of the program).
  static void ResetStaticMember();

  // Constructor and destructor are defined in the .cpp, where ToggleBtn is a complete type,
  // because the unique_ptr members need that to destroy their objects.
  ConsoleWindowUI();
  ~ConsoleWindowUI() override;

  engine::RectTransform* Root() const override;
  bool SupportClickThrough() const override { return true; }
  void Initialize(const Args& args) override;
  void OnDebuggerSystemReopen() override {}
  void Shutdown() override;
  void OnEnter() override;
  void OnLeave() override;
  void OnUpdate(float elapsed, float realElapsed) override;
  void RefreshSize(engine::Vector2 size, bool portrait) override;
  void ApplySkin(DebuggerSystemSkinUI& skin) override;

  void RefreshLogList();
  // Passing null drops the selection and brings back the placeholder text.
  void ShowLogDetails(const ConsoleLogHandler::LogPtr& log);
  void OnClearClick();
  void OnCopyLogClick();
  void OnUploadAllClick();
  void OnUploadLogClick();
  void OnSearchToggle(bool on);
  void OnFilterTextChanged(const std::string& text);
  void OnSceneLoaded(engine::Scene& scene);

  using ListView = DynamicScrollView<ConsoleItemUI, ConsoleLogHandler::LogPtr, const LogItemViewSetting*>;
  ListView* LogListView() const { return logListView_.get(); }
  const std::string& DetailText() const { return detailText_; }
  // Null for an index out of range and for slot 0, Clear, which is a plain button and has no
  // toggle.
  ToggleBtn* SettingBtn(size_t i) const { return i < settingToggles_.size() ? settingToggles_[i].get() : nullptr; }
  ToggleBtn* LogLvBtn(size_t i) const { return i < levelToggles_.size() ? levelToggles_[i].get() : nullptr; }
  ToggleBtn* SearchBtn() const { return searchToggle_.get(); }
  engine::InputField* InputField() const { return m_InputField.Get(); }
  // Set this before RefreshSize to have the level buttons moved to the second bar; RefreshSize
  // resets it, so one request moves them once.
  bool useSecondToolsBar = false;

 private:
  void WireToggle(std::unique_ptr<ToggleBtn>& out, engine::Button* button, bool isOn, const char* format,
                  std::function<void(bool)> onChange);
  void RefreshLabels();

  engine::Ref<engine::ScrollRect> m_LogScroll, m_DetailedInfoScroll;
  engine::Ref<engine::GameObject> m_RowTemplate;
  engine::Ref<engine::RectTransform> m_DetailedInfoTf, m_ToolsBar, m_SecondToolsBar, m_LogArea;
  std::array<engine::Ref<engine::Button>, 6> m_SettingBtns;
  std::array<engine::Ref<engine::Button>, 5> m_LogLvBtns;
  engine::Ref<engine::InputField> m_InputField;
  engine::Ref<engine::Button> m_EnableSearchBtn, m_UploadAllBtn, m_UploadLogBtn, m_CopyLogBtn;
  engine::Ref<engine::Text> m_DetailedText;
  engine::Ref<engine::VerticalLayoutGroup> layoutGroup_;
  engine::Ref<engine::LayoutElement> logAreaLayout_, detailLayout_;
  std::unique_ptr<ListView> logListView_;
  // The list is given this member's address, so a new skin or a changed flag reaches the rows at
  // their next refresh without being handed over again.
  LogItemViewSetting viewSetting_;
  std::array<std::unique_ptr<ToggleBtn>, 6> settingToggles_;
  std::array<std::unique_ptr<ToggleBtn>, 5> levelToggles_;
  std::unique_ptr<ToggleBtn> searchToggle_;
  std::string detailText_;
  // Frame-rate measuring: the first update only sets startTime_, then frames_ counts up until a
  // rate is written to the store and both start over.
  bool firstFrame_ = true;
  double startTime_ = 0;
  int frames_ = 0;
  // Height given back to the detail panel in portrait, after landscape has stretched it.
  float detailPanelHeight_ = 0;
  uint64_t sceneToken_ = 0;
  // Tells the destructor whether sceneToken_ belongs to a registered callback.
  bool listening_ = false;
  bool initialised_ = false;
};

// One log row.
class ConsoleItemUI : public engine::Behaviour,
                      public DynamicScrollItemBase<ConsoleLogHandler::LogPtr, const LogItemViewSetting*> {
 public:
  int Index() const override { return index_; }
  void Init(engine::RectTransform* parent) override;
  void Refresh(const ConsoleLogHandler::LogPtr& log, int index, const LogItemViewSetting* const& setting) override;
  void SetActive(bool active) override;
  const ConsoleLogHandler::LogPtr& Shown() const { return log_; }
  // The row's message as shown (its time prefix dropped unless shown).
  static std::string ShownCondition(ConsoleLogRecords::Log& log, bool showClogTime);

 private:
  void Find();
  engine::Ref<engine::Image> m_TypeIcon, m_Bg;
  engine::Ref<engine::Text> m_Text, m_TextShowTime, m_TextShowScene, m_TextShowFps, m_TextCollapse;
  engine::Ref<engine::HorizontalOrVerticalLayoutGroup> layoutGroup;
  // Stays -1 until the row is first refreshed.
  int index_ = -1;
  // Shared ownership, so a line that the store has dropped stays valid while a row still holds it.
  ConsoleLogHandler::LogPtr log_;
  // Borrowed from the window and replaced on each Refresh.
  const LogItemViewSetting* setting_ = nullptr;
  // The column sum at the last layout. Sums run from 0 to 111, so the starting -1 differs from all
  // of them and the first complete refresh runs the layout step.
  int layoutKey_ = -1;
  bool found_ = false;
};
