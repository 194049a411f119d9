/*
 * Serves files from disk over loopback HTTP and spoils chosen answers on request. A GET below the
 * prefix reaches State::Handle, which takes the path's switch, settles the status, records the
 * request and then hands the library a callback that sends the body piece by piece. Test calls and
 * handler threads share State: the mutex guards the switches and the request list, while the stop,
 * release and stall flags are atomics because running callbacks poll them without the lock.
 */
#include "tests/support/LocalContentServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace testsupport {

namespace {
constexpr const char* kPrefix = "/base";
constexpr size_t kPiece = 64 * 1024;

// A request path names a file below the root only: no empty, "." or ".." segment, no backslash.
bool SafeRelative(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos)
    return false;
  std::stringstream in(path);
  std::string part;
  while (std::getline(in, part, '/'))
    if (part.empty() || part == "." || part == "..") return false;
  // getline yields no last empty part for a trailing slash ("a/b/" gives only "a" and "b"), so
  // that case needs its own check.
  return path.back() != '/';
}

std::optional<std::string> ReadAll(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return std::move(out).str();
}
}  // namespace

struct LocalContentServer::State {
  std::filesystem::path root;
  httplib::Server http;
  std::thread thread;
  int port = 0;
  std::atomic<bool> stopping{false};
  std::atomic<bool> released{false};
  std::atomic<int> stalled{0};

  mutable std::mutex mutex;
  std::map<std::string, Switch> switches;
  std::vector<Request> requests;

  // The switch for this request, counted down when it is limited.
  std::optional<Switch> TakeSwitch(const std::string& path) {
    // The caller must hold the mutex. With times = 2 the first request lowers it to 1, the second
    // to 0 and erases the entry, and the third finds no switch; times = 0 is never counted. The
    // copy is taken first because erasing ends the entry's life.
    auto it = switches.find(path);
    if (it == switches.end()) return std::nullopt;
    Switch s = it->second;
    if (it->second.times > 0 && --it->second.times == 0) switches.erase(it);
    return s;
  }

  void Handle(const httplib::Request& req, httplib::Response& res) {
    const std::string path = req.matches.size() > 1 ? std::string(req.matches[1]) : std::string();
    Request record{req.method, path, req.get_header_value("Range"), 200};
    std::optional<Switch> sw;
    std::optional<std::string> body;
    {
      std::lock_guard lock(mutex);
      // The switch is used up even if the path then turns out to have no file. The lock is dropped
      // before the disk read so that requests do not wait on each other's files.
      sw = TakeSwitch(path);
    }
    if (!SafeRelative(path)) {
      record.status = 404;
    } else if (sw && sw->status != 0) {
      record.status = sw->status;
    } else if (!(body = ReadAll(root / path))) {
      record.status = 404;
    }
    {
      std::lock_guard lock(mutex);
      // Recorded before any body byte goes out, so a test that has received data, or sees a
      // stalled answer, already finds the request in the list.
      requests.push_back(record);
    }
    if (record.status != 200) {
      res.status = record.status;
      return;
    }
    if (sw && sw->flipBytes)
      for (char& c : *body) c = static_cast<char>(~static_cast<unsigned char>(c));
    // The callback runs after Handle has returned and is copied by the library, so the bytes and
    // the sent count live in shared pointers.
    auto bytes = std::make_shared<std::string>(std::move(*body));
    auto sent = std::make_shared<uint64_t>(0);
    Switch s = sw.value_or(Switch{});
    res.set_content_provider(
        bytes->size(), "application/octet-stream",
        [this, bytes, sent, s](size_t offset, size_t length, httplib::DataSink& sink) {
          // The count is of bytes sent in this answer, not the file offset, so a ranged request
          // also starts from 0. With closeAfter = 100000 and a longer body, the pieces are 65536
          // and 34464 bytes, and the third call drops the connection. A body no longer than
          // closeAfter arrives whole.
          if (s.closeAfter && *sent >= *s.closeAfter) return false;  // drops the connection mid-body
          if (s.stallAfter && *sent >= *s.stallAfter && !released) {
            ++stalled;
            while (!stopping && !released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            --stalled;
            if (stopping) return false;
          }
          uint64_t n = std::min<uint64_t>(length, kPiece);
          if (s.closeAfter) n = std::min<uint64_t>(n, *s.closeAfter - *sent);
          // Applies only before the stall point. After a release the difference would be 0 at that
          // point, so nothing more would be sent, and beyond it the unsigned subtraction would
          // wrap.
          if (s.stallAfter && *sent < *s.stallAfter) n = std::min<uint64_t>(n, *s.stallAfter - *sent);
          if (n == 0) return true;
          if (!sink.write(bytes->data() + offset, static_cast<size_t>(n))) return false;
          *sent += n;
          return true;
        });
  }
};

LocalContentServer::LocalContentServer(std::filesystem::path root) : state_(std::make_unique<State>()) {
  State& st = *state_;
  st.root = std::move(root);
  std::error_code ec;
  std::filesystem::create_directories(st.root, ec);
  // A worker per kept-alive connection: downloads run up to 21 at once.
  st.http.new_task_queue = [] { return new httplib::ThreadPool(48); };  // NOLINT: the library owns it
  st.http.set_keep_alive_timeout(2);
  st.http.set_keep_alive_max_count(100000);
  st.http.set_tcp_nodelay(true);
  st.http.Get(std::string(kPrefix) + "/(.*)",
              [&st](const httplib::Request& req, httplib::Response& res) { st.Handle(req, res); });
  st.port = st.http.bind_to_any_port("127.0.0.1");
  if (st.port <= 0) {
    std::fprintf(stderr, "LocalContentServer: cannot listen on 127.0.0.1\n");
    std::abort();
  }
  st.thread = std::thread([&st] { st.http.listen_after_bind(); });
  while (!st.http.is_running()) std::this_thread::yield();
}

LocalContentServer::~LocalContentServer() {
  // Must be set before stop(): a stalled callback leaves its loop only on this flag or a release,
  // and the server cannot finish while a worker is still waiting.
  state_->stopping = true;
  state_->http.stop();
  if (state_->thread.joinable()) state_->thread.join();
}

int LocalContentServer::Port() const { return state_->port; }
std::string LocalContentServer::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(state_->port) + kPrefix;
}
std::string LocalContentServer::Url(const std::string& path) const { return BaseUrl() + "/" + path; }
const std::filesystem::path& LocalContentServer::Root() const { return state_->root; }

void LocalContentServer::PutFile(const std::string& path, const std::string& bytes) {
  // The same path rule as for requests, so a file written here can also be fetched.
  if (!SafeRelative(path)) {
    std::fprintf(stderr, "LocalContentServer: refused file name '%s'\n", path.c_str());
    std::abort();
  }
  const auto file = state_->root / path;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void LocalContentServer::SetSwitch(const std::string& path, Switch s) {
  std::lock_guard lock(state_->mutex);
  // Arms stalling again for all paths, not just this one, after an earlier ReleaseStalls. Answers
  // already under way keep the copy of the switch they started with.
  state_->released = false;
  state_->switches[path] = s;
}
void LocalContentServer::ClearSwitch(const std::string& path) {
  std::lock_guard lock(state_->mutex);
  state_->switches.erase(path);
}
void LocalContentServer::ClearSwitches() {
  std::lock_guard lock(state_->mutex);
  state_->switches.clear();
}
void LocalContentServer::ReleaseStalls() { state_->released = true; }
int LocalContentServer::StalledCount() const { return state_->stalled; }

std::vector<LocalContentServer::Request> LocalContentServer::Requests() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests;
}
size_t LocalContentServer::Count(const std::string& path) const {
  std::lock_guard lock(state_->mutex);
  return static_cast<size_t>(std::count_if(state_->requests.begin(), state_->requests.end(),
                                           [&](const Request& r) { return r.path == path; }));
}
void LocalContentServer::ClearRequests() {
  std::lock_guard lock(state_->mutex);
  state_->requests.clear();
}

}  // namespace testsupport
