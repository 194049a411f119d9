#pragma once
#include <memory>
#include <string>
#include <vector>

class IDebuggerWindowUI;

// One segment of a console window path. The root node has no name and no
// window; only leaves hold windows.
class WindowPathNode {
 public:
  explicit WindowPathNode(std::string name = {}) : Name(std::move(name)) {}

  std::vector<std::unique_ptr<WindowPathNode>> Children;  // insertion order is display order
  std::string Name;
  IDebuggerWindowUI* Window = nullptr;  // may be empty
  std::string SelectCache;              // the child last selected under it; empty: none
  WindowPathNode* Parent = nullptr;     // empty at the root

  // The first child of that name, or empty.
  WindowPathNode* FindInChildren(const std::string& name) const;
  // Empty when the segments are empty or this node has no children; else the
  // node the segments lead to, empty when a step fails.
  WindowPathNode* FindByPaths(const std::vector<std::string>& segments) const;
  // The node of the segments, made as needed, holding the window. A window
  // on a used leaf or on a folder, or a folder through a window, is refused
  // (logged) before anything is made: empty.
  WindowPathNode* CreateByPath(IDebuggerWindowUI* window, const std::vector<std::string>& segments);
  // Takes the child out of its children (it is destroyed); false when it is none of them.
  bool RemoveChild(const WindowPathNode* child);
};
