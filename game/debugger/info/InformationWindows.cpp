/*
 * Builds the console's information pages as a list of paths and windows, where most pages are a
 * filler function that writes key/value rows. A filler is stored with its window and reads its
 * values when it runs, not when the list is made. Values come either from direct engine calls or
 * by name through PlatformInfo, and small helpers turn both into text. The filler pages share one
 * view; the quality page has a view of its own, because it puts its toggles there once, on
 * construction, and keeps references to them.
 */
#include "game/debugger/info/InformationWindows.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/PlatformInfo.h"
#include "engine/core/Profiler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Controls.h"
#include "framework/data/GlobalData.h"
#include "framework/storage/AppSetting.h"
#include "game/debugger/ToggleBtn.h"
#include "sdk/AppInfoManager.h"

namespace {

using W = InformationWindow;
using engine::PlatformInfo;

// Looks a value up by its exact name and turns whatever type the platform holds into text.
std::string P(const char* name) { return engine::PlatformValueText(PlatformInfo::Get(name)); }
std::string B(bool b) { return b ? "True" : "False"; }
// Writes a fixed number of decimals, rounded: 85.7 with 0 decimals gives "86". snprintf cuts off
// anything beyond 63 characters instead of overrunning the buffer.
std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}
// Uses the same conversion as P, so numbers read directly look like those the platform reports by
// name.
std::string Num(double v) { return engine::PlatformValueText(v); }
std::string Vec(engine::Vector2 v) { return "(" + Num(v.x) + ", " + Num(v.y) + ")"; }
// A number the platform may not report: the value with its unit, or an empty cell.
std::string WithUnit(const char* name, const char* unit) {
  const std::string v = P(name);
  return v.empty() ? v : v + unit;
}
// Every property of the list, read as the platform reports it.
void Rows(W& w, std::initializer_list<const char*> names) {
  // The label doubles as the lookup name, so rewording a label here also changes which value is
  // read. A row whose label differs from its lookup name has to be written with w.Row and P.
  for (const char* n : names) w.Row(n, P(n));
}

std::string Pixels(int px) {
  const float dpi = engine::Screen::Dpi();
  // Without a known density no physical size can be worked out, and the division below would be by
  // zero. With 432 dpi, 1080 pixels give "1080 px / 2.50 in / 6.35 cm".
  if (dpi <= 0) return std::to_string(px) + " px";
  return std::to_string(px) + " px / " + Fixed(px / dpi, 2) + " in / " + Fixed(px * 2.54 / dpi, 2) + " cm";
}

std::string SceneText() {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  // There may be no active scene; the cell is then empty.
  return s ? s->Name() : "";
}

}  // namespace

std::string TimeScaleWord(float scale) {
  // Zero and negative scales both count as paused. The comparison with 1 is exact, so 0.99 is
  // "Slower" and 1.01 is "Faster", with no tolerance around normal speed.
  if (scale <= 0) return "Pause";
  if (scale < 1) return "Slower";
  if (scale > 1) return "Faster";
  return "Normal";
}

// ---- Quality ----

QualityInformationWindowUI::QualityInformationWindowUI(InformationWindowUI* view) : BaseInformationWindowUI(view) {
  // The toggles are added in this constructor, and InformationWindowUI::Reset would hide them, so
  // this page opts out of the reset on entering.
  autoResetOnEnter = false;
  // Without a view there is nothing to put toggles on: apply_ stays null and levels_ stays empty,
  // which SelectQualityLevel handles as a loop with no steps.
  if (!view) return;
  view->Reset();
  // The button gets no click handler from AddButton; the ToggleBtn is handed the button and the
  // callback instead. The callback captures this, so the window must outlive any click on its
  // toggles. It merely records the choice, which takes effect at the next change of level.
  apply_ = std::make_unique<ToggleBtn>(view->AddButton("ApplyExpensiveChanges", nullptr), false, "",
                                       [this](bool on) { m_ApplyExpensiveChanges = on; });
  const auto& names = engine::QualitySettings::Names();
  for (size_t i = 0; i < names.size(); ++i) {
    // Copied per step, so that each callback keeps its own level. The position in levels_ equals
    // the engine's quality level, and SelectQualityLevel relies on that.
    const int level = static_cast<int>(i);
    levels_.push_back(std::make_unique<ToggleBtn>(view->AddButton(names[i], nullptr), false, "", [this, level](bool on) {
      // Only switching on selects a level; a toggle going off must not select the level it stands
      // for.
      if (on) SelectQualityLevel(level);
    }));
  }
  // Marks the toggle of the level already in force. As the level equals the engine's, this does
  // not set it again.
  SelectQualityLevel(engine::QualitySettings::GetQualityLevel());
}

QualityInformationWindowUI::~QualityInformationWindowUI() = default;

void QualityInformationWindowUI::SelectQualityLevel(int level) {
  // Makes the toggles exclusive: the chosen one is on and cannot be clicked, so it cannot be
  // switched off by hand and leave no level selected. The others are off and clickable.
  for (size_t i = 0; i < levels_.size(); ++i) {
    const bool selected = static_cast<int>(i) == level;
    if (engine::Button* b = levels_[i]->GetButton()) b->SetInteractable(!selected);
    levels_[i]->SetIsOn(selected);
  }
  // Setting the level can be costly, so it is skipped when nothing changes.
  // m_ApplyExpensiveChanges is read at this moment; flipping that toggle later does not apply the
  // current level again.
  if (level != engine::QualitySettings::GetQualityLevel())
    engine::QualitySettings::SetQualityLevel(level, m_ApplyExpensiveChanges);
}

void QualityInformationWindowUI::FillRows() {
  const auto& names = engine::QualitySettings::Names();
  const int level = engine::QualitySettings::GetQualityLevel();
  AppendRow("<b>Quality Level</b>", " ");
  // The range check guards the index into the names; a level outside the list gives an empty cell.
  AppendRow("Current Quality Level", level >= 0 && level < static_cast<int>(names.size()) ? names[static_cast<size_t>(level)] : "");
  AppendBlankRow();
  AppendRow("<b>Rendering Information</b>", " ");
  for (const char* n : {"Active Color Space", "Desired Color Space", "Max Queued Frames", "Pixel Light Count", "Master Texture Limit",
                        "Anisotropic Filtering", "Anti Aliasing", "Soft Particles", "Soft Vegetation", "Realtime Reflection Probes",
                        "Billboards Face Camera Position", "Resolution Scaling Fixed DPI Factor", "Texture Streaming Enabled",
                        "Texture Streaming Add All Cameras", "Texture Streaming Memory Budget",
                        "Texture Streaming Renderers Per Frame", "Texture Streaming Max Level Reduction",
                        "Texture Streaming Max File IO Requests"})
    AppendRow(n, P(n));
  AppendBlankRow();
  AppendRow("<b>Shadows Information</b>", " ");
  for (const char* n : {"Shadowmask Mode", "Shadow Quality", "Shadow Resolution", "Shadow Projection", "Shadow Distance",
                        "Shadow Near Plane Offset", "Shadow Cascades", "Shadow Cascade 2 Split", "Shadow Cascade 4 Split"})
    AppendRow(n, P(n));
  AppendBlankRow();
  AppendRow("<b>Other Information</b>", " ");
  for (const char* n : {"Skin Weights", "VSync Count", "LOD Bias", "Maximum LOD Level", "Particle Raycast Budget"}) AppendRow(n, P(n));
  // These two are written apart from the loop because their values take a unit.
  AppendRow("Async Upload Time Slice", WithUnit("Async Upload Time Slice", " ms"));
  AppendRow("Async Upload Buffer Size", WithUnit("Async Upload Buffer Size", " MB"));
  AppendRow("Async Upload Persistent Buffer", P("Async Upload Persistent Buffer"));
}

// ---- the others ----

std::vector<NamedInformationWindow> MakeInformationWindows(InformationWindowUI* shared, InformationWindowUI* qualityView) {
  std::vector<NamedInformationWindow> out;
  // The references to out and shared are used only while this function runs. The fillers and
  // button actions below are kept by the windows, so they capture nothing local and must stay that
  // way.
  auto add = [&](const char* path, const char* title, W::Filler fill, std::vector<W::Button> buttons = {}) {
    out.push_back({path, std::make_unique<W>(shared, title, std::move(fill), std::move(buttons))});
  };

  add("Other/Information/System", "<b>System Information</b>", [](W& w) {
    AppInfoManager* app = AppInfoManager::Instance();
    // The app manager may not exist yet; the id is then empty.
    w.Row("Device Unique ID", app ? app->Dev_ID() : "");
    Rows(w, {"Device Name", "Device Type", "Device Model", "Processor Type", "Processor Count"});
    w.Row("Processor Frequency", WithUnit("Processor Frequency", " MHz"));
    w.Row("System Memory Size", WithUnit("System Memory Size", " MB"));
    Rows(w, {"Operating System Family", "Operating System", "Battery Status"});
    // The value is held in a named variable because get_if returns a pointer into it, which has to
    // stay valid for the row below.
    const engine::PlatformValue level = PlatformInfo::Get("Battery Level");
    const double* l = std::get_if<double>(&level);
    // A level that is not held as a double, or is negative, counts as unknown. Otherwise the
    // fraction becomes a percentage: 0.85 gives "85%".
    w.Row("Battery Level", !l || *l < 0 ? "Unavailable" : Fixed(*l * 100, 0) + "%");
    Rows(w, {"Supports Audio", "Supports Location Service", "Supports Accelerometer", "Supports Gyroscope", "Supports Vibration",
             "Genuine", "Genuine Check Available"});
  });
  add("Other/Information/Environment", "<b>Environment Information</b>", [](W& w) {
    Rows(w, {"Product Name", "Company Name"});
    w.Row("Game Identifier", engine::Application::Identifier());
    w.Row("正式包：", B(GameFrame::GlobalData::IsReleaseVersion()));
    w.Row("资源是否加密：", "是");
    w.Row("发布渠道：", GameFrame::ToString(GameFrame::AppSetting::EPlatformType));
    w.Row("Application Version", engine::Application::Version());
    // A constant text, not read from the engine; it changes only by an edit here.
    w.Row("Carpark Engine Version", "1.0");
    w.Row("Platform", engine::Application::Platform());
    Rows(w, {"System Language", "Cloud Project Id", "Build Guid"});
    w.Row("Target Frame Rate", std::to_string(engine::Application::TargetFrameRate()));
    Rows(w, {"Internet Reachability", "Background Loading Priority"});
    w.Row("Is Playing", B(engine::Application::IsPlaying()));
    Rows(w, {"Splash Screen Is Finished"});
    w.Row("Run In Background", B(engine::Application::RunInBackground()));
    Rows(w, {"Install Name", "Install Mode", "Sandbox Type"});
    w.Row("Is Mobile Platform", B(engine::Application::IsMobilePlatform()));
    Rows(w, {"Is Console Platform"});
    w.Row("Is Editor", B(engine::Application::IsEditor()));
    w.Row("Is Focused", B(engine::Application::IsFocused()));
    w.Row("Is Batch Mode", P("Is Batch Mode"));
  });
  add("Other/Information/Screen", "<b>Screen Information</b>", [](W& w) {
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    w.Row("Current Resolution", std::to_string(width) + " x " + std::to_string(height) + " @ " + P("Refresh Rate") + "Hz");
    w.Row("Screen Width", Pixels(width));
    w.Row("Screen Height", Pixels(height));
    w.Row("Screen DPI", Fixed(engine::Screen::Dpi(), 2));
    Rows(w, {"Screen Orientation", "Is Full Screen", "Full Screen Mode"});
    const int sleep = engine::Screen::SleepTimeout();
    // The two negative values are special modes and get words; any other value is printed as the
    // plain number.
    w.Row("Sleep Timeout", sleep == -2 ? "System Setting" : sleep == -1 ? "Never Sleep" : std::to_string(sleep));
    const engine::PlatformValue bright = PlatformInfo::Get("Brightness");
    const double* b = std::get_if<double>(&bright);
    // Brightness is shown only if the platform holds it as a double; any other type leaves the
    // cell empty.
    w.Row("Brightness", b ? Fixed(*b, 2) : "");
    Rows(w, {"Cursor Visible", "Cursor Lock State", "Auto Landscape Left", "Auto Landscape Right", "Auto Portrait",
             "Auto Portrait Upside Down", "Safe Area", "Cutouts", "Support Resolutions"});
  });
  add("Other/Information/Graphics", "<b>Graphics Information</b>", [](W& w) {
    // The lookup names carry the prefix "Graphics" but the labels do not, so these rows cannot go
    // through Rows. The prefix also keeps "Device Name" and "Device Type" apart from the values of
    // the same label on the system page.
    w.Row("Device ID", P("Graphics Device ID"));
    w.Row("Device Name", P("Graphics Device Name"));
    w.Row("Device Vendor ID", P("Graphics Device Vendor ID"));
    w.Row("Device Vendor", P("Graphics Device Vendor"));
    w.Row("Device Type", P("Graphics Device Type"));
    w.Row("Device Version", P("Graphics Device Version"));
    w.Row("Memory Size", WithUnit("Graphics Memory Size", " MB"));
    w.Row("Multi Threaded", P("Graphics Multi Threaded"));
    const engine::PlatformValue shader = PlatformInfo::Get("Graphics Shader Level");
    const int64_t* s = std::get_if<int64_t>(&shader);
    // The level packs major and minor version into one integer: 45 gives 45 / 10 = 4 and 45 % 10 =
    // 5, so "Shader Model 4.5". Without an int64_t value the cell is empty.
    w.Row("Shader Level", s ? "Shader Model " + std::to_string(*s / 10) + "." + std::to_string(*s % 10) : "");
    Rows(w, {"Global Maximum LOD", "Global Render Pipeline", "Active Tier", "Active Color Gamut", "Preserve Frame Buffer Alpha",
             "NPOT Support", "Max Texture Size", "Supported Render Target Count", "Copy Texture Support", "Uses Reversed ZBuffer",
             "Max Cubemap Size", "Graphics UV Starts At Top", "Min Constant Buffer Offset Alignment",
             "Has Hidden Surface Removal On GPU", "Has Dynamic Uniform Array Indexing In Fragment Shaders", "Has Mip Max Level",
             "Supports Sparse Textures", "Supports 3D Textures", "Supports Shadows", "Supports Raw Shadow Depth Sampling",
             "Supports Compute Shader", "Supports Instancing", "Supports 2D Array Textures", "Supports Motion Vectors",
             "Supports Cubemap Array Textures", "Supports 3D Render Textures", "Supports Texture Wrap Mirror Once",
             "Supports Graphics Fence", "Supports Async Compute", "Supports Multisampled Textures", "Supports Async GPU Readback",
             "Supports 32bits Index Buffer", "Supports Hardware Quad Topology", "Supports Mip Streaming",
             "Supports Multisample Auto Resolve", "Supports Separated Render Targets Blend", "Supports Set Constant Buffer"});
  });
  add("Other/Information/Input/Summary", "<b>Input Summary Information</b>", [](W& w) {
    w.Row("Back Button Leaves App", P("Back Button Leaves App"));
    w.Row("Device Orientation", P("Device Orientation"));
    w.Row("Mouse Present", P("Mouse Present"));
    w.Row("Mouse Position", Vec(engine::Input::MousePosition()));
    w.Row("Mouse Scroll Delta", Vec(engine::Input::MouseScrollDelta()));
    w.Row("Any Key", P("Any Key"));
    w.Row("Any Key Down", B(engine::Input::AnyKeyDown()));
    w.Row("Input String", engine::Input::InputString());
    Rows(w, {"IME Is Selected", "IME Composition Mode", "Compensate Sensors", "Composition Cursor Position", "Composition String"});
  });
  add("Other/Information/Input/Touch", "<b>Input Touch Information</b>", [](W& w) {
    w.Row("Touch Supported", B(engine::Input::IsPhone()));
    Rows(w, {"Touch Pressure Supported", "Stylus Touch Supported", "Simulate Mouse With Touches"});
    w.Row("Multi Touch Enabled", B(engine::Input::MultiTouchEnabled()));
    const int n = engine::Input::TouchCount();
    w.Row("Touch Count", std::to_string(n));
    std::vector<std::string> touches;
    // Indexed by the numeric value of the touch phase, so the order must match the engine's enum.
    // A phase added there needs an entry here, or the lookup reads past the end.
    static const char* const phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    for (int i = 0; i < n; ++i) {
      const engine::Touch t = engine::Input::GetTouch(i);
      touches.push_back(Vec(t.position) + ", " + Vec(t.deltaPosition) + ", " + Vec(t.position) + ", 0, " +
                        phases[static_cast<int>(t.phase)]);
    }
    // The per-touch texts are joined by the platform's own list conversion, so this cell is
    // formatted like other reported lists.
    w.Row("Touches", engine::PlatformValueText(touches));
  });
  add("Other/Information/Input/LocationIn", "<b>Input Location Information</b>",
      [](W& w) {
        w.Row("Is Enabled By User", P("Location Is Enabled By User"));
        // No location service here: a started request fails at once.
        w.Row("Status", engine::Sensors::LocationRunning() ? "Failed" : "Stopped");
      },
      {{"Enable", [] { engine::Sensors::StartLocation(); }}, {"Disable", [] { engine::Sensors::StopLocation(); }}});
  add("Other/Information/Input/Acceleration", "", [](W& w) {
    w.Row("Acceleration", P("Acceleration"));
    w.Row("Acceleration Event Count", P("Acceleration Event Count"));
    w.Row("Acceleration Events", P("Acceleration Events"));
  });
  add("Other/Information/Input/Gyroscope", "<b>Input Gyroscope Information</b>",
      [](W& w) {
        w.Row("Enabled", B(engine::Sensors::GyroEnabled()));
        // While the sensor is off the page ends after the "Enabled" row, so no readings appear
        // until it is switched on with the button below.
        if (!engine::Sensors::GyroEnabled()) return;
        // The lookup name is the label with a prefix, such as "Gyroscope Gravity". The temporary
        // string lives until the whole statement ends, so the pointer from c_str is valid during
        // the call to P.
        for (const char* n : {"Update Interval", "Attitude", "Gravity", "Rotation Rate", "Rotation Rate Unbiased", "User Acceleration"})
          w.Row(n, P((std::string("Gyroscope ") + n).c_str()));
      },
      {{"Enable", [] { engine::Sensors::SetGyroEnabled(true); }}, {"Disable", [] { engine::Sensors::SetGyroEnabled(false); }}});
  add("Other/Information/Input/Compass", "<b>Input Compass Information</b>",
      [](W& w) {
        w.Row("Enabled", B(engine::Sensors::CompassEnabled()));
        // Same rule as for the gyroscope: no readings while the compass is off.
        if (!engine::Sensors::CompassEnabled()) return;
        for (const char* n : {"Heading Accuracy", "Magnetic Heading", "Raw Vector", "Timestamp", "True Heading"})
          w.Row(n, P((std::string("Compass ") + n).c_str()));
      },
      {{"Enable", [] { engine::Sensors::SetCompassEnabled(true); }}, {"Disable", [] { engine::Sensors::SetCompassEnabled(false); }}});
  add("Other/Information/Other/Scene", "<b>Scene Information</b>", [](W& w) {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    w.Row("Scene Count", std::to_string(engine::SceneManager::SceneCount()));
    w.Row("Scene Count In Build Settings", std::to_string(engine::SceneManager::SceneCountInBuildSettings()));
    w.Row("Active Scene Name", SceneText());
    w.Row("Active Scene Path", s ? s->Name() : "");
    w.Row("Active Scene Build Index", std::to_string(s ? s->BuildIndex() : -1));
    w.Row("Active Scene Is Dirty", B(false));
    w.Row("Active Scene Is Loaded", B(s && s->IsLoaded()));
    w.Row("Active Scene Is Valid", B(s != nullptr));
    w.Row("Active Scene Root Count", std::to_string(s ? s->RootCount() : 0));
  });
  add("Other/Information/Other/Path", "<b>Path Information</b>", [](W& w) {
    w.Row("Data Path", engine::Application::DataPath());
    w.Row("Persistent Data Path", engine::Application::PersistentDataPath());
    w.Row("Streaming Assets Path", engine::Application::StreamingAssetsPath());
    w.Row("Temporary Cache Path", engine::Application::TemporaryCachePath());
    // Put together here from the persistent data path; the row does not tell whether the file
    // exists.
    w.Row("Console Log Path", engine::Application::PersistentDataPath() + "/Logs.txt");
  });
  add("Other/Information/Other/Time", "<b>Time Information</b>", [](W& w) {
    using engine::Time;
    // Read once, so that the number and the word in brackets describe the same scale; 0.5 is
    // followed by "[Slower]".
    const float scale = Time::TimeScale();
    w.Row("Time Scale", Num(scale) + " [" + TimeScaleWord(scale) + "]");
    w.Row("Realtime Since Startup", Num(Time::RealtimeSinceStartup()));
    w.Row("Time Since Level Load", Num(Time::TimeSinceLevelLoad()));
    w.Row("Time", Num(Time::ScaledTime()));
    w.Row("Fixed Time", Num(Time::FixedTime()));
    w.Row("Unscaled Time", Num(Time::UnscaledTime()));
    // Values fetched with P have to be reported by the platform under exactly this name; the
    // neighbouring rows ask engine::Time directly.
    w.Row("Fixed Unscaled Time", P("Fixed Unscaled Time"));
    w.Row("Delta Time", Num(Time::DeltaTime()));
    w.Row("Fixed Delta Time", Num(Time::FixedDeltaTime()));
    w.Row("Unscaled Delta Time", Num(Time::UnscaledDeltaTime()));
    w.Row("Fixed Unscaled Delta Time", P("Fixed Unscaled Delta Time"));
    w.Row("Smooth Delta Time", P("Smooth Delta Time"));
    w.Row("Maximum Delta Time", Num(Time::MaximumDeltaTime()));
    w.Row("Maximum Particle Delta Time", P("Maximum Particle Delta Time"));
    w.Row("Frame Count", std::to_string(Time::FrameCount()));
    w.Row("Rendered Frame Count", P("Rendered Frame Count"));
    w.Row("Capture Framerate", P("Capture Framerate"));
    w.Row("Capture Delta Time", P("Capture Delta Time"));
    w.Row("In Fixed Time Step", B(Time::InFixedStep()));
  });
  // Added without the helper, because it is a class of its own and takes qualityView. On the
  // shared view, a Reset for another page would hide its toggles, and AddButton could hand those
  // same buttons to that page. Its constructor runs here, so the toggles exist before the page is
  // first entered.
  out.push_back({"Other/Information/Other/Quality", std::make_unique<QualityInformationWindowUI>(qualityView)});
  add("Other/Information/Other/Web Player", "<b>Web Player Information</b>", [](W& w) { w.Row("Absolute URL", P("Absolute URL")); });
  add("Other/Profiler/Summary", "<b>Profiler Information</b>", [](W& w) {
    using B_ = BaseInformationWindowUI;
    // Both totals are read once and reused, so the heap rows and the total rows agree with each
    // other within one fill.
    const int64_t allocated = engine::Profiler::GetTotalAllocatedMemoryLong();
    const int64_t reserved = engine::Profiler::GetTotalReservedMemoryLong();
    w.Row("Supported", "True");
    w.Row("Enabled", "False");
    w.Row("Enable Binary Log", "False");
    w.Row("Area Count", "0");
    w.Row("Max Used Memory", B_::FormatBytes(0));
    w.Row("Heap Used Size", B_::FormatBytes(allocated));
    w.Row("Heap Size", B_::FormatBytes(reserved));
    w.Row("Used Heap Size", B_::FormatBytes(allocated));
    w.Row("Total Allocated Memory", B_::FormatBytes(allocated));
    w.Row("Total Reserved Memory", B_::FormatBytes(reserved));
    // The two totals come from separate calls, so the difference is held at zero when allocated is
    // not below reserved. With 300 MB reserved and 200 MB allocated, the row shows the remaining
    // 100 MB.
    w.Row("Total Unused Reserved Memory", B_::FormatBytes(reserved > allocated ? reserved - allocated : 0));
    w.Row("Allocated Memory For Graphics Driver", B_::FormatBytes(0));
    w.Row("Temp Allocator Size", B_::FormatBytes(0));
  });
  return out;
}
