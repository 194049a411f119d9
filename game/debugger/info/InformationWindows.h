#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/debugger/info/BaseInformationWindowUI.h"

class ToggleBtn;

// The Quality window: its level buttons stay for the whole run (its own view).
class QualityInformationWindowUI : public BaseInformationWindowUI {
 public:
  explicit QualityInformationWindowUI(InformationWindowUI* view);
  ~QualityInformationWindowUI() override;
  void SelectQualityLevel(int level);
  ToggleBtn* LevelButton(size_t i) const { return i < levels_.size() ? levels_[i].get() : nullptr; }
  ToggleBtn* ApplyExpensiveChanges() const { return apply_.get(); }

 protected:
  void FillRows() override;

 private:
  std::unique_ptr<ToggleBtn> apply_;
  std::vector<std::unique_ptr<ToggleBtn>> levels_;
  bool m_ApplyExpensiveChanges = false;
};

struct NamedInformationWindow {
  std::string path;
  std::unique_ptr<BaseInformationWindowUI> window;
};

// The sixteen information windows in the console's order: ten under
// "Other/Information/", five under "Other/Information/Other/", the profiler
// summary; all on `shared` but Quality, which has `qualityView`.
std::vector<NamedInformationWindow> MakeInformationWindows(InformationWindowUI* shared, InformationWindowUI* qualityView);

// "Pause", "Slower", "Normal" or "Faster" for a time scale.
std::string TimeScaleWord(float scale);
