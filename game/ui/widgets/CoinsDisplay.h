#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

namespace engine {
class TemplateFields;
class Text;
class Transform;
}  // namespace engine

// A coin counter: an icon and a number. The icon grows while coins land and
// shrinks back once the last has landed.
class CoinsDisplay : public engine::Behaviour {
 public:
  static constexpr float kScaleTime = 0.1f;
  static constexpr float kAfterScaleWait = 0.5f;

  // The shown amount, with its text refreshed.
  void SetAmount(int64_t value);
  // The player's gold; the text waits for the next count change.
  void SetAmount();
  int64_t Amount() const { return amount_; }
  void IncrementDisplayedAmount(int64_t delta);
  engine::Vector3 IconPosition();
  void Refresh() {}
  bool isScaling() const { return isScaling_; }

  engine::Vector3 scaleUpSize{1.5f, 1.5f, 1.5f};
  // Runs PlayScaleNormalCoins; made when the component starts.
  std::function<void()> DoPlayScaleNormalCoinsAction;
  // Run after the icon is back at its normal size.
  std::function<void()> OnScaleNormalComplete;

  engine::Transform* IconTransform();
  engine::Text* AmountDisplay();
  void SetIcon(engine::Transform* icon);
  void SetAmountDisplay(engine::Text* text);

  void Start() override;
  // "icon" and "amountText": paths of the icon and the number.
  void FromTemplate(const engine::TemplateFields& f);

 private:
  void RefreshAmountText();
  engine::Routine ScaleUpIcon();
  engine::Routine PlayScaleNormalCoins();

  engine::Ref<engine::Transform> m_IconTransform;
  engine::Ref<engine::Text> m_AmountDisplay;
  engine::ObjectPath iconPath_, amountPath_;
  int64_t amount_ = 0;
  bool isScaling_ = false;
};
