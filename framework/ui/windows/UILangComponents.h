#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/ui/windows/IUILang.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace GameFrame {

// A UI text showing a key of the game's language tables. Template form:
// {"type": "UILangText", "key": "Home_Play"}.
class UILangText : public engine::Behaviour, public IUILang {
 public:
  void Start() override;
  void Refresh() override;
  const std::string& Key() const { return key; }
  void SetKey(const std::string& k);
  std::string Value() const;
  void SetValue(const std::string& v);
  void FromJson(const nlohmann::json& j);

  std::string key;

 protected:
  virtual std::string Lookup(const std::string& k) const;
  engine::Ref<engine::Text> textTarget;
};

// The same over the framework's built-in texts.
class GFUILangText : public UILangText {
 protected:
  std::string Lookup(const std::string& k) const override;
};

// A UI image from the language image table (entry 0 the sprite, entry 1 the atlas).
// Template form: {"type": "MLangImage", "key": "GF.Logo", "autoSetSize": true}.
class MLangImage : public engine::Behaviour, public IUILang {
 public:
  void Start() override;
  void Refresh() override;
  const std::string& Key() const { return key; }
  void SetKey(const std::string& k);
  const std::string& Value() const { return value_; }
  void SetValue(std::string v) { value_ = std::move(v); }
  engine::Image* Target();
  void FromJson(const nlohmann::json& j);

  std::string key;
  bool autoSetSize = true;

 private:
  void Apply(bool skipEmptyAtlas);
  engine::Ref<engine::Image> target;
  std::string value_;
};

}  // namespace GameFrame
