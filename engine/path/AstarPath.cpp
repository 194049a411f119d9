/*
 * Keeps one active path system and hands its scans and searches to the graphs it owns. The first
 * component to wake takes the active slot, and later ones leave it alone. Both OnDestroy and the
 * destructor empty the slot, but only when this component holds it.
 */
#include "engine/path/AstarPath.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
Ref<AstarPath>& ActiveRef() {
  static Ref<AstarPath> active;
  return active;
}
}  // namespace

AstarPath::~AstarPath() {
  if (ActiveRef().Get() == this) ActiveRef().Reset();
}

AstarPath* AstarPath::Active() { return ActiveRef().Get(); }

std::vector<NavGraph*> AstarPath::Graphs() const {
  std::vector<NavGraph*> out;
  for (auto& g : graphs_) out.push_back(g.get());
  return out;
}

void AstarPath::Scan() {
  for (auto& g : graphs_) g->Scan();
}

std::unique_ptr<GraphScan> AstarPath::ScanAsync(NavGraph* graph) {
  for (auto& g : graphs_)
    if (g.get() == graph) return g->ScanAsync();
  return nullptr;
}

Path AstarPath::FindPath(Vector3 start, Vector3 end) const {
  // List order decides: the first graph with any walkable node answers alone, even with an error.
  for (auto& g : graphs_)
    if (g->NearestNode(start) >= 0) return g->FindPath(start, end);
  Path p;
  p.error = true;
  p.errorLog = "No graph has a node near the start";
  return p;
}

void AstarPath::Awake() {
  if (!ActiveRef()) ActiveRef() = this;
}

void AstarPath::Start() {
  if (scanOnStartup_) Scan();
}

void AstarPath::OnDestroy() {
  if (ActiveRef().Get() == this) ActiveRef().Reset();
}

}  // namespace engine
