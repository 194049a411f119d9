#pragma once
namespace engine {

// Registers the render, animation and particle component types with the
// component factory under their type names ("Camera", "MeshRenderer",
// "Animator", "ParticleSystem", ...). Safe to call more than once. A "mesh"
// field may name a primitive shape without any lookup: "Cube", "Sphere",
// "Capsule", "Cylinder", "Plane", "Quad".
void RegisterRenderComponents();

}  // namespace engine
