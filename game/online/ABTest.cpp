/*
 * Turns a drawn A/B channel mapping into one channel number for the running game and keeps the
 * drawing graph's lines in step with its model. At run time SetAB refills the shared manager from
 * the runtime's mapping, looks for a line from the player's channel, falls back to the current
 * version's channel list, and keeps the answer in channelID_. While drawing, the source node drops
 * lines that can't coexist and the target node records the new pair in elementDic. SetAB reads
 * runTimeMapping, which Init alone fills, so drawn edits to elementDic don't reach it by
 * themselves.
 */
#include "game/online/ABTest.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/boot/CLog.h"
#include "framework/storage/UserDataPrefs.h"
#include "sdk/AppInfoManager.h"

using GameFrame::CLog;

std::optional<ChannelID> ChannelFromName(const std::string& name) {
  if (name == "None") return ChannelID::None;
  // The letter's distance from 'A' is the channel's number: "C" gives 2. Lower case and longer
  // texts fall through to none.
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return static_cast<ChannelID>(name[0] - 'A');
  return std::nullopt;
}

std::string ChannelName(ChannelID c) {
  const int v = static_cast<int>(c);
  // Any number outside 0 to 25 reads as "None", not just -1.
  return v >= 0 && v < 26 ? std::string(1, static_cast<char>('A' + v)) : std::string("None");
}

ABData::ABData() {
  for (int i = 0; i < 26; ++i) abElements[static_cast<size_t>(i)] = std::make_shared<AbElement>(static_cast<ChannelID>(i));
  // None has the value -1 and can't index the array, so it takes the slot after Z.
  abElements[26] = std::make_shared<AbElement>(ChannelID::None);
}

std::optional<ABMappingData> ABMappingData::Parse(const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  // With exceptions turned off, malformed text gives a discarded value, which is no object either,
  // so this one test covers bad syntax and a wrong top level.
  if (!j.is_object()) {
    CLog::Warning("AB测试映射文件无法读取");
    return std::nullopt;
  }
  // Checks the type before reading it, because get<std::string> throws on a number or null.
  auto channel = [](const nlohmann::json& v) -> std::optional<ChannelID> {
    return v.is_string() ? ChannelFromName(v.get<std::string>()) : std::nullopt;
  };
  ABMappingData out;
  if (auto lines = j.find("mappingItemDatas"); lines != j.end() && lines->is_array())
    for (const auto& line : *lines) {
      if (!line.is_object()) continue;
      // A missing key gives a null value, which the lambda turns into none, so a half-written line
      // is skipped and the rest still load.
      auto from = channel(line.value("from", nlohmann::json()));
      auto to = channel(line.value("to", nlohmann::json()));
      if (from && to) out.mappingItemDatas.push_back({std::make_shared<AbElement>(*from), std::make_shared<AbElement>(*to)});
    }
  if (auto current = j.find("currentABelements"); current != j.end() && current->is_array())
    for (const auto& c : *current)
      if (auto id = channel(c)) out.currentABelements.push_back(std::make_shared<AbElement>(*id));
  return out;
}

std::optional<ABMappingData> ABMappingData::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    CLog::Warning("AB测试映射文件不存在:" + path);
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

namespace ABTest {

ABTestManager& ABTestManager::Instance() {
  static ABTestManager m;
  return m;
}

ABTestManager::ABTestManager() {
  aBVersionInfos.emplace(ABVersionEnum::Last, ABVersionInfo("上版本"));
  aBVersionInfos.emplace(ABVersionEnum::Current, ABVersionInfo("当前版本"));
  aBVersionInfos.emplace(ABVersionEnum::Old, ABVersionInfo("老版本"));
  // Each version starts with its first element, channel A, as the current index.
  for (ABVersionEnum v : {ABVersionEnum::Last, ABVersionEnum::Current, ABVersionEnum::Old}) currentIndex[v] = 0;
  typeEnumMapping = {{"ABLastVersionNode", ABVersionEnum::Last},
                     {"ABCurrentVersionNode", ABVersionEnum::Current},
                     {"ABOldVersionNode", ABVersionEnum::Old}};
  for (auto [name, x] : {std::pair{"ABLastVersionNode", -232.0f}, std::pair{"ABCurrentVersionNode", 88.0f}}) {
    auto& pos = nodePosMapping[name];
    // The 27 slots match the 27 elements of ABData: y runs from -264 for A in steps of 64 up to
    // 1400 for None.
    for (int i = 0; i < 27; ++i) pos.push_back({x, 64.0f * static_cast<float>(i) - 264.0f});
  }
}

void ABTestManager::Init() {
  ABTestRunTime* runtime = ABTestRunTime::I;
  // Leaves mappingData non-null whatever the runtime holds; SetAB dereferences it right after
  // Init. The runtime's mapping is shared, not copied.
  mappingData = runtime && runtime->mappingData ? runtime->mappingData : std::make_shared<ABMappingData>();
  elementDic.clear();
  runTimeMapping.clear();
  for (const MappingItemData& line : mappingData->mappingItemDatas) {
    if (!line.from || !line.to) continue;
    elementDic.emplace_back(line.from, line.to);
    // Of two lines from one channel (the editor never draws them) the first holds.
    if (!RunTimeTo(line.from->channelID)) runTimeMapping.emplace_back(line.from->channelID, line.to);
  }
}

// The pointer leads into runTimeMapping, so it holds only until the next Init clears that list.
const AbElementPtr* ABTestManager::RunTimeTo(ChannelID from) const {
  for (const auto& [channel, to] : runTimeMapping)
    if (channel == from) return &to;
  return nullptr;
}

void ABTestManager::SetMappingData(const AbElementPtr& from, const AbElementPtr& to) {
  for (auto& [f, t] : elementDic)
    if (f == from) {
      t = to;
      return;
    }
  elementDic.emplace_back(from, to);
}

void ABTestManager::RemoveMappingData(const AbElementPtr& element) {
  if (!element) return;
  auto it = std::find_if(elementDic.begin(), elementDic.end(),
                         [&](const auto& line) { return line.first && line.first->channelID == element->channelID; });
  if (it != elementDic.end()) elementDic.erase(it);
}

bool ABTestManager::RemoveConnection(const AbElementPtr& element) const {
  return element && std::any_of(elementDic.begin(), elementDic.end(), [&](const auto& line) {
           return line.first && line.first->channelID == element->channelID;
         });
}

void ABTestRunTime::Awake() {
  if (I && I != this) {
    // A second runtime destroys its own object, so the first one keeps its mapping and its decided
    // channel.
    engine::Object::Destroy(gameObject());
    return;
  }
  I = this;
  engine::Object::DontDestroyOnLoad(gameObject());
}

void ABTestRunTime::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the runtime that stays.
  if (I == this) I = nullptr;
}

// Accepts the channel if the current version lists it, otherwise settles on -1 and passes that to
// the SDK. With A and B listed, channel 1 is kept, while channel 4 is logged as an error and
// becomes -1.
void ABTestRunTime::CheckCurrentVersion(int channel) {
  AppInfoManager* info = AppInfoManager::Instance();
  static const std::vector<AbElementPtr> kNone;
  const std::vector<AbElementPtr>& listed = mappingData ? mappingData->currentABelements : kNone;
  CLog::Log("当前AB版本信息", static_cast<int>(listed.size()));
  if (!listed.empty()) {
    const bool has = std::any_of(listed.begin(), listed.end(),
                                 [&](const AbElementPtr& e) { return e && static_cast<int>(e->channelID) == channel; });
    if (has) {
      channelID_ = channel;
      return;
    }
    // An unlisted -1 already means no test, so it logs no error and leaves channelID_ unset; SetAB
    // fills in -1 at its end.
    if (channel != -1) {
      channelID_ = -1;
      engine::Log::Error("AB测试编辑器当前版本中不包含渠道号" + std::to_string(channel) + "，默认为不做AB测试，返回渠道号-1,渠道号设置为-1");
    }
  } else if (channel != -1) {
    channelID_ = -1;
    engine::Log::Error("AB测试编辑器没添加当前版本各个包的信息，默认为不做AB测试，返回渠道号-1,渠道号设置为-1");
  }
  if (info) info->SetAppChannelId(-1);
}

int ABTestRunTime::SetAB() {
  // The first decision holds for this runtime object; later calls return it without asking the SDK
  // or reading the mapping again.
  if (channelID_) return *channelID_;
  AppInfoManager* info = AppInfoManager::Instance();
  auto channelNow = [info] { return info ? info->GetAppChannelId() : -1; };
  auto setChannel = [info](int id) {
    if (info) info->SetAppChannelId(id);
  };
  ABTestManager& manager = ABTestManager::Instance();
  // For an installed version the drawn lines are not consulted, just the current version's list.
  if (info && info->IsInstallVersion()) {
    CheckCurrentVersion(channelNow());
  } else {
    manager.Init();
    if (manager.mappingData->mappingItemDatas.empty()) {
      // Without any lines there is nothing to move the player along, so the present channel is
      // checked as it is.
      CheckCurrentVersion(channelNow());
    } else if (const AbElementPtr* fromNone = manager.RunTimeTo(ChannelID::None)) {
      setChannel(-1);
      // A line from None outranks the player's own channel. With None drawn to C the call returns
      // 2, and the SDK's channel is set to -1.
      channelID_ = static_cast<int>((*fromNone)->channelID);
    } else {
      const int channel = channelNow();
      const std::string versionName = info ? info->GetVersionName().value_or("") : std::string();
      // The enum is based on int, so any number may be cast; one that is no channel simply finds
      // no line.
      const AbElementPtr* to = manager.RunTimeTo(static_cast<ChannelID>(channel));
      if (GameFrame::UserDataPrefs::GetInt(versionName, 0) != 0) {
        // The mapping was applied for this version already.
        if (manager.runTimeMapping.empty()) {
          channelID_ = -1;
          engine::Log::Error("AB测试编辑器没有映射连线，返回渠道号ID-1,渠道号设置为-1");
          setChannel(-1);
        } else if (!to) {
          // The player's channel has no line, so the first usable line's target is returned, while
          // the SDK is given -1.
          channelID_ = static_cast<int>(manager.runTimeMapping.front().second->channelID);
          engine::Log::Error("AB测试编辑器没连渠道号为：" + std::to_string(channel) + "的线，返回渠道号ID" +
                             std::to_string(*channelID_) + ",渠道号设置为-1");
          setChannel(-1);
        } else {
          CheckCurrentVersion(channel);
        }
      } else if (to) {
        const int target = static_cast<int>((*to)->channelID);
        // With a line from A to B, a player on channel 0 is moved to 1, both in the SDK and in the
        // answer.
        setChannel(target);
        channelID_ = target;
      } else {
        CheckCurrentVersion(channel);
      }
    }
  }
  if (!channelID_) channelID_ = -1;
  return *channelID_;
}

void ABLastVersionNode::OnCreateConnection(NodeGraph::NodePort* from, NodeGraph::NodePort* to) {
  // Acts just when the line leaves this node's output and the node has its element.
  if (from == &output_ && 升级) {
    ABTestManager& manager = ABTestManager::Instance();
    // One line per source channel: the old partner goes first.
    if (manager.RemoveConnection(升级)) {
      // The old ports are collected first, so that the loop doesn't walk the connection list while
      // Disconnect changes it. The new partner is kept.
      std::vector<NodeGraph::NodePort*> old;
      for (NodeGraph::NodePort* p : output_.Connections())
        if (p != to) old.push_back(p);
      for (NodeGraph::NodePort* p : old) output_.Disconnect(*p);
    }
    // A line from None stands alone: it ends the others, and another ends it.
    const bool fromNone = 升级->channelID == ChannelID::None;
    if (graph)
      for (auto& n : graph->nodes) {
        auto* other = dynamic_cast<ABLastVersionNode*>(n.get());
        if (!other || other == this || !other->升级) continue;
        // The two sides differ when exactly one of them is None. Drawing from None clears the
        // lettered nodes' lines; drawing from A clears None's line and leaves B's alone.
        if (fromNone != (other->升级->channelID == ChannelID::None)) other->Output().ClearConnections();
      }
  }
  Node::OnCreateConnection(from, to);
}

void ABLastVersionNode::OnRemoveConnection(NodeGraph::NodePort* port) {
  Node::OnRemoveConnection(port);
  // Takes the line out of the model by channel, so the model follows the graph when a connection
  // goes.
  if (port == &output_) ABTestManager::Instance().RemoveMappingData(升级);
}

void ABCurrentVersionNode::OnCreateConnection(NodeGraph::NodePort* from, NodeGraph::NodePort* to) {
  Node::OnCreateConnection(from, to);
  if (to != &input_) return;
  // ABOldVersionNode derives from ABLastVersionNode, so the cast accepts it as a source too.
  // Sources without an element record nothing.
  if (auto* source = dynamic_cast<ABLastVersionNode*>(from->node()); source && source->升级)
    ABTestManager::Instance().SetMappingData(source->升级, current);
}

}  // namespace ABTest
