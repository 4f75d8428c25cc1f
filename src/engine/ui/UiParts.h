#pragma once
// The UI components of an object, sorted by kind. Asking every component of every object
// what it is (dynamic casts) is the costly part of walking a large UI, so the answer is kept
// per object and only worked out again when the object's list of components changes.
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class LayoutElement;
class RectMask2D;
struct ILayoutElement;

struct UiParts {
  std::vector<Graphic*> graphics;
  std::vector<CanvasGroup*> groups;
  std::vector<RectMask2D*> masks;
  Canvas* canvas = nullptr;
  std::vector<std::pair<Component*, ILayoutElement*>> layoutElements;
  std::vector<LayoutElement*> layoutOverrides;
};

// Stays valid while the object lives and keeps its components; entries are only dropped by
// ForgetStaleUiParts.
const UiParts& UiPartsOf(const GameObject* obj);
// Drops the entries of objects not looked at for a long while (destroyed ones among them).
// Called between walks, never while a caller holds an answer.
void ForgetStaleUiParts();

}  // namespace engine
