#include "framework/runtime/FsmManager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace GameFrame {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string text = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);  // allocated by the demangler with malloc
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ':' && i + 1 < text.size() && text[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += text[i];
    }
  }
  // Classes in an anonymous namespace read "(anonymous namespace).X".
  return out;
}

void FsmManager::Init(const ModuleArgs&) { FinishInit(); }

bool FsmManager::HasFsmByFullName(const std::string& fullName) const { return table_.count(fullName) != 0; }

void FsmManager::AddFsm(std::unique_ptr<FsmBase> fsm) {
  updateList_.push_back(fsm.get());
  std::string key = fsm->FullName();
  table_.emplace(std::move(key), std::move(fsm));
}

bool FsmManager::DestroyFsmByFullName(const std::string& fullName) {
  auto it = table_.find(fullName);
  if (it == table_.end()) return false;
  FsmBase* raw = it->second.get();
  raw->Shutdown();
  // Shutdown ran the states' hooks, which may have changed the table.
  it = table_.find(fullName);
  if (it == table_.end() || it->second.get() != raw) return true;
  std::unique_ptr<FsmBase> fsm = std::move(it->second);
  table_.erase(it);
  auto slot = std::find(updateList_.begin(), updateList_.end(), fsm.get());
  if (slot != updateList_.end()) {
    if (updating_ > 0)
      *slot = nullptr;
    else
      updateList_.erase(slot);
  }
  // Freed after the next pass, not now: the call may come from one of the
  // machine's own states (an event handler, a hook) that is still running.
  retired_.push_back(std::move(fsm));
  return true;
}

void FsmManager::Update(float elapsed, float realElapsed) {
  ++updating_;
  struct Done {
    FsmManager* m;
    ~Done() {
      if (--m->updating_ > 0) return;
      m->updateList_.erase(std::remove(m->updateList_.begin(), m->updateList_.end(), nullptr), m->updateList_.end());
      m->retired_.clear();
    }
  } done{this};
  for (size_t i = 0; i < updateList_.size(); ++i) {
    FsmBase* fsm = updateList_[i];
    if (fsm && !fsm->IsDestroyed()) fsm->Update(elapsed, realElapsed);
  }
}

void FsmManager::Shutdown() {
  for (auto& [name, fsm] : table_) fsm->Shutdown();
  for (auto& [name, fsm] : table_) retired_.push_back(std::move(fsm));
  if (updating_ > 0) {
    for (auto& slot : updateList_) slot = nullptr;
  } else {
    updateList_.clear();
  }
  table_.clear();
  IsInitialized = false;
}

}  // namespace GameFrame
