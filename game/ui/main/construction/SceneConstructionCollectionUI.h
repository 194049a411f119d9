#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "framework/ui/windows/BaseUI.h"

struct SceneConstructionConfig;

// One island of the list: its frame, picture, name and, for the island
// under construction, its progress. The whole row is the tap area.
class SubSceneItem : public GameFrame::BaseItem {
 public:
  static constexpr const char* kAtlas = "SceneConstructionUI";
  static constexpr const char* kUnlockedAtlas = "SceneConstructionCollectionUI_Unlocked";
  static constexpr const char* kLockedAtlas = "SceneConstructionCollectionUI_Locked";

  void Bind(engine::GameObject* row, std::shared_ptr<const SceneConstructionConfig> config);
  void Refresh() override;
  void Dispose() override;
  void OnTap();

  std::shared_ptr<const SceneConstructionConfig> Config;
  // Runs first on a tap when set (the list sets none).
  std::function<void()> onClick;
  // Set once disposed: the row's object is gone.
  bool Disposed() const { return m_isDispose; }
};

// The list of islands: picks the island the construction view shows, and
// starts the next level from home.
class SceneConstructionCollectionUI : public GameFrame::BaseUI {
 public:
  SceneConstructionCollectionUI();
  void Awake() override;
  void Dispose() override;

  const std::vector<std::unique_ptr<SubSceneItem>>& Rows() const { return rows_; }
  void OnStartLevel();

 private:
  std::vector<std::unique_ptr<SubSceneItem>> rows_;
};
