/*
 * Runs registered callbacks once per frame or fixed step. Each registration is held twice, in a
 * list that sets the running order and in IndexDict under its id, and both must change together.
 * Removals are only queued; Update applies them before it runs any handler, so that no list
 * shrinks while RunList walks it.
 */
#include "framework/runtime/UpdateManager.h"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"
#include "framework/boot/CLog.h"
#include "framework/runtime/NamedComponent.h"

namespace GameFrame {

namespace {

engine::Ref<UpdateManager>& Current() {
  static engine::Ref<UpdateManager> current;
  return current;
}

template <class List>
bool EraseFirst(List& list, const UpdateHandle& h) {
  auto it = std::find(list.begin(), list.end(), h);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

// Counting starts at 1 because 0 marks handles made with Of. Copies keep the number and stay
// equal, while two handles built from the same lambda differ, so removal needs a copy of the
// handle or its id.
UpdateHandle::UpdateHandle(std::function<void()> fn) : fn_(std::move(fn)) {
  static std::atomic<uint64_t> next{1};
  identity_ = next++;
}

UpdateManager* UpdateManager::Instance() { return NamedComponentInstance(Current(), "UpdateManager"); }

// Searches upward from the last id and skips those still registered, so an old handler keeps its
// id to itself after a wrap. Once 2147483646 is handed out the counter returns to 0; with 1 and 2
// still registered, the next id is 3.
int UpdateManager::NextId() {
  int id = counter_;
  do {
    id = id >= 2147483647 ? 1 : id + 1;
  } while (IndexDict.count(id) != 0);
  counter_ = id > 2147483645 ? 0 : id;
  return id;
}

int UpdateManager::Register(std::deque<UpdateHandle>& list, UpdateHandle h) {
  int id = NextId();
  list.push_back(h);
  IndexDict.emplace(id, std::move(h));
  return id;
}

int UpdateManager::AddHandle(UpdateHandle h) {
  auto* m = Instance();
  return m->Register(m->HandleList, std::move(h));
}

int UpdateManager::AddForceHandle(UpdateHandle h) {
  auto* m = Instance();
  return m->Register(m->ForceHandleList, std::move(h));
}

int UpdateManager::AddFixedHandle(UpdateHandle h) {
  auto* m = Instance();
  return m->Register(m->FixedUpdateHandle, std::move(h));
}

void UpdateManager::RemoveHandle(const UpdateHandle& h) {
  auto* m = Instance();
  // Repeats before the next frame collapse into one request.
  if (std::find(m->queuedHandles_.begin(), m->queuedHandles_.end(), h) == m->queuedHandles_.end())
    m->queuedHandles_.push_back(h);
}

void UpdateManager::RemoveHandleById(int id) {
  auto* m = Instance();
  if (std::find(m->queuedIds_.begin(), m->queuedIds_.end(), id) == m->queuedIds_.end()) m->queuedIds_.push_back(id);
}

void UpdateManager::AddUpdateData(int id, const std::string& actionName, const std::string& handle) {
  auto* m = Instance();
  if (m->updateData_.count(id) != 0) {
    CLog::Error("重复添加：" + std::to_string(id));
    return;
  }
  m->updateData_.emplace(id, UpdateData{actionName, handle});
}

const UpdateData* UpdateManager::FindUpdateData(int id) const {
  auto it = updateData_.find(id);
  return it == updateData_.end() ? nullptr : &it->second;
}

int UpdateManager::TimePreFrame() { return Instance()->timePreFrame_; }
void UpdateManager::SetTimePreFrame(int v) { Instance()->timePreFrame_ = v; }
bool UpdateManager::IsPause() { return Instance()->isPause_; }
void UpdateManager::SetPause(bool pause) { Instance()->isPause_ = pause; }

void UpdateManager::RemoveFromLists(const UpdateHandle& h) {
  if (!EraseFirst(HandleList, h)) EraseFirst(ForceHandleList, h);
  EraseFirst(FixedUpdateHandle, h);
}

void UpdateManager::RemoveByValue(const UpdateHandle& h) {
  RemoveFromLists(h);
  for (auto it = IndexDict.begin(); it != IndexDict.end(); ++it) {
    if (it->second == h) {
      IndexDict.erase(it);
      break;
    }
  }
}

void UpdateManager::CarryOutRemovals() {
  // Swapped out first: nothing here calls a handler, but the queues must be
  // empty afterwards whatever they held.
  std::vector<int> ids;
  ids.swap(queuedIds_);
  for (int id : ids) {
    auto it = IndexDict.find(id);
    if (it == IndexDict.end()) continue;
    // Only this id's own registration goes, even when the same handle is
    // registered under other ids as well.
    UpdateHandle h = std::move(it->second);
    // The handle was moved out first because this erase destroys the map's element, and the lists
    // are searched by value.
    IndexDict.erase(it);
    RemoveFromLists(h);
    updateData_.erase(id);
  }
  std::vector<UpdateHandle> handles;
  handles.swap(queuedHandles_);
  for (const auto& h : handles) RemoveByValue(h);
}

void UpdateManager::RunList(const std::deque<UpdateHandle>& list) {
  // Handlers added during the loop wait for the next frame; empty entries are skipped.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    const UpdateHandle& h = list[i];
    if (h) h();
  }
}

void UpdateManager::Update() {
  if (isPause_) return;
  CarryOutRemovals();
  RunList(ForceHandleList);
  // This list's size is read only now, so a normal handler added by a forced one already runs in
  // this frame.
  RunList(HandleList);
}

void UpdateManager::FixedUpdate() {
  if (isPause_) return;
  // Queued removals are not applied here; a fixed handler keeps running until the next unpaused
  // Update.
  RunList(FixedUpdateHandle);
}

}  // namespace GameFrame
