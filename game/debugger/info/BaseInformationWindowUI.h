#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/debugger/DebuggerSystemSkinUI.h"
#include "game/debugger/IDebuggerWindowUI.h"
#include "game/debugger/info/InformationWindowUI.h"

// The logic of an information window: rows of label and value (and a third
// column for some), rebuilt every 0.2 s of game time while it is shown, into
// a view that many windows share.
class BaseInformationWindowUI : public IDebuggerWindowUI, public IDebuggerWindowSkinSlot {
 public:
  explicit BaseInformationWindowUI(InformationWindowUI* view) : windowUI(view) {}

  engine::RectTransform* Root() const override;
  bool SupportClickThrough() const override { return true; }
  void Initialize(const Args&) override {}
  void OnDebuggerSystemReopen() override {}
  void Shutdown() override {}
  void OnEnter() override;
  void OnLeave() override;
  void OnUpdate(float elapsed, float realElapsed) override;
  void RefreshSize(engine::Vector2 size, bool fullRow) override;
  void ApplySkin(DebuggerSystemSkinUI& skin) override;

  // "{n} Bytes", then KB, MB, GB, TB, PB, EB with two decimals.
  static std::string FormatBytes(int64_t bytes);
  // The columns as the view shows them now.
  const std::vector<std::string>& Columns() const { return m_Columns; }
  InformationWindowUI* View() const { return windowUI.Get(); }

 protected:
  virtual void FillRows() = 0;
  // A row without a value writes an empty cell, so later values stay beside their labels.
  void AppendRow(const std::string& label, const std::optional<std::string>& value = std::nullopt,
                 const std::optional<std::string>& third = std::nullopt);
  void AppendBlankRow();
  void ClearColumns();

  engine::Ref<InformationWindowUI> windowUI;
  std::vector<std::string> m_Columns;
  bool autoResetOnEnter = true;
  float refreshInterval = 0.2f;
  double m_LastRefreshTime = 0;
};

// A window of rows read afresh at each refresh, with an optional title and buttons.
class InformationWindow : public BaseInformationWindowUI {
 public:
  struct Button {
    std::string label;
    std::function<void()> onClick;
  };
  using Filler = std::function<void(InformationWindow&)>;
  InformationWindow(InformationWindowUI* view, std::string title, Filler fill, std::vector<Button> buttons = {})
      : BaseInformationWindowUI(view), title_(std::move(title)), fill_(std::move(fill)), buttons_(std::move(buttons)) {}
  void OnEnter() override;
  void Row(const std::string& label, const std::string& value) { AppendRow(label, value); }
  void Blank() { AppendBlankRow(); }

 protected:
  void FillRows() override {
    if (fill_) fill_(*this);
  }

 private:
  std::string title_;
  Filler fill_;
  std::vector<Button> buttons_;
};
