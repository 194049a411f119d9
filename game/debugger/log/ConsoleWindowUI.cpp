/*
 * Shows captured log lines in a recycling list and feeds that list from one process-wide store.
 * Engine log entries go through a static listener into the store; once a frame the window lets the
 * store update, then applies its change list to the rows, so new lines need no full rebuild. A
 * changed filter or column setting rebuilds the whole list through RefreshLogList instead. The
 * store must exist before the window reads it, which is why Initialize creates it first. Rows
 * reach the store, the selection and the skin through one shared view setting.
 */
#include "game/debugger/log/ConsoleWindowUI.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/debugger/ChildControl.h"
#include "game/debugger/StringTools.h"
#include "game/debugger/ToggleBtn.h"
#include "game/debugger/upload/FeiShuTools.h"
#include "sdk/SDKToolManager.h"

namespace {

// Process-wide state, kept apart from any window instance: the listener can store lines while no
// window exists, and a clear leaves a flag that the window picks up on its next update.
struct Statics {
  std::unique_ptr<ConsoleLogHandler> handler;
  engine::Log::Token listener = 0;
  bool needRefreshAfterClear = false;
};
// A function-local static, built on first use, so it doesn't depend on the initialisation order of
// globals in other files.
Statics& S() {
  static Statics s;
  return s;
}

// The heights must agree with ConsoleItemUI::Refresh, which sizes a row to 40 when a sample column
// is on and to 20 otherwise.
constexpr engine::Vector2 kCompactRow{100, 20};
constexpr engine::Vector2 kSampleRow{100, 40};

// Fixed(3.14159, 2) gives "3.14". The buffer holds 47 characters and the terminator; a longer
// number is cut short.
std::string Fixed(double v, int decimals) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// Converts by number alone, so the engine's kinds must keep the values of the first five kinds
// here, Error 0 to Exception 4; a reordering on either side would mislabel lines.
ConsoleLogRecords::_LogType KindOf(engine::LogKind k) { return static_cast<ConsoleLogRecords::_LogType>(static_cast<int>(k)); }

}  // namespace

// ---- the store ----

ConsoleLogHandler* ConsoleWindowUI::logHandler() { return S().handler.get(); }

// Does nothing once a store exists, so the capture service and the window can both call it. After
// ResetStaticMember the next call builds a new store and listener.
void ConsoleWindowUI::InitStaticMember() {
  if (S().handler) return;
  S().handler = std::make_unique<ConsoleLogHandler>();
  // The callback only raises a flag; the window drops the selection and rebuilds its list on its
  // next OnUpdate, outside the clear call itself.
  S().handler->EventOnClear.Add([] { S().needRefreshAfterClear = true; });
  // Removing the old token first keeps a single listener; two would store each line twice.
  engine::Log::RemoveListener(S().listener);
  S().listener = engine::Log::AddImmediateListener(
      [](const engine::LogEntry& e) { OnLogMessageReceived(e.text, e.stackTrace, KindOf(e.kind)); });
}

// The final kind is worked out from the text together with the reported kind. Without a store the
// line is dropped.
void ConsoleWindowUI::OnLogMessageReceived(std::string_view condition, std::string_view stacktrace, _LogType logType) {
  if (ConsoleLogHandler* h = S().handler.get()) h->CaptureLogThread(condition, stacktrace, ConsoleLogHandler::KindOf(condition, logType));
}

bool ConsoleWindowUI::HasLogsError() {
  const ConsoleLogHandler* h = S().handler.get();
  return h && h->HasLogsError();
}

// The listener goes first, so a line logged later in the teardown isn't sent to a store that is
// being destroyed. The scene list is static in the handler's class and outlives the store, so it
// is cleared separately.
void ConsoleWindowUI::ResetStaticMember() {
  engine::Log::RemoveListener(S().listener);
  S().listener = 0;
  S().handler.reset();
  S().needRefreshAfterClear = false;
  ConsoleLogHandler::scenes().clear();
}

// ---- the view setting ----

const ConsoleLogHandler::LogPtr& LogItemViewSetting::SelectLog() const {
  // The result is a reference, so the case without a handler needs an object that outlives the
  // call.
  static const ConsoleLogHandler::LogPtr none;
  return handler ? handler->selectedLog : none;
}
// Selecting goes through the window, since the detail text and the row colours have to change with
// it.
void LogItemViewSetting::SetSelectLog(const ConsoleLogHandler::LogPtr& log) const {
  if (window) window->ShowLogDetails(log);
}
const ConsoleLogRecords::Sample& LogItemViewSetting::GetSampleByID(int id) const {
  static const ConsoleLogRecords::Sample empty;
  return handler ? handler->GetSample(id) : empty;
}

// ---- the window ----

ConsoleWindowUI::ConsoleWindowUI() = default;
// The scene callback captures this, so it must be removed before the window goes. If Initialize
// never ran, listening_ is false and there is nothing to remove.
ConsoleWindowUI::~ConsoleWindowUI() {
  if (listening_) engine::SceneManager::SceneLoaded().Remove(sceneToken_);
}

engine::RectTransform* ConsoleWindowUI::Root() const { return dynamic_cast<engine::RectTransform*>(transform()); }

void ConsoleWindowUI::WireToggle(std::unique_ptr<ToggleBtn>& out, engine::Button* button, bool isOn, const char* format,
                                 std::function<void(bool)> onChange) {
  out = std::make_unique<ToggleBtn>(button, isOn, format, std::move(onChange));
}

void ConsoleWindowUI::Initialize(const Args&) {
  // A second run would add the button and scene callbacks again.
  if (initialised_) return;
  initialised_ = true;
  // Must come first: the wiring below reads the store's flags for the toggles' initial states.
  InitStaticMember();
  ConsoleLogHandler* h = logHandler();
  layoutGroup_ = gameObject()->GetComponent<engine::VerticalLayoutGroup>();
  m_LogScroll = ChildControl::Find<engine::ScrollRect>(this, "LogScroll");
  m_LogArea = ChildControl::Find<engine::RectTransform>(this, "LogScroll");
  logAreaLayout_ = ChildControl::Find<engine::LayoutElement>(this, "LogScroll");
  m_DetailedInfoScroll = ChildControl::Find<engine::ScrollRect>(this, "Detail");
  m_DetailedInfoTf = ChildControl::Find<engine::RectTransform>(this, "Detail");
  detailLayout_ = ChildControl::Find<engine::LayoutElement>(this, "Detail");
  m_DetailedText = ChildControl::Find<engine::Text>(this, "Detail/Viewport/Content/Text");
  m_ToolsBar = ChildControl::Find<engine::RectTransform>(this, "Tools");
  m_SecondToolsBar = ChildControl::Find<engine::RectTransform>(this, "SecondTools");
  if (engine::GameObject* row = ChildControl::Object(this, "Templates/Row")) m_RowTemplate = row;
  // Remembered for portrait, since landscape overwrites the panel's preferred height. A positive
  // preferred height wins over the measured one: 180 preferred and 200 measured keeps 180.
  if (engine::RectTransform* d = m_DetailedInfoTf.Get()) detailPanelHeight_ = d->GetRect().height;
  if (engine::LayoutElement* e = detailLayout_.Get(); e && e->preferredHeight > 0) detailPanelHeight_ = e->preferredHeight;

  // The order fixes the slots used in the rest of the class: 0 Clear, 1 Collapse, 2 ClearOnLoad, 3
  // Time, 4 Scene, 5 Fps, and for the levels 0 Log to 4 CusErr.
  const char* settingNames[] = {"Tools/Clear", "Tools/Collapse", "Tools/ClearOnLoad", "Tools/Time", "Tools/Scene", "Tools/Fps"};
  for (size_t i = 0; i < m_SettingBtns.size(); ++i) m_SettingBtns[i] = ChildControl::Find<engine::Button>(this, settingNames[i]);
  const char* levelNames[] = {"Levels/Log", "Levels/Warn", "Levels/Error", "Levels/ClogTime", "Levels/CusErr"};
  for (size_t i = 0; i < m_LogLvBtns.size(); ++i) m_LogLvBtns[i] = ChildControl::Find<engine::Button>(this, levelNames[i]);
  m_EnableSearchBtn = ChildControl::Find<engine::Button>(this, "Search/Toggle");
  m_InputField = ChildControl::Find<engine::InputField>(this, "Search/Input");
  m_UploadAllBtn = ChildControl::Find<engine::Button>(this, "Actions/UploadAll");
  m_UploadLogBtn = ChildControl::Find<engine::Button>(this, "Actions/UploadLog");
  m_CopyLogBtn = ChildControl::Find<engine::Button>(this, "Actions/Copy");

  viewSetting_.window = this;
  viewSetting_.handler = h;
  if (engine::ScrollRect* s = m_LogScroll.Get()) {
    auto* viewport = ChildControl::Find<engine::RectTransform>(s, "Viewport");
    auto* content = ChildControl::Find<engine::RectTransform>(s, "Viewport/Content");
    logListView_ = std::make_unique<ListView>(s, viewport, content, m_RowTemplate.Get(), &viewSetting_);
  }

  // Clear is a plain button, so slot 0 of settingToggles_ stays null.
  if (engine::Button* b = m_SettingBtns[0].Get()) b->onClick.Add([this] { OnClearClick(); });
  // Makes a toggle callback that writes one store flag and rebuilds the list. The store is looked
  // up when the toggle changes, not captured as a pointer.
  auto refreshing = [this](bool ConsoleLogHandler::*field) {
    return [this, field](bool on) {
      logHandler()->*field = on;
      RefreshLogList();
    };
  };
  WireToggle(settingToggles_[1], m_SettingBtns[1].Get(), h->collapse, "", refreshing(&ConsoleLogHandler::collapse));
  // No rebuild here: the flag matters at the next scene load and changes nothing in the current
  // list.
  WireToggle(settingToggles_[2], m_SettingBtns[2].Get(), h->clearOnNewSceneLoaded, "",
             [](bool on) { logHandler()->clearOnNewSceneLoaded = on; });
  WireToggle(settingToggles_[3], m_SettingBtns[3].Get(), h->showTime, "Time:\n{0}", refreshing(&ConsoleLogHandler::showTime));
  WireToggle(settingToggles_[4], m_SettingBtns[4].Get(), h->showScene, "Scene:\n{0}", refreshing(&ConsoleLogHandler::showScene));
  WireToggle(settingToggles_[5], m_SettingBtns[5].Get(), h->showFps, "Fps:\n{0}", refreshing(&ConsoleLogHandler::showFps));
  WireToggle(levelToggles_[0], m_LogLvBtns[0].Get(), h->showLog, "Log:{0}", refreshing(&ConsoleLogHandler::showLog));
  WireToggle(levelToggles_[1], m_LogLvBtns[1].Get(), h->showWarning, "Warn:{0}", refreshing(&ConsoleLogHandler::showWarning));
  WireToggle(levelToggles_[2], m_LogLvBtns[2].Get(), h->showError, "Error:{0}", refreshing(&ConsoleLogHandler::showError));
  WireToggle(levelToggles_[3], m_LogLvBtns[3].Get(), h->showClogTime, "", refreshing(&ConsoleLogHandler::showClogTime));
  WireToggle(levelToggles_[4], m_LogLvBtns[4].Get(), h->showCustomError, "CusErr:{0}",
             refreshing(&ConsoleLogHandler::showCustomError));
  WireToggle(searchToggle_, m_EnableSearchBtn.Get(), true, "", [this](bool on) { OnSearchToggle(on); });
  if (engine::InputField* f = m_InputField.Get()) {
    // Set without a notification, so filling the field isn't taken for typing.
    f->SetTextWithoutNotify(h->filterText);
    f->onValueChanged.Add([this](const std::string& t) { OnFilterTextChanged(t); });
  }
  if (engine::Button* b = m_UploadAllBtn.Get()) b->onClick.Add([this] { OnUploadAllClick(); });
  if (engine::Button* b = m_UploadLogBtn.Get()) b->onClick.Add([this] { OnUploadLogClick(); });
  if (engine::Button* b = m_CopyLogBtn.Get()) b->onClick.Add([this] { OnCopyLogClick(); });
  settingToggles_[4]->SetText(h->currentScene);
  RefreshLabels();
  if (engine::Text* t = m_DetailedText.Get()) t->SetText(kNoLogSelected);

  RefreshLogList();
  // RefreshLogList may have scrolled to a selected line; a newly initialised window ends at the
  // last line instead.
  if (ListView* v = logListView_.get()) v->MoveToIndex(v->Count() - 1);
  sceneToken_ = engine::SceneManager::SceneLoaded().Add([this](engine::Scene& s, engine::LoadSceneMode) { OnSceneLoaded(s); });
  listening_ = true;
}

// Rebuilds the list from the store, row height first. A change of filter, collapse or sample
// column needs this, because the per-frame change list only adds or updates rows.
void ConsoleWindowUI::RefreshLogList() {
  ConsoleLogHandler* h = logHandler();
  ListView* v = logListView_.get();
  if (!h || !v) return;
  v->SetItemSize(h->showTime || h->showScene || h->showFps ? kSampleRow : kCompactRow);
  v->ClearData();
  h->calculateCurrentLog();
  v->SetDatas(h->currentLog);
  // Brings the selected line back into view after a filter change; -1 means it isn't among the
  // lines now listed, and no move is made.
  if (const int i = h->GetSelectLogIndex(); i != -1) v->MoveToIndex(i);
}

// The order matters: a pending clear is handled first, so the changes the store then reports are
// applied to a list that has already been rebuilt.
void ConsoleWindowUI::OnUpdate(float, float) {
  ConsoleLogHandler* h = logHandler();
  if (!h) return;
  if (S().needRefreshAfterClear) {
    S().needRefreshAfterClear = false;
    h->selectedLog.reset();
    RefreshLogList();
    if (ListView* v = logListView_.get()) v->MoveToIndex(v->Count() - 1);
  }
  h->OnUpdate();
  RefreshLabels();
  if (ListView* v = logListView_.get()) {
    // Applied in order: an entry either adds its line or updates the line at its index, and the
    // list's own update runs afterwards.
    for (const auto& c : h->changeList) {
      if (c.added) v->AddData(c.log);
      else v->ChangeData(c.index, c.log);
    }
    v->OnUpdate();
  }
  const double now = engine::Time::RealtimeSinceStartup();
  // The first frame only starts the clock, so time before the window's first update doesn't lower
  // the rate.
  if (firstFrame_) {
    firstFrame_ = false;
    startTime_ = now;
    frames_ = 0;
    return;
  }
  ++frames_;
  const double elapsed = now - startTime_;
  // Both limits must be passed. At 100 fps the time decides: 26 frames in 0.26 s give 100. At 20
  // fps the time is up after 6 frames, but the count waits for the 11th, and 11 / 0.55 s gives 20.
  if (elapsed > 0.25 && frames_ > 10) {
    h->fps = static_cast<float>(frames_ / elapsed);
    startTime_ = now;
    frames_ = 0;
  }
}

// With collapse on, the labels take the store's collapsed counters, otherwise the full ones. Level
// slot 3, ClogTime, has no count, and the Scene label changes only at a scene load, so neither is
// touched here.
void ConsoleWindowUI::RefreshLabels() {
  ConsoleLogHandler* h = logHandler();
  if (!h) return;
  if (settingToggles_[5]) settingToggles_[5]->SetText(h->fpsText);
  if (settingToggles_[3]) settingToggles_[3]->SetText(Fixed(engine::Time::RealtimeSinceStartup(), 2));
  const bool c = h->collapse;
  if (levelToggles_[0]) levelToggles_[0]->SetText(std::to_string(c ? h->numOfCollapsedLogs : h->numOfLogs));
  if (levelToggles_[1]) levelToggles_[1]->SetText(std::to_string(c ? h->numOfCollapsedLogsWarning : h->numOfLogsWarning));
  if (levelToggles_[2]) levelToggles_[2]->SetText(std::to_string(c ? h->numOfCollapsedLogsError : h->numOfLogsError));
  if (levelToggles_[4])
    levelToggles_[4]->SetText(std::to_string(c ? h->numOfCollapsedLogsCustomError : h->numOfLogsCustomError));
}

// A null log clears the selection and shows the placeholder. The selection is kept in the store,
// not in the window, so RefreshLogList can find its index again after a rebuild.
void ConsoleWindowUI::ShowLogDetails(const ConsoleLogHandler::LogPtr& log) {
  ConsoleLogHandler* h = logHandler();
  if (!h) return;
  h->selectedLog = log;
  if (log) {
    const auto cut = [](const std::string& s, size_t limit) {
      std::string out = StringTools::GetTextInLimit(s, limit);
      return out;
    };
    detailText_ = cut(log->condition(), MAX_LOG_CONDITION_LENGTH) + "\n\n" + cut(log->stacktrace(), MAX_LOG_STACKTRACE_LENGTH);
  } else {
    detailText_ = kNoLogSelected;
  }
  if (engine::Text* t = m_DetailedText.Get()) t->SetText(detailText_);
  if (engine::ScrollRect* s = m_DetailedInfoScroll.Get()) {
    if (engine::RectTransform* c = s->Content()) {
      // Back to the top for the new text, with the sideways offset kept. Stopping the movement
      // keeps a scroll still in motion from carrying the text away again.
      const engine::Vector3 p = c->AnchoredPosition3D();
      c->SetAnchoredPosition3D({p.x, 0, p.z});
    }
    s->StopMovement();
  }
  // The selection colour moves: every shown row repaints.
  if (ListView* v = logListView_.get()) v->SetDirty(true);
}

// The view is emptied at once, while the selection itself is reset in OnUpdate after the store's
// clear event. A scene load takes this path too when ClearOnLoad is on.
void ConsoleWindowUI::OnClearClick() {
  detailText_ = kNoLogSelected;
  if (engine::Text* t = m_DetailedText.Get()) t->SetText(kNoLogSelected);
  if (ConsoleLogHandler* h = logHandler()) h->clear();
  if (ListView* v = logListView_.get()) v->ClearData();
}

// With nothing selected, the placeholder text is what gets copied.
void ConsoleWindowUI::OnCopyLogClick() {
  ConsoleLogHandler* h = logHandler();
  SDKToolManager* tools = SDKToolManager::Instance();
  std::string text = kNoLogSelected;
  if (h && h->selectedLog) {
    engine::Log::Info("OnCopyLogClick");
    text = h->selectedLog->condition() + "\n\n" + h->selectedLog->stacktrace();
  }
  if (tools) tools->CopyMsgToClipboard(text);
}

void ConsoleWindowUI::OnUploadAllClick() {
  ConsoleLogHandler* h = logHandler();
  if (!h) return;
  engine::Log::Info("OnUploadAllClick");
  // Filled by SaveLogsToDevice alongside the path it returns; an empty path means that the save
  // failed.
  std::string text;
  const std::string path = h->SaveLogsToDevice(text);
  // A save that failed still sends what would have been saved.
  if (path.empty()) SDKToolManager::ShowToast("Saving Logs.txt failed");
  FeiShuTools::SendLogsFileToFeishu(path, text);
}

// Unlike copying, uploading needs a selected line and does nothing without one.
void ConsoleWindowUI::OnUploadLogClick() {
  ConsoleLogHandler* h = logHandler();
  if (!h || !h->selectedLog) return;
  engine::Log::Info("OnUploadLogClick");
  FeiShuTools::SendLogsTextToFeishu(h->selectedLog->condition() + "\n\n" + h->selectedLog->stacktrace());
}

// Switching search off empties the filter but leaves the field as typed, so switching it on brings
// the filter back: with "net" in the field, off gives "" and on gives "net".
void ConsoleWindowUI::OnSearchToggle(bool on) {
  ConsoleLogHandler* h = logHandler();
  if (!h) return;
  engine::InputField* f = m_InputField.Get();
  h->filterText = on && f ? f->GetText() : "";
  RefreshLogList();
}

void ConsoleWindowUI::OnFilterTextChanged(const std::string& text) {
  ConsoleLogHandler* h = logHandler();
  if (!h) return;
  h->filterText = text;
  // Forced on; turning it on here must not read the field a second time.
  if (searchToggle_ && !searchToggle_->IsOn()) {
    // Switching the toggle on can run OnSearchToggle, which overwrites the filter; the copy puts
    // the typed text back before the list is rebuilt.
    auto keep = h->filterText;
    searchToggle_->SetIsOn(true);
    h->filterText = keep;
  }
  RefreshLogList();
}

// Runs for additive loads as well, since the registered callback ignores the load mode; with
// ClearOnLoad on, they clear the console too.
void ConsoleWindowUI::OnSceneLoaded(engine::Scene& scene) {
  ConsoleLogHandler* h = logHandler();
  if (!h) return;
  h->currentScene = scene.Name();
  if (settingToggles_[4]) settingToggles_[4]->SetText(h->currentScene);
  if (h->clearOnNewSceneLoaded) OnClearClick();
}

void ConsoleWindowUI::OnEnter() {
  if (ListView* v = logListView_.get()) v->SetDirty(false);
}

// Toggle callbacks only change fields in the store; saving waits until the window is left or shut
// down.
void ConsoleWindowUI::OnLeave() {
  if (ConsoleLogHandler* h = logHandler()) h->SaveSetting();
}

// The scene listener stays: a console switched off and on again keeps following scene loads.
void ConsoleWindowUI::Shutdown() {
  if (ConsoleLogHandler* h = logHandler()) h->SaveSetting();
}

// Portrait stacks the parts in one column. Landscape splits the width: the window takes the left
// 40% with its tools and the detail panel, and the log list takes the right 60%.
void ConsoleWindowUI::RefreshSize(engine::Vector2 size, bool portrait) {
  // A one-time request: clearing the flag keeps later resizes from moving the level buttons again.
  if (useSecondToolsBar) {
    useSecondToolsBar = false;
    if (engine::RectTransform* second = m_SecondToolsBar.Get()) {
      second->gameObject()->SetActive(true);
      for (auto& b : m_LogLvBtns)
        if (engine::Button* button = b.Get()) button->transform()->SetParent(second, false);
    }
  }
  engine::RectTransform* self = Root();
  engine::RectTransform* logArea = m_LogArea.Get();
  engine::RectTransform* detail = m_DetailedInfoTf.Get();
  if (!self || !logArea) return;
  const float spacing = layoutGroup_ ? layoutGroup_.Get()->spacing : 0;
  // Height left for the part that stretches: the log list in portrait, the detail panel in
  // landscape. In landscape, 600 high with padding 10, two bars of 40 and spacing 5 leaves 600 -
  // 10 - 45 - 45 - 5 = 495.
  float remaining = size.y;
  if (engine::VerticalLayoutGroup* g = layoutGroup_.Get()) remaining -= static_cast<float>(g->padding.vertical());
  for (int i = 0; i < self->ChildCount(); ++i) {
    auto* child = dynamic_cast<engine::RectTransform*>(self->GetChild(i));
    if (!child || !child->gameObject()->ActiveSelf() || child == logArea) continue;
    if (auto* e = child->gameObject()->GetComponent<engine::LayoutElement>(); e && e->ignoreLayout) continue;
    // In landscape the detail panel receives the remainder, so its own height mustn't be taken off
    // first.
    if (!portrait && child == detail) continue;
    float h = child->GetRect().height;
    if (auto* e = child->gameObject()->GetComponent<engine::LayoutElement>(); e && e->preferredHeight > 0) h = e->preferredHeight;
    remaining -= h + spacing;
  }
  remaining -= spacing;
  engine::LayoutElement* logLayout = logAreaLayout_.Get();
  engine::LayoutElement* detailLayout = detailLayout_.Get();
  if (portrait) {
    self->SetAnchors({0, 0}, {1, 1});
    self->SetSizeDelta({0, 0});
    self->SetAnchoredPosition({0, 0});
    // Puts the log area back under the vertical group, which landscape had taken it out of; the
    // group then works from the new preferred height.
    if (logLayout) {
      logLayout->ignoreLayout = false;
      logLayout->preferredHeight = remaining;
      logLayout->SetDirty();
    }
    if (detailLayout) {
      detailLayout->preferredHeight = detailPanelHeight_;
      detailLayout->SetDirty();
    }
  } else {
    // At 1000 x 600 the window is 400 wide and sits at -(1000 - 400) / 2 = -300, so with a centred
    // pivot it covers -500 to -100 from the parent's centre.
    const float width = size.x * (1 - 0.6f);
    self->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    self->SetSizeDelta({width, size.y});
    self->SetAnchoredPosition({-(size.x - width) / 2, 0});
    // The vertical group must let go of the log area, or it would overwrite the anchors and size
    // set below.
    if (logLayout) {
      logLayout->ignoreLayout = true;
      logLayout->SetDirty();
    }
    logArea->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    logArea->SetSizeDelta({0.6f * size.x, size.y});
    // Counted from the window's centre, as the log area stays its child: (400 + 600) / 2 = 500,
    // which is 200 in the parent and covers -100 to 500 there.
    logArea->SetAnchoredPosition({(width + 0.6f * size.x) / 2, 0});
    if (detailLayout) {
      detailLayout->preferredHeight = remaining;
      detailLayout->SetDirty();
    }
  }
  if (ListView* v = logListView_.get()) v->SetDirty(false);
}

// The template is coloured for rows made later, the scroll contents for rows that already exist,
// and the view setting for the icon and background colours that rows read on each refresh.
void ConsoleWindowUI::ApplySkin(DebuggerSystemSkinUI& skin) {
  const ConsoleWindowSkin& c = skin.consoleWindowSkin;
  // Without runtime data or a font, the texts keep the font they have.
  std::shared_ptr<engine::Font> font = skin.RuntimeData() ? skin.RuntimeData()->font : nullptr;
  if (engine::Button* clear = m_SettingBtns[0].Get())
    if (auto* t = ChildControl::Find<engine::Text>(clear, "Text")) t->SetColor(ToggleBtn::OffColor());
  // Walks the tree with an explicit stack, root included, and visits hidden children too, such as
  // sample columns that are switched off.
  auto textsBelow = [](engine::Transform* root, auto&& fn) {
    std::vector<engine::Transform*> stack{root};
    while (!stack.empty()) {
      engine::Transform* t = stack.back();
      stack.pop_back();
      if (auto* text = t->gameObject()->GetComponent<engine::Text>()) fn(*text);
      for (int i = 0; i < t->ChildCount(); ++i) stack.push_back(t->GetChild(i));
    }
  };
  if (engine::GameObject* row = m_RowTemplate.Get())
    textsBelow(row->transform(), [&](engine::Text& t) {
      if (font) t.SetFont(font);
      // The count badge keeps its own colour.
      if (t.gameObject()->Name() != "TextCount") t.SetColor(c.textColor);
    });
  for (engine::ScrollRect* s : {m_LogScroll.Get(), m_DetailedInfoScroll.Get()}) {
    if (!s) continue;
    if (auto* img = s->gameObject()->GetComponent<engine::Image>()) img->SetColor(c.bgColor);
    textsBelow(s->transform(), [&](engine::Text& t) {
      if (t.gameObject()->Name() != "TextCount") t.SetColor(c.textColor);
    });
  }
  viewSetting_.skin = c;
  if (ListView* v = logListView_.get()) v->SetDirty(true);
}

// ---- one row ----

void ConsoleItemUI::Find() {
  // Runs once per row, from whichever of Init and Refresh comes first; a recycled row keeps its
  // references.
  if (found_) return;
  found_ = true;
  m_TypeIcon = ChildControl::Find<engine::Image>(this, "Icon");
  m_Bg = gameObject()->GetComponent<engine::Image>();
  m_Text = ChildControl::Find<engine::Text>(this, "Text");
  m_TextShowTime = ChildControl::Find<engine::Text>(this, "Samples/Time");
  m_TextShowScene = ChildControl::Find<engine::Text>(this, "Samples/Scene");
  m_TextShowFps = ChildControl::Find<engine::Text>(this, "Samples/Fps");
  m_TextCollapse = ChildControl::Find<engine::Text>(this, "Badge/TextCount");
  layoutGroup = ChildControl::Find<engine::HorizontalOrVerticalLayoutGroup>(this, "Samples");
}

// The click handler reads log_ when clicked, so a recycled row selects the line it shows at that
// moment. Until the first Refresh setting_ is null and a click does nothing.
void ConsoleItemUI::Init(engine::RectTransform* parent) {
  Find();
  transform()->SetParent(parent, false);
  transform()->SetLocalScale({1, 1, 1});
  if (auto* b = gameObject()->GetComponent<engine::Button>())
    b->onClick.Add([this] {
      if (setting_) setting_->SetSelectLog(log_);
    });
}

void ConsoleItemUI::SetActive(bool active) { gameObject()->SetActive(active); }

// Cuts a leading bracketed part only if a digit follows the bracket: "[12:30:05]Ready" becomes
// "Ready", while "[Net]Ready" stays whole. The result is cached in the shared log, so other
// holders of that line reuse it.
std::string ConsoleItemUI::ShownCondition(ConsoleLogRecords::Log& log, bool showClogTime) {
  if (showClogTime) return log.condition();
  if (log.conditionWithOutClogTime.empty()) {
    const std::string& c = log.condition();
    const size_t close = c.find(']');
    // The size test comes before c[1] is read, and the cast keeps isdigit defined for bytes above
    // 127, as found in UTF-8 text.
    const bool stamped = c.size() >= 4 && c[0] == '[' && std::isdigit(static_cast<unsigned char>(c[1])) && close != std::string::npos;
    log.conditionWithOutClogTime = stamped ? c.substr(close + 1) : c;
  }
  return log.conditionWithOutClogTime;
}

// Repaints the whole row, because a recycled one still shows its previous line. The fields are
// stored before the null test, so a row given no line doesn't go on selecting the old one.
void ConsoleItemUI::Refresh(const ConsoleLogHandler::LogPtr& log, int index, const LogItemViewSetting* const& setting) {
  Find();
  log_ = log;
  index_ = index;
  setting_ = setting;
  if (!log || !setting) return;
  using T = ConsoleLogRecords::_LogType;
  if (engine::Image* icon = m_TypeIcon.Get()) {
    switch (log->logType) {
      case T::Error:
      case T::Assert:
      case T::Exception:
      case T::CustomError: icon->SetColor(setting->errorType()); break;
      case T::Warning: icon->SetColor(setting->warningType()); break;
      default: icon->SetColor(setting->logType()); break;
    }
  }
  if (engine::Text* t = m_Text.Get()) {
    const std::string shown = StringTools::GetTextInLimit(ShownCondition(*log, setting->showClogTime()),
                                                          ConsoleWindowUI::MAX_LOG_CONDITION_LENGTH);
    // Skipped when equal, since a selection or skin change repaints rows whose message is the same
    // as before.
    if (t->GetText() != shown) t->SetText(shown);
  }
  // Compares the shared pointer, not the text, so of two rows with equal messages but separate
  // logs only the chosen one lights up. The others alternate: index 4 gets bgNoraml, 5 gets
  // bgOther.
  if (engine::Image* bg = m_Bg.Get())
    bg->SetColor(setting->SelectLog() == log ? setting->bgSelect() : (index % 2 ? setting->bgOther() : setting->bgNoraml()));
  auto* rt = dynamic_cast<engine::RectTransform*>(transform());
  const bool samples = setting->showTime() || setting->showScene() || setting->showFps();
  if (rt) rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, samples ? 40.0f : 20.0f);
  const ConsoleLogRecords::Sample& sample = setting->GetSampleByID(log->sampleId);
  // Records the shown columns, one decimal digit each: Time and Fps give 1 + 100 = 101. A column
  // without a text element adds nothing.
  int key = 0;
  auto show = [&](engine::Ref<engine::Text>& ref, bool on, const std::string& text, int bit) {
    engine::Text* t = ref.Get();
    if (!t) return;
    t->gameObject()->SetActive(on);
    if (!on) return;
    t->SetText(text);
    key += bit;
  };
  show(m_TextShowTime, setting->showTime(), "Time:" + Fixed(sample.time, 2), 1);
  show(m_TextShowScene, setting->showScene(), sample.GetSceneName(), 10);
  show(m_TextShowFps, setting->showFps(), "FPS:" + sample.fpsText, 100);
  if (engine::Text* count = m_TextCollapse.Get()) {
    engine::Transform* badge = count->transform()->Parent();
    const bool on = setting->collapse();
    if (badge) badge->gameObject()->SetActive(on);
    if (on) {
      // Set before measuring: the badge becomes as wide as the new text plus 10, so a text 14 wide
      // gives 24.
      count->SetText(std::to_string(log->count));
      if (auto* b = badge ? dynamic_cast<engine::RectTransform*>(badge) : nullptr)
        b->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, count->PreferredWidth() + 10);
    }
  }
  // Columns are placed again only when the set of shown ones changes, not for each line that
  // scrolls through.
  if (key != layoutKey_) {
    layoutKey_ = key;
    std::vector<engine::Text*> shown;
    for (auto* r : {&m_TextShowTime, &m_TextShowScene, &m_TextShowFps})
      if (engine::Text* t = r->Get(); t && t->gameObject()->ActiveSelf()) shown.push_back(t);
    engine::HorizontalOrVerticalLayoutGroup* g = layoutGroup.Get();
    auto* line = g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
    // With no column shown there is nothing to place, and the width below would divide by zero.
    if (line && !shown.empty()) {
      const float spacing = g->spacing;
      const float left = static_cast<float>(g->padding.left);
      const float width = (line->GetRect().width - static_cast<float>(g->padding.horizontal()) -
                           spacing * static_cast<float>(shown.size() - 1)) / static_cast<float>(shown.size());
      float x = left;
      for (engine::Text* t : shown) {
        auto* tr = dynamic_cast<engine::RectTransform*>(t->transform());
        if (!tr) continue;
        // Anchored to the left edge over the full height, so x counts from the left and a height
        // delta of 0 means as tall as the line.
        tr->SetAnchors({0, 0}, {0, 1});
        tr->SetPivot({0, 0.5f});
        tr->SetSizeDelta({width, 0});
        tr->SetAnchoredPosition({x, 0});
        x += width + spacing;
      }
    }
  }
}
