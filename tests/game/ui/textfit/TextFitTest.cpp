// Every label of the game's windows fits its rectangle in every language,
// wraps only where the labels beside it of the same kind wrap and runs into
// no other label; no picture is cut by the rectangle that clips it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/data/ConfigRead.h"
#include "framework/data/ELangType.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "game/shell/construction/SceneConstructionData.h"
#include "game/shell/offers/TimerControl.h"
#include "game/ui/main/LoginOutUI.h"
#include "game/ui/main/result/ConfirmUI.h"
#include "game/items/RewardData.h"
#include "tests/game/ui/main/CompetitionFixture.h"

namespace screentest {
namespace {

struct Window {
  std::string nameSpace, name;
  GameFrame::MsgArgs args;
  // What the window needs around it to show its texts: before it opens, and once it is open.
  std::function<void()> before = {};
  std::function<void(GameFrame::BaseUI&)> opened = {};
  // A button of the window to tap first (a page of it), from its root.
  std::string tap = {};
};

std::vector<Window> Windows() {
  const std::string kit = ScreenKit::kWindowNameSpace;
  const std::string act = "Proj_zelk.UI.ActivityMenu";
  return {
      {kit, "GamePauseUI", {}},
      {kit, "ItemBuyUI", {int32_t{1004}}},
      {kit, "ItemBuyUI", {int32_t{1006}}},
      {kit, "ReliveUI", {}},
      {kit, "ConfirmUI", {ConfirmPopUIType::Relive}},
      {kit, "GameCompleteBeforeUI", {true}},
      {kit, "FailUI", {}},
      {kit, "MainShopUI", {}},
      {kit, "NoADGiftUI", {}},
      {kit, "NewComerPackUI", {}},
      {kit, "SettingUI", {}},
      {kit, "PlayerHeadUI", {}},
      {kit, "CollectionUI", {}},
      {kit, "GameCollectionHomeUI", {}},
      {kit, "GiftRewardClaimUI", {std::vector<RewardData>{{1000, 5}, {1004, 2}}, int32_t{11}}},
      {"Game.Main", "HomeUI", {}},
      {"Game.Main", "GameUI", {}},
      {"Game.Main", "VictoryUI", {}},
      {"Game.Main", "TipUI", {}},
      {kit, "ActivityUI", {}},
      {kit, "RaceStartUI", {}},
      {kit, "RaceActUI", {}},
      {kit, "RaceDesUI", {}},
      {kit, "RankUI", {}},
      {kit, "LadderUI", {}},
      {kit, "HundredRaceStartUI", {}},
      {kit, "HundredRaceUI", {}},
      {kit, "HundredRaceDesUI", {}},
      {kit, "HundredRaceWinUI", {}},
      {kit, "LevelDuelUI", {}},
      {kit, "LevelDuelDesUI", {}},
      {kit, "SkinMallUI", {}},
      {kit, "SkinMall_01UI", {}},
      {kit, "SkinMallUI", {}, {}, {}, "MainArea/Btn_Env"},
      {kit, "SignUI", {}},
      {kit, "WeeklyTaskUI", {}},
      {kit, "LuckyDrawUI", {}},
      {kit, "DailyChallengeUI", {}},
      {kit, "PiggyBankUI", {}},
      {kit, "LuckyBagUI", {}},
      {kit, "GreateValueGiftUI", {}},
      {kit, "NewSkinUI", {int32_t{2007}}},
      {kit, "NewUnlockUI", {int32_t{1}}},
      {kit, "NewCollectionUnlockUI", {}, [] { LevelControl::I()->LevelRecord()->SetCurUnlockingCollection(3); }},
      {"Game.Main", "LoginOutUI", {}, {}, [](GameFrame::BaseUI& w) { dynamic_cast<LoginOutUI&>(w).Show([] {}); }},
      {kit, "SceneConstructionUI", {}, [] { SceneConstructionControl::I()->DataManager->finishedGuide(1); }},
      {kit, "SceneConstructionCollectionUI", {}},
      {kit, "PassUI", {}},
      {kit, "PassInfoUI", {}},
      {kit, "PremiumPassBuyUI", {}},
      {kit, "ActiveRewardUI", {}},
      {kit, "ActiveDesUI", {}},
      {act, "ActivityVictoryUI", {}},
      {act, "ActivityFailUI", {}},
      {act, "ValentineGiftUI", {}},
      {act, "CActivityUI", {}},
      {act, "CActivityWarmUpUI", {}},
  };
}

struct Label {
  const engine::Text* text;
  std::string path;
  bool wraps = false;
  std::string fault;
  engine::Rect ink;  // on the screen: the drawn glyphs' box
};

std::string PathOf(const engine::GameObject* g, const engine::GameObject* root) {
  std::string p;
  for (; g && g != root; g = g->Parent()) p = g->Name() + (p.empty() ? "" : "/" + p);
  return p;
}

// What the rectangles that clip a graphic leave of a box on the screen (empty: nothing).
engine::Rect Clipped(const engine::GameObject* g, engine::Rect box) {
  for (; g && box.width > 0; g = g->Parent())
    if (auto* m = g->GetComponent<engine::RectMask2D>(); m && m->IsActiveAndEnabled()) {
      const engine::Rect clip = m->WorldClipRect();
      const float left = std::max(box.xMin(), clip.xMin()), right = std::min(box.xMax(), clip.xMax());
      const float bottom = std::max(box.yMin(), clip.yMin()), top = std::min(box.yMax(), clip.yMax());
      box = right > left && top > bottom ? engine::Rect{left, bottom, right - left, top - bottom} : engine::Rect{};
    }
  return box;
}

// What is wrong with a label as it lies in its rectangle, and whether it wraps.
Label Measure(const engine::Text& t, const engine::GameObject* root) {
  Label l{&t, PathOf(t.gameObject(), root), false, {}, {}};
  const engine::Rect r = t.rectTransform()->GetRect();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const bool truncates = t.VerticalOverflow() == engine::VerticalWrapMode::Truncate;
  const engine::TextLayout laid = t.Measure(r.width, truncates ? r.height : kInf, true);
  const engine::TextLayout oneLine = t.Measure(kInf, kInf, false);
  l.wraps = t.HorizontalOverflow() == engine::HorizontalWrapMode::Wrap && laid.lines.size() > oneLine.lines.size();
  std::ostringstream why;
  if (laid.truncated) why << "cut at the bottom";
  else if (laid.width > r.width + 2) why << laid.width << " px wide in " << r.width;
  else if (laid.lines.size() > 1 && laid.height > r.height + laid.height / laid.lines.size() / 2)
    why << laid.lines.size() << " lines, " << laid.height << " px high in " << r.height;
  if (why.tellp() == 0)
    for (const engine::TextCharacter& c : t.CachedLayout().characters)
      if (!c.visible && c.ch != U' ' && c.ch != U'\n' && c.ch != 0x3000) {
        why << "a character is not drawn";
        break;
      }
  l.fault = why.str();
  // A glyph's quad is a whole line high; its ink lies from a little under the baseline to
  // about three quarters of the size above it (local space, y up).
  const auto c = t.rectTransform()->GetWorldCorners();  // bottom left, top left, top right, bottom right
  const float sx = r.width > 0 ? (c[2].x - c[0].x) / r.width : 0, sy = r.height > 0 ? (c[2].y - c[0].y) / r.height : 0;
  float x0 = kInf, y0 = kInf, x1 = -kInf, y1 = -kInf;
  for (const engine::TextCharacter& ch : t.CachedLayout().characters)
    if (ch.visible && ch.quad.width > 0)
      x0 = std::min(x0, ch.quad.xMin()), x1 = std::max(x1, ch.quad.xMax()),
      y0 = std::min(y0, ch.baseline - 0.12f * ch.size), y1 = std::max(y1, ch.baseline + 0.72f * ch.size);
  if (x1 <= x0) return l;
  // What the rectangles that clip it leave of it (rows of a scroll view under its other parts).
  l.ink = Clipped(t.gameObject(), {c[0].x + (x0 - r.x) * sx, c[0].y + (y0 - r.y) * sy, (x1 - x0) * sx, (y1 - y0) * sy});
  return l;
}

// The window's graphics in drawing order, each with the number of full-window pictures of some
// strength (a guide's or a pop-up's veil) drawn before it: what a veil lies over is compared only
// with what lies over it too. Effects come and go over a window, and a guide's finger lies over
// what it points at: both are left out.
struct EffectName {
  std::string res;
};
void from_json(const nlohmann::json& j, EffectName& e) { e.res = j.value("res", ""); }

struct Drawn {
  const engine::Graphic* graphic;
  int layer;
  bool veil;
};
std::vector<Drawn> InDrawingOrder(const engine::GameObject* root) {
  static const std::set<std::string> effects = [] {
    std::set<std::string> names;
    if (auto rows = GameFrame::ConfigRead::LoadConfigList<EffectName>("EffectConfig"))
      for (const auto& row : *rows) names.insert(row.res);
    return names;
  }();
  const auto leftOut = [&](const engine::GameObject* g) {
    for (; g && g != root; g = g->Parent())
      if (effects.count(g->Name()) || g->Name().starts_with("guide") || g->Name().starts_with("Guide")) return true;
    return false;
  };
  const auto rc = root->GetComponent<engine::RectTransform>()->GetWorldCorners();
  const float area = (rc[2].x - rc[0].x) * (rc[2].y - rc[0].y);
  std::vector<Drawn> drawn;
  int veils = 0;
  for (const engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>()) {
    if (!g->IsActiveAndEnabled() || leftOut(g->gameObject())) continue;
    const auto c = g->rectTransform()->GetWorldCorners();
    const bool veil = !dynamic_cast<const engine::Text*>(g) && g->GetColor().a >= 0.3f &&
                      (c[2].x - c[0].x) * (c[2].y - c[0].y) >= 0.9f * area;
    veils += veil;
    drawn.push_back({g, veils, veil});
  }
  return drawn;
}

// Whether a picture hides part of a box on the screen: a plain picture of a sprite by its own
// pixels there (a ring or a glow leaves what it frames visible), any other by its rectangle,
// each as far as what clips it shows it.
bool Hides(const engine::Graphic& g, const engine::Rect& box) {
  if (g.GetColor().a < 0.5f) return false;
  const auto c = g.rectTransform()->GetWorldCorners();
  const engine::Rect r{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  const engine::Rect shown = Clipped(g.gameObject(), r);
  const float left = std::max(box.xMin(), shown.xMin()), right = std::min(box.xMax(), shown.xMax());
  const float bottom = std::max(box.yMin(), shown.yMin()), top = std::min(box.yMax(), shown.yMax());
  constexpr float kPadding = 1.5f;
  if (shown.width <= 0 || right - left <= kPadding || top - bottom <= kPadding) return false;
  const auto* img = dynamic_cast<const engine::Image*>(&g);
  const engine::Sprite* sp = img ? img->GetSprite().get() : nullptr;
  if (!img || img->GetType() != engine::Image::Type::Simple || img->PreserveAspect() || !sp || !sp->texture) return true;
  const float fw = sp->padding.x + sp->rect.width + sp->padding.z, fh = sp->padding.y + sp->rect.height + sp->padding.w;
  int samples = 0, opaque = 0;
  for (float y = bottom + 0.5f; y < top; y += 2)
    for (float x = left + 0.5f; x < right; x += 2) {
      ++samples;
      const float px = (x - r.x) / r.width * fw - sp->padding.x, py = (y - r.y) / r.height * fh - sp->padding.y;
      if (px < 0 || py < 0 || px >= sp->rect.width || py >= sp->rect.height) continue;
      opaque += sp->texture->GetPixel32(static_cast<int>(sp->rect.x + px), static_cast<int>(sp->rect.y + py)).a > 128;
    }
  return opaque * 20 > samples;  // more than a twentieth of it
}

// Whether two boxes on the screen overlap by more than a glyph's padding.
// The screen's band that a showing banner ad covers: the platform draws it over every window.
engine::Rect BannerBox() {
  engine::GameObject* ad = engine::GameObject::Find("SimAd_banner");
  engine::Transform* panel = ad ? ad->transform()->Find("Panel") : nullptr;
  auto* rt = panel ? dynamic_cast<engine::RectTransform*>(panel) : nullptr;
  if (!rt || !panel->gameObject()->ActiveInHierarchy()) return {};
  const auto c = rt->GetWorldCorners();
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

bool RunInto(const engine::Rect& a, const engine::Rect& b) {
  constexpr float kPadding = 1.5f;
  const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
  const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
  return a.width > 0 && b.width > 0 && w > kPadding && h > kPadding;
}

// The box of a sprite's visible pixels as a share of its image's rectangle (x0, y0, x1, y1).
engine::Vector4 InkedShare(const engine::Sprite& sp) {
  const engine::Texture2D& tex = *sp.texture;
  const int x0 = static_cast<int>(sp.rect.x), y0 = static_cast<int>(sp.rect.y);
  const int w = static_cast<int>(sp.rect.width), h = static_cast<int>(sp.rect.height);
  int lx = w, ly = h, hx = -1, hy = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (tex.GetPixel32(x0 + x, y0 + y).a > 25) lx = std::min(lx, x), hx = std::max(hx, x), ly = std::min(ly, y), hy = std::max(hy, y);
  if (hx < 0) return {0, 0, 0, 0};
  const float fw = sp.padding.x + sp.rect.width + sp.padding.z, fh = sp.padding.y + sp.rect.height + sp.padding.w;
  return {(sp.padding.x + lx) / fw, (sp.padding.y + ly) / fh, (sp.padding.x + hx + 1) / fw, (sp.padding.y + hy + 1) / fh};
}

// What of a picture its clipping rectangle cuts off, if anything. Scroll views clip their
// rows by design and are left out.
std::string CutByItsMask(const engine::Image& img) {
  if (img.GetType() != engine::Image::Type::Simple || img.PreserveAspect() || !img.GetSprite() || !img.GetSprite()->texture)
    return {};
  const engine::RectMask2D* mask = nullptr;
  for (const engine::GameObject* g = img.gameObject()->Parent(); g && !mask; g = g->Parent())
    if (auto* m = g->GetComponent<engine::RectMask2D>(); m && m->IsActiveAndEnabled()) mask = m;
  if (!mask) return {};
  const engine::GameObject* holder = mask->gameObject()->Parent();
  for (const engine::GameObject* g : std::initializer_list<const engine::GameObject*>{mask->gameObject(), holder})
    if (auto* scroll = g ? g->GetComponent<engine::ScrollRect>() : nullptr;
        scroll && scroll->Viewport() == mask->gameObject()->GetComponent<engine::RectTransform>())
      return {};
  const engine::Vector4 ink = InkedShare(*img.GetSprite());
  const auto c = img.rectTransform()->GetWorldCorners();  // bottom left, top left, top right, bottom right
  const float w = c[2].x - c[0].x, h = c[2].y - c[0].y;
  const engine::Rect inked{c[0].x + ink.x * w, c[0].y + ink.y * h, (ink.z - ink.x) * w, (ink.w - ink.y) * h};
  const engine::Rect clip = mask->WorldClipRect();
  constexpr float kSlack = 1.5f;
  if (inked.xMin() >= clip.xMin() - kSlack && inked.xMax() <= clip.xMax() + kSlack && inked.yMin() >= clip.yMin() - kSlack &&
      inked.yMax() <= clip.yMax() + kSlack)
    return {};
  std::ostringstream why;
  why << "picture " << img.GetSprite()->Name() << " cut by the mask " << mask->gameObject()->Name();
  return why.str();
}

// Labels of one kind: the same size of rectangle and type under the same grandparent.
bool SameKind(const Label& a, const Label& b) {
  const engine::GameObject* ga = a.text->gameObject()->Parent();
  const engine::GameObject* gb = b.text->gameObject()->Parent();
  if (!ga || !gb || ga->Parent() != gb->Parent()) return false;
  const engine::Rect ra = a.text->rectTransform()->GetRect(), rb = b.text->rectTransform()->GetRect();
  return a.text->FontSize() == b.text->FontSize() && std::abs(ra.width - rb.width) < 1 && std::abs(ra.height - rb.height) < 1;
}

// One game per language, on a day the holiday activity runs.
class TextFit : public CompetitionFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    clock.Set(GameFrame::DateTime::FromCivil(2026, 12, 25, 12));
    CompetitionFixture::SetUp();
  }
};

TEST_P(TextFit, EveryLabelFitsAndWrapsOnlyWithItsSiblings) {
  // A player far enough on for the great-value gifts, which run from their first pop-up check.
  ASSERT_TRUE(BootIntoEvent(25, TimerControl::kGreatValueGiftActivityId, [] { return TimerControl::I()->CheckGVGiftIsStart(); }));
  auto* lang = GameFrame::GameFrameEntry::GetModule<GameFrame::LangModule>();
  const auto type = static_cast<GameFrame::ELangType>(GetParam());
  using Lib = GameFrame::LocalELangLibrary;
  lang->SetLocalLangLibrary(Lib::ZH_CN | Lib::EN | Lib(1 << static_cast<int>(type)), GameFrame::ELangType::EN);
  lang->SetLangType(type);
  const std::string langName(GameFrame::kLangNames[static_cast<size_t>(type)]);
  std::vector<std::string> faults;
  for (const Window& w : Windows()) {
    UI()->CloseAllNow();
    game->Step(2);
    if (w.before) w.before();
    GameFrame::BaseUI* ui = UI()->Open(w.nameSpace, w.name, w.args);
    ASSERT_TRUE(ui && game->StepUntil([&] { return ui->IsOpened(); })) << w.name;
    if (w.opened) w.opened(*ui);
    if (!w.tap.empty()) {
      ASSERT_TRUE(TapIn(*ui, w.tap)) << w.name << " " << w.tap;
    }
    game->StepSeconds(0.6f);  // texts, sprites and the opening animation arrive
    const engine::GameObject* root = ui->GetGameObject();
    ASSERT_NE(root, nullptr) << w.name;
    std::vector<Label> labels;
    for (const engine::Text* t : root->GetComponentsInChildren<engine::Text>())
      if (t->IsActiveAndEnabled() && !t->ShownText().empty()) labels.push_back(Measure(*t, root));
    const std::vector<Drawn> drawn = InDrawingOrder(root);
    std::map<const engine::Graphic*, size_t> order;
    for (size_t i = 0; i < drawn.size(); ++i) order[drawn[i].graphic] = i;
    bool bad = false;
    const engine::Rect banner = BannerBox();
    for (const Label& l : labels) {
      std::string fault = l.fault;
      if (fault.empty() && RunInto(l.ink, banner)) fault = "under the banner ad";
      // A caption's box holds a line or two; a paragraph's (three lines and more) wraps as its text needs.
      const bool caption = l.text->rectTransform()->GetRect().height < 3.0f * l.text->FontSize();
      if (fault.empty() && l.wraps && caption) {
        bool hasKin = false, kinWraps = false;
        for (const Label& o : labels)
          if (&o != &l && SameKind(l, o)) hasKin = true, kinWraps = kinWraps || o.wraps;
        if (hasKin && !kinWraps) fault = "wraps where its siblings do not";
      }
      if (const auto at = order.find(l.text); fault.empty() && at != order.end()) {
        const int layer = drawn[at->second].layer;
        for (const Label& o : labels)
          if (const auto other = order.find(o.text);
              &o < &l && other != order.end() && drawn[other->second].layer == layer && RunInto(l.ink, o.ink)) {
            fault = "runs into " + o.path + " \"" + o.text->ShownText() + "\"";
            break;
          }
        // A picture drawn over it on its layer (what it stands in, a button's caption, comes before it).
        for (size_t i = at->second + 1; fault.empty() && i < drawn.size(); ++i) {
          const Drawn& d = drawn[i];
          if (d.layer == layer && !d.veil && !dynamic_cast<const engine::Text*>(d.graphic) && Hides(*d.graphic, l.ink))
            fault = "covered by " + PathOf(d.graphic->gameObject(), root);
        }
      }
      if (fault.empty()) continue;
      bad = true;
      faults.push_back(w.name + "/" + l.path + " \"" + l.text->ShownText() + "\": " + fault);
    }
    for (const engine::Image* img : root->GetComponentsInChildren<engine::Image>())
      if (img->IsActiveAndEnabled())
        if (std::string cut = CutByItsMask(*img); !cut.empty()) {
          bad = true;
          faults.push_back(w.name + "/" + PathOf(img->gameObject(), root) + ": " + cut);
        }
    game->SavePng("textfit_" + w.name + (w.tap.empty() ? "" : "_" + w.tap.substr(w.tap.rfind('/') + 1)) + "_" + langName + (bad ? "_FAULT" : ""));
  }
  std::ostringstream all;
  for (const std::string& f : faults) all << "  " << f << "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " labels do not fit:\n" << all.str();
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextFit, ::testing::Range(0, GameFrame::kLangCount),
                         [](const auto& info) { return std::string(GameFrame::kLangNames[static_cast<size_t>(info.param)]); });

}  // namespace
}  // namespace screentest
