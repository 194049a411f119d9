/*
 * Follows a car's looks from the skin service to the scene: which model and ice shell are asked
 * for, which material the body wears, and where seats, passengers and arrow end up. A double
 * stands in for the skin service and answers each load at once with a template built from JSON,
 * recording the names asked for. The Looks fixture registers that double before any car exists,
 * since a car asks for its model while it is being set up. Tests then change the car, or send a
 * skin message, and read the result from its renderers and transforms.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "framework/resources/ResourcesRegistration.h"
#include "framework/runtime/RandomHelper.h"
#include "tests/game/play/board/BoardFixture.h"

using namespace boardtest;
using engine::Vector3;

namespace {

// Gives the inside of a JSON array, with a comma before each entry but the first: Seats(2) is two
// objects, seat0 and seat1, and Seats(0) is empty, which still leaves a valid array around it.
std::string Seats(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + R"({"name":"seat)" + std::to_string(i) + R"("})";
  return s;
}

// Models of any name with `chairs` seats each; colours by id.
struct SkinsDouble : ICarSkins {
  int skin = 1001;
  int chairs = 3;
  std::vector<std::string> asked, iceAsked;
  std::map<int, std::shared_ptr<engine::Material>> colours;
  bool answerIce = true;
  int32_t GetUsingCarSkinId() override { return skin; }
  // Calls done before returning, so a caller gets its model inside its own load call. The template
  // has the two renderers and the Chairs node that the tests expect the car to pick up; the seat
  // count is read at each load, so changing chairs affects only later models.
  void LoadCarModel(const std::string& name, TemplateReady done) override {
    asked.push_back(name);
    done(std::make_shared<engine::ObjectTemplate>(
        name, nlohmann::json::parse(R"({"name":")" + name +
                                    R"(","children":[{"name":"body","components":[{"type":"MeshRenderer"}]},
            {"name":"top","components":[{"type":"MeshRenderer"}]},
            {"name":"Chairs","children":[)" + Seats(chairs) + "]}]}")));
  }
  void LoadIce_CarModel(const std::string& name, TemplateReady done) override {
    iceAsked.push_back(name);
    // A null template plays the part of an ice model that could not be loaded; the name is
    // recorded before that, so a test can still see what was asked.
    if (!answerIce) return done(nullptr);
    done(std::make_shared<engine::ObjectTemplate>(
        name, nlohmann::json::parse(
                  R"({"name":"ice","children":[{"name":"lock","children":[{"name":"freezeUnlockCount","components":[{"type":"Text"}]}]}]})")));
  }
  std::shared_ptr<engine::Material> GetCarColorByID(int32_t id) override {
    // One material is made per id on first request and returned again afterwards, named after its
    // id, so tests can tell by name which colour a renderer wears. Grey is simply id 0.
    auto& m = colours[id];
    if (!m) {
      m = std::make_shared<engine::Material>();
      m->SetName("colour" + std::to_string(id));
    }
    return m;
  }
  std::shared_ptr<engine::Material> GetGrayColor() override { return GetCarColorByID(0); }
  void GetCarPortColor(int32_t, MaterialReady) override {}
};

class Looks : public Board {
 protected:
  SkinsDouble skins;
  void SetUp() override {
    Board::SetUp();
    // The models come from JSON that names MeshRenderer and Text, so these types have to be
    // registered before the first template is turned into objects.
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    GameFrame::RegisterResourceTypes();
    regs.push_back(BoardServices::Register<ICarSkins>(skins));
  }
  void TearDown() override {
    // The board goes down first, while the resource state its cars may use still exists.
    Board::TearDown();
    GameFrame::ResetResourceState();
  }
  // A car whose model comes from the skins, two frames after its set-up.
  PlayerControl* SkinnedCar(int size, int seats, int colour = 2, bool show = true, int frozen = 0) {
    engine::GameObject* g = engine::GameObject::Create("car");
    g->AddComponent<engine::BoxCollider>()->SetSize({1.5f, 1, 4});
    engine::GameObject::Create("Arrow", g)->AddComponent<engine::SpriteRenderer>();
    auto* car = g->AddComponent<PlayerControl>();
    auto row = std::make_shared<SceneModelConfig>();
    row->car_size = size;
    row->seatCount = seats;
    // Colour, free seats and frozen count are set before OnCreate, because the set-up reads them
    // to choose the material and to decide whether an ice shell is needed.
    car->carColorId = colour;
    car->curFreeSeatCount = seats;
    car->freezeUnlockCount = frozen;
    car->OnCreate(7, row, show, nullptr);
    h.Step(3);
    return car;
  }
  std::string Shown(PlayerControl* car, int slot) {
    // An absent renderer or material reads as an empty name, so the test fails on a comparison
    // instead of crashing on a null pointer. The slot itself must exist.
    auto* r = car->bodyRenderers()[size_t(slot)].Get();
    return r && r->SharedMaterial() ? r->SharedMaterial()->Name() : "";
  }
};

// The last two digits of the skin id become the car number, so 1005 gives Car05 and 1012 gives
// Car12. The size picks the suffix: 1 is S, 3 is L, 5 is XXL. Sizes outside 1 to 5, tried here
// with 0 and 6, give an empty name for both models.
TEST(CarModelNames, SkinNumberAndSizeNameTheModel) {
  struct Case {
    int skin, size;
    const char* model;
    const char* ice;
  };
  const Case cases[] = {{1001, 3, "Car01_L", "Ice_L"}, {1005, 5, "Car05_XXL", "Ice_XXL"},
                        {1012, 1, "Car12_S", "Ice_S"}, {1001, 0, "", ""}, {1001, 6, "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(PlayerControl::CarModelName(c.skin, c.size), c.model) << c.skin << "," << c.size;
    EXPECT_EQ(PlayerControl::IceModelName(c.size), c.ice);
  }
}

TEST_F(Looks, TheSkinsModelArrivesColouredWithItsSeats) {
  skins.skin = 1005;
  PlayerControl* car = SkinnedCar(5, 3);
  EXPECT_EQ(skins.asked, std::vector<std::string>{"Car05_XXL"});
  ASSERT_NE(car->carModel(), nullptr);
  EXPECT_EQ(car->carModel()->Parent(), car->transform());
  EXPECT_EQ(car->seats().size(), 3u);
  EXPECT_EQ(Shown(car, 0), "colour2");
  EXPECT_EQ(Shown(car, 1), "colour2");
  // The arrow starts as a child of the car and is moved under the loaded model.
  EXPECT_EQ(car->arrow()->Parent(), car->carModel());
  EXPECT_TRUE(car->arrow()->gameObject()->ActiveSelf());
  EXPECT_TRUE(car->modelReady());
}

// The car still knows its colour, 4, but the _Gray switch on the material hides it. Revealing
// clears the switch on the same renderer and plays effect 7 once.
TEST_F(Looks, AHiddenColourShowsGreyUntilRevealed) {
  PlayerControl* car = SkinnedCar(3, 3, 4, false);
  auto* body = car->bodyRenderers()[0].Get();
  EXPECT_EQ(body->GetMaterial()->GetInt("_Gray"), 1);
  car->ShowCarColor();
  EXPECT_EQ(body->GetMaterial()->GetInt("_Gray"), 0);
  EXPECT_EQ(Count(feedback.effects, 7), 1);
}

// The count goes 2, 1, 0: the text follows the first step, and the second one hides the shell,
// brings the arrow back and plays the thaw effect a single time.
TEST_F(Looks, AFrozenCarShowsItsIceAndCountUntilThawed) {
  PlayerControl* car = SkinnedCar(3, 3, 2, true, 2);
  EXPECT_EQ(skins.iceAsked, std::vector<std::string>{"Ice_L"});
  ASSERT_NE(car->iceShell(), nullptr);
  EXPECT_TRUE(car->iceShell()->ActiveSelf());
  EXPECT_FALSE(car->arrow()->gameObject()->ActiveSelf());
  auto* text = car->iceShell()->transform()->Find("lock/freezeUnlockCount")->GetComponent<engine::Text>();
  EXPECT_EQ(text->GetText(), "2");
  car->ReduceFreezeUnlockCount(1);
  EXPECT_EQ(text->GetText(), "1");
  car->ReduceFreezeUnlockCount(1);
  EXPECT_FALSE(car->iceShell()->ActiveSelf());
  EXPECT_TRUE(car->arrow()->gameObject()->ActiveSelf());
  EXPECT_EQ(Count(feedback.effects, 28), 1);
}

// A null answer must leave the car without a shell and put the requested name, here Ice_M for size
// 2, into the log.
TEST_F(Looks, AMissingIceModelIsReported) {
  skins.answerIce = false;
  PlayerControl* car = SkinnedCar(2, 3, 2, true, 1);
  EXPECT_EQ(car->iceShell(), nullptr);
  EXPECT_EQ(skins.iceAsked, std::vector<std::string>{"Ice_M"});
  EXPECT_TRUE(h.Log().Contains("网格车辆预设出错，请检查配置:Ice_M"));
}

TEST_F(Looks, ASkinChangeMovesSeatedPassengersToTheSameSeatsOfTheNewModel) {
  PlayerControl* car = SkinnedCar(3, 3);
  std::vector<engine::Transform*> people;
  for (int i = 0; i < 3; ++i) {
    engine::Transform* p = engine::GameObject::Create("person")->transform();
    // The person is put on the seat before ReduceSeatCount runs, because that call uses the seat
    // up and GetSeat then points to the next one.
    p->SetParent(car->GetSeat(), false);
    car->ReduceSeatCount(Person(i));
    people.push_back(p);
  }
  skins.chairs = 2;  // the new model has fewer chairs
  // The new skin arrives as a message; the car keeps its size, so skin 1012 with size 3 asks for
  // Car12_L.
  GameFrame::MsgDispatcher::SendMessage("OnChangeCarSkin", int32_t(1012));
  EXPECT_EQ(skins.asked.back(), "Car12_L");
  ASSERT_EQ(car->seats().size(), 2u);
  EXPECT_EQ(people[0]->Parent(), car->seats()[0]);
  EXPECT_EQ(people[1]->Parent(), car->seats()[1]);
  // A moved passenger gets the fixed sitting offset and scale within the new seat, not whatever
  // pose it had before.
  EXPECT_TRUE(Vector3::Approximately(people[1]->LocalPosition(), {0, -0.11f, 0.413f}));
  EXPECT_TRUE(Vector3::Approximately(people[1]->LocalScale(), {0.9f, 0.9f, 0.9f}));
  EXPECT_EQ(people[2]->Parent(), car->transform());  // no chair for it: kept on the car
  // The old model is looked for only after another frame, which gives its removal time to take
  // effect.
  h.Step();
  EXPECT_EQ(car->transform()->Find("Car01_L"), nullptr);  // the old model is gone
}

// Arguments 0 and 1 settle on the car's own colour within the call, while 3 is given half a second
// to finish. Colour 8 is painted on by hand first, so the call with 0 has something wrong to
// replace.
TEST_F(Looks, TheColourRefreshAlwaysEndsOnTheCarsOwnColour) {
  PlayerControl* car = SkinnedCar(3, 3, 5);
  car->SetCarMaterial_RefreshCar(1);
  EXPECT_EQ(Shown(car, 0), "colour5");  // at once
  car->bodyRenderers()[0]->SetSharedMaterial(skins.GetCarColorByID(8));
  car->SetCarMaterial_RefreshCar(0);
  EXPECT_EQ(Shown(car, 0), "colour5");
  car->SetCarMaterial_RefreshCar(3);
  h.StepSeconds(0.5f);
  EXPECT_EQ(Shown(car, 0), "colour5");
  EXPECT_EQ(car->carMaterial()->Name(), "colour5");
}

}  // namespace
