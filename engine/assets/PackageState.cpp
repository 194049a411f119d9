/*
 * Drives each package's deferred jobs and web transfers from the frame loop, and tears a package
 * down. Later queues work and Fetch records a transfer; both ask a running engine for the
 * PackageSystem, whose OnFrameBegin calls Pump to run due jobs and abort silent transfers. Once
 * DestroyAll sets destroyed, pumping stops and late request completions are dropped.
 */
#include "engine/assets/PackageState.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace fs = std::filesystem;

namespace package_detail {

Registry& R() {
  static Registry r;
  return r;
}

void PackageSystem::OnFrameBegin() {
  auto& states = R().states;
  std::erase_if(states, [](const std::weak_ptr<PackageState>& w) { return w.expired(); });
  // Strong references are collected first, because a callback run by Pump may create or destroy
  // packages and so change the list.
  std::vector<std::shared_ptr<PackageState>> live;
  for (auto& w : states)
    if (auto s = w.lock()) live.push_back(std::move(s));
  for (auto& s : live) {
    s->Pump();
    std::erase_if(s->pending, [](const std::weak_ptr<PackageOperation>& w) {
      auto op = w.lock();
      return !op || op->IsDone();
    });
  }
}

}  // namespace package_detail

using package_detail::PackageSystem;

fs::path PackageState::CacheDir() const { return fs::path(Application::PersistentDataPath()) / "Packages" / name; }
fs::path PackageState::WebTemp() const { return fs::path(Application::TemporaryCachePath()) / "Packages" / name; }

// The job carries the current frame number and Pump wants a smaller one, so work queued in frame
// 10 runs in frame 11 at the earliest.
void PackageState::Later(std::function<void()> work) {
  if (Engine* e = Engine::Current()) e->GetOrAddSystem<PackageSystem>();
  jobs.emplace_back(Time::FrameCount(), std::move(work));
}

void PackageState::Pump() {
  if (destroyed) return;
  const double now = Time::RealtimeSinceStartup();
  // Walks a copy, since an abort that completes at once erases from transfers. The timeout limits
  // silence, not total time: at 60, data every 50 seconds keeps a transfer going.
  for (auto t : std::vector<std::shared_ptr<Transfer>>(transfers)) {
    const uint64_t bytes = t->request->DownloadedBytes();
    if (bytes != t->lastBytes) {
      t->lastBytes = bytes;
      t->lastProgress = now;
    } else if (now - t->lastProgress > timeout) {
      t->timedOut = true;
      t->request->Abort();
    }
  }
  const int64_t frame = Time::FrameCount();
  std::vector<std::function<void()>> due;
  std::vector<std::pair<int64_t, std::function<void()>>> later;
  for (auto& j : jobs) {
    if (j.first < frame) due.push_back(std::move(j.second));
    else later.push_back(std::move(j));
  }
  jobs = std::move(later);
  // Due jobs were moved out beforehand so they can call Later freely; one may also destroy the
  // package, which drops the rest.
  for (auto& work : due) {
    if (destroyed) return;
    work();
  }
}

void PackageState::Fetch(const std::string& url, const std::optional<fs::path>& file,
                         std::function<void(const std::string& error, WebRequest& request)> done) {
  // Content comes over https (the engine checks certificates); plain http only from this machine.
  if (!WebRequest::IsSecureOrLoopback(url)) {
    auto refused = WebRequest::Get(url);
    Later([done, refused, url] { done("refused the URL " + url + ": content comes over https", *refused); });
    return;
  }
  if (Engine* e = Engine::Current()) e->GetOrAddSystem<PackageSystem>();
  auto t = std::make_shared<Transfer>();
  t->request = WebRequest::Get(url);
  if (file) t->request->SetDownloadFile(file->string());
  t->lastProgress = Time::RealtimeSinceStartup();
  transfers.push_back(t);
  // Held weakly so that a running request does not keep a destroyed package's state alive.
  std::weak_ptr<PackageState> self = weak_from_this();
  auto op = t->request->Send();
  op->OnCompleted([self, t, done, url](AsyncOperation&) {
    auto s = self.lock();
    if (!s || s->destroyed) return;
    std::erase(s->transfers, t);
    std::string error;
    if (t->timedOut)
      error = "no data for " + std::to_string(static_cast<int>(s->timeout)) + " s from " + url;
    else if (t->request->Result() != WebRequestResult::Success)
      error = t->request->Error().empty() ? "the request failed" : t->request->Error();
    done(error, *t->request);
  });
}

void PackageState::DestroyAll() {
  // Set before the aborts, so completions they trigger return early and leave transfers alone.
  destroyed = true;
  for (auto t : std::vector<std::shared_ptr<Transfer>>(transfers)) t->request->Abort();
  transfers.clear();
  jobs.clear();
  downloads.clear();
  for (auto& w : pending)
    if (auto op = w.lock()) op->Finish(false, "package " + name + " was destroyed");
  pending.clear();
  for (auto& [n, slot] : slots)
    if (slot.bundle) slot.bundle->Unload(true);
  slots.clear();
}

}  // namespace engine
