/*
 * Tests the helpers that windows use on their controls: clicks and drags, sprites loaded from
 * atlases, screen corners, greying, outlet lookups and the language components. Most tests boot
 * the UI first and then act on objects placed under the canvas. Sprite loads finish some frames
 * after the request, so those tests step the engine until a result shows, or complete the loads by
 * hand to choose their order. Callbacks leave entries in a shared journal, which records both
 * order and count. The language tests add their own config source and service on top and take them
 * down before the base fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/TemplateFields.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/data/ConfigRead.h"
#include "framework/data/LangModule.h"
#include "framework/ui/windows/EventListener.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UILangComponents.h"
#include "framework/ui/windows/UIOutlet.h"
#include "framework/ui/windows/UIService.h"
#include "tests/framework/ui/UIFixture.h"
#include "tests/support/ContentPack.h"
#include "tests/support/ServiceUse.h"

using namespace GameFrame;
using uitest::Journal;

namespace {

void Click(engine::GameObject* go) {
  engine::PointerEventData e;
  // Sends the event straight to the object's click handlers, with no pointer position or raycast
  // involved. An object without such a handler gets nothing.
  engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(go, [&](engine::IPointerClickHandler& h) { h.OnPointerClick(e); });
}

class ControlsTest : public uitest::UIFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first, since the templates and the listener below rely on what it
    // sets up.
    UIFixture::SetUp();
    // The size in this header becomes the sprite's size, which the autoSize check later expects as
    // {32, 32}.
    const std::string png = testsupport::PngHeader(32, 32);
    for (const char* s : {"star", "heart"}) AddTemplate(std::string("UIAtlas/Icons.spriteatlas/") + s + ".png", png);
    for (const char* s : {"flag_en", "flag_cn"}) AddTemplate(std::string("UIAtlas/Flags.spriteatlas/") + s + ".png", png);
    // Journals the global click message, so its place relative to a button's own action can be
    // checked.
    MsgDispatcher::AddEventListener("GF_UIButtonClick", [](const MsgArgs*) { Journal().push_back("GF_UIButtonClick"); });
  }
  engine::Image* NewImage(const char* name) {
    auto* go = engine::GameObject::Create(name, canvasObject);
    go->AddComponent<engine::RectTransform>();
    return go->AddComponent<engine::Image>();
  }
};

TEST_F(ControlsTest, AddClickReplacesOnAnObjectAndAddsOnAButton) {
  ASSERT_TRUE(BootUI());
  auto* go = engine::GameObject::Create("Plain", canvasObject);
  UIExtension::AddClick(go, [] { Journal().push_back("A"); });
  // A plain object has a single click slot, so this call replaces A. On the button further down,
  // each AddClick adds another handler.
  UIExtension::AddClick(go, [] { Journal().push_back("B"); });
  Click(go);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"B"}));

  Journal().clear();
  auto* button = engine::GameObject::Create("Button", canvasObject)->AddComponent<engine::Button>();
  UIExtension::AddClick(button, [] { Journal().push_back("A"); });
  UIExtension::AddClick(button, [] { Journal().push_back("B"); });
  button->onClick.Invoke();
  // Each added action brings its own message, sent right after it. Two actions therefore give two
  // messages, in alternation, for one press.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A", "GF_UIButtonClick", "B", "GF_UIButtonClick"}));

  // An argument is handed to the action; a listener without a click does nothing.
  Journal().clear();
  auto* text = engine::GameObject::Create("Arg", canvasObject)->AddComponent<engine::Text>();
  UIExtension::AddClick<engine::Text, int>(text, std::function<void(int)>([](int v) { Journal().push_back(std::to_string(v)); }), 42);
  Click(text->gameObject());
  auto* silent = engine::GameObject::Create("Silent", canvasObject);
  // Get attaches a listener but leaves its click action empty, so the click must pass through
  // without calling anything.
  EventListener::Get(silent);
  Click(silent);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"42"}));
}

TEST_F(ControlsTest, ClickDuringADragIsDroppedAfterItPasses) {
  ASSERT_TRUE(BootUI());
  auto* go = engine::GameObject::Create("Drag", canvasObject);
  auto* l = DragEventListener::Get(go, std::any(1));
  // A second Get returns the listener already on the object and only swaps its argument, so
  // handlers set earlier survive.
  EXPECT_EQ(DragEventListener::Get(go, std::any(2)), l);
  EXPECT_EQ(std::any_cast<int>(l->arg), 2);
  int clicks = 0;
  l->onClick = [&](engine::PointerEventData&) { ++clicks; };
  engine::PointerEventData e;
  struct Step {
    const char* name;
    std::function<void()> act;
    int clicks;
  };
  // Counts add up over the steps. A click between begin and end is dropped, so the first step
  // stays at 0. A drop ends the drag as well as OnEndDrag does, so the third step counts without
  // an end call.
  const Step steps[] = {{"begin, click", [&] { l->OnBeginDrag(e); Click(go); }, 0},
                        {"end, click", [&] { l->OnEndDrag(e); Click(go); }, 1},
                        {"begin, drop, click", [&] { l->OnBeginDrag(e); l->OnDrop(e); Click(go); }, 2}};
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(clicks, s.clicks) << s.name;
  }
}

TEST_F(ControlsTest, SetSpriteFromAtlases) {
  ASSERT_TRUE(BootUI());
  engine::Image* image = NewImage("Icon");
  UIExtension::SetSprite(image, "star", "Icons", /*autoSize=*/true);
  EXPECT_EQ(image->GetSprite(), nullptr);  // some frames later
  ASSERT_TRUE(StepUntil([&] { return image->GetSprite() != nullptr; }));
  EXPECT_EQ(image->GetSprite()->name, "star");
  EXPECT_EQ(image->rectTransform()->SizeDelta(), (engine::Vector2{32, 32}));

  engine::Image* doomed = NewImage("Doomed");
  UIExtension::SetSprite(doomed, "heart", "Flags");
  // The image is gone before its atlas load completes. The late result has to notice that and give
  // up quietly, without a failure in the log.
  engine::Object::Destroy(doomed->gameObject());
  Step(30);
  EXPECT_FALSE(h.Log().Contains("加载失败"));

  // The completion runs once the sprite is on the image, never for a failed atlas.
  int set = 0;
  // Adds 1 for a call with a sprite and 100 for one without, so a sum of exactly 1 means one call,
  // made with the sprite in place.
  UIExtension::SetSprite(image, "star", "Icons", false, [&](engine::Image& i) { set += i.GetSprite() ? 1 : 100; });
  ASSERT_TRUE(StepUntil([&] { return set != 0; }));
  EXPECT_EQ(set, 1);
  // No such atlas exists. The failure is logged, the image keeps its earlier sprite and the
  // completion is not run, so the counter stays at 1.
  UIExtension::SetSprite(image, "star", "Nope", false, [&](engine::Image&) { ++set; });
  ASSERT_TRUE(StepUntil([&] { return h.Log().Contains("图集[Nope]加载失败"); }));
  EXPECT_EQ(image->GetSprite()->name, "star");
  EXPECT_EQ(set, 1);
}

// The package mode's front end, completing loads when the test says.
struct ManualPackage : IPackageResources {
  struct Handle : IPackageLoadHandle {
    std::shared_ptr<engine::Asset> asset;
    bool released = false;
    std::shared_ptr<engine::Asset> MainObject() const override { return asset; }
    engine::GameObject* Instantiate(bool) override { return nullptr; }
    void Release() override { released = true; }
    bool IsReleased() const override { return released; }
  };
  // One entry per LoadAsset call, in request order. Entries are not removed on completion, so an
  // index stays valid for the whole test.
  std::vector<std::pair<std::string, std::function<void(PackageHandle)>>> pending;
  PackageHandle LoadPrefab(const std::string&, std::function<void(PackageHandle)>, ModuleArgs) override { return {}; }
  void LoadAsset(const std::string& location, std::function<void(PackageHandle)> onLoaded, ModuleArgs) override {
    pending.emplace_back(location, std::move(onLoaded));
  }
  void GetSpriteByTexture(const std::string&, std::function<void(PackageHandle)>) override {}
  void UnloadUnusedAssets() override {}
  // Builds an atlas holding the one named sprite and calls the stored callback right here, so its
  // effect is visible as soon as this returns. The index must be that of a request already made.
  void Complete(size_t i, const std::string& atlas, const std::string& sprite) {
    auto a = std::make_shared<engine::SpriteAtlas>(atlas);
    auto s = std::make_shared<engine::Sprite>();
    s->name = sprite;
    a->Add(s);
    auto h = std::make_shared<Handle>();
    h->asset = std::make_shared<engine::SpriteAtlasAsset>(atlas, a);
    pending[i].second(h);
  }
};

TEST_F(ControlsTest, OnlyAnImagesLatestSpriteRequestApplies) {
  ASSERT_TRUE(BootUI());
  ManualPackage package;
  PackageResources::Set(&package);
  // Sends sprite requests through the package front end set above instead of the template files
  // the other tests load from.
  AppSetting::UseNewRes = true;
  engine::Image* row = NewImage("Row");
  UIExtension::SetSprite(row, "old", "A");
  UIExtension::SetSprite(row, "new", "B");
  ASSERT_EQ(package.pending.size(), 2u);
  // The atlas name is turned into a location: "A" becomes UIAtlas/A.spriteatlas. Entry 0 is the
  // older request, and completing entry 1 first makes the outdated result arrive last.
  EXPECT_EQ(package.pending[0].first, "UIAtlas/A.spriteatlas");
  package.Complete(1, "B", "new");
  package.Complete(0, "A", "old");
  // Put back before the ASSERT below, which can leave the test early. The package is a local
  // variable, so the global pointer must not outlive this scope.
  AppSetting::UseNewRes = false;
  PackageResources::Set(nullptr);
  ASSERT_NE(row->GetSprite(), nullptr);
  EXPECT_EQ(row->GetSprite()->name, "new");
}

TEST_F(ControlsTest, ScreenCornersOfAnElement) {
  ASSERT_TRUE(BootUI());
  auto* go = engine::GameObject::Create("Frame");
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta({200, 100});
  auto* camObject = engine::GameObject::Create("Cam");
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->SetOrthographic(true);
  // This is half the view height. With the camera at y 640 the lower edge of the view lies at
  // world y 0, so an element centred on the origin has negative corners on its left and lower
  // sides.
  cam->SetOrthographicSize(640);
  camObject->transform()->SetPosition({360, 640, -10});
  auto corners = UIExtension::GetRect4ScreenPointPoint(rt, cam);
  // The order is top left, bottom left, top right, bottom right. A 200 x 100 element centred on
  // the origin reaches 100 to each side and 50 up and down.
  const engine::Vector2 expected[] = {{-100, 50}, {-100, -50}, {100, 50}, {100, -50}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f) << i;
    EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f) << i;
  }
}

TEST_F(ControlsTest, GreyMarkAndAlpha) {
  ASSERT_TRUE(BootUI());
  engine::Image* image = NewImage("Grey");
  // A child image, to show that greying reaches the objects below as well.
  NewImage("Other")->gameObject()->transform()->SetParent(image->transform(), false);
  UIExtension::SetGrayByUIMark(image->gameObject(), true);
  EXPECT_EQ(image->GetMaterial(), UIExtension::GrayMaterial());
  EXPECT_EQ(image->transform()->Find("Other")->GetComponent<engine::Image>()->GetMaterial(), UIExtension::GrayMaterial());
  // Another material is put on in between. Ungreying clears it to null all the same, so it does
  // not bring back a material that was there before.
  image->SetMaterial(std::make_shared<engine::Material>());
  UIExtension::SetGrayByUIMark(image, false);
  EXPECT_EQ(image->GetMaterial(), nullptr);
  UIExtension::SetAlpha(image, 0.25f);
  EXPECT_FLOAT_EQ(image->GetColor().a, 0.25f);
}

TEST_F(ControlsTest, OutletHoldersAndObjectsWithout) {
  ASSERT_TRUE(BootUI());
  auto* bare = engine::GameObject::Create("Bare");
  // An object without an outlet is logged on construction but still gives a usable holder. Each
  // lookup then returns null and logs the key it could not find.
  OutletObjects none(bare);
  EXPECT_TRUE(h.Log().Contains("[Bare]对象未挂载Outlet组件"));
  EXPECT_EQ(none.GetGameObject("X"), nullptr);
  EXPECT_TRUE(h.Log().Contains("在[Bare]未找到GameObject对象,请在UIOutlet中设置:X"));

  auto* holder = engine::GameObject::Create("Holder");
  auto* child = engine::GameObject::Create("Child", holder);
  child->AddComponent<engine::Image>();
  auto* outlet = holder->AddComponent<UIOutlet>();
  // Three forms of entry: a path to an object, a path with a component on it, and an asset. Only
  // the first is a game object for GetGameObject.
  const auto fields = nlohmann::json::parse(R"({"OutletInfos":[{"Name":"Child","Object":"Child"},
      {"Name":"Img","Object":{"path":"Child","component":"Image"}},{"Name":"Atlas","Object":{"asset":"Icons","type":"SpriteAtlas"}}]})");
  outlet->FromTemplate(engine::TemplateFields(fields, engine::TemplateContext{}, "UIOutlet"));
  OutletObjects some(holder);
  EXPECT_EQ(some.GetGameObject("Child"), child);
  // Works although the entry names the object: the component is looked up on it.
  EXPECT_NE(some.GetComponen<engine::Image>("Child"), nullptr);
  // The entry exists but holds a component, so the result is null. That is not treated as a
  // missing key, which is why the log check below expects no message for Img.
  EXPECT_EQ(some.GetGameObject("Img"), nullptr);
  EXPECT_EQ(some.GetGameObject("Atlas"), nullptr);
  EXPECT_FALSE(h.Log().Contains("请在UIOutlet中设置:Img"));
  some.Dispose();
  EXPECT_EQ(some.Count(), 0u);
}

// ---- language components ----

class TextMap : public IConfigTextSource {
 public:
  // The transparent comparison lets find take a string_view without building a string first.
  std::map<std::string, std::string, std::less<>> texts;
  std::optional<std::string> LoadText(std::string_view name) override {
    auto it = texts.find(name);
    // An unknown name gives nullopt, which keeps "no such config" apart from a config whose text
    // is empty.
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
};

class LangComponentsTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    source = std::make_shared<TextMap>();
    // Two config shapes: texts map a language to a string, images map it to a pair of sprite and
    // atlas name. The sprite names match the flag templates added in the base SetUp.
    source->texts["LanguageConfig"] = R"([{"id":"Play","zh_cn":"开始","en":"Play"},{"id":"Quit","zh_cn":"退出","en":"Quit"}])";
    source->texts["MLanguageImageConfig"] = R"([{"id":"Flag","en":["flag_en","Flags"],"zh_cn":["flag_cn","Flags"]}])";
    ConfigRead::SetConfigRes(source);
    services.Use<IUIService>(&UIService::Instance());
  }
  void TearDown() override {
    // Own services and statics go first, while the UI they refer to is still up; the base teardown
    // follows.
    services.Clear();
    ConfigRead::Reset();
    LangModule::ResetStatics();
    ControlsTest::TearDown();
  }
  LangModule* Lang() {
    auto* lang = GameFrameEntry::GetModule<LangModule>();
    // Later calls return the module as it stands, so a language switched by a test is not set back
    // to Chinese. The available languages are set before the current one is chosen.
    if (!lang->IsInitialized) {
      lang->Init({});
      lang->SetLocalLangLibrary(LocalELangLibrary::ZH_CN | LocalELangLibrary::EN, ELangType::ZH_CN);
      lang->SetLangType(ELangType::ZH_CN);
    }
    return lang;
  }
  UILangText* NewText(const char* name, const char* key, engine::GameObject* parent) {
    auto* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::Text>();
    auto* t = go->AddComponent<UILangText>();
    // Set after the component is added but before the first step, in which the text is looked up.
    t->key = key;
    return t;
  }
  std::shared_ptr<TextMap> source;
  testsupport::ServiceUse services;
};

TEST_F(LangComponentsTest, ASwitchRefreshesEveryComponentUnderTheCanvasInactiveOnesToo) {
  ASSERT_TRUE(BootUI());
  Lang();
  UILangText* shown = NewText("Shown", "Play", UI()->UIRoot->gameObject());
  auto* hiddenParent = engine::GameObject::Create("Hidden", UI()->UIRoot->gameObject());
  UILangText* hidden = NewText("HiddenText", "Quit", hiddenParent);
  UILangText* missing = NewText("Missing", "NoSuchKey", UI()->UIRoot->gameObject());
  // Hidden is still active during this step, so its text starts like the others. Only then is its
  // parent switched off, and the language change has to reach it there.
  h.Step();
  hiddenParent->SetActive(false);
  EXPECT_EQ(shown->Value(), "开始");
  // A key without an entry shows itself, which makes a gap in the config visible on screen.
  EXPECT_EQ(missing->Value(), "NoSuchKey");
  Lang()->SetLangType(ELangType::EN);
  EXPECT_EQ(shown->Value(), "Play");
  EXPECT_EQ(hidden->Value(), "Quit");

  // The current key again: no lookup, the hand-set text stays.
  shown->SetValue("by hand");
  shown->SetKey("Play");
  EXPECT_EQ(shown->Value(), "by hand");
  shown->SetKey("Quit");
  EXPECT_EQ(shown->Value(), "Quit");
}

TEST_F(LangComponentsTest, LanguageImages) {
  ASSERT_TRUE(BootUI());
  Lang();
  engine::Image* flagImage = NewImage("FlagImage");
  auto* flag = flagImage->gameObject()->AddComponent<MLangImage>();
  flag->key = "Flag";
  engine::Image* keptImage = NewImage("Kept");
  auto authored = std::make_shared<engine::Sprite>();
  authored->name = "authored";
  keptImage->SetSprite(authored);
  auto* kept = keptImage->gameObject()->AddComponent<MLangImage>();
  // No image entry has this key, so the sprite given by hand has to stay, at the start and through
  // the language switch.
  kept->key = "NoSuchImage";
  ASSERT_TRUE(StepUntil([&] { return flagImage->GetSprite() != nullptr; }));
  EXPECT_EQ(flagImage->GetSprite()->name, "flag_cn");
  Lang()->SetLangType(ELangType::EN);
  ASSERT_TRUE(StepUntil([&] { return flagImage->GetSprite()->name == "flag_en"; }));
  // Gives a wrongly started load ten frames to finish and show up before the checks.
  Step(10);
  EXPECT_EQ(keptImage->GetSprite(), authored);
  EXPECT_FALSE(h.Log().Contains("图集[]加载失败"));
  // Unlike the start and the switch, an explicit SetKey requests a sprite even when the key has no
  // entry. The load fails and is logged, and the image still keeps its sprite.
  kept->SetKey("AlsoMissing");
  ASSERT_TRUE(StepUntil([&] { return h.Log().Contains("图集[]加载失败"); }));
  EXPECT_EQ(keptImage->GetSprite(), authored);
}

}  // namespace
