/*
 * Places pooled ad objects over a window's area and ties each one to a platform widget index. A
 * JSON asset fills the placement table, which ShowAd consults before asking AdsManager whether an
 * ad is ready; it then reuses or creates an object, fits it to the area and stores the index.
 * Recycling takes the widget off and returns the object to its placement's pool. The configuration
 * has to be loaded before the first ShowAd, since an unknown placement gives null.
 */
#include "sdk/ImmersiveAdManager.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/boot/CLog.h"
#include "sdk/AdsManager.h"

using GameFrame::CLog;

namespace {
std::unique_ptr<ImmersiveAdManager>& Holder() {
  static std::unique_ptr<ImmersiveAdManager> h;
  return h;
}
}  // namespace

ImmersiveAdManager& ImmersiveAdManager::instance() {
  if (!Holder()) Holder() = std::make_unique<ImmersiveAdManager>();
  return *Holder();
}

void ImmersiveAdManager::Reset() { Holder().reset(); }

bool ImmersiveAdManager::LoadConfig(const std::string& text) {
  // Parsing runs without exceptions: broken text gives a discarded value, which fails is_object
  // and ends in the error branch.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  auto list = root.is_object() ? root.find("placements") : root.end();
  if (!root.is_object() || list == root.end() || !list->is_array()) {
    CLog::Error("沉浸式广告配置无法解析");
    return false;
  }
  // Built aside and moved in at the end, so a failed load leaves the current table untouched. Rows
  // without a string placement are skipped, a missing or non-integer scene or id stays 0, and for
  // a repeated placement emplace keeps the first row.
  std::map<std::string, ImmersiveAdData, std::less<>> placements;
  for (const auto& p : *list) {
    if (!p.is_object() || !p.contains("placement") || !p["placement"].is_string()) continue;
    ImmersiveAdData d;
    d.placement = p["placement"].get<std::string>();
    if (auto s = p.find("scene"); s != p.end() && s->is_number_integer()) d.scene = s->get<int32_t>();
    if (auto s = p.find("id"); s != p.end() && s->is_number_integer()) d.id = s->get<int32_t>();
    placements.emplace(d.placement, d);
  }
  placements_ = std::move(placements);
  return true;
}

const ImmersiveAdData* ImmersiveAdManager::GetAdData(std::string_view placement) const {
  auto it = placements_.find(placement);
  return it == placements_.end() ? nullptr : &it->second;
}

size_t ImmersiveAdManager::PooledCount(std::string_view placement) const {
  auto it = pools_.find(placement);
  if (it == pools_.end()) return 0;
  size_t n = 0;
  for (const auto& r : it->second) n += r.Get() != nullptr;
  return n;
}

engine::GameObject* ImmersiveAdManager::PoolRoot() {
  if (!poolRoot_.Get()) {
    engine::GameObject* root = engine::GameObject::Create("ImmersiveAdPool");
    engine::Object::DontDestroyOnLoad(root);
    root->SetActive(false);
    poolRoot_ = root;
  }
  return poolRoot_.Get();
}

NUVImmersiveAd* ImmersiveAdManager::ShowAd(std::string_view placement, engine::RectTransform& area) {
  const ImmersiveAdData* data = GetAdData(placement);
  AdsManager* ads = AdsManager::Instance();
  if (!data || !ads) return nullptr;
  if (ads->GetAdsStatusStatic(data->scene, data->id) != 1) {
    CLog::AdsLog("沉浸式广告未准备好:", data->placement);
    return nullptr;
  }
  engine::GameObject* obj = nullptr;
  auto& pool = pools_[data->placement];
  // Objects can be destroyed while pooled, so dead references are popped until a live one turns up
  // or the pool is empty.
  while (!pool.empty() && !obj) {
    obj = pool.back().Get();
    pool.pop_back();
  }
  if (!obj) {
    obj = engine::GameObject::Create("ImmersiveAd_" + data->placement);
    auto* rt = obj->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    obj->AddComponent<NUVImmersiveAd>()->placement_ = data->placement;
  }
  obj->transform()->SetParent(area.transform(), false);
  obj->SetActive(true);
  auto* ad = obj->GetComponent<NUVImmersiveAd>();
  auto corners = area.GetWorldCorners();
  // Position and size from two opposite corners, cut to whole numbers: (100.5, 200) and (400, 500)
  // give {100, 200, 299, 300}.
  const std::vector<int32_t> root = {static_cast<int32_t>(corners[0].x), static_cast<int32_t>(corners[0].y),
                                     static_cast<int32_t>(corners[2].x - corners[0].x),
                                     static_cast<int32_t>(corners[2].y - corners[0].y)};
  ad->index_ = ads->ShowAdsStatic(data->scene, data->id, root, {}, {}, {}, {}, {});
  if (ad->index_ >= 0) {
    // The callback may run after the ad is gone, so it holds a Ref and checks it. With a negative
    // index nothing is registered, yet the ad is still returned.
    engine::Ref<NUVImmersiveAd> self(ad);
    ads->SetShowingFeedAd(ad->index_, data->scene, data->id, root, [self](int32_t index) {
      if (NUVImmersiveAd* a = self.Get()) a->index_ = index;
    });
  }
  return ad;
}

void ImmersiveAdManager::Recycle(NUVImmersiveAd& ad) {
  if (ad.index_ >= 0)
    if (AdsManager* ads = AdsManager::Instance()) {
      ads->ClearShowingFeedAd(ad.index_);
      ads->RemoveAdsWidgetStatic(ad.index_);
    }
  ad.index_ = -1;
  engine::GameObject* obj = ad.gameObject();
  // PoolRoot is inactive, so moving under it hides the object; ShowAd moves it out and activates
  // it again.
  obj->transform()->SetParent(PoolRoot()->transform(), false);
  pools_[ad.placement_].emplace_back(obj);
}

void NUVImmersiveAd::RecycleCanvasADObj() { ImmersiveAdManager::instance().Recycle(*this); }

bool NUVImmersiveAdHandle::Initialization(const std::string& assetName) {
  namespace fs = std::filesystem;
  const fs::path candidates[] = {fs::path(engine::Application::StreamingAssetsPath()) / "builtin" / assetName,
                                 fs::path(engine::Application::DataPath()) / "builtin" / assetName};
  for (const fs::path& p : candidates) {
    std::ifstream in(p, std::ios::binary);
    if (!in) continue;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first file that opens decides the result, even when its text does not parse.
    return ImmersiveAdManager::instance().LoadConfig(text);
  }
  CLog::Warning("沉浸式广告配置不存在:", assetName);
  return false;
}
