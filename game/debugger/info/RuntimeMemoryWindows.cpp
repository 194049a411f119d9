/*
 * Lists what the engine's object registry holds, either summed by type or as one entry per object.
 * Each page works in two steps: a capture copies a snapshot into members, sorts it and adds up the
 * totals, and FillRows only formats what the last capture left. The figures therefore stay as they
 * were at the stamped time until the next capture. Before the first one m_CaptureTime is unset and
 * FillRows shows just a prompt. All the pages are created over one shared view.
 */
#include "game/debugger/info/RuntimeMemoryWindows.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/ObjectRegistry.h"

namespace {

// A stamp with a four-digit year takes 19 characters, well inside the buffer; snprintf would cut a
// longer one short instead of overrunning it.
std::string Stamp(const GameFrame::DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second());
  return buf;
}

std::string Yellow(const std::string& s) { return "<color=yellow>" + s + "</color>"; }

}  // namespace

// ---- summary ----

void RuntimeMemorySummaryWindowUI::OnEnter() {
  BaseInformationWindowUI::OnEnter();
  if (InformationWindowUI* v = windowUI.Get()) {
    v->SetTitle("<b>Runtime Memory Summary</b>");
    // The callback holds a bare `this`, so the window has to outlive its button.
    v->AddButton("Take Sample", [this] { CaptureTally(); });
  }
}

// Largest total first. At equal size the type with fewer objects leads: with 4096 bytes each, a
// count of 2 comes before a count of 8. Names are unique among the tallies, so the last test
// leaves no ties.
bool RuntimeMemorySummaryWindowUI::CompareTallies(const TypeTally& a, const TypeTally& b) {
  if (a.Size != b.Size) return a.Size > b.Size;
  if (a.Count != b.Count) return a.Count < b.Count;
  return a.Name < b.Name;
}

// Starts from zero each time, so repeated samples replace one another and never add up.
void RuntimeMemorySummaryWindowUI::CaptureTally() {
  m_Tallies.clear();
  m_CaptureTime = GameFrame::WallClock::Current().LocalNow();
  m_TotalCount = 0;
  m_TotalBytes = 0;
  for (const engine::HeldObject& o : engine::ObjectRegistry::Snapshot()) {
    ++m_TotalCount;
    m_TotalBytes += o.bytes;
    auto it = std::find_if(m_Tallies.begin(), m_Tallies.end(), [&](const TypeTally& t) { return t.Name == o.type; });
    // Growing the vector may invalidate `it`, so it is set again from what insert returns before
    // the counts below use it.
    if (it == m_Tallies.end()) it = m_Tallies.insert(m_Tallies.end(), TypeTally{o.type, 0, 0});
    ++it->Count;
    it->Size += o.bytes;
  }
  std::sort(m_Tallies.begin(), m_Tallies.end(), CompareTallies);
}

void RuntimeMemorySummaryWindowUI::FillRows() {
  if (!m_CaptureTime) {
    AppendRow("<b>Please take sample first.</b>");
    return;
  }
  if (InformationWindowUI* v = windowUI.Get())
    v->SetTitle("<b>Runtime Memory Summary</b>\n<b>" + std::to_string(m_TotalCount) + " Objects (" + FormatBytes(m_TotalBytes) +
                ") obtained at " + Stamp(*m_CaptureTime) + ".</b>");
  AppendRow("<b>Type</b>", "<b>Count</b>", "<b>Size</b>");
  for (const TypeTally& t : m_Tallies) AppendRow(t.Name, std::to_string(t.Count), FormatBytes(t.Size));
}

// ---- one kind ----

RuntimeMemoryInformationWindowUI::RuntimeMemoryInformationWindowUI(InformationWindowUI* view, std::string kindName,
                                                                   std::string kindType)
    : BaseInformationWindowUI(view), m_KindName(std::move(kindName)), kindType_(std::move(kindType)) {}

void RuntimeMemoryInformationWindowUI::OnEnter() {
  BaseInformationWindowUI::OnEnter();
  if (InformationWindowUI* v = windowUI.Get()) {
    v->SetTitle("<b>" + m_KindName + " Runtime Memory Information</b>");
    v->AddButton("Take Sample for " + m_KindName, [this] { CaptureEntries(); });
  }
}

// Falls back from size to type to name, so entries equal in all three end up side by side; the
// repeat search in CaptureEntries depends on that.
bool RuntimeMemoryInformationWindowUI::CompareEntries(const ObjectEntry& a, const ObjectEntry& b) {
  if (a.Size != b.Size) return a.Size > b.Size;
  if (a.Type != b.Type) return a.Type < b.Type;
  return a.Name < b.Name;
}

void RuntimeMemoryInformationWindowUI::CaptureEntries() {
  m_CaptureTime = GameFrame::WallClock::Current().LocalNow();
  m_TotalBytes = m_RepeatBytes = 0;
  m_RepeatCount = 0;
  m_Entries.clear();
  const auto objects = kindType_.empty() ? engine::ObjectRegistry::Snapshot() : engine::ObjectRegistry::Snapshot(kindType_);
  for (const engine::HeldObject& o : objects) {
    m_TotalBytes += o.bytes;
    m_Entries.push_back({o.name, o.type, o.bytes, false});
  }
  std::sort(m_Entries.begin(), m_Entries.end(), CompareEntries);
  for (size_t i = 1; i < m_Entries.size(); ++i) {
    const ObjectEntry& before = m_Entries[i - 1];
    ObjectEntry& e = m_Entries[i];
    // The first of a run stays plain and the later ones are marked: three equal entries of 100
    // bytes give a repeat count of 2 and 200 repeat bytes. Contents are not compared, which is why
    // the title says only "might be duplicated".
    if (e.Name == before.Name && e.Type == before.Type && e.Size == before.Size) {
      e.Highlight = true;
      m_RepeatBytes += e.Size;
      ++m_RepeatCount;
    }
  }
}

void RuntimeMemoryInformationWindowUI::FillRows() {
  if (!m_CaptureTime) {
    AppendRow("<b>Please take sample for " + m_KindName + " first.</b>");
    return;
  }
  std::string title = "<b>" + std::to_string(m_Entries.size()) + " " + m_KindName + "s (" + FormatBytes(m_TotalBytes) +
                      ") obtained at " + Stamp(*m_CaptureTime);
  if (m_RepeatCount > 0)
    title += ", while " + std::to_string(m_RepeatCount) + " " + m_KindName + "s (" + FormatBytes(m_RepeatBytes) + ") might be duplicated";
  if (InformationWindowUI* v = windowUI.Get()) v->SetTitle(title + ".</b>");
  // An empty sample still gets its title with a count of 0, but no heading row.
  if (m_Entries.empty()) return;
  AppendRow("<b>" + m_KindName + " Name</b>", "<b>Type</b>", "<b>Size</b>");
  // Only the rows are capped. With 1000 entries the 300 largest are listed, while the title still
  // counts all 1000 and every repeat among them.
  const size_t n = std::min(m_Entries.size(), kShownEntries);
  for (size_t i = 0; i < n; ++i) {
    const ObjectEntry& e = m_Entries[i];
    if (e.Highlight) AppendRow(Yellow(e.Name), Yellow(e.Type), Yellow(FormatBytes(e.Size)));
    else AppendRow(e.Name, e.Type, FormatBytes(e.Size));
  }
}

std::vector<NamedMemoryWindow> MakeRuntimeMemoryWindows(InformationWindowUI* shared) {
  std::vector<NamedMemoryWindow> out;
  out.push_back({"Other/Profiler/Memory/Total", std::make_unique<RuntimeMemorySummaryWindowUI>(shared)});
  struct Kind {
    const char* path;
    const char* name;
    const char* type;
  } kinds[] = {
      {"All", "Object", ""},           {"Texture", "Texture", "Texture2D"},     {"Mesh", "Mesh", "Mesh"},
      {"Material", "Material", "Material"}, {"Shader", "Shader", "Shader"},     {"Animation", "AnimationClip", "AnimationClip"},
      {"Audio", "AudioClip", "AudioClip"}, {"Font", "Font", "Font"},            {"Text", "TextAsset", "TextAsset"},
      {"Scriptable", "ScriptableObject", "ScriptableObject"},
  };
  // The std::string around the first literal is needed because two char pointers cannot be added.
  for (const Kind& k : kinds)
    out.push_back({std::string("Other/Profiler/Memory/") + k.path, std::make_unique<RuntimeMemoryInformationWindowUI>(shared, k.name, k.type)});
  return out;
}
