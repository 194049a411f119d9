/*
 * Drives two pop-ups that announce something new: one shows a skin and puts it on when its button
 * is tapped, the other introduces a board feature and saves that it has been shown. Both read
 * their subject from the first window argument in Awake and cope with none being found. Both
 * finish Dispose by calling the pop-up manager, after the base class has run.
 */
#include "game/ui/main/skins/NewSkinUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/data/DataManagerPool.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/ads/InsertControl.h"
#include "game/online/ReportMediator.h"
#include "game/shell/ItemControl.h"
#include "game/shell/UserDataManager.h"
#include "game/shell/config/ISkin.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/shell/skins/SkinControl.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/ScreenHelpers.h"

NewSkinUI::NewSkinUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void NewSkinUI::Awake() {
  ScreenParts::OnClick(Get("Btn_Use"), [this] { Use(); });
  int32_t id = 0;
  // An id passed as an argument wins over the skin the last level unlocked. With neither, `id`
  // stays 0, no config is looked up, the icon is emptied and `skin` is null.
  if (auto arg = ScreenKit::IntArg(&_args, 0)) id = static_cast<int32_t>(*arg);
  else if (SkinControl::I()->FinishNormalLevelUnlockSkin) id = SkinControl::I()->FinishNormalLevelUnlockSkin->skin_id;
  skin = id != 0 ? SkinControl::I()->GetSkinConfig(id) : nullptr;
  auto* icon = Get<engine::Image>("SkinIcon");
  if (skin) GameFrame::UIExtension::SetSprite(icon, skin->Interface_skin_icon(), skin->Interface_skin_iconAtlas());
  else if (icon) icon->SetSprite(nullptr);
  // The flag is read only when there are exactly two arguments; otherwise `consume` keeps its
  // default of false and Use leaves the skin's item alone.
  if (_args.size() == 2) consume = GetArg<bool>(1);
}

void NewSkinUI::Use() {
  // Without a skin there is nothing to put on: the button only closes.
  if (skin) {
    const int32_t id = skin->Interface_skin_id(), item = skin->Interface_itemID();
    if (consume) ItemControl::I()->UseItem(item, id);
    SkinControl::I()->GetNewSkin(*skin);
    ReportMediator::Instance().ReportItemUse(item, id);
  }
  CloseSelf();
}

void NewSkinUI::Dispose() {
  BaseUI::Dispose();
  PopUIManger::Instance().CloseRegisteredUI();
}

NewUnlockUI::NewUnlockUI() {
  UINode = GameFrame::EUINode::UIWindow;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

// The looks are function statics, so the returned pointer stays valid for as long as the program
// runs and the caller never frees it.
const NewUnlockUI::Look* NewUnlockUI::LookOf(UnlockNewType type) {
  static const Look carport{"NewUnlockUI.unlockCarPort", "NewUnlockUI.unlockCarPortTip", "UI/Js_ys_img02", 1.0f};
  static const Look conveyor{"NewUnlockUI.unlockConveyor", "NewUnlockUI.unlockConveyorTip", "UI/Js_ys_img03", 1.8f};
  static const Look special{"NewUnlockUI.unlockSpecialCar", "NewUnlockUI.unlockSpecialCarTip", "UI/Js_ys_img01", 1.0f};
  switch (type) {
    case UnlockNewType::UnlockCarport: return &carport;
    case UnlockNewType::UnlockConveyor: return &conveyor;
    case UnlockNewType::UnlockSpecialCar: return &special;
    default: return nullptr;
  }
}

void NewUnlockUI::Awake() {
  if (!InsertControl::I()->IsOpenImmersiveAD()) ScreenParts::Show(Get("ImmersiveAD"), false);
  ScreenParts::OnClick(Get("btnContinue"), [this] { CloseSelf(); });
  ScreenParts::OnClick(Get("btn_Close"), [this] { CloseSelf(); });
  if (auto arg = ScreenKit::IntArg(&_args, 0)) unlockType = static_cast<UnlockNewType>(*arg);
  const Look* look = LookOf(unlockType);
  // The close buttons are bound above, so a window without a look can still be closed. Returning
  // here also means that nothing is marked as announced for an unknown type.
  if (!look) {
    GameFrame::CLog::Warning("没有该新功能的解锁介绍:", static_cast<int32_t>(unlockType));
    return;
  }
  ScreenParts::SetLangText(ScreenParts::TextOf(*this, "txt_des"), look->title);
  ScreenParts::SetLangText(ScreenParts::TextOf(*this, "txt_tip"), look->tip);
  engine::GameObject* icon = Get("UnlockIcon");
  GameFrame::UIExtension::SetTexturesSprite(icon ? icon->GetComponent<engine::Image>() : nullptr, look->picture, true);
  // The scale comes from the look: the conveyor picture is enlarged to 1.8 on x and y, the other
  // two keep their size.
  if (icon) icon->transform()->SetLocalScale(look->scale == 1.0f ? engine::Vector3::one() : engine::Vector3{look->scale, look->scale, 0});
  ScreenParts::Show(icon, true);
  if (auto* user = GameFrame::DataManagerPool::Instance().GetModel<UserDataManager>()) {
    // LookOf has already turned away every value but three, so the last branch can only be the
    // special car. A new feature needs its own branch here as well as a look.
    if (unlockType == UnlockNewType::UnlockCarport) user->IsUnlockCarPort(1);
    else if (unlockType == UnlockNewType::UnlockConveyor) user->IsUnlockConveyor(1);
    else user->IsUnlockSpecialCar(1);
    user->OnSave();
  }
}

void NewUnlockUI::Dispose() {
  ScreenKit::RecycleImmersiveAd(Get("ImmersiveAD"));
  BaseUI::Dispose();
  PopUIManger::Instance().CloseRegisteredUI();
}
