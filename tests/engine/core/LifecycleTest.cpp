/*
 * Fixes the order and timing of the lifecycle calls, of deferred and delayed destruction, of fixed
 * steps and of object look-ups. A probe component appends each call it receives to a list owned by
 * the test fixture, reached through a global pointer, and the tests step the harness and compare
 * the list after each action. The later parts check at compile time which per-frame passes a type
 * takes part in, and check component look-ups against a plain dynamic_cast.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineHarness.h"

using engine::Behaviour;
using engine::GameObject;

namespace {

// Records every lifecycle call as "<tag>.<call>".
std::vector<std::string>* g_calls = nullptr;

// Writes to whatever list g_calls points at and stays silent when it is null, so a probe can
// outlive the list of the test that made it.
class Probe : public Behaviour {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // Runs after the update has been noted, so whatever it triggers is listed behind "Update". Left
  // empty, it does nothing.
  std::function<void(Probe*)> onUpdate;

 private:
  void Note(const char* what) {
    if (g_calls) g_calls->push_back(tag_ + "." + what);
  }
  std::string tag_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  // The list is declared after the harness and so is destroyed before it; clearing the pointer
  // here keeps calls made during the harness's own destruction from reaching a dead vector.
  void TearDown() override { g_calls = nullptr; }
  // Hands over the calls so far and leaves the list empty, so each comparison covers only what
  // happened since the previous Take.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  testsupport::EngineHarness h;
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, CreateDeactivateReactivateDestroy) {
  GameObject* g = GameObject::Create("a");
  g->AddComponent<Probe>("a");
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));

  h.Step();
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));

  g->SetActive(false);
  EXPECT_EQ(Take(), (Calls{"a.OnDisable"}));
  h.Step();
  EXPECT_EQ(Take(), Calls{});

  g->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a.OnEnable"}));  // Awake and Start ran once already
  h.Step();
  EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate"}));

  engine::Object::Destroy(g);
  EXPECT_EQ(Take(), Calls{});  // deferred
  // The object lives through one more full frame, and is disabled and destroyed only after its
  // late update.
  h.Step();
  EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesWhenFirstActivated) {
  GameObject* g = GameObject::Create("a");
  g->SetActive(false);
  auto* p = g->AddComponent<Probe>("a");
  // Awake depends on the object being active, while OnEnable and Start also need the component
  // enabled. Switching both off first lets the test turn them on one at a time.
  p->SetEnabled(false);
  EXPECT_EQ(Take(), Calls{});
  g->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a.Awake"}));  // disabled: no OnEnable, no Start
  h.Step();
  EXPECT_EQ(Take(), Calls{});
  p->SetEnabled(true);
  EXPECT_EQ(Take(), (Calls{"a.OnEnable"}));
  // Start was never used up while the component was disabled, so it comes in the first frame after
  // enabling, ahead of that frame's Update.
  h.Step();
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ChildFollowsParentActivation) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent);
  child->AddComponent<Probe>("c");
  Take();
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_EQ(Take(), (Calls{"c.OnDisable"}));
  // The child's own switch is separate from its parent's: it stayed on while the parent was off.
  // Turning it off now causes no second OnDisable, as the child was already inactive in the
  // hierarchy.
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Take(), Calls{});  // the child itself is still off
  child->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"c.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject* g = GameObject::Create("a");
  auto* a = g->AddComponent<Probe>("a");
  h.Step();
  Take();
  // AddComponent calls Awake and OnEnable on the spot, inside a's Update. The rest waits: b gets
  // no LateUpdate in this frame, and in the next its Start comes before a's Update.
  a->onUpdate = [](Probe* self) {
    self->gameObject()->AddComponent<Probe>("b");
    self->onUpdate = nullptr;
  };
  h.Step();
  EXPECT_EQ(Take(), (Calls{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
  h.Step();
  EXPECT_EQ(Take(), (Calls{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAtEndOfFrame) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent);
  parent->AddComponent<Probe>("p");
  child->AddComponent<Probe>("c");
  h.Step();
  Take();
  // Watches the child although only the parent is passed to Destroy, which shows that the
  // destruction spreads downwards.
  engine::Ref<GameObject> childRef(child);
  auto* probe = parent->GetComponent<Probe>();
  // Called in the middle of the update pass, yet the child, which updates after its parent, still
  // gets its turn.
  probe->onUpdate = [](Probe* self) { engine::Object::Destroy(self->gameObject()); };
  h.Step();
  EXPECT_FALSE(childRef);
  auto calls = Take();
  // Both still run their late update; then every OnDisable comes before its OnDestroy.
  EXPECT_EQ(calls, (Calls{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable", "c.OnDisable",
                          "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("c"), nullptr);
}

TEST_F(LifecycleTest, RefReadsEmptyOnlyAfterDestroyTakesEffect) {
  GameObject* g = GameObject::Create("a");
  auto* p = g->AddComponent<Probe>("a");
  engine::Ref<GameObject> go(g);
  engine::Ref<Probe> comp(p);
  engine::Object::Destroy(g);
  // Between the request and the end of the frame the object is still usable, so code that must
  // know about the pending destroy has to ask IsDestroying; the reference alone won't tell.
  EXPECT_TRUE(go);
  EXPECT_TRUE(go->IsDestroying());
  h.Step();
  EXPECT_FALSE(go);
  // The component goes with its object, though only the object was destroyed by name.
  EXPECT_FALSE(comp);
  EXPECT_EQ(go.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
  GameObject* g = GameObject::Create("a");
  auto* p = g->AddComponent<Probe>("a");
  Take();
  engine::Object::Destroy(p);
  h.Step();
  // A destroy takes effect at the end of the frame: until then the component runs.
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_TRUE(g->IsAlive());
  EXPECT_EQ(g->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(g->Components().size(), 1u);  // the transform stays
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  GameObject* g = GameObject::Create("a");
  engine::Ref<GameObject> r(g);
  // After 0.4 s the object is still there; after 0.4 + 0.2 = 0.6 s the 0.5 s delay has passed.
  engine::Object::Destroy(g, 0.5f);
  h.StepSeconds(0.4f);
  EXPECT_TRUE(r);
  h.StepSeconds(0.2f);
  EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, FixedUpdateRunsFromAccumulator) {
  struct Fixed : Behaviour {
    int n = 0;
    void FixedUpdate() override { ++n; }
  };
  auto* f = GameObject::Create("f")->AddComponent<Fixed>();
  h.Step(1, 0.05f);  // 0.05 s at a 0.02 s step: 2 steps, 0.01 left over
  EXPECT_EQ(f->n, 2);
  // The 0.01 s left over plus this 0.01 s fills one more 0.02 s step.
  h.Step(1, 0.01f);
  EXPECT_EQ(f->n, 3);
  // At scale 0 no game time reaches the accumulator, so ten more frames add no fixed step.
  engine::Time::SetTimeScale(0);
  h.Step(10, 0.05f);
  EXPECT_EQ(f->n, 3);
}

TEST_F(LifecycleTest, FindByNamePathTagAndType) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* panel = GameObject::Create("Panel", canvas);
  GameObject* button = GameObject::Create("Button", panel);
  button->SetTag("Player");
  button->AddComponent<Probe>("b");
  EXPECT_EQ(GameObject::Find("Button"), button);
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
  EXPECT_EQ(GameObject::Find("Panel/Button"), nullptr);  // paths start at a root
  EXPECT_EQ(canvas->transform()->Find("Panel/Button"), button->transform());
  EXPECT_EQ(GameObject::FindWithTag("Player"), button);
  EXPECT_EQ(GameObject::FindObjectOfType<Probe>(), button->GetComponent<Probe>());
  EXPECT_EQ(canvas->GetComponentInChildren<Probe>(), button->GetComponent<Probe>());
  // Switching off the panel also makes the button inactive in the hierarchy. The global search by
  // name then skips it, the search below a transform still finds it, and the component search
  // finds it when passed true.
  panel->SetActive(false);
  EXPECT_EQ(GameObject::Find("Button"), nullptr);
  EXPECT_EQ(canvas->transform()->Find("Panel/Button"), button->transform());  // inactive children too
  EXPECT_EQ(canvas->GetComponentInChildren<Probe>(true), button->GetComponent<Probe>());
}

}  // namespace

namespace {

// A behaviour is called in the per-frame passes its type overrides, here or
// in a base between it and Component.
struct OnlyLate : engine::Behaviour {
  void LateUpdate() override {}
};
struct FixedAndUpdate : engine::Behaviour {
  void FixedUpdate() override {}
  void Update() override {}
};
struct InheritsUpdate : FixedAndUpdate {};
static_assert(engine::LifecyclePassesOf<OnlyLate>() == engine::kLateUpdatePass);
static_assert(engine::LifecyclePassesOf<FixedAndUpdate>() == (engine::kFixedUpdatePass | engine::kUpdatePass));
// This type overrides nothing itself; its passes come from the base in between. A mask that misses
// them would stop the build here, not show up as an Update that is never called.
static_assert(engine::LifecyclePassesOf<InheritsUpdate>() == (engine::kFixedUpdatePass | engine::kUpdatePass));
static_assert(engine::LifecyclePassesOf<engine::Behaviour>() == 0);

}  // namespace

namespace {

// Component look-ups keep where a type sits in each component type after the first cast; every
// later look-up, of any mix of types, must find what a fresh cast finds.
struct Clickable {
  // Not a component itself, so reaching it from a Component pointer takes a cast across to another
  // base, which may change the address.
  virtual ~Clickable() = default;
  int clicks = 7;
};
struct Plain : Behaviour {};
struct Button : Behaviour, Clickable {};  // Clickable sits past the behaviour part
struct BigButton : Button {};
struct Label : Behaviour {};

TEST_F(LifecycleTest, ComponentLookUpsFindWhatACastFindsForEveryMixOfTypes) {
  GameObject* g = GameObject::Create("Mixed");
  // A braced list is evaluated from left to right, so the components are added in this order and
  // the first one that is Clickable is the BigButton at index 1.
  std::vector<engine::Component*> parts = {g->AddComponent<Plain>(), g->AddComponent<BigButton>(),
                                           g->AddComponent<Label>(), g->AddComponent<Button>()};
  // The same look-ups run twice, because the first cast of a type pair and the later ones take
  // different paths and must agree, misses (null) included.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first casts" : "kept offsets");
    for (engine::Component* c : parts) {
      EXPECT_EQ(engine::ComponentCast<Clickable>(c), dynamic_cast<Clickable*>(c));
      EXPECT_EQ(engine::ComponentCast<Button>(c), dynamic_cast<Button*>(c));
      EXPECT_EQ(engine::ComponentCast<const Label>(static_cast<const engine::Component*>(c)), dynamic_cast<const Label*>(c));
    }
    EXPECT_EQ(engine::FindComponent<Clickable>(g), dynamic_cast<Clickable*>(parts[1]));
    // Reading the field shows that the pointer lands on the Clickable part; a wrong offset would
    // read something else than 7.
    EXPECT_EQ(engine::FindComponent<Clickable>(g)->clicks, 7);
    EXPECT_EQ(engine::FindComponent<Label>(g), parts[2]);
  }
  // A component taken off: the look-up finds the next one.
  engine::Object::DestroyImmediate(parts[1]);
  EXPECT_EQ(engine::FindComponent<Clickable>(g), dynamic_cast<Clickable*>(parts[3]));
}

}  // namespace
