#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace GameFrame {

// Init arguments of a module, in the order its creator passes them.
using ModuleArgs = std::vector<std::any>;

// Base of every framework module. The registry (GameFrameEntry) creates a
// module on first request, keeps it in priority order, and drives it.
//
// A module's factory is added by its library's registration function, which
// the program's one start-up calls (a static initialiser would be dropped by
// the linker from a static library when nothing names its object file):
//
//   // framework/boot/CoreRegistration.cpp
//   void RegisterCoreTypes() {
//     GameFrameEntry::RegisterModule<TimeModule>();
//     ...
//   }
//
// It is then found as GameFrameEntry::GetModule<TimeModule>() or by the name
// "GameFrame.TimeModule". The class must sit in namespace GameFrame and have
// a default constructor.
class GameFrameModule {
 public:
  virtual ~GameFrameModule() = default;

  // Higher sorts earlier in the module list: started and updated earlier.
  virtual int Priority() const { return 0; }
  // Begins initialisation; the module calls FinishInit() once ready (now or on a later frame).
  virtual void Init(const ModuleArgs& args) = 0;
  // Called once, after the start-up set has been initialised.
  virtual void Start() = 0;
  // `elapsed` is scaled frame time, `realElapsed` unscaled, both in seconds.
  virtual void Update(float elapsed, float realElapsed) = 0;
  virtual void Shutdown() = 0;

  bool IsInitialized = false;
  // Run by FinishInit; may be empty.
  std::function<void()> InitCallback;

  // Marks the module initialised and runs InitCallback.
  void FinishInit() {
    IsInitialized = true;
    if (InitCallback) InitCallback();
  }

  // The registered, namespace-qualified name ("GameFrame.TimeModule").
  const std::string& ModuleTypeName() const { return typeName_; }
  // The short name ("TimeModule").
  std::string_view ModuleShortName() const {
    auto dot = typeName_.rfind('.');
    return dot == std::string::npos ? std::string_view(typeName_) : std::string_view(typeName_).substr(dot + 1);
  }

 private:
  friend class GameFrameEntry;
  std::string typeName_;
  bool started_ = false;  // set by the registry's Start, so a module starts once
};

using ModuleFactory = std::function<std::unique_ptr<GameFrameModule>()>;

namespace detail {

template <class T>
constexpr std::string_view RawTypeName() {
  return __PRETTY_FUNCTION__;
}

// "GameFrame::TimeModule" -> "GameFrame.TimeModule", from the compiler's own text of T.
std::string DottedTypeName(std::string_view pretty);

template <class T>
const std::string& QualifiedName() {
  static const std::string name = DottedTypeName(RawTypeName<T>());
  return name;
}

// Adds a factory to the registry; false (and nothing added) outside namespace GameFrame.
bool RegisterModuleType(const std::string& qualifiedName, ModuleFactory factory);

template <class T>
bool RegisterModule() {
  return RegisterModuleType(QualifiedName<T>(), [] { return std::unique_ptr<GameFrameModule>(std::make_unique<T>()); });
}

}  // namespace detail

}  // namespace GameFrame
