#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/debugger/gm/IGMWindowItem.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
}  // namespace engine

// What the two built-in entries share: the name written into their label
// (the first text inside their object), the tags and the dirty mark.
class GMWindowItemBase : public IGMWindowItem {
 public:
  bool IsDirty() const override { return dirty_; }
  void SetIsDirty(bool dirty) override { dirty_ = dirty; }
  const std::string& Name() const override { return name_; }
  void SetName(std::string name) override { name_ = std::move(name); }
  const GMTags& Tags() const override { return tags_; }
  void SetTags(GMTags tags) override { tags_ = std::move(tags); }
  void RefreshView() override;
  void SetFontSize(int size) override;
  engine::Text* Label() const { return m_Text.Get(); }

 protected:
  // The name and the label found in `object`.
  void Bind(std::string name, engine::GameObject* object);

  bool dirty_ = false;
  std::string name_;
  GMTags tags_;
  engine::Ref<engine::Text> m_Text;
};

// A button that hands the GM input text to its command.
class GMWindowBtnDefault : public GMWindowItemBase, public std::enable_shared_from_this<GMWindowBtnDefault> {
  struct Key {
    explicit Key() = default;
  };

 public:
  // Keeps the command, finds the label and the button in `object`, replaces
  // the button's click listeners by its own and shows the name.
  static std::shared_ptr<GMWindowBtnDefault> Create(std::string name, GMTextCommand command, engine::GameObject* object);
  explicit GMWindowBtnDefault(Key) {}
  ~GMWindowBtnDefault() override;

  engine::GameObject* DisplayObject() const override;
  bool EqualsCallback(const GameFrame::MsgHandlerKey& key) const override { return m_Callback.Equals(key); }
  const GMTextCommand& Command() const { return m_Callback; }
  engine::Button* GetButton() const { return m_Btn.Get(); }
  // As a tap: the log line, then the command with the GM input text.
  void Click();

 private:
  GMTextCommand m_Callback;
  engine::Ref<engine::Button> m_Btn;
};

// A toggle that hands its state to its command.
class GMWindowToggleDefault : public GMWindowItemBase, public std::enable_shared_from_this<GMWindowToggleDefault> {
  struct Key {
    explicit Key() = default;
  };

 public:
  // As the button, with the toggle set to `isOn` before its listener is attached.
  static std::shared_ptr<GMWindowToggleDefault> Create(std::string name, bool isOn, GMToggleCommand command,
                                                       engine::GameObject* object);
  explicit GMWindowToggleDefault(Key) {}
  ~GMWindowToggleDefault() override;

  engine::GameObject* DisplayObject() const override;
  bool EqualsCallback(const GameFrame::MsgHandlerKey& key) const override { return m_Callback.Equals(key); }
  engine::Toggle* GetToggle() const { return m_Toggle.Get(); }

 private:
  void Changed(bool isOn);
  GMToggleCommand m_Callback;
  engine::Ref<engine::Toggle> m_Toggle;
};
