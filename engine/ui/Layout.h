#pragma once
#include <vector>

#include "engine/core/TemplateFields.h"

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A component that reports sizes to layout groups and fitters. Calculate*
// runs bottom-up before the sizes are read; -1 means "no opinion".
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinWidth() const { return 0; }
  virtual float PreferredWidth() const { return -1; }
  virtual float FlexibleWidth() const { return -1; }
  virtual float MinHeight() const { return 0; }
  virtual float PreferredHeight() const { return -1; }
  virtual float FlexibleHeight() const { return -1; }
  virtual int LayoutPriority() const { return 0; }
};

// A component that sets rectangles (its children's or its own) in the layout pass, top-down.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};
// Controls its children.
class ILayoutGroup : public ILayoutController {};
// Controls its own rectangle; runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

// Reads the sizes that an object's layout elements report.
struct LayoutUtility {
  struct Sizes {
    float min = 0, preferred = 0, flexible = 0;
  };
  // All three in one look at the components.
  static Sizes GetSizes(const RectTransform* rt, int axis);
  static float GetMinSize(const RectTransform* rt, int axis);
  static float GetPreferredSize(const RectTransform* rt, int axis);
  static float GetFlexibleSize(const RectTransform* rt, int axis);
  static bool IgnoresLayout(const RectTransform* rt);
};

// The layout pass: dirty layout roots are rebuilt once, before drawing.
class LayoutRebuilder {
 public:
  // Marks the layout that this rectangle belongs to: its highest ancestor
  // chain of layout groups, or itself when it carries a layout controller.
  static void MarkLayoutForRebuild(RectTransform* rt);
  // Rebuilds the layout under `root` now (horizontal, then vertical).
  static void ForceRebuildLayoutImmediate(RectTransform* root);
  // Rebuilds every marked layout; the pre-render pass calls it.
  static void RebuildMarked();
  static size_t MarkedCount();
};

// Overrides the sizes its object reports.
class LayoutElement : public Behaviour, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1, preferredWidth = -1, preferredHeight = -1, flexibleWidth = -1, flexibleHeight = -1;
  int layoutPriority = 1;
  float MinWidth() const override { return minWidth; }
  float PreferredWidth() const override { return preferredWidth; }
  float FlexibleWidth() const override { return flexibleWidth; }
  float MinHeight() const override { return minHeight; }
  float PreferredHeight() const override { return preferredHeight; }
  float FlexibleHeight() const override { return flexibleHeight; }
  int LayoutPriority() const override { return layoutPriority; }
  void SetDirty();
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void FromTemplate(const TemplateFields& j);
};

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// Arranges the active children of its object.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup, public IRectDimensionsListener {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void CalculateLayoutInputHorizontal() override;
  float MinWidth() const override { return totalMin_[0]; }
  float PreferredWidth() const override { return totalPreferred_[0]; }
  float FlexibleWidth() const override { return totalFlexible_[0]; }
  float MinHeight() const override { return totalMin_[1]; }
  float PreferredHeight() const override { return totalPreferred_[1]; }
  float FlexibleHeight() const override { return totalFlexible_[1]; }

  void SetDirty();
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnRectTransformDimensionsChange() override { SetDirty(); }
  void FromTemplate(const TemplateFields& j);

 protected:
  RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const;
  void SetChildAlongAxis(RectTransform* child, int axis, float pos) const;
  std::vector<RectTransform*> rectChildren_;

 private:
  float totalMin_[2]{}, totalPreferred_[2]{}, totalFlexible_[2]{};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;
  void FromTemplate(const TemplateFields& j);

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(size_t index, int axis, bool control, bool forceExpand, float& min, float& preferred,
                     float& flexible) const;
  // The children's reported sizes per axis, read once in the calculation and reused to place them.
  std::vector<LayoutUtility::Sizes> childSizes_[2];
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }
  void FromTemplate(const TemplateFields& j);

 private:
  void SetCellsAlongAxis(int axis);
};

// Sizes its own rectangle to what its content reports.
class ContentSizeFitter : public Behaviour, public ILayoutSelfController, public IRectDimensionsListener {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  void SetDirty();
  void OnEnable() override { SetDirty(); }
  void OnRectTransformDimensionsChange() override { SetDirty(); }
  void FromTemplate(const TemplateFields& j);

 private:
  void Fit(int axis);
};

// Holds its rectangle to an aspect ratio.
class AspectRatioFitter : public Behaviour, public ILayoutSelfController, public IRectDimensionsListener {
 public:
  enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
  AspectMode AspectModeValue() const { return aspectMode_; }
  void SetAspectMode(AspectMode m) { aspectMode_ = m; SetDirty(); }
  float AspectRatio() const { return aspectRatio_; }
  void SetAspectRatio(float r) { aspectRatio_ = r; SetDirty(); }
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override { UpdateRect(); }
  void SetDirty();
  void OnEnable() override { SetDirty(); }
  void OnRectTransformDimensionsChange() override;
  void OnTransformParentChanged() override { SetDirty(); }
  void FromTemplate(const TemplateFields& j);

 private:
  void UpdateRect();
  AspectMode aspectMode_ = AspectMode::None;
  float aspectRatio_ = 1.0f;
  bool updating_ = false;
};

}  // namespace engine
