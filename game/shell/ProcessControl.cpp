/*
 * Selects the process configuration in two lookups: the platform's row gives a process id for the
 * channel, and that id gives the process row. InitProcess does this with the app's channel,
 * GM_SetChannel with a chosen one. Until one of them runs, curProcrssConfig is null, and it is
 * null again after a failed lookup.
 */
#include "game/shell/ProcessControl.h"

#include <string>

#include "engine/core/PlayerPrefs.h"
#include "framework/boot/APPInfo.h"
#include "framework/boot/CLog.h"
#include "framework/data/GlobalData.h"
#include "game/shell/ShellServices.h"
#include "sdk/AppInfoManager.h"
#include "game/shell/config/ConfigMgr.h"

using GameFrame::CLog;

namespace {
std::unique_ptr<ProcessControl>& Holder() {
  static std::unique_ptr<ProcessControl> holder;
  return holder;
}
}  // namespace

ProcessControl& ProcessControl::I() {
  auto& h = Holder();
  if (!h) h = std::make_unique<ProcessControl>();
  return *h;
}

// References obtained earlier from I() dangle after this, so callers must fetch the controller
// again.
void ProcessControl::ClearProcessControl() { Holder().reset(); }

std::shared_ptr<const ProcessConfig> ProcessControl::GetProcessConfig(int32_t platform, int32_t channel) const {
  const ConfigMgr& tables = ConfigMgr::Instance();
  auto row = FindRow(tables.dicProcesChannel, platform);
  if (!row) {
    CLog::Error("ProcesChannelConfig中没有平台" + std::to_string(platform));
    return nullptr;
  }
  // The default for channels outside 0 to 3: both -1 and 7 keep this id.
  int32_t id = row->noAB;
  switch (static_cast<ProcessConst::ChannelType>(channel)) {
    case ProcessConst::ChannelType::ChannelA: id = row->channelA; break;
    case ProcessConst::ChannelType::ChannelB: id = row->channelB; break;
    case ProcessConst::ChannelType::ChannelC: id = row->channelC; break;
    case ProcessConst::ChannelType::ChannelD: id = row->channelD; break;
    default: break;
  }
  auto process = FindRow(tables.dicProcess, id);
  if (!process) CLog::Error("ProcessConfig中没有流程" + std::to_string(id));
  return process;
}

void ProcessControl::InitProcess() {
  const int32_t platform = static_cast<int32_t>(GameFrame::APPInfo::releasePlatform);
  // Without the platform's app information the channel is 0, as with the SDK switched off.
  AppInfoManager* app = AppInfoManager::Instance();
  // The fallback 0 is ChannelA, so it selects that column and not the noAB one.
  const int32_t channel = app ? app->GetAppChannelId() : 0;
  curProcrssConfig = GetProcessConfig(platform, channel);
  CLog::Log("当前渠道id为：" + std::to_string(channel) + ",当前是否是正式包:" +
            (GameFrame::GlobalData::IsReleaseVersion() ? "True" : "False") + "," +
            std::to_string(engine::PlayerPrefs::GetInt(kABChannelKey, -1)));
}

void ProcessControl::GM_SetChannel(int32_t channel) {
  engine::PlayerPrefs::SetInt(kABChannelKey, channel);
  curProcrssConfig = GetProcessConfig(static_cast<int32_t>(GameFrame::APPInfo::releasePlatform), channel);
  CLog::Log("GM设置当前渠道id为：" + std::to_string(channel));
  // Runs after the new configuration is in place, and is skipped when no skin service is
  // registered.
  if (IShellSkinService* skin = ShellServices::Skin()) skin->GM_SetDefaultSkin();
}
