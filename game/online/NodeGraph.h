#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

// A small node graph: nodes with ports, and connections between an output
// and an input port. Connecting or disconnecting tells both nodes.
namespace NodeGraph {

class Node;

class NodePort {
 public:
  NodePort(Node* node, std::string fieldName, bool isOutput)
      : node_(node), fieldName_(std::move(fieldName)), isOutput_(isOutput) {}
  NodePort(const NodePort&) = delete;
  NodePort& operator=(const NodePort&) = delete;
  ~NodePort();

  Node* node() const { return node_; }
  const std::string& fieldName() const { return fieldName_; }
  bool IsOutput() const { return isOutput_; }
  const std::vector<NodePort*>& Connections() const { return connections_; }
  bool IsConnectedTo(const NodePort& other) const;

  // An output to an input; nothing when they are joined already or of one kind.
  void Connect(NodePort& input);
  void Disconnect(NodePort& other);
  void ClearConnections();

 private:
  Node* node_;
  std::string fieldName_;
  bool isOutput_;
  std::vector<NodePort*> connections_;
};

class Node {
 public:
  virtual ~Node() = default;
  virtual void Init() {}
  virtual std::any GetValue(NodePort* port) { return {}; }
  // After the line is joined; `from` is the output side.
  virtual void OnCreateConnection(NodePort* from, NodePort* to) {}
  // After a line at `port` is taken away.
  virtual void OnRemoveConnection(NodePort* port) {}

  class Graph* graph = nullptr;
};

class Graph {
 public:
  template <class T>
  T& AddNode() {
    auto node = std::make_unique<T>();
    T& ref = *node;
    ref.graph = this;
    nodes.push_back(std::move(node));
    ref.Init();
    return ref;
  }
  std::vector<std::unique_ptr<Node>> nodes;
};

}  // namespace NodeGraph
