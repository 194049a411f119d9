#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace GameFrame {

enum class GamePauseState { Normal = 0, Pause = 1 };

// Sources of a game pause, in rising priority.
enum class PauseSource {
  AppFocus = 0,            // focus lost
  AppPause = 1,            // application sent to the background
  ActiveTriggerPause = 2,  // paused by the game (GameFrameEntry::PauseGame)
};
std::string ToLogString(PauseSource s);

// Kind of domain the platform code asks for.
enum class DType { RD = 1, TD = 2, RTD = 3 };

// One row of the server-domain table, as the table's JSON names its members.
struct DomainConfig {
  std::string id;  // not read
  std::string GN;  // game name
  std::string BN;  // business name
  std::string D;   // not read
  std::string TD;  // test domain
  std::string RD;  // the value for the release-or-test kind
};

struct DomainData {
  std::vector<DomainConfig> Datas;

  // The last entry for (game, business) wins; RTD gives its RD, TD its TD;
  // any other kind and no match give the empty text.
  std::string GetValue(std::string_view gameName, DType kind, std::string_view businessName) const;
  // Throws on text that is not the table's JSON.
  static DomainData FromJson(std::string_view text);
};

// The answer of one domain-table download.
class DomainFetchOperation : public engine::AsyncOperation {
 public:
  bool isError = false;
  std::string error;
  std::vector<uint8_t> body;
};

// The framework's persistent component, on the object "GameFrameMono" that
// survives scene loads: turns focus, background and game-triggered pauses
// into one pause state with ranked sources, records the main thread,
// samples this device for network reports and holds the server-domain table.
class GameFrameMono : public engine::Behaviour {
 public:
  // The instance, made on first use (object found by name or created).
  static GameFrameMono* GetInstance();
  // Once at application load: marks the instance initialised and records the calling thread as the main thread.
  static void Init();
  static std::thread::id MainThreadId() { return mainThreadId_; }

  bool IsInitialized = false;
  // Read by the analytics sender: a network-status report goes out only while false.
  bool IsNetReportFiltered = true;

  GamePauseState PauseState() const { return pauseState_; }
  PauseSource RecordedSource() const { return recordedSource_; }
  bool FocusState() const { return focusState_; }

  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void SetPause(bool pause, PauseSource source);

  void InitNetReportFilter();

  // Starts the domain-table download as a routine of this component.
  void StartStoredRequest();
  std::string GetDomainValue(std::string_view gameName, DType kind, std::string_view businessName) const {
    return domainData_.GetValue(gameName, kind, businessName);
  }
  const DomainData& Domains() const { return domainData_; }

  // The table's address: a setting, empty until configured. Only https
  // addresses are fetched.
  static void SetDomainTableAddress(std::string url) { domainTableAddress_ = std::move(url); }
  static const std::string& DomainTableAddress() { return domainTableAddress_; }
  // Starts a GET of the address into memory; the result arrives on the main
  // thread. Empty means the engine's web request (tests install their own).
  using DomainFetcher = std::function<std::shared_ptr<DomainFetchOperation>(const std::string& url)>;
  static void SetDomainFetcher(DomainFetcher fetcher) { fetcher_ = std::move(fetcher); }
  // Forgets the instance, the main thread, the stored table address and the fetcher.
  static void ResetState() {
    instance_ = nullptr;
    mainThreadId_ = {};
    domainTableAddress_.clear();
    fetcher_ = nullptr;
  }

 private:
  engine::Routine ReadDomainConfig(std::string url);

  GamePauseState pauseState_ = GamePauseState::Normal;
  PauseSource recordedSource_ = PauseSource::AppFocus;
  bool focusState_ = true;
  DomainData domainData_;

  static inline engine::Ref<GameFrameMono> instance_;
  static inline std::thread::id mainThreadId_;
  static inline std::string domainTableAddress_;
  static inline DomainFetcher fetcher_;
};

}  // namespace GameFrame
