// The level owner's views of the board: car layers and sorts, the level and
// home cameras, the guide finger of the first levels and the auto run.
#include <cfenv>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/AIPath.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "framework/boot/CLog.h"
#include "framework/ui/widgets/CameraCulling.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/TimeModule.h"
#include "game/play/board/BoardHelpers.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/LevelScreens.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/board/WaitCarPerson.h"
#include "game/shell/ProcessControl.h"

namespace {
// Halves go to the even neighbour.
float RoundEven(double v) { return float(std::nearbyint(v)); }
// The rounding happens at the hundredths: 1.2537 becomes 125.37, then 125, then 1.25.
float TwoDecimals(double v) { return float(std::nearbyint(v * 100.0) / 100.0); }

// Whether a w x h screen is taller than the reference rw x rh.
bool Taller(int w, int h, int rw, int rh) { return int64_t(h) * rw > int64_t(rh) * w; }
// The screen's height in reference units when taller, else the reference height.
double ReferenceHeight(int w, int h, int rw, int rh) {
  // The width is scaled to the reference width and the height follows: 720 x 1600 against 1080 x
  // 1920 gives 2400. A wider screen such as 1536 x 2048 gives 1920.
  return Taller(w, h, rw, rh) ? RoundEven(double(rw) / w * h) : double(rh);
}

// Each pass moves the greatest remaining car to the end, so the next pass can stop one place
// earlier. Only a strictly smaller neighbour is swapped, which keeps cars with equal keys in their
// order. Empty and single-car lists skip the loop.
template <class Less>
void BubbleSort(std::span<PlayerControl*> cars, Less less) {
  for (size_t pass = 0; pass + 1 < cars.size(); ++pass) {
    bool swapped = false;
    for (size_t i = 0; i + 1 < cars.size() - pass; ++i)
      if (less(cars[i + 1], cars[i])) {
        std::swap(cars[i], cars[i + 1]);
        swapped = true;
      }
    if (!swapped) return;
  }
}
}  // namespace

// Each car casts forward from two points, one on either side of its position. A result of -1
// leaves the earlier layer in place, so a car without a reading keeps its old sort position.
void GameManager::RefreshAllPCLayer() {
  for (PlayerControl* c : players_) {
    engine::Transform* t = c->transform();
    const engine::Vector3 side = t->Right() * PlayerControl::kSideOffset;
    const int layer = c->carLayerRaycast.RaycastCheckLayer(t->Position() + side, t->Position() - side, t->Forward(), c);
    if (layer != -1 && layer != c->layer) c->layer = layer;
  }
}

// Sorts through the span, so the caller's own list is reordered.
void GameManager::BubbleSortWithLayer(std::span<PlayerControl*> cars) {
  BubbleSort(cars, [](const PlayerControl* a, const PlayerControl* b) { return a->layer < b->layer; });
}

void GameManager::BubbleSortWithCarID(std::span<PlayerControl*> cars) {
  BubbleSort(cars, [](const PlayerControl* a, const PlayerControl* b) { return a->carId < b->carId; });
}

// At 1080 x 2400 the width decides and the scale is 1.5; at 1920 x 1080 the height decides and it
// is 0.84375. A screen without a valid size gets an empty band.
ScreenBand GameManager::DefaultHudBand(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  // The UI canvas scales its 720 x 1280 design by the width on a screen taller than it, else by the height.
  const float scale = int64_t(h) * 720 >= int64_t(w) * 1280 ? float(w) / 720.0f : float(h) / 1280.0f;
  return {kHudTopRows * scale, kHudPropBar * scale};
}

// The meaning of out.size depends on the projection: a field of view for the new skin's
// perspective camera, half the visible height in world units for the orthographic one. The band
// affects only the orthographic camera.
CameraSetup GameManager::LevelCameraFor(int w, int h, bool newSkin, ScreenBand band) {
  CameraSetup out;
  if (w <= 0 || h <= 0) return out;
  if (newSkin) {
    constexpr int rw = 750, rh = 1624;
    // The value is 1 on screens no taller than 750 x 1624. A 1080 x 2340 screen is barely taller,
    // giving 1625 / 1624, which rounds to 1.00, so the taller-screen adjustment below is not
    // applied.
    const float e = TwoDecimals(ReferenceHeight(w, h, rw, rh) / rh);
    float scale = e * float(h) / float(w);
    engine::Vector3 euler{62, 0, 0};
    if (e > 1) {
      scale -= 0.05f;
      euler = euler + engine::Vector3{0.6f, 0, 0};
    }
    out.orthographic = false;
    out.size = std::max(kFieldOfViewBase * scale, 25.86f);
    out.position = {0, 113.7f, -73.83f};
    out.euler = euler;
    return out;
  }
  constexpr int rw = 1080, rh = 1920;
  const float e = TwoDecimals(ReferenceHeight(w, h, rw, rh) / rh);
  // At 1080 x 2400 the ratio is 1.25 and the scale 1.07; at a ratio of 1.1 or less it is used as
  // it is.
  const float scale = e > 1.1f ? e - 0.18f : e;
  out.orthographic = true;
  out.size = scale * float(kOrthoSizeBase);
  out.position = {0, 45.69f, -37.15f};
  out.euler = {60, 0, 0};

  // The table's look alone cuts the board on screens narrower than 9:16 and
  // lets the prop bar cover its near rows: the camera keeps its angle and
  // moves and widens just enough that the whole frame lies between the rows.
  const float W = float(w), H = float(h);
  float top = std::max(0.0f, band.top), bottom = std::max(0.0f, band.bottom);
  // At least 30 % of the height must stay for the board, because the size below divides by what
  // the bands leave. With H = 1000, bands of 400 and 600 shrink by 0.7 to 280 and 420.
  if (top + bottom > 0.7f * H) {
    const float k = 0.7f * H / (top + bottom);
    top *= k;
    bottom *= k;
  }
  const engine::Quaternion rotation = engine::Quaternion::Euler(out.euler);
  const engine::Vector3 right = rotation * engine::Vector3::right(), up = rotation * engine::Vector3::up();
  // The eight corners of the frame box are projected on the camera's right and up axes, which
  // gives the extent the tilted view has to cover.
  float u0 = 1e30f, u1 = -1e30f, v0 = 1e30f, v1 = -1e30f;
  for (float x : {-kFrameHalfWidth, kFrameHalfWidth})
    for (float y : {0.0f, kFrameTop})
      for (float z : {kFrameNear, kFrameFar}) {
        const engine::Vector3 p{x, y, z};
        u0 = std::min(u0, engine::Vector3::Dot(p, right));
        u1 = std::max(u1, engine::Vector3::Dot(p, right));
        v0 = std::min(v0, engine::Vector3::Dot(p, up));
        v1 = std::max(v1, engine::Vector3::Dot(p, up));
      }
  // Pixels per world unit are H / (2 size).
  out.size = std::max({out.size, (u1 - u0) * H / (2 * W), (v1 - v0) * H / (2 * (H - top - bottom))});
  const float uc = (u0 + u1) / 2;
  const float bandCentre = bottom + (H - top - bottom) / 2;
  // The camera moves opposite to the band's offset from the screen's middle. With H = 1920, bottom
  // 400 and top 200, the band's centre is at 1060, 100 pixels above the middle; at size 24 the
  // camera goes 2.5 units down.
  const float vc = (v0 + v1) / 2 - (bandCentre - H / 2) * 2 * out.size / H;
  const engine::Vector3 base = out.position;
  // Only the parts along right and up are replaced, so the camera's depth along its view direction
  // stays as in the base position.
  out.position = base + right * (uc - engine::Vector3::Dot(base, right)) + up * (vc - engine::Vector3::Dot(base, up));
  return out;
}

// Exactly 1080 x 1920 gives a field of view of 45. Any other size takes a deduction, even at the
// same ratio: 720 x 1280 gives 0.9 * 45 = 40.5, and 1920 x 1080 gives 0.49 * 45 = 22.05. An
// invalid size falls back to the reference height, which avoids a division by zero.
CameraSetup GameManager::HomeCameraFor(int w, int h) {
  CameraSetup out;
  float scale = 1;
  if (w != 1080 || h != 1920) {
    const double ref = w > 0 && h > 0 ? ReferenceHeight(w, h, 1080, 1920) : 1920;
    scale = float(ref / 1920.0) + (w > h ? -0.51f : -0.1f);
  }
  out.orthographic = false;
  out.size = scale * 45;
  out.position = {0, 29, -25};
  out.euler = {45, 0, 0};
  return out;
}

void GameManager::ApplyCamera(const CameraSetup& setup) {
  engine::Camera* cam = mainCamera();
  if (!cam) return;
  cam->SetOrthographic(setup.orthographic);
  if (setup.orthographic)
    cam->SetOrthographicSize(setup.size);
  else
    cam->SetFieldOfView(setup.size);
  cam->transform()->SetPosition(setup.position);
  cam->transform()->SetEulerAngles(setup.euler);
}

namespace {
GameFrame::CameraCulling* CullingOf(engine::Camera* cam) {
  return cam ? cam->gameObject()->GetComponentInChildren<GameFrame::CameraCulling>(true) : nullptr;
}
}  // namespace

// Culling is switched off before the level view is applied and comes back on in SetHomeCamera
// after the home view is set, so both calls are needed when moving between the two.
void GameManager::SetLevelCamera() {
  if (GameFrame::CameraCulling* c = CullingOf(mainCamera())) c->SetEnabled(false);
  GameFrame::CLog::Log("SetLevelCamera");
  const int w = engine::Screen::Width(), h = engine::Screen::Height();
  const ILevelHud* hud = LevelScreens::Hud();
  ApplyCamera(LevelCameraFor(w, h, ProcessControl::I().UseNewSkin(), hud ? hud->BoardBand() : DefaultHudBand(w, h)));
}

void GameManager::SetHomeCamera() {
  ApplyCamera(HomeCameraFor(engine::Screen::Width(), engine::Screen::Height()));
  if (GameFrame::CameraCulling* c = CullingOf(mainCamera())) c->SetEnabled(true);
}

engine::Vector3 GameManager::GuidePoint(PlayerControl& car) {
  // The top of the car's body: under the angled camera its ground point lies at the car's foot.
  engine::Transform* t = car.transform();
  engine::BoxCollider* box = car.boxCollider();
  if (!box) return t->Position();
  // The box is given in the car's local space: a centre at y 1 with height 2 puts the point at
  // local y 2, which is then turned into a world position.
  return t->TransformPoint(box->Center() + engine::Vector3(0, box->Size().y / 2, 0));
}

// Starts again from car size 1, whereas TipsGuide goes on with the size already reached.
void GameManager::ShowFirstGuide() {
  guideCarSize_ = 1;
  StopGuide();
  GuideStep();
}

void GameManager::TipsGuide() {
  StopGuide();
  GuideStep();
}

void GameManager::StopGuide() {
  if (IGuideFinger* guide = LevelScreens::Guide()) guide->StopGuide();
  if (guideTimerId_ > 0) {
    if (auto* time = GameFrame::GameFrameEntry::HaveModule<GameFrame::TimeModule>()) time->RemoveEngineTimer(guideTimerId_);
    // Zero stands for no timer, so a second stop does not remove the same id twice.
    guideTimerId_ = 0;
  }
}

// Looks for the first car of the current guide size that a waiting person wants and that can reach
// the road, and points the finger at it. If there is none, the finger is hidden and a timer calls
// this method again.
void GameManager::GuideStep() {
  if (players_.empty()) {
    StopGuide();
    return;
  }
  WaitCarPensonGenerate* queue = WaitCarPensonGenerate::Instance();
  PlayerControl* found = nullptr;
  for (PlayerControl* c : players_) {
    if (!c->Enabled() || c->IsSwipe() || c->carSize() != guideCarSize_ || !c->StayInParkingArea || !queue) continue;
    bool wanted = false;
    for (WaitCarPerson* p : queue->WaitingPersons())
      if (p->colorId == c->carColorId) wanted = true;
    engine::Vector3 pos, dir;
    if (wanted && c->CheckWhetherMoveToRoad(pos, dir)) {
      found = c;
      break;
    }
  }
  IGuideFinger* guide = LevelScreens::Guide();
  if (found) {
    const int32_t size = found->carSize();
    const char* tip = size == 1 ? "GameUI.guideTip1" : size == 2 ? "GameUI.guideTip3" : "GameUI.guideTip2";
    // The callback may run after this manager is gone, so it goes through a reference that is
    // checked first.
    engine::Ref<GameManager> self(this);
    if (guide)
      guide->ShowGuide(GuidePoint(*found), tip, [self] {
        if (GameManager* gm = self.Get()) {
          ++gm->guideCarSize_;
          gm->GuideStep();
        }
      });
    return;
  }
  // While people are still being generated, a later one may want a car of this size, so the size
  // is kept. It moves on only once the queue has finished, and the next retry looks for the new
  // size.
  if (queue && queue->GeneratePersonFinish()) ++guideCarSize_;
  if (guide) guide->HideFinger();
  ScheduleGuideRetry();
}

void GameManager::ScheduleGuideRetry() {
  auto* time = GameFrame::GameFrameEntry::GetModule<GameFrame::TimeModule>();
  if (!time) return;
  // The former timer is removed first, so repeated failures do not pile up timers.
  if (guideTimerId_ > 0) time->RemoveEngineTimer(guideTimerId_);
  engine::Ref<GameManager> self(this);
  guideTimerId_ = time->AddEngineTimer(1, true, [self] {
    if (GameManager* gm = self.Get()) gm->GuideStep();
  });
}

void GameManager::AutoRunningLevel() { StartRoutine(AutoRunRoutine()); }

// Sends out one car after another, scanning from the start of the list each time because a
// departure can free a car that was blocked. If an enabled car stands still and none can leave,
// the run ends as failed without Level_Complete. The other endings send that message.
engine::Routine GameManager::AutoRunRoutine() {
  for (;;) {
    if (players_.empty() || !isRunning_) break;
    bool enabledSeen = false;
    PlayerControl* fallback = nullptr;
    PlayerControl* taken = nullptr;
    for (PlayerControl* c : players_) {
      if (!c->Enabled()) continue;
      enabledSeen = true;
      if (c->IsSwipe()) continue;
      // Only a car that is not already driving counts as stuck, so cars still on their way out do
      // not turn the run into a failure.
      if (!fallback) fallback = c;
      engine::Vector3 pos, dir;
      if (c->CheckWhetherMoveToRoad(pos, dir)) {
        taken = c;
        break;
      }
    }
    if (!taken) {
      if (!enabledSeen) break;
      if (fallback) {
        for (PlayerControl* c : players_)
          if (c->Enabled()) GameFrame::CLog::Error(BoardLine("当前关卡不能驶出的车辆为:", c->carId));
        runningLevelComplete_ = true;
        runningLevelFail_ = true;
        co_return;
      }
      GameFrame::CLog::Log(BoardLine("player==nul:", players_.size()));
      runningLevelComplete_ = true;
      GameFrame::MsgDispatcher::SendMessage("Level_Complete");
      co_return;
    }
    taken->On_SwipeStart();
    taken->On_Running();
    engine::Ref<PlayerControl> car(taken);
    // The next car is looked for once this one is gone, moves along its path or is no longer
    // swiping. There is no wait for it to reach its destination, and the checked reference covers
    // its removal meanwhile.
    co_await engine::WaitUntil{[car] {
      PlayerControl* c = car.Get();
      if (!c) return true;
      engine::AIPath* ai = c->AIMove();
      return (ai && ai->Enabled() && ai->CanMove()) || !c->IsSwipe();
    }};
  }
  GameFrame::CLog::Log("自动跑关结束");
  runningLevelComplete_ = true;
  GameFrame::MsgDispatcher::SendMessage("Level_Complete");
}
