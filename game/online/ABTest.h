#pragma once
#include <any>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "game/online/NodeGraph.h"

// A player's A/B channel: A to Z, or none.
enum class ChannelID : int { A = 0, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, None = -1 };

// "A" to "Z" and "None"; none for any other text.
std::optional<ChannelID> ChannelFromName(const std::string& name);
std::string ChannelName(ChannelID c);

enum class ABVersionEnum { Last = 0, Current = 1, Old = 2 };

// One channel of a version's column. Lines are kept per element; channels compare by value.
struct AbElement {
  ChannelID channelID = ChannelID::None;
  explicit AbElement(ChannelID c) : channelID(c) {}
};
using AbElementPtr = std::shared_ptr<AbElement>;

struct ABData {
  // A to Z, then None.
  std::array<AbElementPtr, 27> abElements;
  ABData();
};

struct ABVersionInfo {
  std::string versionName;
  ABData data;
  explicit ABVersionInfo(std::string name) : versionName(std::move(name)) {}
};

// A line of the graph: a channel of the last version to one of the current version.
struct MappingItemData {
  AbElementPtr from, to;
};

// The mapping the authors drew, shipped as a JSON file:
//   {"mappingItemDatas": [{"from": "A", "to": "B"}], "currentABelements": ["A", "B"]}
struct ABMappingData {
  std::vector<MappingItemData> mappingItemDatas;
  std::vector<AbElementPtr> currentABelements;

  // None (logged) when the text is no mapping; a line or channel that does not read is skipped.
  static std::optional<ABMappingData> Parse(const std::string& text);
  // The file's mapping; none when it is missing or does not read (logged).
  static std::optional<ABMappingData> Load(const std::string& path);
};

namespace ABTest {

// The graph's model, shared by the nodes while the authors draw.
class ABTestManager {
 public:
  static ABTestManager& Instance();

  std::map<ABVersionEnum, ABVersionInfo> aBVersionInfos;
  std::map<ABVersionEnum, int> currentIndex;
  std::map<std::string, ABVersionEnum> typeEnumMapping;
  std::map<std::string, std::vector<engine::Vector2>> nodePosMapping;
  std::shared_ptr<ABMappingData> mappingData;
  // In the order the lines were added.
  std::vector<std::pair<AbElementPtr, AbElementPtr>> elementDic;
  std::vector<std::pair<ChannelID, AbElementPtr>> runTimeMapping;

  // The lines of the runtime's mapping (an empty one without a runtime or asset).
  void Init();
  void SetMappingData(const AbElementPtr& from, const AbElementPtr& to);
  void RemoveMappingData(const AbElementPtr& element);
  // Whether a line starts at the element's channel.
  bool RemoveConnection(const AbElementPtr& element) const;
  void Save() {}
  // The line from the channel; null when none.
  const AbElementPtr* RunTimeTo(ChannelID from) const;

 private:
  ABTestManager();
};

// Decides the player's channel once per process and hands it to the platform SDK.
class ABTestRunTime : public engine::Behaviour {
 public:
  static inline ABTestRunTime* I = nullptr;
  std::shared_ptr<ABMappingData> mappingData;
  const std::optional<int>& channelID() const { return channelID_; }

  int SetAB();

  void Awake() override;
  void OnDestroy() override;

 private:
  void CheckCurrentVersion(int channel);
  std::optional<int> channelID_;
};

// The nodes of the authoring graph.
class ABLastVersionNode : public NodeGraph::Node {
 public:
  AbElementPtr 升级;
  NodeGraph::NodePort& Output() { return output_; }
  std::any GetValue(NodeGraph::NodePort* port) override { return port; }
  void OnCreateConnection(NodeGraph::NodePort* from, NodeGraph::NodePort* to) override;
  void OnRemoveConnection(NodeGraph::NodePort* port) override;

 private:
  NodeGraph::NodePort output_{this, "升级", true};
};

class ABOldVersionNode : public ABLastVersionNode {
 public:
  std::any GetValue(NodeGraph::NodePort*) override { return 升级; }
};

class ABCurrentVersionNode : public NodeGraph::Node {
 public:
  AbElementPtr current;
  void SetElement(AbElementPtr element) { current = std::move(element); }
  NodeGraph::NodePort& Input() { return input_; }
  std::any GetValue(NodeGraph::NodePort*) override { return {}; }
  void OnCreateConnection(NodeGraph::NodePort* from, NodeGraph::NodePort* to) override;

 private:
  NodeGraph::NodePort input_{this, "current", false};
};

}  // namespace ABTest
