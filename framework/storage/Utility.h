#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/storage/TextFormat.h"

namespace GameFrame {

// Small shared services of the framework.
struct Utility {
  struct Converter {
    // Dots per inch of the screen; 0 until a caller sets it.
    static inline float ScreenDpi = 0;
    // Both throw GameFrameException "You must set screen DPI first." while ScreenDpi is not above 0.
    static float GetCentimetersFromPixels(float pixels);
    static float GetInchesFromPixels(float pixels);
    // The UTF-8 text of the bytes; null bytes throw GameFrameException "Bytes is invalid.".
    static std::string GetStringFromBytes(const std::vector<uint8_t>* bytes);
    static std::string GetStringFromBytes(std::span<const uint8_t> bytes);
  };

  // Composite formatting in one reusable buffer per thread.
  struct Text {
    // A null format throws GameFrameException "Format is invalid."; a bad one TextFormatError.
    static std::string Format(const char* format, std::initializer_list<FormatArg> args);
    template <class... A>
    static std::string Format(const char* format, const A&... args) {
      return Format(format, {FormatArg(args)...});
    }
    // The argument-array form; a null array throws GameFrameException "Args is invalid.".
    static std::string Format(const char* format, const std::vector<FormatArg>* args);
    static std::string Format(const char* format, std::vector<FormatArg>* args) {
      return Format(format, static_cast<const std::vector<FormatArg>*>(args));
    }
  };
};

// Regular-expression lookups (ECMAScript syntax).
struct StringTools {
  // Nothing when either argument is empty, the pattern is bad, or the first match is absent or empty.
  static std::optional<std::string> GetFirstMatch(std::string_view text, std::string_view pattern);
  // Nothing when either argument is empty, the pattern is bad, or nothing matches.
  static std::optional<std::vector<std::string>> GetAllMatchs(std::string_view text, std::string_view pattern);
};

struct Utils {
  // Formats the texts into "{0}"-style placeholders and logs the line as a framework line.
  static void LogForMat(const char* format, std::initializer_list<FormatArg> texts);
  // A new scene object under `parent` (or at the root), named when the name is not empty.
  static engine::GameObject* NewSceneObject(engine::GameObject* parent, std::string_view name);
  // Attaches without keeping the world placement; with `reset` the local
  // placement is cleared and the child takes the parent's layer.
  static void SetParent(engine::GameObject* parent, engine::GameObject* child, bool reset);
  static void ResetShader(engine::Object*) {}
  // False without a touch; else whether the first touch lies over an interface element.
  static bool IsClickOnUI();
  // The interface hit test at a screen point (the UI layer registers it). While
  // none is registered every point counts as over the interface, as it does
  // when there is no event system.
  static void SetPointerOverUIQuery(std::function<bool(float x, float y)> query);
  // A value in [min, max) that is not in `used`; the caller leaves at least one value free.
  static int RandomId(int min, int max, const std::vector<int>* used = nullptr);
  // The random source: a value in [min, max). Tests pin it; empty means the built-in generator.
  static void SetRandomSource(std::function<int(int, int)> source);
};

struct EngineExtension {
  static void SetLocalPositionX(engine::Transform* t, float x);
  static void SetLocalPositionY(engine::Transform* t, float y);
  static void SetLocalPositionZ(engine::Transform* t, float z);
  template <class T>
  static T* GetOrAddComponent(engine::GameObject* go) {
    if (T* c = go->GetComponent<T>()) return c;
    return go->AddComponent<T>();
  }
};

}  // namespace GameFrame
