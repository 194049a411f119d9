/*
 * Turns the name tables of templates into scene objects and atlases. FromTemplate only stores
 * references; UIOutlet and ModelOutlet resolve them at first use and keep the result, so reading a
 * template needs no finished scene. OutletObjects copies a holder's outlets into a table for
 * lookup by name, and SpriteAtlasList searches for its atlases on every call.
 */
#include "framework/ui/windows/UIOutlet.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAtlas.h"
#include "framework/boot/CLog.h"

namespace GameFrame {

const std::vector<OutletInfo>& UIOutlet::OutletInfos() const {
  // Until the component has a game object nothing is marked as resolved, so a later call tries
  // again. Entries that already have an object, such as those from Add, keep it.
  if (!resolved_ && gameObject()) {
    resolved_ = true;
    for (auto& info : infos_)
      if (info.Object.IsObject() && !info.object_) info.object_ = info.Object.ResolveObject(this);
  }
  return infos_;
}

void UIOutlet::Add(std::string name, engine::GameObject* object, std::string componentType) {
  OutletInfo info;
  info.Name = std::move(name);
  info.ComponentType = std::move(componentType);
  info.Object.path = object ? object->Name() : std::string();
  info.object_ = object;
  infos_.push_back(std::move(info));
}

void UIOutlet::FromTemplate(const engine::TemplateFields& f) {
  for (const auto& e : f.Items("OutletInfos")) {
    OutletInfo info;
    e.Read("Name", info.Name);
    e.Read("ComponentType", info.ComponentType);
    if (auto o = e.Json().find("Object"); o != e.Json().end()) info.Object = engine::TemplateRef::FromJson(*o);
    infos_.push_back(std::move(info));
  }
  // Lets the next OutletInfos call resolve the entries just added, even after an earlier pass.
  resolved_ = false;
}

OutletObjects::OutletObjects(engine::GameObject* holder) {
  if (!holder) return;
  holderName_ = holder->Name();
  IUIoutlet* outlets = holder->GetComponent<IUIoutlet>();
  if (!outlets) {
    CLog::Warning("[" + holderName_ + "]对象未挂载Outlet组件");
    return;
  }
  // A copy made once: outlets added to the holder later do not appear here, and a repeated name
  // keeps its last object.
  for (const auto& info : outlets->OutletInfos()) outletTable_[info.Name] = info.GameObjectOf();
}

engine::GameObject* OutletObjects::GetGameObject(const std::string& name) const {
  auto it = outletTable_.find(name);
  if (it == outletTable_.end()) {
    CLog::Warning("在[" + holderName_ + "]未找到GameObject对象,请在UIOutlet中设置:" + name);
    return nullptr;
  }
  return it->second.Get();
}

void OutletObjects::Dispose() {
  holderName_.clear();
  outletTable_.clear();
}

const std::map<std::string, engine::Ref<engine::Transform>>& ModelOutlet::dicOutletInfo() {
  if (!built_) {
    built_ = true;
    for (const auto& info : OutletInfos) {
      engine::GameObject* g = info.transform.ResolveObject(this);
      // An unresolved node is stored as null, so GetNode answers null for it just as for an
      // unknown name.
      nodes_[info.NodeName] = g ? g->transform() : nullptr;
    }
  }
  return nodes_;
}

engine::Transform* ModelOutlet::GetNode(const std::string& name) {
  const auto& nodes = dicOutletInfo();
  auto it = nodes.find(name);
  return it == nodes.end() ? nullptr : it->second.Get();
}

void ModelOutlet::FromTemplate(const engine::TemplateFields& f) {
  for (const auto& e : f.Items("OutletInfos")) {
    ModelOutletInfo info;
    e.Read("NodeName", info.NodeName);
    if (auto t = e.Json().find("transform"); t != e.Json().end()) info.transform = engine::TemplateRef::FromJson(*t);
    OutletInfos.push_back(std::move(info));
  }
}

std::vector<std::shared_ptr<engine::SpriteAtlas>> SpriteAtlasList::AtlasList() const {
  // Names without a found atlas are left out, so the result can be shorter than AtlasNames and the
  // indexes need not match.
  std::vector<std::shared_ptr<engine::SpriteAtlas>> out;
  for (const auto& name : AtlasNames)
    if (auto atlas = engine::SpriteAtlas::Find(name)) out.push_back(std::move(atlas));
  return out;
}

void SpriteAtlasList::FromTemplate(const engine::TemplateFields& f) {
  auto it = f.Json().find("AtlasList");
  if (it == f.Json().end()) return;
  if (!it->is_array()) return f.Refuse("AtlasList", "a list of atlas names expected");
  for (const auto& e : *it) {
    // Plain names and reference objects may be mixed; entries of other kinds and references
    // without an asset are passed over.
    if (e.is_string()) AtlasNames.push_back(e.get<std::string>());
    else if (e.is_object()) {
      auto ref = engine::TemplateRef::FromJson(e);
      if (!ref.asset.empty()) AtlasNames.push_back(ref.asset);
    }
  }
}

}  // namespace GameFrame
