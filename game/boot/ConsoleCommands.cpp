/*
 * Fills the debug console with the tester's commands. Each entry pairs a label with a handler that
 * receives the typed text: WithNumber parses it through ParseConsoleInt and drops bad input,
 * IgnoringText throws it away, and one command parses for itself so that it can log an error. The
 * command bodies capture nothing at registration and look their controller up when they run, so
 * they act on the one that is current at that moment.
 */
#include "game/boot/ConsoleCommands.h"

#include <algorithm>
#include <functional>
#include <string>

#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/storage/NumberField.h"
#include "game/debugger/DebuggerSystemUI.h"
#include "game/events/ActiveRewardControl.h"
#include "game/events/LevelDuelControl.h"
#include "game/events/RaceControl.h"
#include "game/events/RankControl.h"
#include "game/items/ItemConst.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/ItemControl.h"
#include "game/shell/ProcessControl.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "game/shell/offers/TimerControl.h"

using GameFrame::CLog;

// Trims by moving the ends of the view, without copying: " 42\n" is parsed as "42". White space
// between digits stays in and is left to WholeFromText.
std::optional<int32_t> ParseConsoleInt(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return GameFrame::numberfield::WholeFromText<int32_t>(text);
}

namespace {

using Handler = std::function<void(const std::string& text)>;

// A command that takes a number and does nothing when the text is not one.
Handler WithNumber(std::function<void(int32_t)> act) {
  return [act = std::move(act)](const std::string& text) {
    // The test is on the optional and not on its value, so a typed 0 still runs the command.
    if (auto n = ParseConsoleInt(text)) act(*n);
  };
}

Handler IgnoringText(std::function<void()> act) {
  return [act = std::move(act)](const std::string&) { act(); };
}

void Add(const char* label, Handler handler) { DebuggerSystemUI::AddFunction(label, std::move(handler)); }

}  // namespace

void RegisterConsoleCommands() {
  Add("GameEnd-快速通关", IgnoringText([] {
        // The mode picks who ends the game: the level owner for the first three modes, the
        // side-mode scene for the challenge mode. In other modes, or when the owner or scene is
        // absent, the command does nothing.
        switch (LevelControl::I()->GetCurrentGameMode()) {
          case Wbj_MineGameModel::LevelModel:
          case Wbj_MineGameModel::RunningLevelModel:
          case Wbj_MineGameModel::ActChallengeModel:
            if (ILevelOwner* owner = LevelServices::Owner()) owner->GameEnd(true);
            break;
          case Wbj_MineGameModel::WbjChallengeModel:
            if (ISideModeScene* side = LevelServices::SideMode()) side->GameEnd();
            break;
          default:
            break;
        }
      }));
  // Sent as a message, so the effect depends on who listens to "Selectlevel".
  Add("SetLevel-设置关卡ID", WithNumber([](int32_t n) { GameFrame::MsgDispatcher::SendMessage("Selectlevel", n); }));
  Add("AddGold-添加金币", WithNumber([](int32_t n) { ItemControl::I()->AddItem(ItemConst::ItemId_Gold, n); }));
  Add("UnlockAllSkin-解锁所有皮肤", IgnoringText([] {
        // Adds one of each row's item on every run, without asking whether the player already has
        // it.
        for (const auto& [key, row] : ConfigMgr::Instance().dicSkinMall) ItemControl::I()->AddItem(row->itemID, 1);
      }));
  Add("UnlockAllCollection-解锁所有收藏品", IgnoringText([] {
        LevelDatamanager* record = LevelControl::I()->LevelRecord();
        // There may be no level record, in which case nothing is unlocked.
        if (!record) return;
        for (const auto& [key, row] : ConfigMgr::Instance().dicCollection) record->UnlockCollection(row->id);
      }));
  Add("AddRankPassNum-添加玩家排行榜闯关数", WithNumber([](int32_t n) { RankControl::I()->GM_AddPlayerPassNum(n); }));
  Add("AddRaceExp-添加竞速经验值", WithNumber([](int32_t n) { RaceControl::I()->GM_AddRace(n); }));
  Add("EndRace-结束竞速", IgnoringText([] { RaceControl::I()->GM_EndRace(); }));
  Add("CollectCar-活跃奖励收集车辆", WithNumber([](int32_t n) { ActiveRewardControl::I()->GM_CollectCar(n); }));
  Add("AddExpInLevelDuel-对决活动增加经验", WithNumber([](int32_t n) { LevelDuelControl::I()->GM_AddExp(n); }));
  Add("AddTrafficExp-增加通行证经验", WithNumber([](int32_t n) { TimerControl::I()->GM_AddTrafficExp(n); }));
  Add("SaveMoneyInPiggyBank-增加存钱罐金币", WithNumber([](int32_t n) { TimerControl::I()->GM_SaveMoneyInPiggyBank(n); }));
  // Numbers outside 1 to 9 are pulled to the nearest end: 0 becomes 1 and 12 becomes 9.
  Add("SetHundredRacePlatform-设置百人竞速当前活动平台",
      WithNumber([](int32_t n) { RaceControl::I()->GM_SetHundredRacePlatform(std::clamp(n, 1, 9)); }));
  Add("SetChannel-切换渠道(a包:0,b包:1),重新游戏生效", WithNumber([](int32_t n) { ProcessControl::I().GM_SetChannel(n); }));
  Add("SetOnLineParm_Level-切换关卡在线参数(a包:0,b包:1),下一关生效",
      WithNumber([](int32_t n) { LevelControl::I()->GM_SetOnLineParms(n); }));
  // Numbers other than 0 and 1 leave the switch as it was, so 5 changes nothing.
  Add("SetOnLineParm_DoubleQueue-切换双队列在线参数(关闭:0,打开:1),下一关生效", WithNumber([](int32_t n) {
        if (n == 0 || n == 1) LevelControl::I()->openDoubleQueue = n == 1;
      }));
  // Here every number but 1 means closed, so 5 switches it off, unlike the double-queue command
  // above.
  Add("SetDesignModeIsOpen-审核开关(关:0,开:1),下一关生效",
      WithNumber([](int32_t n) { LevelControl::I()->GM_SetDesignModeIsOpen(n == 1); }));
  // The skins' next-environment command does nothing by design.
  Add("ChangeNextEnvSkin-切换下一场景皮肤,下一关生效", IgnoringText([] {}));
  Add("SetPiggyBankSaveGoldCount-设置存钱罐存储金币",
      WithNumber([](int32_t n) { TimerControl::I()->GM_SetPiggyBankSaveGoldCount(n); }));
  // Written without WithNumber because text that is not a number is reported here instead of being
  // ignored.
  Add("AddSceneConstructionToken-增加场景建造货币", [](const std::string& text) {
    std::optional<int32_t> n = ParseConsoleInt(text);
    if (!n) {
      CLog::Error("AddSceneConstructionToken: 不是整数:", text);
      return;
    }
    SceneConstructionControl::I()->GM_AddToken(*n);
  });
  Add("AddSceneConstructionToken-解锁所有建筑场景", IgnoringText([] { SceneConstructionControl::I()->GM_UnlockAllBuildings(); }));
}
