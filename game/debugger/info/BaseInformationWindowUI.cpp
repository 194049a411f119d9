/*
 * Collects rows into one string per column and hands them to a view at a timed interval. OnEnter
 * empties the columns and rewinds the timer, OnUpdate rebuilds them through the subclass's
 * FillRows, and OnLeave empties them again. The view may be gone at any time, so it is checked
 * before use.
 */
#include "game/debugger/info/BaseInformationWindowUI.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

engine::RectTransform* BaseInformationWindowUI::Root() const {
  InformationWindowUI* v = windowUI.Get();
  return v ? v->Rect() : nullptr;
}

void BaseInformationWindowUI::ClearColumns() {
  // Without a view there are no columns, and AppendRow then drops its rows.
  const size_t n = windowUI ? windowUI.Get()->TextCount() : 0;
  m_Columns.assign(n, std::string());
}

void BaseInformationWindowUI::OnEnter() {
  ClearColumns();
  // Lets the first update fill the rows without waiting: with 0.2 the test becomes now > 0.
  m_LastRefreshTime = -refreshInterval;
  if (autoResetOnEnter)
    if (InformationWindowUI* v = windowUI.Get()) v->Reset();
}

void BaseInformationWindowUI::OnLeave() { ClearColumns(); }

void BaseInformationWindowUI::OnUpdate(float, float) {
  const double now = engine::Time::ScaledTime();
  if (!(now > m_LastRefreshTime + refreshInterval)) return;
  m_LastRefreshTime = now;
  ClearColumns();
  FillRows();
  if (InformationWindowUI* v = windowUI.Get()) v->SetText(m_Columns);
}

void BaseInformationWindowUI::RefreshSize(engine::Vector2 size, bool) {
  if (InformationWindowUI* v = windowUI.Get()) v->OnRefreshSize(size.x, size.y);
}

void BaseInformationWindowUI::ApplySkin(DebuggerSystemSkinUI&) {
  if (InformationWindowUI* v = windowUI.Get()) v->SetText(m_Columns);
}

void BaseInformationWindowUI::AppendRow(const std::string& label, const std::optional<std::string>& value,
                                        const std::optional<std::string>& third) {
  if (m_Columns.empty()) return;
  m_Columns[0] += label + "\n";
  if (m_Columns.size() >= 2) m_Columns[1] += value.value_or("") + "\n";
  if (m_Columns.size() >= 3 && third) m_Columns[2] += *third + "\n";
}

void BaseInformationWindowUI::AppendBlankRow() {
  for (std::string& c : m_Columns)
    if (!c.empty()) c += "\n";
}

std::string BaseInformationWindowUI::FormatBytes(int64_t n) {
  static const char* const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
  if (n < 1024) return std::to_string(n) + " Bytes";
  double scale = 1024;
  int unit = 0;
  // 1536 stays in KB as "1.50 KB"; 1048576 takes one step and becomes "1.00 MB". The limit of 5
  // keeps `unit` inside the table.
  while (unit < 5 && static_cast<double>(n) >= scale * 1024) {
    scale *= 1024;
    ++unit;
  }
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f %s", static_cast<double>(static_cast<float>(n) / static_cast<float>(scale)), units[unit]);
  return buf;
}

void InformationWindow::OnEnter() {
  // The base comes first because it resets the shared view; title and buttons are put in after
  // that.
  BaseInformationWindowUI::OnEnter();
  InformationWindowUI* v = windowUI.Get();
  if (!v) return;
  if (!title_.empty()) v->SetTitle(title_);
  for (const Button& b : buttons_) v->AddButton(b.label, b.onClick);
}
