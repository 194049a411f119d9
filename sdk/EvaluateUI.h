#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/ServiceRegistration.h"
#include "sdk/AppUserManager.h"
#include "sdk/EvaluateVersion.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// The rating prompt: one per process, built once, then hidden and shown again.
class EvaluateUI {
 public:
  // The template the prompt is made from when the caller hands none.
  static constexpr const char* kTemplate = "UI/EvaluateUI";

  static EvaluateVersion VersionOf(const std::optional<std::string>& pingjia);
  // The stars from which a rating sends the player to the store page.
  static int32_t GoodRatingFrom(EvaluateVersion v);
  // The prompt's scale on a canvas whose scaler has this reference width (portrait) or
  // that is this high (landscape).
  static float ScaleFor(bool portrait, float referenceWidth, float canvasHeight);

  // Opens the prompt. The version of the first call holds for the process. `window` is an
  // object made from the prompt's template (null: made from kTemplate); while the prompt
  // built earlier still exists the handed object is not needed and is destroyed.
  static void Show(const std::optional<std::string>& versionText, engine::GameObject* window, std::function<void()> onClose);
  // Null before the first Show.
  static EvaluateUI* Instance();
  // Forgets the prompt (a new process).
  static void Reset();

  EvaluateVersion version = EvaluateVersion::new2Point5;
  engine::Ref<engine::GameObject> root;
  std::function<void()> onClose;
  engine::Ref<engine::GameObject> noChoice, choice;
  std::vector<engine::Ref<engine::Image>> starImages;
  std::vector<engine::Ref<engine::Button>> starButtons;
  engine::Ref<engine::Button> btnNext, btnNo, btnYes;

  // A star button's action: n stars.
  void StarChoice(int32_t n);
  void Close();
  // The outlet's object; logged and null when the template lacks it.
  engine::GameObject* GetOutletObject(const std::string& name) const;
  template <class T>
  T* GetOutletComponent(const std::string& name) const {
    engine::GameObject* g = GetOutletObject(name);
    return g ? g->GetComponent<T>() : nullptr;
  }

 private:
  void Build(engine::GameObject* window);
  void Report(const std::string& label) const;
  void SetText(const std::string& outlet, const std::string& key) const;
  void Finish() const;
  std::map<std::string, engine::Ref<engine::GameObject>> outlets_;
};

// The prompt as the user manager opens it.
class EvaluateWindow : public IEvaluateWindow {
 public:
  engine::GameObject* MakeFromTemplate(const std::string& name) override;
  bool Show(const std::optional<std::string>& pingjia, engine::GameObject* window, std::function<void()> closeBack) override;
  [[nodiscard]] GameFrame::ServiceRegistration Register() { return GameFrame::ServiceSlotOf<IEvaluateWindow>().Register(*this); }
};
