/*
 * Keeps the console's windows in a tree with one path segment per level. CreateByPath walks the
 * path twice, first to check it and then to add the missing nodes, which keeps windows on leaves.
 */
#include "game/debugger/WindowPathNode.h"

#include "framework/boot/CLog.h"
#include "game/debugger/StringTools.h"

using GameFrame::CLog;

WindowPathNode* WindowPathNode::FindInChildren(const std::string& name) const {
  for (const auto& c : Children)
    if (c->Name == name) return c.get();
  return nullptr;
}

WindowPathNode* WindowPathNode::FindByPaths(const std::vector<std::string>& segments) const {
  if (segments.empty() || Children.empty()) return nullptr;
  const WindowPathNode* node = this;
  for (const std::string& s : segments) {
    node = node->FindInChildren(s);
    if (!node) return nullptr;
  }
  return const_cast<WindowPathNode*>(node);
}

WindowPathNode* WindowPathNode::CreateByPath(IDebuggerWindowUI* window, const std::vector<std::string>& segments) {
  const std::string path = StringTools::GetPath(segments);
  if (segments.empty()) {
    CLog::Error("传入的路径有问题", path);
    return nullptr;
  }
  // Checked before anything is made, so that a refusal leaves the tree as it was.
  const WindowPathNode* probe = this;
  // The walk ends at the first missing segment, as nothing below it can conflict. With a window at
  // "a", registering "a/b" is refused at i = 1, where the probe stands on "a".
  for (size_t i = 0; i < segments.size() && probe; ++i) {
    if (probe->Window) {
      CLog::Error("不允许有子节点的节点有窗口", i, path);
      return nullptr;
    }
    probe = probe->FindInChildren(segments[i]);
  }
  if (probe && probe->Window) {
    CLog::Error("注册了重复窗口", path);
    return nullptr;
  }
  // The opposite case: once "a/b" exists, "a" is a folder and cannot take a window.
  if (probe && !probe->Children.empty()) {
    CLog::Error("不允许有子节点的节点有窗口", segments.size(), path);
    return nullptr;
  }
  WindowPathNode* node = this;
  for (const std::string& s : segments) {
    WindowPathNode* next = node->FindInChildren(s);
    if (!next) {
      // Children are held by pointer, so growing the vector moves no node and the Parent pointers
      // stay valid.
      node->Children.push_back(std::make_unique<WindowPathNode>(s));
      next = node->Children.back().get();
      next->Parent = node;
    }
    node = next;
  }
  // The node does not own the window; destroying the node leaves the window alive.
  node->Window = window;
  return node;
}

bool WindowPathNode::RemoveChild(const WindowPathNode* child) {
  for (auto it = Children.begin(); it != Children.end(); ++it)
    if (it->get() == child) {
      // Destroys the child's whole subtree, so pointers to nodes in it end here.
      Children.erase(it);
      return true;
    }
  return false;
}
