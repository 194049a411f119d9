/*
 * Joins and parts ports so that two joined ports each hold the other in their lists, then tells
 * the owning nodes.
 */
#include "game/online/NodeGraph.h"

#include <algorithm>

namespace NodeGraph {

// Destruction only takes this port out of its peers' lists, so no node gets OnRemoveConnection.
// ClearConnections is the way that tells them.
NodePort::~NodePort() {
  for (NodePort* p : connections_) std::erase(p->connections_, this);
}

bool NodePort::IsConnectedTo(const NodePort& other) const {
  return std::find(connections_.begin(), connections_.end(), &other) != connections_.end();
}

void NodePort::Connect(NodePort& input) {
  if (!isOutput_ || input.isOutput_ || IsConnectedTo(input)) return;
  connections_.push_back(&input);
  input.connections_.push_back(this);
  node_->OnCreateConnection(this, &input);
  input.node_->OnCreateConnection(this, &input);
}

void NodePort::Disconnect(NodePort& other) {
  if (!IsConnectedTo(other)) return;
  std::erase(connections_, &other);
  std::erase(other.connections_, this);
  node_->OnRemoveConnection(this);
  other.node_->OnRemoveConnection(&other);
}

void NodePort::ClearConnections() {
  while (!connections_.empty()) Disconnect(*connections_.back());
}

}  // namespace NodeGraph
