#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/path/NavGraph.h"

namespace engine {

// The path-finding system of a scene: owns the graphs and answers searches.
// The first one to wake becomes the active one (Active()).
class AstarPath : public Behaviour {
 public:
  ~AstarPath() override;
  static AstarPath* Active();

  template <typename G>
  G* AddGraph() {
    auto g = std::make_unique<G>();
    G* raw = g.get();
    graphs_.push_back(std::move(g));
    return raw;
  }
  std::vector<NavGraph*> Graphs() const;
  NavGraph* Graph(size_t i) const { return i < graphs_.size() ? graphs_[i].get() : nullptr; }
  size_t GraphCount() const { return graphs_.size(); }

  // Every graph at once.
  void Scan();
  // One graph, a slice per MoveNext(); empty for a graph of another system.
  std::unique_ptr<GraphScan> ScanAsync(NavGraph* graph);
  // Scans every graph when the component starts (on by default).
  bool ScanOnStartup() const { return scanOnStartup_; }
  void SetScanOnStartup(bool on) { scanOnStartup_ = on; }

  // Searches the first graph that has a node near the start.
  Path FindPath(Vector3 start, Vector3 end) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<std::unique_ptr<NavGraph>> graphs_;
  bool scanOnStartup_ = true;
};

}  // namespace engine
