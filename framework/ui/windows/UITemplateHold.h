#pragma once
#include <memory>

#include "framework/resources/PackageResources.h"

namespace GameFrame {

class ResourcesInfo;

// One hold on a loaded window template, in either resource mode: the
// package mode's load handle or the older mode's resource entry. A window
// gives back only its own hold, once.
class UITemplateHold {
 public:
  UITemplateHold() = default;
  explicit UITemplateHold(ResourcesInfo* entry) : entry_(entry) {}
  explicit UITemplateHold(PackageHandle handle) : handle_(std::move(handle)) {}

  bool Empty() const { return !entry_ && !handle_; }
  ResourcesInfo* Entry() const { return entry_; }
  const PackageHandle& Handle() const { return handle_; }
  // Gives the hold back to its resource module and empties it.
  void Release();

 private:
  ResourcesInfo* entry_ = nullptr;
  PackageHandle handle_;
};

}  // namespace GameFrame
