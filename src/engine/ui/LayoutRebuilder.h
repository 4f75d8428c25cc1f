#pragma once
// The layout pass: sizes the layout groups compute from their children (deepest first), then
// the sizes and positions the fitters and groups set (outermost first), across then down. It
// runs with every canvas update (each frame, before a pointer event is handled, and when
// asked); ForceRebuildLayoutImmediate runs it at once for one rectangle and what is below it,
// writing every driven value again.
#include <vector>

namespace engine {

class ContentSizeFitter;
class LayoutGroup;
class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // The next pass writes the driven values of the controllers at and below `rect`, and of
  // the group that holds it, again.
  static void MarkLayoutForRebuild(RectTransform* rect);
  static void RebuildAll();

  static void Register(LayoutGroup* group);
  static void Register(ContentSizeFitter* fitter);
  static void Unregister(const void* controller);

 private:
  static void Run(RectTransform* under, bool force);
};

}  // namespace engine
