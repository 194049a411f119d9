/*
 * Lets window tests run on a headless engine and read back what happened as plain text lines.
 * Window hooks and three bus messages append to one shared journal, so a test can check their
 * order against each other. Templates have to be written before the boot call, because that call
 * packs the content directory. After it, a test opens windows and steps frames until they are
 * bound.
 */
#pragma once
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"
#include "framework/ui/UIRegistration.h"
#include "framework/ui/windows/UIModule.h"
#include "tests/framework/resources/ResourcesFixture.h"

namespace uitest {

using namespace GameFrame;

// What the windows and the bus said, in order.
inline std::vector<std::string>& Journal() {
  // One object for the whole process, even across source files, so lines outlive a test unless the
  // fixture clears them.
  static std::vector<std::string> j;
  return j;
}

// A window that writes each hook into the journal as "<class>.<hook>".
class JournalUI : public BaseUI {
 public:
  void InitializeComponent() override { Note("InitializeComponent"); }
  void Initialize() override { Note("Initialize"); }
  void VisibleBefore(bool v) override { Note(v ? "VisibleBefore(true)" : "VisibleBefore(false)"); }
  void InitializeSkin() override { Note("InitializeSkin"); }
  void Awake() override { Note("Awake"); }
  void Refresh() override { Note("Refresh"); }
  void OpenLater() override { Note("OpenLater"); }
  void CloseBefore() override { Note("CloseBefore"); }
  void Dispose() override {
    // Noted before the base class runs, so this line precedes anything its disposal adds to the
    // journal.
    Note("Dispose");
    BaseUI::Dispose();
  }
  void Note(const std::string& hook) const { Journal().push_back(ClassName() + "." + hook); }
};

inline std::string RepoContent() {
  // With the variable unset the path becomes ./content, which only works when the tests run from
  // the repository root.
  const char* src = std::getenv("CARPARK_SOURCE_DIR");
  return std::string(src ? src : ".") + "/content";
}

inline std::string ReadFile(const std::filesystem::path& p) {
  // Binary mode keeps the bytes as they are on each platform. A file that cannot be opened yields
  // an empty string, not an error.
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A window template: a full-screen panel with a title text and an icon image,
// both outlets ("Title" the object, "Icon" the image component).
inline std::string WindowTemplate(const std::string& name, const std::string& extraComponents = "") {
  // The extra components land directly before the UIOutlet element, so a non-empty value must end
  // with a comma. Both strings go in unescaped, and the name serves as object name and title text.
  return R"({"name":")" + name + R"(","layer":5,"components":[
      {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1]},
      {"type":"Image","color":[0.2,0.3,0.5,0.8]},)" +
         extraComponents + R"(
      {"type":"UIOutlet","OutletInfos":[{"Name":"Title","ComponentType":"Text","Object":"Title"},
                                         {"Name":"Icon","ComponentType":"Image","Object":{"path":"Icon","component":"Image"}}]}],
    "children":[
      {"name":"Title","layer":5,"components":[{"type":"RectTransform","sizeDelta":[600,80]},{"type":"Text","text":")" +
         name + R"(","fontSize":40}]},
      {"name":"Icon","layer":5,"components":[{"type":"RectTransform","sizeDelta":[100,100]},{"type":"Image"}]}]})";
}

// A headless engine with the version, bundle and resource modules booted
// over packed content: the repository's UI root and the test's window templates.
class UIFixture : public restest::ResourcesFixture {
 protected:
  void SetUp() override {
    ResourcesFixture::SetUp();
    engine::RegisterUiComponents();
    RegisterUiTypes();
    engine::SortingLayer::SetLayers(UISortingLayers());
    // Cleared before the listeners below are added, so a test starts from an empty journal.
    Journal().clear();
    engine::Screen::SetSize(720, 1280);
    for (const char* m : {"GF_VisibleUI", "OpenUI", "CloseUI"}) {
      std::string name = m;
      MsgDispatcher::AddEventListener(name, [name](const MsgArgs* a) {
        if (!a || a->empty()) return;
        // any_cast wants the exact type: the sender has to pass a BaseUI pointer, as a pointer to
        // a derived window would throw.
        auto* w = std::any_cast<BaseUI*>((*a)[0]);
        std::string line = name + ":" + w->ClassName();
        // The flag is optional: a window class Foo gives "OpenUI:Foo" without it and
        // "OpenUI:Foo(true)" with it.
        if (a->size() > 1) line += std::any_cast<bool>((*a)[1]) ? "(true)" : "(false)";
        Journal().push_back(line);
      });
    }
  }
  void TearDown() override {
    // These are statics, so a value changed by one test would otherwise carry over into the next.
    AppSetting::IsPortrait = false;
    AppSetting::isHeightCtrWidthFixedWidth = true;
    ResourcesFixture::TearDown();
    // Cleared again after the base class, which drops lines written during its teardown.
    Journal().clear();
  }

  std::filesystem::path Content() { return h.Root() / "uicontent"; }
  void AddTemplate(const std::string& path, const std::string& json) { restest::WriteText(Content() / path, json); }

  // Packs the content, boots the resource modules, places the canvas and initialises the window module.
  bool BootUI(bool withCanvas = true) {
    restest::WriteText(Content() / "UI/UIRoot.prefab", ReadFile(RepoContent() + "/UI/UIRoot.prefab"));
    restest::WriteText(Content() / "config/ItemConfig.json", R"({"Datas":[]})");
    PackOptions o;
    o.contentDir = Content().string();
    Pack(o);
    if (!Boot()) return false;
    if (withCanvas) canvasObject = CreateUICanvas();
    Step();
    bool ready = false;
    // The callback may come some frames later, so stepping goes on until it sets the flag.
    GameFrameEntry::Initialize(GameFrameEntry::GetModule<UIModule>(), [&] { ready = true; });
    return StepUntil([&] { return ready; });
  }

  UIModule* UI() { return GameFrameEntry::GetModule<UIModule>(); }

  // Steps until the window is bound (its template arrived).
  bool WaitBound(BaseUI* w, int limit = 120) {
    // A null window never meets the condition, so the wait runs out and gives false.
    return StepUntil([&] { return w && w->GetGameObject() != nullptr; }, limit);
  }

  std::vector<std::string> JournalOf(const std::string& prefixOrClass) const {
    std::vector<std::string> out;
    // Matches anywhere in a line: "Open" finds both "OpenUI:Foo" and "Foo.OpenLater".
    for (const auto& l : Journal())
      if (l.find(prefixOrClass) != std::string::npos) out.push_back(l);
    return out;
  }

  // This count and the next depend on the exact wording of the log messages.
  size_t Releases(const std::string& bundle) { return h.Log().Count("准备卸载资源：[" + bundle + "]"); }
  size_t Loads(const std::string& path) { return h.Log().Count("LoadPrefab" + path + "完成"); }

  engine::GameObject* canvasObject = nullptr;
};

}  // namespace uitest
