#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/runtime/WallClock.h"
#include "game/debugger/info/BaseInformationWindowUI.h"

// "Other/Profiler/Memory/Total": a snapshot of every held object, summed by type.
class RuntimeMemorySummaryWindowUI : public BaseInformationWindowUI {
 public:
  struct TypeTally {
    std::string Name;
    int32_t Count = 0;
    int64_t Size = 0;
  };
  using BaseInformationWindowUI::BaseInformationWindowUI;
  void OnEnter() override;
  void CaptureTally();
  static bool CompareTallies(const TypeTally& a, const TypeTally& b);
  const std::vector<TypeTally>& Tallies() const { return m_Tallies; }

 protected:
  void FillRows() override;

 private:
  std::vector<TypeTally> m_Tallies;
  std::optional<GameFrame::DateTime> m_CaptureTime;  // none: no snapshot yet
  int32_t m_TotalCount = 0;
  int64_t m_TotalBytes = 0;
};

// "Other/Profiler/Memory/<kind>": a snapshot of the held objects of one kind, largest first.
class RuntimeMemoryInformationWindowUI : public BaseInformationWindowUI {
 public:
  struct ObjectEntry {
    std::string Name, Type;
    int64_t Size = 0;
    bool Highlight = false;
  };
  static constexpr size_t kShownEntries = 300;
  // `kindType`: the registry's type of the kind; empty: every object.
  RuntimeMemoryInformationWindowUI(InformationWindowUI* view, std::string kindName, std::string kindType);
  void OnEnter() override;
  void CaptureEntries();
  static bool CompareEntries(const ObjectEntry& a, const ObjectEntry& b);
  const std::vector<ObjectEntry>& Entries() const { return m_Entries; }
  int32_t RepeatCount() const { return m_RepeatCount; }

 protected:
  void FillRows() override;

 private:
  std::string m_KindName, kindType_;
  std::vector<ObjectEntry> m_Entries;
  std::optional<GameFrame::DateTime> m_CaptureTime;
  int64_t m_TotalBytes = 0, m_RepeatBytes = 0;
  int32_t m_RepeatCount = 0;
};

struct NamedMemoryWindow {
  std::string path;
  std::unique_ptr<BaseInformationWindowUI> window;
};
// The eleven memory windows in the console's order.
std::vector<NamedMemoryWindow> MakeRuntimeMemoryWindows(InformationWindowUI* shared);
