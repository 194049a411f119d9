/*
 * Fills the leaderboard's list rows and podium places from entries prepared by RankUI. Both kinds
 * take name and head from RankEntryLook, and both look up the open RankUI to learn which tab's
 * pass count to show. A podium chest does not open its bubble itself: it sends its place and
 * position in a message that RankUI answers.
 */
#include "game/ui/main/rank/RankItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/LangModule.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ModuleHelp.h"
#include "game/ui/main/rank/RankUI.h"
#include "game/ui/widgets/ScreenHelpers.h"

namespace {
}  // namespace

// The player's entry asks for head -1 instead of its headID. If the image or the head config is
// missing, the current picture stays.
void RankEntryLook::SetHead(engine::GameObject* image, const AIRankData& entry) {
  auto* img = image ? image->GetComponent<engine::Image>() : nullptr;
  if (!img) return;
  if (auto head = LevelControl::I()->GetHeadConfig(entry.isPlayer ? -1 : entry.headID))
    GameFrame::UIExtension::SetSprite(img, head->ResName, head->ResAltas);
}

std::string RankEntryLook::Name(const AIRankData& entry) {
  auto* lang = ModuleHelp::LangModule();
  return lang ? lang->Get(entry.name) : entry.name;
}

// A provider of another type becomes null here, and OnRenderer then draws nothing.
void RankItem::OnCreate(GameFrame::IDynamicListProvider* provider) { provider_ = dynamic_cast<Provider*>(provider); }

void RankItem::OnRenderer(int index) {
  if (const RankItemData* d = provider_ ? provider_->GetData(index) : nullptr) Show(*d);
}

void RankItem::Show(const RankItemData& data) {
  ScreenParts::SetText(ScreenParts::TextOf(*this, "Txt_Name"), RankEntryLook::Name(data.rankData));
  // The count depends on the tab in view, which only RankUI knows. With no open RankUI the text
  // keeps its old value.
  if (const RankUI* ui = RankUI::Open())
    ScreenParts::SetText(ScreenParts::TextOf(*this, "Txt_PassNum"), std::to_string(ui->PassNum(data.rankData)));
  ScreenParts::SetText(ScreenParts::TextOf(*this, "Txt_Rank"), std::to_string(data.rank));
  RankEntryLook::SetHead(ScreenParts::Find(*this, "img_AvatarIcon"), data.rankData);
}

void TopRankItem::Awake() {
  // The place is read from data_ at the moment of the click, so a later SetData is respected. The
  // argument order, place and then position, is what RankUI's listener expects.
  GameFrame::UIExtension::AddClick(ScreenParts::Find(*this, "img_TopChest"), [this] {
    AudioMediator::PlayClickAudio();
    engine::GameObject* chest = ScreenParts::Find(*this, "img_TopChest");
    GameFrame::MsgDispatcher::SendMessage("ShowTopRankRewards", data_.rank,
                                          chest ? chest->transform()->Position() : engine::Vector3{});
  });
}

void TopRankItem::SetData(const RankItemData* data) {
  if (!data) {
    GameFrame::CLog::Error("排行榜数据为空!");
    return;
  }
  // A copy is needed because RankUI passes a pointer to a loop variable that is gone before a
  // click can come.
  data_ = *data;
  hasData_ = true;
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_TopName"), RankEntryLook::Name(data_.rankData));
  RankEntryLook::SetHead(ScreenParts::Find(*this, "Img_TopAvatarIcon"), data_.rankData);
  // Name and head are already set by now; without an open RankUI only the count and the chest are
  // left untouched.
  const RankUI* ui = RankUI::Open();
  if (!ui) {
    GameFrame::CLog::Error("获取不到排行榜界面");
    return;
  }
  auto* lang = ModuleHelp::LangModule();
  const bool weekly = ui->rankTp == RankUI::RankTP::weekly;
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_TopLevels"),
                       (lang ? lang->Get("RankUI.levels") : std::string("RankUI.levels")) + ":" +
                           std::to_string(weekly ? data_.rankData.weeklyPassNum : data_.rankData.totalPassNum));
  // The chest background and the three placeholders are exact opposites: weekly shows the chest,
  // the all-time tab shows the placeholders.
  ScreenParts::Show(ScreenParts::Find(*this, "Img_TopChestBg"), weekly);
  for (const char* holder : {"placeHolderGo1", "placeHolderGo2", "placeHolderGo3"})
    ScreenParts::Show(ScreenParts::Find(*this, holder), !weekly);
}
