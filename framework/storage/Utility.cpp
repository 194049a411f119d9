/*
 * Implements the framework's small helpers: unit conversion, formatting, regex lookup,
 * scene-object placement, the touch test and random ids. Most are stateless. The random source and
 * the interface hit test sit in replaceable function slots, and an empty slot falls back to a
 * built-in answer. Formatting works in a buffer kept per thread.
 */
#include "framework/storage/Utility.h"

#include <algorithm>
#include <set>
#include <random>
#include <regex>

#include "engine/input/Input.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameException.h"

namespace GameFrame {

namespace {

// A function-local static is built on first use, so a source can be set even while other globals
// are still being initialised.
std::function<int(int, int)>& RandomSource() {
  static std::function<int(int, int)> source;
  return source;
}

int NextRandom(int min, int max) {
  // A source that was set gets the range unchecked, even an empty one; only the built-in generator
  // handles max <= min itself.
  if (RandomSource()) return RandomSource()(min, max);
  static std::mt19937 engine{std::random_device{}()};
  if (max <= min) return min;
  // The distribution includes its upper bound, hence max - 1: the range [3, 6) yields 3, 4 or 5.
  return std::uniform_int_distribution<int>(min, max - 1)(engine);
}

std::function<bool(float, float)>& PointerOverUI() {
  static std::function<bool(float, float)> query;
  return query;
}

std::string& Buffer() {
  thread_local std::string buffer = [] {
    std::string b;
    b.reserve(1024);
    return b;
  }();
  return buffer;
}

std::string FormatInBuffer(const char* format, std::span<const FormatArg> args) {
  std::string& b = Buffer();
  // Clearing drops the last text, including what a failed format left behind, and the string can
  // reuse its storage. The return value is a copy, so later calls on this thread do not change it.
  b.clear();
  TextFormat::AppendFormat(b, format, args);
  return b;
}

}  // namespace

float Utility::Converter::GetCentimetersFromPixels(float pixels) {
  // Written as a negation so that a NaN density is refused along with zero and negative ones.
  if (!(ScreenDpi > 0)) throw GameFrameException("You must set screen DPI first.");
  // At 160 dots per inch, 320 pixels are 2 inches, or 5.08 centimetres.
  return pixels * 2.54f / ScreenDpi;
}

float Utility::Converter::GetInchesFromPixels(float pixels) {
  if (!(ScreenDpi > 0)) throw GameFrameException("You must set screen DPI first.");
  return pixels / ScreenDpi;
}

std::string Utility::Converter::GetStringFromBytes(const std::vector<uint8_t>* bytes) {
  if (!bytes) throw GameFrameException("Bytes is invalid.");
  return GetStringFromBytes(std::span<const uint8_t>(*bytes));
}

std::string Utility::Converter::GetStringFromBytes(std::span<const uint8_t> bytes) {
  // Bytes are copied as they are: nothing checks that they form valid UTF-8, and zero bytes stay
  // in the text.
  return std::string(bytes.begin(), bytes.end());
}

std::string Utility::Text::Format(const char* format, std::initializer_list<FormatArg> args) {
  if (!format) throw GameFrameException("Format is invalid.");
  return FormatInBuffer(format, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string Utility::Text::Format(const char* format, const std::vector<FormatArg>* args) {
  if (!format) throw GameFrameException("Format is invalid.");
  if (!args) throw GameFrameException("Args is invalid.");
  return FormatInBuffer(format, *args);
}

std::optional<std::string> StringTools::GetFirstMatch(std::string_view text, std::string_view pattern) {
  if (text.empty() || pattern.empty()) return std::nullopt;
  try {
    std::regex re{std::string(pattern)};
    std::match_results<std::string_view::const_iterator> m;
    // Only the leftmost match counts. With "a*" on "baa" that is the empty match before the 'b',
    // so the result is nothing although "aa" follows.
    if (!std::regex_search(text.begin(), text.end(), m, re) || m.length(0) == 0) return std::nullopt;
    return m.str(0);
  } catch (const std::regex_error& e) {
    CLog::Warning(std::string("正则表达式错误：") + e.what());
    return std::nullopt;
  }
}

std::optional<std::vector<std::string>> StringTools::GetAllMatchs(std::string_view text, std::string_view pattern) {
  if (text.empty() || pattern.empty()) return std::nullopt;
  try {
    std::regex re{std::string(pattern)};
    std::vector<std::string> out;
    using It = std::regex_iterator<std::string_view::const_iterator>;
    // Unlike GetFirstMatch, this keeps empty matches: "a*" on "baa" gives "", "aa" and "".
    for (It it(text.begin(), text.end(), re), end; it != end; ++it) out.push_back(it->str(0));
    if (out.empty()) return std::nullopt;
    return out;
  } catch (const std::regex_error& e) {
    CLog::Warning(std::string("正则表达式错误：") + e.what());
    return std::nullopt;
  }
}

void Utils::LogForMat(const char* format, std::initializer_list<FormatArg> texts) {
  CLog::FrameworkLog(Utility::Text::Format(format, texts));
}

engine::GameObject* Utils::NewSceneObject(engine::GameObject* parent, std::string_view name) {
  engine::GameObject* go = engine::GameObject::Create(name.empty() ? "GameObject" : std::string(name));
  // With a null parent this does nothing, which leaves the new object where Create put it.
  SetParent(parent, go, true);
  return go;
}

void Utils::SetParent(engine::GameObject* parent, engine::GameObject* child, bool reset) {
  if (!parent || !child) return;
  engine::Transform* t = child->transform();
  t->SetParent(parent->transform(), false);
  if (!reset) return;
  t->SetLocalPosition(engine::Vector3(0, 0, 0));
  t->SetLocalRotation(engine::Quaternion::identity());
  t->SetLocalScale(engine::Vector3(1, 1, 1));
  child->SetLayer(parent->Layer());
}

bool Utils::IsClickOnUI() {
  if (engine::Input::TouchCount() <= 0) return false;
  engine::Vector2 p = engine::Input::GetTouch(0).position;
  return PointerOverUI() ? PointerOverUI()(p.x, p.y) : true;
}

void Utils::SetPointerOverUIQuery(std::function<bool(float, float)> query) { PointerOverUI() = std::move(query); }

int Utils::RandomId(int min, int max, const std::vector<int>* used) {
  int v = NextRandom(min, max);
  if (!used) return v;
  // Drawing again can only end while some value of the range is free.
  std::set<int> taken;
  // The set drops duplicates and values outside the range, so its size can be compared with the
  // range's width. For [1, 4) and used values 1, 1 and 9 it holds one entry, and two values are
  // still free.
  for (int u : *used)
    if (u >= min && u < max) taken.insert(u);
  // Widened to 64 bits because max - min can overflow an int. When nothing is free, the error is
  // logged and the first draw is returned although it may be in use.
  if (max <= min || static_cast<int64_t>(taken.size()) >= static_cast<int64_t>(max) - min) {
    CLog::Error("RandomId: every value in [" + std::to_string(min) + ", " + std::to_string(max) + ") is used");
    return v;
  }
  while (taken.count(v)) v = NextRandom(min, max);
  return v;
}

void Utils::SetRandomSource(std::function<int(int, int)> source) { RandomSource() = std::move(source); }

void EngineExtension::SetLocalPositionX(engine::Transform* t, float x) {
  // `p` is a copy, so the changed position has to be written back to take effect.
  auto p = t->LocalPosition();
  p.x = x;
  t->SetLocalPosition(p);
}

void EngineExtension::SetLocalPositionY(engine::Transform* t, float y) {
  auto p = t->LocalPosition();
  p.y = y;
  t->SetLocalPosition(p);
}

void EngineExtension::SetLocalPositionZ(engine::Transform* t, float z) {
  auto p = t->LocalPosition();
  p.z = z;
  t->SetLocalPosition(p);
}

}  // namespace GameFrame
