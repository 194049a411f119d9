// Targets on this machine: a 10,000-entry list of 3 a row, scrolled one row a
// frame, refreshes under 0.1 ms a frame; the touch step with ten fingers
// moving runs under 10 microseconds a frame.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "framework/ui/UIRegistration.h"
#include "framework/ui/widgets/SceneObjectPool.h"
#include "framework/ui/input/InputManager.h"
#include "framework/ui/widgets/DynamicListProvider.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

// An item as screens make them: it writes its entry into its text.
class LabelItem : public DynamicBaseItem {
 public:
  // The cast is unchecked: it holds because InitRendererList<LabelItem, int> below pairs this item
  // type with a DynamicListProvider<int>. Use the item with a provider of another entry type and
  // every later GetData call goes through a wrong pointer.
  void OnCreate(IDynamicListProvider* p) override { provider_ = static_cast<DynamicListProvider<int>*>(p); }
  void OnRenderer(int index) override {
    // Looked up on the first render only and then kept, so an item that is rendered again for
    // another row pays for the text change and not for a search through its children.
    if (!label_) label_ = GetGameObject()->GetComponentInChildren<engine::Text>(true);
    // GetData may answer null for an index; the label then keeps the text it had.
    if (const int* v = provider_->GetData(index)) label_->SetText("Row " + std::to_string(*v));
  }

 private:
  DynamicListProvider<int>* provider_ = nullptr;
  engine::Text* label_ = nullptr;
};

const char* kItem = R"({"name":"Item","layer":5,"components":[
    {"type":"RectTransform","sizeDelta":[200,120]},{"type":"Image"}],
  "children":[{"name":"Label","layer":5,"components":[{"type":"RectTransform"},{"type":"Text","fontSize":28}]}]})";

void BM_DynamicListScrollOneRowAFrame(benchmark::State& state) {
  testsupport::EngineHarness h;
  engine::RegisterUiComponents();
  RegisterUiTypes();
  SceneObjectPool::I()->OnInit();
  const auto item = nlohmann::json::parse(kItem);
  auto node = nlohmann::json::parse(R"({"name":"Canvas","layer":5,"components":[{"type":"RectTransform"},{"type":"Canvas"}],
    "children":[{"name":"Scroll","layer":5,"components":[
      {"type":"RectTransform","sizeDelta":[660,1000]},{"type":"ScrollRect","content":"Content"}],
      "children":[{"name":"Content","layer":5,"components":[
        {"type":"RectTransform","anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0,1],"sizeDelta":[0,0]},
        {"type":"DynamicList","mScrollRect":"Scroll","prefabItem":"Item","SpacingSize":[10,10]}]}]}]})");
  // The list names its prefab "Item", so a child of that name is put under Content. This has to
  // come before the node is moved into the template on the next line.
  node["children"][0]["children"][0]["children"] = nlohmann::json::array({item});
  engine::ObjectTemplate("Canvas", std::move(node)).Instantiate(nullptr);
  auto* list = engine::GameObject::Find("Canvas/Scroll/Content")->GetComponent<DynamicList>();
  DynamicListProvider<int> provider;
  for (int i = 0; i < 10000; ++i) provider.datas.push_back(i);
  list->InitRendererList<LabelItem, int>(provider);
  // The first fill and its LateUpdate run before the loop, so the timed frames measure scrolling a
  // list that is already set up.
  provider.UpdateList();
  list->LateUpdate();
  // Whole rows of three: 10000 / 3 = 3333, so line runs from 0 to 3332 and the highest index asked
  // for is 3332 * 3 = 9996, inside the 10,000 entries.
  const int lines = 10000 / 3;
  int line = 0;
  for (auto _ : state) {
    // Steps before use, so the first timed frame goes to row 1 (index 3). After row 3332 it wraps
    // to 0, and that one frame jumps back over the whole list instead of moving one row.
    line = (line + 1) % lines;
    list->CenteredWithIndex(line * 3, 0);
    list->LateUpdate();
  }
  benchmark::DoNotOptimize(list->ShowMinIdx());
  state.counters["items"] = list->RenderCount();
}
BENCHMARK(BM_DynamicListScrollOneRowAFrame);

void BM_InputStepTenTouchesMoving(benchmark::State& state) {
  testsupport::EngineHarness h;
  auto* input = engine::Input::System();
  float sink = 0;
  InputManager::AddMulTouchMoveListener([&](int count, const std::vector<MulTouchData>& list) { sink += list[0].x; });
  InputManager::AddScaleListener([&](float s) { sink += s; });
  for (int f = 0; f < 10; ++f) input->InjectTouch(f, engine::TouchPhase::Began, {100.0f + 40 * f, 300});
  // The Began touches get a frame of their own, so the Moved ones injected next belong to a later
  // frame.
  h.Step();
  // The gap between neighbouring fingers grows from 40 to 45, so they spread as well as shift:
  // finger 0 goes from x 100 to 105, finger 9 from 460 to 510.
  for (int f = 0; f < 10; ++f) input->InjectTouch(f, engine::TouchPhase::Moved, {105.0f + 45 * f, 310});
  input->OnFrameBegin();  // this frame's touches: ten fingers, all moved
  auto* manager = InputManager::Instance();
  // No input frame begins inside the loop, so each pass handles the same ten moved touches and the
  // cost of delivering input stays out of the figure.
  for (auto _ : state) manager->CheckTouch();
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_InputStepTenTouchesMoving);

}  // namespace
