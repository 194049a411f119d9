#include "engine/physics/PhysicsComponents.h"

#include <stdexcept>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

using json = nlohmann::json;

Vector3 Vec3(const json& a) {
  if (!a.is_array() || a.size() != 3) throw std::runtime_error("a vector takes three numbers");
  return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
}

void FillCollider(Collider& c, const json& j) {
  if (j.contains("isTrigger")) c.SetIsTrigger(j.at("isTrigger").get<bool>());
}

void Fill(BoxCollider& c, const json& j) {
  FillCollider(c, j);
  if (j.contains("center")) c.SetCenter(Vec3(j.at("center")));
  if (j.contains("size")) c.SetSize(Vec3(j.at("size")));
}

void Fill(SphereCollider& c, const json& j) {
  FillCollider(c, j);
  if (j.contains("center")) c.SetCenter(Vec3(j.at("center")));
  if (j.contains("radius")) c.SetRadius(j.at("radius").get<float>());
}

void Fill(CapsuleCollider& c, const json& j) {
  FillCollider(c, j);
  if (j.contains("center")) c.SetCenter(Vec3(j.at("center")));
  if (j.contains("radius")) c.SetRadius(j.at("radius").get<float>());
  if (j.contains("height")) c.SetHeight(j.at("height").get<float>());
  if (j.contains("direction")) c.SetDirection(j.at("direction").get<int>());
}

void Fill(MeshCollider& c, const json& j) {
  FillCollider(c, j);
  if (j.contains("convex")) c.SetConvex(j.at("convex").get<bool>());
  if (j.contains("vertices") || j.contains("triangles")) {
    std::vector<Vector3> vertices;
    for (const auto& v : j.value("vertices", json::array())) vertices.push_back(Vec3(v));
    std::vector<int> triangles = j.value("triangles", std::vector<int>{});
    if (triangles.size() % 3 != 0) throw std::runtime_error("triangles come in threes");
    for (int t : triangles)
      if (t < 0 || static_cast<size_t>(t) >= vertices.size()) throw std::runtime_error("a triangle names a missing vertex");
    c.SetMesh(std::move(vertices), std::move(triangles));
  }
}

void Fill(Rigidbody& r, const json& j) {
  if (j.contains("mass")) r.SetMass(j.at("mass").get<float>());
  if (j.contains("isKinematic")) r.SetIsKinematic(j.at("isKinematic").get<bool>());
  if (j.contains("useGravity")) r.SetUseGravity(j.at("useGravity").get<bool>());
}

template <typename T>
void Reg(const char* name) {
  ComponentFactory::Register(name, [](GameObject& g, const json& j) -> Component* {
    T* c = g.AddComponent<T>();
    try {
      Fill(*c, j);
      if constexpr (std::is_base_of_v<Behaviour, T>)
        if (j.contains("enabled")) c->SetEnabled(j.at("enabled").get<bool>());
    } catch (...) {
      Object::DestroyImmediate(c);  // no half-filled component stays behind
      throw;
    }
    return c;
  });
}

}  // namespace

void RegisterPhysicsComponents() {
  Reg<BoxCollider>("BoxCollider");
  Reg<SphereCollider>("SphereCollider");
  Reg<CapsuleCollider>("CapsuleCollider");
  Reg<MeshCollider>("MeshCollider");
  Reg<Rigidbody>("Rigidbody");
}

}  // namespace engine
