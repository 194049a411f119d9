/*
 * Sets its object active or inactive once at start from the global release flag, and registers the
 * component by name with the component factory.
 */
#include "framework/runtime/ReleaseVerSwitch.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "framework/data/GlobalData.h"

namespace GameFrame {

void ReleaseVerSwitch::Start() { gameObject()->SetActive(!GlobalData::IsReleaseVersion()); }

void RegisterReleaseVerSwitch() {
  engine::ComponentFactory::Register<ReleaseVerSwitch>("ReleaseVerSwitch", nullptr);
}

}  // namespace GameFrame
