/*
 * Decides which car and environment skin is in use, grants skins and steps the environment
 * rotation, writing through the data manager and then saving. OnInit fetches that manager, sets up
 * the item pool and registers the services; OnLoginComplete must follow before a level is won,
 * since it builds the rotation list and SetEnvSkin does nothing while that list is empty. A won
 * level grants its skins through ItemControl and then steps the rotation. The environment skin in
 * use is one of two saved ids, picked by the use mode.
 */
#include "game/shell/skins/SkinControl.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/runtime/ObjectPoolManager.h"
#include "game/items/ItemConst.h"
#include "game/shell/ItemControl.h"
#include "game/shell/ProcessControl.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/config/ISkin.h"
#include "game/shell/skins/SkinLoadHelper.h"

using GameFrame::CLog;

namespace {

int32_t LevelId() {
  IShellLevelService* level = ShellServices::Level();
  return level ? level->GetlevelID() : 0;
}

bool IsType(const ISkin& skin, SkinTP type) { return skin.Interface_skin_tp() == static_cast<int32_t>(type); }

}  // namespace

SkinControl::SkinControl() = default;
SkinControl::~SkinControl() = default;

void SkinControl::OnInit() {
  skinDataManager = GameFrame::DataManagerPool::Instance().GetModel<SkinDataManager>();
  if (!skinDataManager) CLog::Error("SkinControl: 没有皮肤数据管理器");
  // A repeated init starts without the earlier pool, whose name would otherwise still be taken
  // below.
  DisposeSkinItemMallPool();
  auto* pools = GameFrame::GameFrameEntry::GetModule<GameFrame::ObjectPoolManager>();
  // Without the pool module, or with the name already taken, pool_ stays null and GetSkinItemMall
  // answers with a null item.
  if (pools && !pools->HasObjectPool<GameFrame::NormalPoolObject>(kPoolName)) {
    engine::GameObject* root = engine::GameObject::Create(kPoolName);
    // The root outlives scene changes, so pooled items parented to it are not destroyed with a
    // scene.
    engine::Object::DontDestroyOnLoad(root);
    poolRoot_ = root;
    pool_ = std::make_unique<GameFrame::NormalPool>();
    pool_->CreateObjectPool(kPoolName, 50, 10.0f, root->transform(), false);
  }
  services_.clear();
  services_.push_back(BoardServices::Register<ICarSkins>(*this));
  services_.push_back(ItemServices::Register<ISkinService>(*this));
  services_.push_back(ShellServices::Register<IShellSkinService>(*this));
  services_.push_back(LevelServices::Register<ILevelSkins>(*this));
}

void SkinControl::OnDispose() {
  services_.clear();
  DisposeSkinItemMallPool();
  // Kept last: letting go of instance may destroy this object, so no member may be touched
  // afterwards.
  if (instance.get() == this) instance.reset();
}

void SkinControl::Save() {
  if (skinDataManager) skinDataManager->OnSave();
}

void SkinControl::OnSave() { Save(); }

SkinControl::SkinRow SkinControl::GetSkinConfig(int32_t id) const {
  SkinRow row = FindRow(ConfigMgr::Instance().dicSkinMall, id);
  if (!row) CLog::Error("没有该皮肤配置:", id);
  return row;
}

GameSkinData* SkinControl::GetGameSkinDataWithID(int32_t id) {
  return skinDataManager ? &skinDataManager->GetGameSkinDataWithID(id) : nullptr;
}

void SkinControl::UnlockSkin(const ISkin& skin) { UnlockSkin(skin.Interface_skin_id()); }

void SkinControl::UnlockSkin(int32_t skinId) {
  GameSkinData* d = GetGameSkinDataWithID(skinId);
  // Read before the status is overwritten, so unlocking an owned skin again saves but reports
  // nothing.
  const bool gained = d && d->get_status != 1;
  if (d) d->get_status = 1;
  Save();
  // Bought, unlocked or given: the analytics hear of each skin once it is the player's.
  if (SkinRow row = GetSkinConfig(skinId); gained && row)
    if (IShellReportService* report = ShellServices::Report()) report->ReportItemUse(row->Interface_itemID(), skinId);
}

// Looks the row up directly, so an unknown id answers 0 without the error that GetSkinConfig logs.
int32_t SkinControl::SkinUnlockType(int32_t skinId) {
  SkinRow row = FindRow(ConfigMgr::Instance().dicSkinMall, skinId);
  return row ? row->Interface_skin_unlock_tp() : 0;
}

bool SkinControl::GetSkinUnlockState(int32_t id) const {
  if (!GetSkinConfig(id) || !skinDataManager) return false;
  // Scans the saved entries without changing them; a configured skin that has no entry yet counts
  // as not owned.
  for (const GameSkinData& d : skinDataManager->GameSkinDatas())
    if (d.skin_id == id) return d.get_status == 1;
  return false;
}

int32_t SkinControl::AutoSwitchEnvSkinId() {
  return skinDataManager ? skinDataManager->AutoSwitchEnvSkinId() : OldDefaultEnvSkinID;
}

void SkinControl::UseSkin(int32_t skinId) {
  if (SkinRow row = GetSkinConfig(skinId)) UseSkin(*row);
}

void SkinControl::UseSkin(const ISkin& skin) {
  if (!skinDataManager) return;
  const int32_t id = skin.Interface_skin_id();
  if (IsType(skin, SkinTP::Env)) {
    // Mode 1 is a fixed skin and sets EnvSkinId. In any other mode the choice moves the rotation
    // itself: picking 2005 makes the next step start from 2005.
    if (skinDataManager->CurEnvSkinUseMode() == 1) {
      if (skinDataManager->EnvSkinId() != id) skinDataManager->EnvSkinId(id);
    } else if (skinDataManager->AutoSwitchEnvSkinId() != id) {
      skinDataManager->AutoSwitchEnvSkinId(id);
    }
    Save();
  } else if (IsType(skin, SkinTP::Car) && skinDataManager->CarSkinID() != id) {
    skinDataManager->CarSkinID(id);
    // Sent after the new id is stored, so a listener that asks for the car skin in use gets the
    // new one. Choosing the skin already worn sends nothing.
    GameFrame::MsgDispatcher::SendMessage("OnChangeCarSkin", id);
    Save();
  }
}

void SkinControl::GetNewSkin(const ISkin& skin) {
  if (skinDataManager && IsType(skin, SkinTP::Car) && skinDataManager->CarSkinID() != skin.Interface_skin_id()) {
    skinDataManager->CarSkinID(skin.Interface_skin_id());
    Save();
  }
  // Cleared for every kind of skin, even when nothing was put on, so CheckShowNewSkinUI turns
  // false.
  FinishNormalLevelUnlockSkin.reset();
}

int32_t SkinControl::SetCurEnvSkinUseMode(bool autoRotate) {
  CLog::Log("是否开启背景皮肤轮换:", autoRotate);
  if (!skinDataManager) return 0;
  // The stored value is the reverse of the flag: rotation on is 0, fixed skin is 1.
  skinDataManager->CurEnvSkinUseMode(autoRotate ? 0 : 1);
  Save();
  return skinDataManager->AutoSwitchEnvSkinId();
}

int32_t SkinControl::GetCurEnvSkinUseMode() const { return skinDataManager ? skinDataManager->CurEnvSkinUseMode() : 0; }

int32_t SkinControl::GetUsingSkinIdBySkinType(SkinTP type) const {
  // With no data manager the old defaults stand in, 1001 for cars and 2001 for environments.
  if (!skinDataManager) return type == SkinTP::Car ? OldDefaultCarSkinID : type == SkinTP::Env ? OldDefaultEnvSkinID : 0;
  switch (type) {
    case SkinTP::Env:
      return skinDataManager->CurEnvSkinUseMode() == 1 ? skinDataManager->EnvSkinId()
                                                        : skinDataManager->AutoSwitchEnvSkinId();
    case SkinTP::Car: return skinDataManager->CarSkinID();
    default: return 0;
  }
}

void SkinControl::OnLoginComplete() {
  if (!skinDataManager) return;
  SkinDataManager& d = *skinDataManager;
  // A rotation that has no position yet starts at the saved environment skin. This must come
  // before the style switch below, which can overwrite EnvSkinId.
  if (d.AutoSwitchEnvSkinId() == 0) d.AutoSwitchEnvSkinId(d.EnvSkinId());
  int32_t excluded;
  // The new style sets the environment to 2013 at every login but replaces only the old default
  // car: 1001 becomes 1010, while another car stays. The old style turns back just the two
  // new-style defaults and keeps other choices.
  if (ProcessControl::I().UseNewSkin()) {
    d.EnvSkinId(NewStyleDefaultEnvSkinID);
    if (d.CarSkinID() == OldDefaultCarSkinID) d.CarSkinID(NewStyleDefaultCarSkinID);
    excluded = OldDefaultEnvSkinID;
  } else {
    if (d.EnvSkinId() == NewStyleDefaultEnvSkinID) d.EnvSkinId(OldDefaultEnvSkinID);
    if (d.CarSkinID() == NewStyleDefaultCarSkinID) d.CarSkinID(OldDefaultCarSkinID);
    excluded = NewStyleDefaultEnvSkinID;
  }
  // Cleared first so that a second login does not list the skins twice.
  AutoSwitchEnvSkinList.clear();
  for (const auto& [key, row] : ConfigMgr::Instance().dicSkinMall) {
    if (!row) continue;
    GameSkinData& entry = d.GetGameSkinDataWithID(row->skin_id);
    const int32_t unlock = row->skin_unlock_tp;
    // Skins of unlock types -1 and 6 belong to the player from login on, with no grant or report.
    if (unlock == -1 || unlock == 6) entry.get_status = 1;
    // Ownership is not asked here: a level-won environment skin joins the rotation even before its
    // level is reached. The other style's default is left out.
    if (IsType(*row, SkinTP::Env) && row->skin_id != excluded && (unlock == 1 || unlock == -1))
      AutoSwitchEnvSkinList.push_back(row);
  }
  Save();
}

void SkinControl::FinishNormalLevelUnlockSkins() {
  if (!skinDataManager) return;
  const int32_t level = LevelId();
  for (const auto& [key, row] : ConfigMgr::Instance().dicSkinMall) {
    // The condition is a minimum level: a skin with condition 20 is passed over at level 19 and
    // granted at 20 or at any later win, so missed ones are caught up.
    if (!row || row->skin_unlock_tp != 1 || row->skin_unlock_condition > level) continue;
    GameSkinData& entry = skinDataManager->GetGameSkinDataWithID(row->skin_id);
    if (entry.get_status == 1) continue;
    // Only the first car skin in table order waits for the window, and an earlier one still
    // waiting is kept. It is a copy taken before the grant, so its status is the one from before.
    if (!FinishNormalLevelUnlockSkin && IsType(*row, SkinTP::Car)) FinishNormalLevelUnlockSkin = entry;
    // A skin item's grant count names the skin it unlocks.
    ItemControl::I()->AddItem(row->itemID, row->skin_id);
    CLog::Log("指定关卡解锁皮肤:", row->itemID);
  }
  SetEnvSkin(level);
  Save();
}

void SkinControl::SetEnvSkin(int32_t level) {
  // Steps at levels 1, 11, 21 and so on; level 0 gives -1 and does not step. The caller must have
  // checked skinDataManager, which is used below without a test.
  if (ProcessControl::I().UseNewSkin() || (level - 1) % 10 != 0 || AutoSwitchEnvSkinList.empty()) return;
  // The position comes from the id by arithmetic, not by a search: 2003 gives 4, which is index 3,
  // the fourth entry. With six entries, 2006 gives 7 and wraps to index 0.
  const int32_t p = (skinDataManager->AutoSwitchEnvSkinId() + 1) % 2000;
  // A position before the first (an id ending in 999) takes the first, as one past the last does.
  const size_t at = p < 1 || static_cast<size_t>(p) > AutoSwitchEnvSkinList.size() ? 0 : static_cast<size_t>(p - 1);
  const SkinRow& next = AutoSwitchEnvSkinList[at];
  const bool fixed = skinDataManager->CurEnvSkinUseMode() == 1;
  // With a fixed skin the rotation still moves on, but the skin in use does not change.
  if (fixed) skinDataManager->AutoSwitchEnvSkinId(next->Interface_skin_id());
  else UseSkin(*next);
  CLog::Log("当前皮肤背景模式", fixed ? "指定皮肤" : "自动轮换", "当前轮换的背景皮肤",
            skinDataManager->AutoSwitchEnvSkinId());
}

bool SkinControl::HaveRP() const {
  if (!skinDataManager) return false;
  const int64_t gold = ItemControl::I()->GetItemCount(ItemConst::ItemId_Gold);
  const int32_t level = LevelId();
  for (const GameSkinData& d : skinDataManager->GameSkinDatas()) {
    if (d.get_status == 1) continue;
    // A saved skin whose row a content update removed has nothing to offer.
    SkinRow row = FindRow(ConfigMgr::Instance().dicSkinMall, d.skin_id);
    if (!row) continue;
    const int32_t unlock = row->Interface_skin_unlock_tp(), condition = row->Interface_skin_unlock_condition();
    // Type 0 compares gold with the condition and type 1 the level; both include equality, so 500
    // gold is enough for a condition of 500. Other types do not light the red point.
    if ((unlock == 0 && gold >= condition) || (unlock == 1 && level >= condition)) return true;
  }
  return false;
}

bool SkinControl::PlaySnowEffect() const { return GetUsingSkinIdBySkinType(SkinTP::Env) == SnowEnvSkinID; }

void SkinControl::GetSkinItemMall(int32_t index, std::function<void(int32_t, engine::GameObject*)> callback) {
  if (!pool_) {
    if (callback) callback(index, nullptr);
    return;
  }
  // The index travels with the request, so a caller can match an item that arrives late to its
  // place in the list.
  pool_->Spawn(kSkinMallItemPath, [index, callback = std::move(callback)](engine::GameObject* go) {
    if (callback) callback(index, go);
  });
}

void SkinControl::RecycleSkinItemMall(engine::GameObject* item) {
  if (pool_ && item) pool_->UnSpawn(item);
}

// Does nothing without a pool, so init and dispose can both call it. The module's pool goes first,
// then the wrapper, then the root object the items were parented to.
void SkinControl::DisposeSkinItemMallPool() {
  if (!pool_) return;
  if (auto* pools = GameFrame::GameFrameEntry::GetModule<GameFrame::ObjectPoolManager>())
    pools->DestroyObjectPool<GameFrame::NormalPoolObject>(kPoolName);
  pool_.reset();
  if (engine::GameObject* root = poolRoot_.Get()) engine::Object::Destroy(root);
  poolRoot_ = nullptr;
}

void SkinControl::GM_SetDefaultSkin() {
  if (!skinDataManager) return;
  // In the new style the car skin is left as it is; the old style resets both.
  if (ProcessControl::I().UseNewSkin()) {
    skinDataManager->EnvSkinId(NewStyleDefaultEnvSkinID);
  } else {
    skinDataManager->EnvSkinId(OldDefaultEnvSkinID);
    skinDataManager->CarSkinID(OldDefaultCarSkinID);
  }
}

// This and the methods below pass the board's requests on to the loader; callbacks are moved
// along, so the loader holds them from then on.
void SkinControl::LoadCarModel(const std::string& name, TemplateReady done) {
  SkinLoadHelper::I()->LoadCarModel(name, std::move(done));
}

void SkinControl::LoadIce_CarModel(const std::string& name, TemplateReady done) {
  SkinLoadHelper::I()->LoadIce_CarModel(name, std::move(done));
}

std::shared_ptr<engine::Material> SkinControl::GetCarColorByID(int32_t colorId) {
  return SkinLoadHelper::I()->GetCarColorByID(colorId);
}

std::shared_ptr<engine::Material> SkinControl::GetGrayColor() { return SkinLoadHelper::I()->GetGrayColor(); }

std::shared_ptr<engine::Material> SkinControl::GetPersonColorByID(int32_t colorId) {
  return SkinLoadHelper::I()->GetPersonColorByID(colorId);
}

void SkinControl::GetCarPortColor(int32_t colorId, MaterialReady done) {
  SkinLoadHelper::I()->GetCarPortColor(colorId, std::move(done));
}

void SkinControl::GetFuel(FuelReady done, engine::GameObject* person) {
  SkinLoadHelper::I()->GetFuel(std::move(done), person);
}
