#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Geometry.h"
#include "engine/tween/Tween.h"
#include "sdk/AppUserManager.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
class TemplateFields;
}  // namespace engine

// The health-play notice: one line of text scrolling across the top or the
// bottom of the screen, shown at most once per run (the template
// "AntiAddiction": a strip with the child "AntiAddictionTxt").
class AntiAddiction : public engine::Behaviour, public IAntiAddiction {
 public:
  static inline const std::string tips1 =
      "抵制不良游戏,拒绝盗版游戏.注意自我保护,谨防受骗上当.适度游戏益脑,沉迷游戏伤身.合理安排时间,享受健康生活。";
  static inline const std::string tipsBy8 =
      "抵制不良游戏,拒绝盗版游戏.注意自我保护,谨防受骗上当.适度游戏益脑,沉迷游戏伤身.合理安排时间,享受健康生活。"
      "本游戏适合8周岁(含)以上的用户使用，为了您的健康，请合理控制游戏时间。";
  static constexpr float kScrollSeconds = 20;

  // Per run, never stored.
  static inline bool IsShowAntiAddiction = false;
  static inline bool IsCloseAntiAddiction = false;

  bool IsCanActive = false;
  engine::Ref<engine::RectTransform> AntiAddictionTxt;
  std::string txtContent;
  engine::Rect UIrect;
  engine::TweenerPtr<engine::Vector2> AntiAddictionTxtTweener;

  void Awake() override;
  void OnDestroy() override;
  void InitAntiAddiction(engine::Transform* parent, engine::Rect rect, bool isTop, float offsetY) override;
  void ShowAntiAddiction(const std::string& contentColor, const std::string& text) override;
  void CloseAntiAddiction() override;
  void CheckCanShow();

 private:
  engine::Routine ChangeAntiAddictionTxtDoT();
};

// The age-rating button: the 8+, 12+ or 16+ picture the platform reports,
// and the age-appropriateness notice on a tap. Template form:
//   {"type": "UnderAgeLimitLevel", "m_button": "path", "imgs": [{"sprite": "name", "atlas": "name"}, ...]}
// (8+ or any other rating, 12+, 16+).
class UnderAgeLimitLevel : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> m_button;
  std::vector<std::shared_ptr<engine::Sprite>> imgs;

  void Awake() override;
  void Start() override;
  void OnClickBtn();
  void FromTemplate(const engine::TemplateFields& f);

 private:
  std::string buttonPath_;
};

// The compliance components' types by name.
void RegisterComplianceTypes();
// A new run: the notice may show and close once again.
void ResetComplianceState();
