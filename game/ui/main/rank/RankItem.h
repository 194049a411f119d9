#pragma once
#include <cstdint>

#include "framework/ui/widgets/DynamicListProvider.h"
#include "game/events/RankControl.h"

// One entry of the leaderboard as the rank list shows it.
struct RankItemData {
  AIRankData rankData;
  int32_t rank = 0;  // 1-based place on the tab shown
};

// A row of the rank list below the podium.
class RankItem : public GameFrame::DynamicBaseItem {
 public:
  using Provider = GameFrame::DynamicListProvider<RankItemData>;
  void OnCreate(GameFrame::IDynamicListProvider* provider) override;
  void OnRenderer(int index) override;
  void Show(const RankItemData& data);

 private:
  Provider* provider_ = nullptr;
};

// A podium place (1-3), bound to its existing object: name, head, the tab's
// pass count and, on the weekly tab, the place's chest.
class TopRankItem : public GameFrame::BaseItem {
 public:
  void Awake() override;
  void SetData(const RankItemData* data);

 private:
  RankItemData data_;
  bool hasData_ = false;
};

// Name, head and rank of an entry, shared by the rows and the podium.
struct RankEntryLook {
  // The player's own head for the player's entry, else the head row of its head id.
  static void SetHead(engine::GameObject* image, const AIRankData& entry);
  static std::string Name(const AIRankData& entry);
};
