/*
 * Lets the player pick an avatar from a grid and edit the nickname. A tap on a cell stores the
 * head at once through LevelControl and then broadcasts its id; the other cells drop their mark on
 * that message, and the window redraws its large picture from LevelControl. The nickname waits
 * instead: it is written when OnClose runs. Cells share no pointer to each other or to the window,
 * so the message is what keeps a single cell marked.
 */
#include "game/ui/main/settings/PlayerHeadUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/config/ConfigRows.h"
#include "game/ui/main/ScreenKit.h"

namespace {
constexpr const char* kSelectMessage = "UpdateHeadItemState";

// A missing object, image component or config row leaves the present picture as it is.
void DrawHead(engine::GameObject* go, const HeadConfig* head) {
  auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
  if (image && head) GameFrame::UIExtension::SetSprite(image, head->ResName, head->ResAltas);
}
}  // namespace

void HeadItem::Awake() {
  GameFrame::UIExtension::AddClick(GetGameObject(), [this] { OnClick(); });
  // The cell that was tapped hears its own message too and keeps its mark because the ids match.
  // With head 3 marked and head 5 tapped, cell 3 sees 5 != 3 and clears itself.
  listeners_.Global(kSelectMessage, [this](const GameFrame::MsgArgs* args) {
    const auto id = ScreenKit::IntArg(args, 0);
    if (id && head && *id != head->id) SetSelected(false);
  });
}

void HeadItem::Dispose() {
  onClick = nullptr;
  listeners_.RemoveAll();
  BaseItem::Dispose();
}

void HeadItem::SetData(std::shared_ptr<const HeadConfig> row, bool isSelected) {
  head = std::move(row);
  DrawHead(ScreenParts::Find(*this, "headIcon"), head.get());
  SetSelected(isSelected);
}

void HeadItem::SetSelected(bool isSelected) {
  selected = isSelected;
  ScreenParts::Show(ScreenParts::Find(*this, "select"), selected);
}

// The callback runs for a marked cell as well; a repeated tap then stops here, so nothing is
// stored or sent twice.
void HeadItem::OnClick() {
  if (onClick) onClick(*this);
  if (selected || !head) return;
  SetSelected(true);
  // The head is stored before the message goes out, since ShowHead reads it back from LevelControl
  // and not from the message.
  LevelControl::I()->SetHeadPhoto(head->id);
  GameFrame::MsgDispatcher::SendMessage(kSelectMessage, head->id);
}

PlayerHeadUI::PlayerHeadUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void PlayerHeadUI::Awake() {
  ScreenKit::ApplyImmersiveSwitch(Get("ImmersiveAD"), kNoAdParentY);
  ScreenParts::OnClick(Get("btn_close"), [this] { OnClose(); });
  ScreenParts::OnClick(Get("btn_Save"), [this] { OnClose(); });
  ScreenParts::OnClick(Get("btn_nickName"), [this] {
    if (auto* input = Get<engine::InputField>("InputFieldName")) input->ActivateInputField();
  });
  if (auto* input = Get<engine::InputField>("InputFieldName")) {
    input->SetTextWithoutNotify(LevelControl::I()->GetNickName());
    // The handler holds a Ref and tests it, so it does not rely on the field still existing. An
    // emptied field gets the stored nickname back.
    engine::Ref<engine::InputField> ref(input);
    endEditToken_ = input->onEndEdit.Add([ref](const std::string& text) {
      if (text.empty())
        if (engine::InputField* field = ref.Get()) field->SetTextWithoutNotify(LevelControl::I()->GetNickName());
    });
  }
  listeners_.Global(kSelectMessage, [this](const GameFrame::MsgArgs* args) {
    const auto id = ScreenKit::IntArg(args, 0);
    if (id && (!shownHead || *id != shownHead->id)) ShowHead();
  });
  ShowHead();
}

void PlayerHeadUI::OpenLater() { FillGrid(); }

void PlayerHeadUI::Dispose() {
  ScreenKit::RecycleImmersiveAd(Get("ImmersiveAD"));
  listeners_.RemoveAll();
  if (auto* input = Get<engine::InputField>("InputFieldName")) input->onEndEdit.Remove(endEditToken_);
  for (auto& cell : cells) cell->Dispose();
  cells.clear();
  BaseUI::Dispose();
}

void PlayerHeadUI::ShowHead() {
  shownHead = LevelControl::I()->GetHeadConfig(-1);
  DrawHead(Get("headIcon"), shownHead.get());
}

// Binds config rows to cells the template already has. A null row uses up no cell, because index
// moves on only when a cell is bound. With 12 rows and 10 cells, ten are bound, then the error is
// logged once and the loop ends.
void PlayerHeadUI::FillGrid() {
  engine::GameObject* content = Get("Content");
  if (!content) return;
  engine::Transform* grid = content->transform();
  const int32_t using_ = LevelControl::I()->GetUsingHeadPhoto();
  int index = 0;
  for (const auto& [key, row] : ConfigMgr::Instance().dicHead) {
    if (!row) continue;
    if (index >= grid->ChildCount()) {
      // The grid template has fewer cells than the table has heads: the rest are not offered.
      GameFrame::CLog::Error("头像格子不足", ConfigMgr::Instance().dicHead.size(), grid->ChildCount());
      break;
    }
    auto cell = std::make_unique<HeadItem>();
    cell->InstantiateNoNewItem(grid->GetChild(index++)->gameObject());
    cell->SetData(row, row->id == using_);
    cells.push_back(std::move(cell));
  }
}

void PlayerHeadUI::OnClose() {
  // An empty field skips the save, so the old nickname stays. The save comes before "UpdateHead",
  // so a listener that reads the name gets the new one.
  if (auto* input = Get<engine::InputField>("InputFieldName"); input && !input->GetText().empty())
    LevelControl::I()->SetNickName(input->GetText());
  GameFrame::MsgDispatcher::SendMessage("UpdateHead");
  // Clearing the list here leaves Dispose with no cells to dispose a second time.
  for (auto& cell : cells) cell->Dispose();
  cells.clear();
  CloseSelf();
}
