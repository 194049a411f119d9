#include "game/ui/main/collection/CollectionUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/widgets/DynamicList.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/config/ConfigRows.h"
#include "game/shell/skins/SkinLoadHelper.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/ScreenHelpers.h"

namespace {
constexpr const char* kAtlas = "CollectionUI";

engine::Text* TextOf(const GameFrame::UIObject& ui, const char* name) {
  engine::GameObject* g = ScreenParts::Find(ui, name);
  return g ? g->GetComponent<engine::Text>() : nullptr;
}
engine::Image* ImageOf(const GameFrame::UIObject& ui, const char* name) {
  engine::GameObject* g = ScreenParts::Find(ui, name);
  return g ? g->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

// A provider of another type gives null, and OnRenderer then returns without drawing.
void CollectionItem::OnCreate(GameFrame::IDynamicListProvider* provider) { provider_ = dynamic_cast<Provider*>(provider); }

void CollectionItem::Dispose() {
  // Dropping the counter makes the weak pointers held by pending material callbacks expire, so
  // they no longer touch this row.
  renders_.reset();
  DynamicBaseItem::Dispose();
}

void CollectionItem::OnRenderer(int index) {
  const CollectionData* entry = provider_ ? provider_->GetData(index) : nullptr;
  LevelDatamanager* record = LevelControl::I()->LevelRecord();
  // On a missing entry, record or counter the row keeps its last look, and the render count does
  // not move.
  if (!entry || !record || !renders_) return;
  std::shared_ptr<const CollectionConfig> row = record->GetCollectionConfig(entry->collectinID);
  if (!row) return;
  shownId_ = entry->collectinID;
  // A row at render 5 that is reused for another entry moves to 6; a material requested at 5 then
  // fails the comparison and is dropped, so it cannot land on the wrong entry.
  const uint64_t render = ++*renders_;
  const bool collected = entry->getStatus != 0;

  engine::Image* icon = ImageOf(*this, "Icon");
  GameFrame::UIExtension::SetSprite(icon, row->icon, row->Altas);
  ScreenParts::SetLangText(TextOf(*this, "txt_no"), "CollectionUI.No", {entry->collectinID});
  engine::Text* name = TextOf(*this, "txt_name");
  if (collected) ScreenParts::SetLangText(name, row->collectionLang);
  else ScreenParts::SetText(name, "???");
  GameFrame::UIExtension::SetSprite(ImageOf(*this, "bg"), collected ? "Collect_Cpk_01" : "Collect_Cpk_02", kAtlas);
  GameFrame::UIExtension::SetSprite(ImageOf(*this, "bg2"), collected ? "Collect_Wendb_01" : "Collect_Wendb_02", kAtlas);

  // Held weakly, so a pending callback does not keep the counter alive past Dispose.
  std::weak_ptr<uint64_t> renders = renders_;
  auto current = [renders, render] {
    auto r = renders.lock();
    return r && *r == render;
  };
  engine::Ref<engine::Image> iconRef(icon);
  engine::Ref<engine::Text> nameRef(name), noRef(TextOf(*this, "txt_no"));
  if (collected) {
    // A reused row may still carry the material of an uncollected entry, so a collected one has to
    // clear it.
    if (icon) icon->SetMaterial(nullptr);
  } else {
    SkinLoadHelper::I()->GetCollecionUIMaterial([current, iconRef](SkinLoadHelper::MaterialPtr m) {
      if (current() && m)
        if (engine::Image* i = iconRef.Get()) i->SetMaterial(m);
    });
  }
  // Requested for both states, so a reused row has the other state's font material replaced.
  SkinLoadHelper::I()->GetTMPMaterial(collected ? "Font SDF_blue2" : "Font SDF_noOutLine",
                                      [current, nameRef, noRef](SkinLoadHelper::MaterialPtr m) {
                                        // Name and number share one material; either text may be
                                        // gone by now, so each is checked on its own.
                                        if (!current() || !m) return;
                                        for (engine::Text* t : {nameRef.Get(), noRef.Get()})
                                          if (t) t->SetMaterial(m);
                                      });
}

CollectionUI::CollectionUI() {
  UINode = GameFrame::EUINode::UIWindow;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void CollectionUI::Awake() {
  // Shown unless the opener says otherwise (home's tab opens it with false).
  const bool* shown = _args.empty() ? nullptr : std::any_cast<bool>(&_args[0]);
  // No argument, or a first argument that is not a bool, leaves the close button shown.
  showClose = !shown || *shown;
  ScreenParts::Show(Get("CloseBtn"), showClose);
  ScreenParts::OnClick(Get("CloseBtn"), [this] { CloseSelf(); });
  // The list is tied to the provider while it is still empty; OpenLater fills it later.
  if (auto* list = Get<GameFrame::DynamicList>("CollectionDynamicList"))
    list->InitRendererList<CollectionItem, CollectionData>(provider);
}

void CollectionUI::OpenLater() {
  LevelDatamanager* record = LevelControl::I()->LevelRecord();
  if (!record) return;
  // The total is the number of configured collection rows, not the number of entries in the
  // record.
  ScreenParts::SetLangText(Get<engine::Text>("txt_collectProgress"), "CollectionUI.Progress",
                           {record->GetCurCollectionProgress(), static_cast<int64_t>(ConfigMgr::Instance().dicCollection.size())});
  // Cleared before copying, so a second call does not double the entries. UpdateList has to follow
  // the copy, or the list would still show the old data.
  provider.datas.clear();
  for (const CollectionData& entry : record->CollectionDatas()) provider.datas.push_back(entry);
  if (auto* list = Get<GameFrame::DynamicList>("CollectionDynamicList")) list->UpdateList();
}

void CollectionUI::Dispose() {
  // The list is disposed before the base window, while its object can still be looked up by name.
  if (auto* list = Get<GameFrame::DynamicList>("CollectionDynamicList")) list->Dispose();
  BaseUI::Dispose();
}
