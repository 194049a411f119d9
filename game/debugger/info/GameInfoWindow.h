#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/debugger/DebuggerSystemSkinUI.h"
#include "game/debugger/IDebuggerWindowUI.h"

namespace engine {
class Button;
class GridLayoutGroup;
class RectTransform;
class Text;
}  // namespace engine

// The console window "GameInfo": the app's base information and the
// platform's online parameters as two key/value boxes, and a button that
// copies the device id. Children: "BaseInfo" and "OnlineParams" (each with
// "Key" and "Value" texts), "CopyDeviceId".
class GameInfoWindow : public engine::Behaviour, public IDebuggerWindowUI, public IDebuggerWindowSkinSlot {
 public:
  static constexpr float padding = 5;
  using Rows = std::vector<std::pair<std::string, std::string>>;

  ~GameInfoWindow() override;
  engine::RectTransform* Root() const override;
  bool SupportClickThrough() const override { return true; }
  void Initialize(const Args& args) override;
  void OnDebuggerSystemReopen() override {}
  void Shutdown() override {}
  void OnEnter() override { RefreshBaseInfo(); }
  void OnLeave() override {}
  void OnUpdate(float, float) override { RefreshOnlineParams(); }
  void RefreshSize(engine::Vector2 size, bool portrait) override;
  void ApplySkin(DebuggerSystemSkinUI& skin) override;

  void RefreshBaseInfo();
  void RefreshOnlineParams();
  void OnCopyDeviceIdClick();

  // The region's name by the device-local code, or "未找到：" and the code.
  static std::string RegionName(int code);
  // The rows of the online parameters' text; none (and `error` set) when it cannot be read.
  static std::optional<Rows> ParseOnlineParams(const std::string& text, std::string* error);
  const std::string& BaseKeys() const { return baseKeys_; }
  const std::string& BaseValues() const { return baseValues_; }
  bool OnlineParamsLoaded() const { return onlineParamsLoaded_; }

 private:
  void OnTestMode(const GameFrame::MsgArgs*) { RefreshBaseInfo(); }
  void LayoutKeyValue(engine::Text* key, engine::Text* value, engine::RectTransform* box);
  void SizeToMessage(engine::Text* key, engine::Text* value, engine::RectTransform* box, const std::string& message);

  engine::Ref<engine::RectTransform> m_BaseInfoContent, m_OnlineParamsContent;
  engine::Ref<engine::Text> m_BaseInfoKey, m_BaseInfoValue, m_OnlineParamsKey, m_OnlineParamsValue;
  engine::Ref<engine::Button> m_CopyDeviceIdBtn;
  engine::Ref<engine::GridLayoutGroup> grid_;
  std::string deviceId_, baseKeys_, baseValues_;
  bool onlineParamsLoaded_ = false;
  double nextOnlineTry_ = 0;
  bool listening_ = false;
};
