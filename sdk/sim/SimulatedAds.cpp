/*
 * Plays the part of an ad network for a game whose ad calls arrive by method name. Handle matches
 * the name, asks Ready whether the placement has a fill, and then either reports the missing fill
 * or puts up an overlay. Timed kinds go through ShowTimed and finish in EndCallbacks, reached from
 * the overlay's own countdown, from Finish, or directly when the ad has no duration. The banner
 * and the immersive widgets stay until a call takes them down. Placement settings are read afresh
 * at each use, while the shared NetworkState keeps the log, overlay references and load deadlines
 * between calls.
 */
#include "sdk/sim/SimulatedAds.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/sim/SimulatedSdk.h"

using engine::JavaBridge;
using engine::JavaValue;

namespace {

constexpr float kCanvasW = 720, kCanvasH = 1280;

struct AdSettings {
  std::string fill = "ready";
  std::string outcome = "complete";
  float seconds = 0;
  float loadSeconds = 2;
};

// Callers ask twice, once for find() and once for end(). The static empty object makes both
// iterators come from the same container when "ads" is missing or is not an object.
const nlohmann::json& AdsSection() {
  static const nlohmann::json empty = nlohmann::json::object();
  auto it = SimulatedSdk::Settings().find("ads");
  return it != SimulatedSdk::Settings().end() && it->is_object() ? *it : empty;
}

// A missing or wrongly typed field keeps its default, so empty settings describe an ad that is
// ready, completes and lasts 0 seconds. Negative times are raised to 0.
AdSettings Read(const char* kind) {
  AdSettings s;
  auto it = AdsSection().find(kind);
  if (it == AdsSection().end() || !it->is_object()) return s;
  if (auto f = it->find("fill"); f != it->end() && f->is_string()) s.fill = f->get<std::string>();
  if (auto f = it->find("outcome"); f != it->end() && f->is_string()) s.outcome = f->get<std::string>();
  if (auto f = it->find("seconds"); f != it->end() && f->is_number()) s.seconds = std::max(0.0f, f->get<float>());
  if (auto f = it->find("loadSeconds"); f != it->end() && f->is_number()) s.loadSeconds = std::max(0.0f, f->get<float>());
  return s;
}

bool Flag(const char* key, bool fallback) {
  auto it = AdsSection().find(key);
  return it != AdsSection().end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// A missing or wrongly typed argument reads as 0.
int32_t Int(std::span<const JavaValue> args, size_t i) {
  if (i < args.size())
    if (auto* v = std::get_if<int32_t>(&args[i])) return *v;
  return 0;
}

void Send(const char* callback, nlohmann::json fields) {
  JavaBridge::SendMessage(SimulatedSdk::kReceiver, callback, fields.dump(), 1);
}

// Any word other than "complete" and "closed" gives the failure code, so a misspelt outcome fails
// instead of completing.
std::string Code(const std::string& outcome) {
  if (outcome == "complete") return "0";
  if (outcome == "closed") return "2";
  return "1";
}

// One overlay on the screen; timed ones count down and end themselves.
class SimAdOverlay : public engine::Behaviour {
 public:
  std::string kind;    // "rewarded", "interstitial", "banner", "immersive", "drawVideo"
  std::string title;   // the label's first words
  std::string outcome;
  int32_t flag = 0;
  float left = -1;     // seconds; below 0: untimed (banner, immersive)
  // Copied from the settings when the overlay is built. While it is true Update leaves the ad
  // alone, and Finish is what ends it.
  bool manual = false;
  engine::Ref<engine::Text> label;

  // Counts in unscaled time, so the game's time scale does not stretch or stop an ad. With 10
  // seconds and outcome "closed", half is 5, and the first frame that brings left to 5 or below
  // ends the ad with code "2". End asks for the destruction of this object, so nothing may follow
  // it here.
  void Update() override {
    if (left < 0 || manual) return;
    left -= engine::Time::UnscaledDeltaTime();
    if (outcome == "closed" && left <= half) left = 0;
    if (left <= 0) End();
    else Relabel();
  }
  // Rounds up, so 2.3 seconds shows as 3 and a running countdown does not read 0 before its time
  // is over.
  void Relabel() {
    if (engine::Text* t = label.Get())
      t->SetText(left >= 0 ? title + " · " + std::to_string(static_cast<int>(std::ceil(left))) + " s left" : title);
  }
  void End();
  // Value of left at which a "closed" ad ends; ShowTimed sets it to half of the full time.
  float half = 0;
};

struct NetworkState {
  std::vector<std::string> log;
  std::map<int32_t, engine::Ref<SimAdOverlay>> widgets;  // immersive, by index
  // Starts at 1 and does not go back before Reset. Int yields 0 for a missing index argument,
  // which therefore matches no widget.
  int32_t nextWidget = 1;
  engine::Ref<SimAdOverlay> banner;
  // Entries stay here after an ad has ended by itself. Readers have to check that the reference
  // still resolves and that left is 0 or more.
  std::vector<engine::Ref<SimAdOverlay>> timed;
  int32_t removeAds = -1;  // -1: from the settings
  // loading fills: real time at which they turn ready, by kind
  std::map<std::string, double> loadedAt;
};
NetworkState& N() {
  static NetworkState n;
  return n;
}

// Needs just the data fields of the overlay, which lets ShowTimed pass one that was never attached
// to a game object.
void EndCallbacks(const SimAdOverlay& o) {
  const std::string code = Code(o.outcome);
  N().log.push_back(o.kind + " end code=" + code);
  if (o.kind == "rewarded") Send("videoPlayCallBack", {{"code", code}, {"videoFlag", std::to_string(o.flag)}});
  else if (o.kind == "interstitial") Send("interstitialCloseCallBack", nlohmann::json::object());
  else if (o.kind == "drawVideo") Send("drawVideoCallBack", {{"code", code}});
}

void SimAdOverlay::End() {
  // Marks the ad as ended before anything else happens, so Finish and ShowingCount skip it even if
  // its reference still resolves.
  left = -1;
  EndCallbacks(*this);
  engine::Object::Destroy(gameObject());
}

// The placement's fill now: a loading one turns ready once its load time passed.
bool Ready(const char* kind) {
  AdSettings s = Read(kind);
  if (s.fill == "ready") return true;
  if (s.fill != "loading") return false;
  const double now = engine::Time::RealtimeSinceStartup();
  // The first question starts the load, and try_emplace keeps that first deadline on later ones.
  // With loadSeconds 2 and a first question at real time 10, the answer is false until 12 and true
  // from then on.
  auto [it, added] = N().loadedAt.try_emplace(kind, now + s.loadSeconds);
  if (added) N().log.push_back(std::string(kind) + " loading");
  return now >= it->second;
}

// The overlay canvas: a rectangle in canvas units (720 x 1280, origin bottom left), a panel and a label.
SimAdOverlay* Overlay(const std::string& kind, const std::string& title, engine::Rect r, engine::Color panel) {
  engine::GameObject* root = engine::GameObject::Create("SimAd_" + kind);
  // Keeps the ad up when the game loads another scene.
  engine::Object::DontDestroyOnLoad(root);
  auto* crt = root->AddComponent<engine::RectTransform>();
  // With anchors and pivot in the bottom left corner, positions and sizes are plain canvas units
  // measured from that corner.
  crt->SetAnchors({0, 0}, {0, 0});
  crt->SetPivot({0, 0});
  crt->SetSizeDelta({kCanvasW, kCanvasH});
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  // A platform ad is a view over the whole game: above every layer the game draws its windows in.
  canvas->SetSortingLayerName(engine::SortingLayer::Layers().back());
  canvas->SetSortingOrder(32000);
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {kCanvasW, kCanvasH};

  engine::GameObject* box = engine::GameObject::Create("Panel", root);
  auto* brt = box->AddComponent<engine::RectTransform>();
  brt->SetAnchors({0, 0}, {0, 0});
  brt->SetPivot({0, 0});
  brt->SetSizeDelta(r.size());
  brt->SetAnchoredPosition(r.position());
  box->AddComponent<engine::Image>()->SetColor(panel);

  engine::GameObject* textObj = engine::GameObject::Create("Label", box);
  auto* trt = textObj->AddComponent<engine::RectTransform>();
  // The label stretches with its panel and stays 20 units smaller in each direction.
  trt->SetAnchors({0, 0}, {1, 1});
  trt->SetSizeDelta({-20, -20});
  auto* text = textObj->AddComponent<engine::Text>();
  // Full-screen ads get the large font; the banner, 110 units high, gets the small one.
  text->SetFontSize(r.height >= 400 ? 48 : 30);
  text->SetColor(engine::Color::white());
  text->SetAlignment(engine::TextAnchor::MiddleCenter);

  auto* o = root->AddComponent<SimAdOverlay>();
  o->kind = kind;
  o->title = title;
  o->label = text;
  o->manual = Flag("manual", false);
  text->SetText(title);
  return o;
}

// A timed, full-screen ad: an overlay for its time, or its end at once.
void ShowTimed(const char* kind, const std::string& title, int32_t flag, engine::Color panel) {
  AdSettings s = Read(kind);
  N().log.push_back(std::string(kind) + " show flag=" + std::to_string(flag));
  const bool manual = Flag("manual", false);
  // Manual mode wins over a zero duration: the overlay still goes up, with left at 0, and waits
  // for Finish.
  if (s.seconds <= 0 && !manual) {
    // A local overlay serves as a plain record for EndCallbacks. It has no game object, so End
    // must not be called on it.
    SimAdOverlay o;
    o.kind = kind;
    o.outcome = s.outcome;
    o.flag = flag;
    EndCallbacks(o);
    return;
  }
  SimAdOverlay* o = Overlay(kind, title, {0, 0, kCanvasW, kCanvasH}, panel);
  o->outcome = s.outcome;
  o->flag = flag;
  o->left = s.seconds;
  o->half = s.seconds / 2;
  o->Relabel();
  N().timed.emplace_back(o);
}

// Takes an overlay down without any end callback or log line, and does nothing but clear the
// reference when the overlay is already gone.
void CloseOverlay(engine::Ref<SimAdOverlay>& r) {
  if (SimAdOverlay* o = r.Get()) engine::Object::Destroy(o->gameObject());
  r = nullptr;
}

}  // namespace

bool SimulatedAds::Handle(const std::string& name, std::span<const JavaValue> args, JavaValue& result) {
  NetworkState& n = N();
  if (name == "isShowVideoStatic") {
    result = Flag("videoAllowed", true);
  } else if (name == "isVideoReadyStatic" || name == "isCustomVideoReadyStatic") {
    result = Ready("rewarded");
  } else if (name == "requestVideoStatic") {
    // The answer is dropped on purpose: asking is what starts the clock of a "loading" fill.
    Ready("rewarded");
  } else if (name == "showVideoStatic") {
    const int32_t flag = Int(args, 0);
    if (!Ready("rewarded")) {
      n.log.push_back("rewarded no fill flag=" + std::to_string(flag));
      Send("videoPlayCallBack", {{"code", "1"}, {"videoFlag", std::to_string(flag)}});
    } else {
      ShowTimed("rewarded", "Rewarded video", flag, {0.05f, 0.1f, 0.3f, 0.96f});
    }
  } else if (name == "isInterstitialReadyStatic") {
    result = Ready("interstitial");
  } else if (name == "showInterstitialResult" || name == "showInterstitialStatic") {
    // Both names run the same show, but just showInterstitialResult reports back whether there was
    // a fill. That result stays true when the show itself then fails.
    const bool ready = Ready("interstitial");
    if (name == "showInterstitialResult") result = ready;
    if (!ready) {
      n.log.push_back("interstitial no fill");
    } else if (Read("interstitial").outcome == "fail") {
      n.log.push_back("interstitial show failed");
      Send("interstitialShowCallBack", {{"code", "1"}});
    } else {
      // Must go out before ShowTimed, because an ad of 0 seconds sends its close callback from
      // inside that call.
      Send("interstitialShowCallBack", {{"code", "0"}});
      ShowTimed("interstitial", "Interstitial ad", 0, {0.3f, 0.08f, 0.08f, 0.96f});
    }
  } else if (name == "showBannerStatic") {
    if (!Ready("banner")) {
      n.log.push_back("banner no fill");
    } else if (!n.banner.Get()) {
      n.log.push_back("banner show pos=" + std::to_string(Int(args, 0)));
      n.banner = Overlay("banner", "Banner ad", {0, 0, kCanvasW, 110}, {0.1f, 0.35f, 0.15f, 0.96f});
    }
  } else if (name == "hideBannerStatic") {
    if (n.banner.Get()) n.log.push_back("banner hide");
    CloseOverlay(n.banner);
  } else if (name == "getDrawVideoButtonStatusStatic") {
    result = int32_t{Ready("drawVideo") ? 1 : 0};
  } else if (name == "showDrawVideoStatic") {
    if (!Ready("drawVideo")) {
      n.log.push_back("drawVideo no fill");
      Send("drawVideoCallBack", {{"code", "1"}});
    } else {
      ShowTimed("drawVideo", "Draw video", 0, {0.25f, 0.1f, 0.35f, 0.96f});
    }
  } else if (name == "getAdsStatusStatic") {
    result = int32_t{Ready("immersive") ? 1 : 0};
  } else if (name == "showAdsStatic") {
    if (!Ready("immersive")) {
      // Real indexes start at 1, so -1 cannot be mistaken for a widget.
      result = int32_t{-1};
      return true;
    }
    engine::Rect r{0, 0, kCanvasW, 200};
    if (args.size() > 2)
      if (auto* rect = std::get_if<std::vector<int32_t>>(&args[2]); rect && rect->size() >= 4) {
        // The rectangle comes as x, y, width and height in screen pixels. On a screen 1080 wide k
        // is 2/3, so {90, 300, 900, 600} becomes {60, 200, 600, 400}. The lower bound of 1 avoids
        // a division by zero.
        const float k = kCanvasW / static_cast<float>(std::max(1, engine::Screen::Width()));
        r = {(*rect)[0] * k, (*rect)[1] * k, (*rect)[2] * k, (*rect)[3] * k};
      }
    const int32_t index = n.nextWidget++;
    const std::string title = "Immersive ad " + std::to_string(Int(args, 0)) + "-" + std::to_string(Int(args, 1));
    n.widgets[index] = Overlay("immersive", title, r, {0.55f, 0.4f, 0.05f, 0.96f});
    n.log.push_back("immersive show index=" + std::to_string(index));
    result = index;
  } else if (name == "removeAdsWidgetStatic") {
    auto it = n.widgets.find(Int(args, 0));
    if (it != n.widgets.end()) {
      n.log.push_back("immersive remove index=" + std::to_string(it->first));
      CloseOverlay(it->second);
      n.widgets.erase(it);
    }
  } else if (name == "setAdsVisibleStatic") {
    auto it = n.widgets.find(Int(args, 0));
    // A missing or non-boolean second argument counts as false and hides the widget.
    const bool visible = args.size() > 1 && std::holds_alternative<bool>(args[1]) && std::get<bool>(args[1]);
    if (it != n.widgets.end())
      if (SimAdOverlay* o = it->second.Get()) o->gameObject()->SetActive(visible);
  } else if (name == "setRemoveAdsStatic") {
    n.removeAds = 1;
  } else if (name == "setRestoreAdsStatic") {
    n.removeAds = 0;
  } else if (name == "getRemoveAdsState") {
    // The settings are consulted while no value is held. After that the held value answers, so a
    // later settings change has no effect until Reset.
    if (n.removeAds < 0) {
      auto it = AdsSection().find("removeAdsState");
      n.removeAds = it != AdsSection().end() && it->is_number_integer() ? it->get<int32_t>() : 0;
    }
    result = n.removeAds;
  } else {
    return false;
  }
  return true;
}

void SimulatedAds::Finish() {
  // Works on a list of its own, so an ad added to the shared list while these end neither disturbs
  // the loop nor is ended by it.
  auto timed = std::move(N().timed);
  N().timed.clear();
  for (auto& r : timed)
    if (SimAdOverlay* o = r.Get(); o && o->left >= 0) o->End();
}

size_t SimulatedAds::ShowingCount() {
  size_t count = N().banner.Get() ? 1 : 0;
  for (auto& [i, r] : N().widgets) count += r.Get() != nullptr;
  for (auto& r : N().timed)
    if (SimAdOverlay* o = r.Get(); o && o->left >= 0) ++count;
  return count;
}

const std::vector<std::string>& SimulatedAds::Log() { return N().log; }

// Assigns into the same static object, so a reference obtained from Log stays valid and sees an
// empty list.
void SimulatedAds::Reset() { N() = NetworkState{}; }
