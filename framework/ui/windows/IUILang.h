#pragma once

namespace GameFrame {

// A component whose content follows the current language; the window module
// refreshes every one under the UI canvas when the language changes.
class IUILang {
 public:
  virtual ~IUILang() = default;
  virtual void Refresh() = 0;
};

}  // namespace GameFrame
