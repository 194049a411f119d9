// The reward claim window as a player sees it: the box or chest opens, the
// granted rewards fly out into their slots, a tap anywhere closes it.
#include "tests/game/ui/main/CompetitionFixture.h"

#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/reward/GiftRewardClaimUI.h"
#include "game/ui/widgets/ScreenHelpers.h"

using namespace screentest;

namespace {

// A pop-up rule of a moment no other rule uses, due while armed.
class ClaimRule : public RegisterEventBase {
 public:
  // Names the claim window as the one to open, so a check of this moment leads the queue to it.
  ClaimRule() : RegisterEventBase(PopUIRegisterType::OnLevelInit, 1, PopUIRegisterDefine::NameSpace_MainMenu, "GiftRewardClaimUI") {}
  // Asked through the flag, so a registered rule stays quiet until a test arms it.
  bool NeedToPop() override { return armed; }
  bool armed = false;
};

// Opens the window in two ways: directly, or through the pop-up queue by way of the rule. The
// arguments are the same in both: the rewards, the show type that picks the box or chest, and
// optionally a flag that says whether closing lets the queue go on.
class RewardClaim : public CompetitionFixture {
 protected:
  // Item i gets the count 100 * (i + 1), so each count on the screen names one item: "X400" can
  // only be the fourth. The ids repeat after five.
  static std::vector<RewardData> Rewards(int n) {
    const int32_t ids[] = {1000, 1004, 1005, 1006, 1007};
    std::vector<RewardData> out;
    for (int i = 0; i < n; ++i) out.emplace_back(ids[i % 5], 100 * (i + 1));
    return out;
  }
  GiftRewardClaimUI* OpenClaim(GameFrame::MsgArgs args) { return Open<GiftRewardClaimUI>(std::move(args)); }
  static engine::GameObject* Part(engine::GameObject* item, const char* path) { return ScreenParts::Child(item, path); }
  // Opens through the pop-up queue; `done` turns true when the queue has gone on past it.
  bool OpenThroughQueue(GameFrame::MsgArgs args, bool& done) {
    // The rule is armed and given its arguments before the check, which is when the queue asks it.
    // `done` is captured by reference and must live until the queue has finished.
    rule->armed = true;
    rule->args(std::move(args));
    PopUIManger::Instance().RegisterEvent(rule);
    return PopUIManger::Instance().CheckEvent(PopUIRegisterType::OnLevelInit, [&done] { done = true; });
  }
  // Returns true only when the closing has finished as well. The caller's window pointer must not
  // be used afterwards unless the test holds a shared pointer to it.
  bool CloseByMask(GiftRewardClaimUI& w) {
    if (!TapIn(w, "Mask")) return false;
    return game->StepUntil([&] { return IsGone("GiftRewardClaimUI"); });
  }
  std::shared_ptr<ClaimRule> rule = std::make_shared<ClaimRule>();
  std::vector<std::string> States(const GiftRewardClaimUI& w) {
    std::vector<std::string> out{"items " + std::to_string(w.Items().size()),
                                 "show type " + std::to_string(w.giftShowType)};
    // Of each active effect holder the active children are listed, which tells the golden which
    // box or chest art is showing.
    for (const char* e : {"Effect_phblihe", "Effect_phbbaoxiang"})
      if (engine::GameObject* g = w.Get(e); Active(g))
        for (engine::GameObject* art : g->Children())
          if (art->ActiveSelf()) out.push_back(std::string(e) + "/" + art->Name());
    for (const auto& ref : w.Items())
      out.push_back(std::string("glow ") + (Active(Part(ref.Get(), "ItemPos/Effect_jpbaoguang")) ? "on" : "off"));
    return out;
  }
};

TEST_F(RewardClaim, ItemsStartStackedOnTheBoxAndEachLandsInItsOwnSlot) {
  for (int n : {0, 1, 5}) {
    GiftRewardClaimUI* w = OpenClaim({Rewards(n), int32_t{1}});
    ASSERT_NE(w, nullptr) << n;
    ASSERT_EQ(w->Items().size(), static_cast<size_t>(n));
    // Still inside the wait before the flight, so every item must sit at the shared start
    // position.
    for (const auto& ref : w->Items())
      EXPECT_LT((Part(ref.Get(), "ItemPos")->transform()->Position() - w->startPosition).Magnitude(), 0.01f) << n;
    // 0.8 s of waiting, 0.66 s of flight and half a second to spare.
    Wait(0.8f + 0.66f + 0.5f);
    std::vector<engine::Vector3> slots;
    for (const auto& ref : w->Items()) {
      engine::Transform* pos = Part(ref.Get(), "ItemPos")->transform();
      // A local position of zero means the item has come to rest on its own slot, as ItemPos moves
      // relative to its parent.
      EXPECT_LT(pos->LocalPosition().Magnitude(), 0.01f) << n;
      EXPECT_NEAR(pos->LocalScale().x, 1.0f, 1e-3f) << n;
      EXPECT_NEAR(Part(ref.Get(), "ItemPos/txt_Num")->transform()->LocalScale().x, 1.0f, 1e-3f) << n;
      EXPECT_TRUE(Active(Part(ref.Get(), "ItemPos/Effect_jpbaoguang"))) << n;
      // Each resting place is compared with those before it, so two items landing in one slot
      // would fail even though both sit at local zero.
      for (const engine::Vector3& s : slots) EXPECT_GT((pos->Position() - s).Magnitude(), 50.0f) << n;
      slots.push_back(pos->Position());
    }
    for (int i = 0; i < n; ++i) EXPECT_TRUE(Shows("X" + std::to_string(100 * (i + 1)))) << n;
    if (n == 5) {
      EXPECT_TRUE(Golden(*w, "claim_gift_box_five_rewards", States(*w)));
      EXPECT_FALSE(game->SavePng("claim_gift_box_five_rewards").empty());
    }
    ASSERT_TRUE(CloseByMask(*w)) << n;
  }
  // The empty list shows only the opening box.
  GiftRewardClaimUI* w = OpenClaim({std::vector<RewardData>{}, int32_t{1}});
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Active(w->Get("Effect_phblihe")));
}

TEST_F(RewardClaim, IconsFitThe160BoxOnceTheirSpriteArrivesAndUnknownItemsShowOnlyTheirCount) {
  struct Row {
    const char* name;
    float w, h;
    engine::Vector2 size;
  };
  // The longer side is brought to 160 and the other follows: 200 x 100 is scaled by 0.8 to 160 x
  // 80. Small sprites grow as well, 96 x 96 to 160 x 160, and an image without a sprite takes the
  // whole box.
  for (const Row& r : {Row{"wide", 200, 100, {160, 80}}, Row{"tall", 100, 200, {80, 160}}, Row{"square", 96, 96, {160, 160}},
                       Row{"no sprite", 0, 0, {160, 160}}}) {
    auto go = engine::GameObject::Create(r.name);
    auto* image = go->AddComponent<engine::Image>();
    if (r.w > 0) {
      auto sprite = std::make_shared<engine::Sprite>();
      sprite->rect = {0, 0, r.w, r.h};
      image->SetSprite(sprite);
    }
    EXPECT_EQ(GiftRewardClaimUI::FitIn160(*image), r.size) << r.name;
    engine::Object::Destroy(go);
  }
  // Shown directly and not through OpenClaim, which steps on until sprites have arrived; the
  // checks below need the frames before that.
  GiftRewardClaimUI* w = UI()->Show<GiftRewardClaimUI>({std::vector<RewardData>{{1000, 5}, {424242, 7}}, int32_t{11}});
  ASSERT_TRUE(game->StepUntil([&] { return w->GetGameObject() != nullptr; }));
  ASSERT_EQ(w->Items().size(), 2u);
  auto* icon = Part(w->Items()[0].Get(), "ItemPos/img_Icon")->GetComponent<engine::Image>();
  EXPECT_EQ(icon->GetSprite(), nullptr) << "the atlas arrives some frames later";
  EXPECT_EQ(icon->rectTransform()->SizeDelta(), (engine::Vector2{160, 160}));
  ASSERT_TRUE(game->StepUntil([&] { return icon->GetSprite() != nullptr; }));
  // The size has to be worked out again when the sprite arrives, since until then the icon has the
  // full box.
  EXPECT_EQ(icon->rectTransform()->SizeDelta(), GiftRewardClaimUI::FitIn160(*icon));
  // 424242 is the unknown item: its icon is hidden, while its count must still be shown after the
  // flight.
  EXPECT_FALSE(Active(Part(w->Items()[1].Get(), "ItemPos/img_Icon")));
  Wait(2.0f);
  EXPECT_TRUE(Shows("X7"));
}

TEST_F(RewardClaim, EachShowTypeOpensItsBoxOrChestAndOthersOpenNothing) {
  struct Row {
    int32_t type;
    const char* effect;  // empty: none
    const char* clip;
  };
  // 1 to 4 pick a gift box and 11 to 15 a chest; 0 and 7 stand for the types that have neither.
  for (const Row& r : {Row{0, "", ""}, Row{1, "Effect_phblihe", "zelk_phb_lihe_hong"},
                       Row{2, "Effect_phblihe", "zelk_phb_lihe_lan"}, Row{3, "Effect_phblihe", "zelk_phb_lihe_zi"},
                       Row{4, "Effect_phblihe", "zelk_phb_lihe_lv"}, Row{7, "", ""},
                       Row{11, "Effect_phbbaoxiang", "zelk_phb_baoxiang_jin"},
                       Row{12, "Effect_phbbaoxiang", "zelk_phb_baoxiang_yin"},
                       Row{13, "Effect_phbbaoxiang", "zelk_phb_baoxiang_tong"},
                       Row{14, "Effect_phbbaoxiang", "zelk_phb_baoxiang_lv"},
                       Row{15, "Effect_phbbaoxiang", "zelk_phb_baoxiang_huang"}}) {
    GiftRewardClaimUI* w = OpenClaim({Rewards(1), r.type});
    ASSERT_NE(w, nullptr) << r.type;
    EXPECT_EQ(GiftRewardClaimUI::ClipOf(r.type), r.clip) << r.type;
    // Both holders are checked each time, so a type that switched on the wrong one, or both, would
    // fail.
    for (const char* e : {"Effect_phblihe", "Effect_phbbaoxiang"})
      EXPECT_EQ(Active(w->Get(e)), std::string(e) == r.effect) << r.type << " " << e;
    if (*r.effect) {
      auto* anim = w->Get(r.effect)->GetComponent<engine::Animation>();
      EXPECT_EQ(anim->CurrentClip(), r.clip) << r.type;
      // The art shown is the child named like the clip, so the clip and the child must change
      // together.
      EXPECT_TRUE(Active(Part(w->Get(r.effect), r.clip))) << r.type;
    }
    // With or without a box, the item flies out after the wait.
    Wait(2.0f);
    EXPECT_TRUE(Active(Part(w->Items()[0].Get(), "ItemPos/Effect_jpbaoguang"))) << r.type;
    if (r.type == 11) {
      EXPECT_TRUE(Golden(*w, "claim_chest_gold_one_reward", States(*w)));
      EXPECT_FALSE(game->SavePng("claim_chest_gold_one_reward").empty());
    }
    ASSERT_TRUE(CloseByMask(*w)) << r.type;
  }
}

TEST_F(RewardClaim, AClosedWindowStopsItsFlightInTheWaitAndMidJump) {
  // In the 0.8 s wait: no jump ever starts.
  GiftRewardClaimUI* w = OpenClaim({Rewards(2), int32_t{1}});
  ASSERT_NE(w, nullptr);
  // Keeps the window object alive after it closes, so its tween fields can still be read.
  std::shared_ptr<GameFrame::BaseUI> keep = w->shared_from_this();
  Wait(0.3f);
  ASSERT_TRUE(CloseByMask(*w));
  // Runs well past the end of the 0.8 s wait, when a timer left running would have started the
  // jumps.
  Wait(1.0f);
  EXPECT_EQ(w->lastJump, nullptr);
  EXPECT_TRUE(w->tweens.empty());
  keep.reset();

  // Mid-jump: the jumps and scales are killed and nothing lands.
  w = OpenClaim({Rewards(2), int32_t{1}});
  ASSERT_NE(w, nullptr);
  // About 0.1 s into the jump, well before it lands.
  Wait(0.9f);
  ASSERT_NE(w->lastJump, nullptr);
  // The tween is held on its own, so it can be asked about after the window has gone.
  engine::TweenPtr jump = w->lastJump;
  EXPECT_TRUE(jump->IsPlaying());
  ASSERT_TRUE(CloseByMask(*w));
  EXPECT_FALSE(jump->IsActive());
  Wait(1.0f);
  EXPECT_FALSE(game->Log().Contains("Exception"));
}

TEST_F(RewardClaim, OnlyAQueueOpeningLetsTheQueueGoOnWhenClosed) {
  for (bool flag : {true, false}) {
    bool done = false;
    ASSERT_TRUE(OpenThroughQueue({Rewards(3), int32_t{12}, flag}, done)) << flag;
    ASSERT_TRUE(WaitOpen("GiftRewardClaimUI")) << flag;
    auto* w = UI()->GetUI<GiftRewardClaimUI>();
    EXPECT_EQ(w->closeThroughPopQueue, flag);
    ASSERT_TRUE(CloseByMask(*w)) << flag;
    EXPECT_EQ(done, flag);
    EXPECT_EQ(PopUIManger::Instance().Running(), !flag);
    // With the flag false the queue is still waiting after the window closed, so it is ended by
    // hand here.
    if (!flag) PopUIManger::Instance().CloseRegisteredUI();
  }
}

TEST_F(RewardClaim, ASecondOpeningWhileOpenIsShownNextWithItsOwnQueueFlag) {
  GiftRewardClaimUI* w = OpenClaim({Rewards(1), int32_t{1}});
  ASSERT_NE(w, nullptr);
  bool done = false;
  ASSERT_TRUE(OpenThroughQueue({Rewards(4), int32_t{11}, true}, done));
  EXPECT_EQ(UI()->GetUI<GiftRewardClaimUI>(), w) << "the open window takes the opening";
  EXPECT_EQ(w->Pending(), 1u);
  // The first opening closes into the second; the queue waits for the second.
  ASSERT_TRUE(TapIn(*w, "Mask"));
  EXPECT_EQ(UI()->GetUI<GiftRewardClaimUI>(), w);
  EXPECT_EQ(w->Items().size(), 4u);
  EXPECT_TRUE(w->closeThroughPopQueue);
  EXPECT_TRUE(Active(w->Get("Effect_phbbaoxiang")));
  EXPECT_FALSE(Active(w->Get("Effect_phblihe")));
  // The first opening had no queue flag, and the queue's own opening has only just begun, so the
  // queue must not have moved on yet.
  EXPECT_FALSE(done);
  // Just longer than the wait and the flight together, 0.8 + 0.66 = 1.46 s.
  Wait(1.6f);
  EXPECT_TRUE(Shows("X400"));
  ASSERT_TRUE(CloseByMask(*w));
  EXPECT_TRUE(done);
}

}  // namespace
