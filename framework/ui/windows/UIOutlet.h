#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateFields.h"

namespace engine {
class SpriteAtlas;
class Transform;
}  // namespace engine

namespace GameFrame {

// One authored outlet: a name for an object of the template (or a component or asset).
struct OutletInfo {
  std::string Name;
  std::string ComponentType;  // what the author had in mind; not read
  engine::TemplateRef Object;

  // The referenced scene object; empty when the reference is a component or
  // an asset, or the object is gone. Resolved by the holder.
  engine::GameObject* GameObjectOf() const { return object_.Get(); }

 private:
  friend class UIOutlet;
  engine::Ref<engine::GameObject> object_;
};

// An outlet holder.
class IUIoutlet {
 public:
  virtual ~IUIoutlet() = default;
  virtual engine::GameObject* MgameObject() const = 0;
  // In authored order, with their objects resolved.
  virtual const std::vector<OutletInfo>& OutletInfos() const = 0;
};

// The outlet holder on a template root. Template form:
//   {"type": "UIOutlet", "OutletInfos": [{"Name": "Btn", "ComponentType": "Button", "Object": "Panel/Btn"}]}
class UIOutlet : public engine::Behaviour, public IUIoutlet {
 public:
  engine::GameObject* MgameObject() const override { return gameObject(); }
  const std::vector<OutletInfo>& OutletInfos() const override;
  // Adds an outlet made in code; its object is the given one.
  void Add(std::string name, engine::GameObject* object, std::string componentType = {});

  void FromTemplate(const engine::TemplateFields& f);

 private:
  // Outlets are resolved on first read, once the template's objects all exist.
  mutable std::vector<OutletInfo> infos_;
  mutable bool resolved_ = false;
};

// A code object over one scene object's outlets.
class OutletObjects {
 public:
  explicit OutletObjects(engine::GameObject* holder);
  engine::GameObject* GetGameObject(const std::string& name) const;
  template <class T>
  T* GetComponen(const std::string& name) const {
    auto* g = GetGameObject(name);
    return g ? g->template GetComponent<T>() : nullptr;
  }
  void Dispose();
  const std::string& HolderName() const { return holderName_; }
  size_t Count() const { return outletTable_.size(); }

 private:
  std::string holderName_;
  std::map<std::string, engine::Ref<engine::GameObject>> outletTable_;
};

struct ModelOutletInfo {
  std::string NodeName;
  engine::TemplateRef transform;
};

// Named nodes of a 3D model. Template form:
//   {"type": "ModelOutlet", "OutletInfos": [{"NodeName": "Wheel", "transform": "Body/Wheel"}]}
class ModelOutlet : public engine::Behaviour {
 public:
  std::vector<ModelOutletInfo> OutletInfos;
  // Built from OutletInfos the first time it is read; later list changes are not seen.
  const std::map<std::string, engine::Ref<engine::Transform>>& dicOutletInfo();
  engine::Transform* GetNode(const std::string& name);
  template <class T>
  T* GetComponent(const std::string& name) {
    auto* t = GetNode(name);
    return t ? t->template GetComponent<T>() : nullptr;
  }
  void FromTemplate(const engine::TemplateFields& f);

 private:
  std::map<std::string, engine::Ref<engine::Transform>> nodes_;
  bool built_ = false;
};

// Carries sprite atlases so that a window can hold them as an outlet. Template
// form: {"type": "SpriteAtlasList", "AtlasList": ["GameUI", ...]} (atlas names,
// found in the table of loaded atlases when read).
class SpriteAtlasList : public engine::Behaviour {
 public:
  std::vector<std::string> AtlasNames;
  // The atlases that are loaded now, in list order; missing ones are left out.
  std::vector<std::shared_ptr<engine::SpriteAtlas>> AtlasList() const;
  void FromTemplate(const engine::TemplateFields& f);
};

}  // namespace GameFrame
