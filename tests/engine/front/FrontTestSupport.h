#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace fronttest {

// A canvas over the whole picture, in its sorting order.
inline engine::Canvas* MakeCanvas(const char* name, int order, engine::GameObject* parent = nullptr) {
  engine::GameObject* g = engine::GameObject::Create(name, parent);
  auto* rt = g->AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  auto* c = g->AddComponent<engine::Canvas>();
  c->SetSortingOrder(order);
  return c;
}

// Where tests keep pictures for a person to look at: the build folder's
// artefacts/ when CTest runs them, else the working folder's.
inline std::filesystem::path ArtefactPath(const std::string& name) {
  const char* bin = std::getenv("CARPARK_BINARY_DIR");
  std::filesystem::path dir = std::filesystem::path(bin && *bin ? bin : ".") / "artefacts";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir / name;
}

}  // namespace fronttest
