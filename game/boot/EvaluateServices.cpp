/*
 * Supplies the rating prompt's level, window and gate to the interstitial control through
 * AdsGameServices. Both adapters hold no state and look up the settings, the template and the user
 * manager on every call.
 */
#include "game/boot/EvaluateServices.h"

#include "engine/assets/Asset.h"
#include "engine/assets/AssetLookups.h"
#include "game/ads/AdsGameServices.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/config/ConfigRows.h"
#include "sdk/AppUserManager.h"
#include "sdk/EvaluateUI.h"

namespace {

class SettingAdService final : public ISettingAdService {
 public:
  int32_t EvaluateLevel() override {
    const auto& settings = ConfigMgr::Instance().settingConfig;
    // 0 while there are no settings, which InsertControl takes as no rating prompt.
    return settings ? settings->EvaluateLevel : 0;
  }
};

class EvaluateService final : public IEvaluateService {
 public:
  engine::GameObject* InstantiateEvaluateUI() override {
    auto templ = engine::BuiltinResources::Instance().FindTemplate(EvaluateUI::kTemplate);
    return templ ? templ->Instantiate() : nullptr;
  }
  bool ShowEvaluate_M(engine::GameObject* window, std::function<void()> closeBack) override {
    AppUserManager* user = AppUserManager::Instance();
    // Without a user manager the answer is false, and InsertControl then destroys the window it
    // had made.
    return user && user->ShowEvaluate_M(window, std::move(closeBack));
  }
};

}  // namespace

std::vector<GameFrame::ServiceRegistration> RegisterEvaluateServices() {
  // Static, because the service slots refer to these objects after this function has returned.
  static SettingAdService setting;
  static EvaluateService evaluate;
  std::vector<GameFrame::ServiceRegistration> r;
  r.push_back(AdsGameServices::Register<ISettingAdService>(setting));
  r.push_back(AdsGameServices::Register<IEvaluateService>(evaluate));
  return r;
}
