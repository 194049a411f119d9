#include "engine/bridge/JavaBridge.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <atomic>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"

namespace engine {

const char* ToString(JavaType t) {
  switch (t) {
    case JavaType::Void: return "void";
    case JavaType::String: return "String";
    case JavaType::Bool: return "boolean";
    case JavaType::Int: return "int";
    case JavaType::Long: return "long";
    case JavaType::Float: return "float";
    case JavaType::IntArray: return "int[]";
    case JavaType::StringArray: return "String[]";
  }
  return "?";
}

JavaType TypeOf(const JavaValue& v) {
  switch (v.index()) {
    case 1: return JavaType::String;
    case 2: return JavaType::Bool;
    case 3: return JavaType::Int;
    case 4: return JavaType::Long;
    case 5: return JavaType::Float;
    case 6: return JavaType::IntArray;
    case 7: return JavaType::StringArray;
    default: return JavaType::String;  // a null passes where a String goes
  }
}

namespace {

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

struct Overload {
  std::vector<JavaType> args;
  JavaType result;
  JavaBridge::Handler handler;
};
struct ClassEntry {
  StringMap<std::vector<Overload>> methods;
};

struct Receiver {
  Ref<Component> component;
  Ref<GameObject> object;
  Component* raw = nullptr;  // identity for unregistering, never followed
  std::string method;
  JavaBridge::MessageHandler handler;
};

struct Message {
  std::string object, method;
  std::optional<std::string> text;
};

struct State {
  StringMap<ClassEntry> classes;
  std::function<void(const std::string&)> unknownHook;
  uint64_t unknownCount = 0;
  std::vector<Receiver> receivers;
  std::atomic<size_t> pending{0};
};

State& S() {
  static State* s = new State();  // outlives static teardown: late destructors may still unregister
  return *s;
}

bool SameTypes(std::span<const JavaType> a, const std::vector<JavaType>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

std::string Signature(std::string_view cls, std::string_view method, std::span<const JavaType> args, JavaType result) {
  std::string s;
  s.append(cls).append(".").append(method).append("(");
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) s += ", ";
    s += ToString(args[i]);
  }
  s.append(") -> ").append(ToString(result));
  return s;
}

// One message to the receivers of its name on the object of its name.
void Deliver(const Message& m) {
  State& s = S();
  GameObject* obj = GameObject::Find(m.object);
  if (!obj) {
    Log::Warning("Java bridge: no object \"" + m.object + "\" for message " + m.method);
    return;
  }
  // Handlers may register or drop receivers: walk a copy of the matching ones.
  std::vector<Receiver> targets;
  for (auto& r : s.receivers)
    if (r.component && r.object.Get() == obj && r.method == m.method) targets.push_back(r);
  if (targets.empty()) {
    Log::Warning("Java bridge: no receiver of " + m.method + " on object \"" + m.object + "\"");
    return;
  }
  for (auto& r : targets) {
    if (!r.component) continue;
    try {
      r.handler(m.text);
    } catch (const std::exception& e) {
      Log::Error("Java bridge: receiver of " + m.method + " threw: " + e.what());
    }
  }
}

void Unknown(const std::string& what) {
  State& s = S();
  ++s.unknownCount;
  Log::Error("Java bridge: " + what);
  if (s.unknownHook) s.unknownHook(what);
}

}  // namespace

void JavaBridge::RegisterClass(std::string className) { S().classes.try_emplace(std::move(className)); }

bool JavaBridge::HasClass(std::string_view className) { return S().classes.find(className) != S().classes.end(); }

void JavaBridge::RegisterStatic(std::string className, std::string method, std::vector<JavaType> args, JavaType result,
                                Handler handler) {
  auto& overloads = S().classes[std::move(className)].methods[std::move(method)];
  for (auto& o : overloads)
    if (o.args == args && o.result == result) {
      o.handler = std::move(handler);
      return;
    }
  overloads.push_back({std::move(args), result, std::move(handler)});
}

bool JavaBridge::HasStatic(std::string_view className, std::string_view method, std::span<const JavaType> args,
                           JavaType result) {
  auto c = S().classes.find(className);
  if (c == S().classes.end()) return false;
  auto m = c->second.methods.find(method);
  if (m == c->second.methods.end()) return false;
  for (auto& o : m->second)
    if (o.result == result && SameTypes(args, o.args)) return true;
  return false;
}

void JavaBridge::Reset() {
  State& s = S();
  s.classes.clear();
  s.receivers.clear();
  s.unknownCount = 0;
}

JavaValue JavaBridge::Invoke(std::string_view className, std::string_view method, std::span<const JavaValue> args,
                             JavaType result) {
  State& s = S();
  auto c = s.classes.find(className);
  if (c == s.classes.end()) {
    Unknown("no Java class " + std::string(className) + " (calling " + std::string(method) + ")");
    return {};
  }
  JavaType types[16];
  const size_t n = std::min<size_t>(args.size(), 16);
  for (size_t i = 0; i < n; ++i) types[i] = TypeOf(args[i]);
  auto m = c->second.methods.find(method);
  if (m != c->second.methods.end() && args.size() <= 16) {
    for (auto& o : m->second) {
      if (o.result != result || !SameTypes(std::span<const JavaType>(types, n), o.args)) continue;
      if (!o.handler) return {};
      try {
        return o.handler(args);
      } catch (const std::exception& e) {
        Log::Error("Java bridge: " + std::string(className) + "." + std::string(method) + " threw: " + e.what());
        return {};
      }
    }
  }
  Unknown("no static method " + Signature(className, method, std::span<const JavaType>(types, n), result));
  return {};
}

void JavaBridge::SetUnknownCallHook(std::function<void(const std::string&)> hook) { S().unknownHook = std::move(hook); }

uint64_t JavaBridge::UnknownCallCount() { return S().unknownCount; }

void JavaBridge::SendMessage(std::string objectName, std::string method, std::optional<std::string> text,
                             int afterFrames) {
  if (afterFrames < 1) afterFrames = 1;
  auto m = std::make_shared<Message>(Message{std::move(objectName), std::move(method), std::move(text)});
  ++S().pending;
  MainThreadQueue::PostAfterFrames(afterFrames, [m] {
    --S().pending;
    Deliver(*m);
  });
}

void JavaBridge::RegisterReceiver(Component* receiver, std::string method, MessageHandler handler) {
  if (!receiver || !receiver->gameObject()) throw std::logic_error("Java bridge: a receiver needs a component on an object");
  State& s = S();
  GameObject* obj = receiver->gameObject();
  for (auto& r : s.receivers)
    if (r.component && r.object.Get() == obj && r.method == method)
      throw std::logic_error("Java bridge: the message name \"" + method + "\" is already registered on object \"" +
                             obj->Name() + "\"");
  std::erase_if(s.receivers, [](const Receiver& r) { return !r.component; });
  s.receivers.push_back({Ref<Component>(receiver), Ref<GameObject>(obj), receiver, std::move(method), std::move(handler)});
}

void JavaBridge::UnregisterReceiver(Component* receiver) {
  std::erase_if(S().receivers, [receiver](const Receiver& r) { return r.raw == receiver || !r.component; });
}

size_t JavaBridge::PendingMessages() { return S().pending.load(); }

AndroidJavaClass::AndroidJavaClass(std::string className) : className_(std::move(className)) {
  if (!JavaBridge::HasClass(className_)) Unknown("no Java class " + className_);
}

}  // namespace engine
