/*
 * Drives toggles, buttons, input fields and canvas groups the way a player or a script would, and
 * checks their state and what their listeners hear. Tests build widgets under the fixture's
 * canvas, send taps and text through the event system or the harness, and compare recorded
 * notifications with the exact list expected. One test only puts each named component through
 * frames and pointer events with its default values.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiTestUtil.h"
#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/UiTweens.h"
#include "engine/assets/Instantiate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

struct Fixture {
  testing_support::Harness h;
  GameObject* canvas;
  // At 1080 x 2400 a layout unit is one pixel, which lets At() turn canvas offsets into screen
  // points by addition alone.
  Fixture() {
    Screen::SetSize(1080, 2400);
    canvas = uitest::MakeCanvas();
  }
  EventSystem& events() { return h.runtime().events(); }
};

// Screen point for an offset from the canvas centre: At(100, 0) is (640, 1200).
Vec2 At(float x, float y) { return {540 + x, 1200 + y}; }

// The checkmark ignores raycasts so that a tap on it lands on the toggle's own image. The listener
// holds a reference to seen, which must outlive the toggle's last change. The toggle starts off.
Toggle* MakeToggle(const std::string& name, GameObject* parent, Vec2 pos, std::vector<bool>& seen) {
  auto* g = uitest::MakeImage(name, parent, pos, {100, 100});
  auto* check = uitest::MakeImage("Checkmark", g, {}, {60, 60});
  check->GetComponent<Image>()->raycastTarget = false;
  auto* t = g->AddComponent<Toggle>();
  t->graphic = check->GetComponent<Image>();
  t->onValueChanged.AddListener([&seen](bool on) { seen.push_back(on); });
  return t;
}

}  // namespace

TEST(UiWidgets, ToggleSetFromCodeNotifiesItsListener) {
  Fixture f;
  std::vector<bool> seen;
  Toggle* t = MakeToggle("Sound", f.canvas, {}, seen);
  t->SetIsOn(true);
  EXPECT_EQ(seen, (std::vector<bool>{true}));
  EXPECT_TRUE(t->graphic->enabled());
  t->SetIsOn(true);  // no change, no news
  EXPECT_EQ(seen.size(), 1u);
  // State and checkmark change but seen does not grow, so the next tap adds the second true.
  t->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(t->isOn());
  EXPECT_FALSE(t->graphic->enabled());
  EXPECT_EQ(seen.size(), 1u);
  f.events().Tap(At(0, 0));  // a click turns it on again
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
  t->interactable = false;
  f.events().Tap(At(0, 0));
  EXPECT_TRUE(t->isOn());
}

TEST(UiWidgets, ToggleGroupKeepsOneOn) {
  Fixture f;
  auto* groupObj = uitest::MakeRect("Tabs", f.canvas, {});
  auto* group = groupObj->AddComponent<ToggleGroup>();
  std::vector<bool> a, b;
  Toggle* ta = MakeToggle("A", groupObj, {-100, 0}, a);
  Toggle* tb = MakeToggle("B", groupObj, {100, 0}, b);
  ta->SetGroup(group);
  tb->SetGroup(group);
  ta->SetIsOn(true);
  // Switching B on makes the group switch A off, and A's listener hears of it: A records true then
  // false, B only true.
  tb->SetIsOn(true);
  EXPECT_FALSE(ta->isOn());
  EXPECT_EQ(a, (std::vector<bool>{true, false}));
  EXPECT_EQ(b, (std::vector<bool>{true}));
  // The last toggle on cannot be clicked off.
  f.events().Tap(At(100, 0));
  EXPECT_TRUE(tb->isOn());
  // The refused click sends no notification either.
  EXPECT_EQ(b.size(), 1u);
  group->allowSwitchOff = true;
  f.events().Tap(At(100, 0));
  EXPECT_FALSE(tb->isOn());
  EXPECT_EQ(group->ActiveToggles().size(), 0u);
}

TEST(UiWidgets, ButtonListenersAddedAndRemovedAndTemplateBindings) {
  Fixture f;
  auto doc = nlohmann::json::parse(R"({
    "name": "Panel", "rect": {"sizeDelta": [400, 400]},
    "children": [
      {"name": "Ok", "rect": {"sizeDelta": [200, 80]}, "components": [
        {"type": "Image", "fields": {"color": "#FFE52C"}},
        {"type": "Button", "fields": {"onClick": [
          {"target": "Label", "component": "Text", "method": "SetText", "arg": "pressed"}]}}
      ]},
      {"name": "Label", "rect": {}, "components": [{"type": "Text", "fields": {"text": "idle", "alignment": "MiddleCenter"}}]}
    ]
  })");
  std::vector<std::string> errors;
  InstantiateOptions opt;
  opt.errors = &errors;
  GameObject* panel = Instantiate(doc, f.canvas, opt);
  // The message is built only when the check fails, so front() is not called on an empty list.
  ASSERT_TRUE(errors.empty()) << errors.front();
  auto* button = panel->FindChild("Ok")->GetComponent<Button>();
  int clicks = 0;
  int id = button->onClick.AddListener([&] { ++clicks; });
  EXPECT_TRUE(f.h.Tap("Canvas/Panel/Ok"));
  // One tap runs both the binding from the template, which sets the label, and the listener added
  // in code.
  EXPECT_EQ(f.h.Text("Canvas/Panel/Label"), "pressed");
  EXPECT_EQ(clicks, 1);
  button->onClick.RemoveListener(id);
  f.h.Tap("Canvas/Panel/Ok");
  EXPECT_EQ(clicks, 1);
  // An inactive button is not there to tap.
  panel->FindChild("Ok")->SetActive(false);
  EXPECT_FALSE(f.h.Tap("Canvas/Panel/Ok"));
}

TEST(UiWidgets, InputFieldEditsAndReportsItsText) {
  Fixture f;
  auto* g = uitest::MakeImage("Name", f.canvas, {0, 0}, {400, 80});
  auto* label = uitest::MakeRect("Text", g)->AddComponent<Text>();
  auto* hint = uitest::MakeRect("Placeholder", g)->AddComponent<Text>();
  auto* field = g->AddComponent<InputField>();
  field->textComponent = label;
  field->placeholder = hint;
  field->characterLimit = 4;
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  f.h.Step();
  EXPECT_TRUE(hint->enabled());

  // A click starts editing; typed text goes in up to the limit (CJK counts as one each).
  f.events().Tap(At(0, 0));
  EXPECT_TRUE(field->isFocused());
  f.events().TypeText("张三");
  f.events().TypeText("丰abc");
  // Two characters are in, so the limit of 4 leaves room for two of the four typed next; b and c
  // are dropped.
  EXPECT_EQ(field->text(), "张三丰a");
  EXPECT_EQ(label->text(), "张三丰a");
  EXPECT_FALSE(hint->enabled());
  f.events().Backspace();
  EXPECT_EQ(field->text(), "张三丰");
  EXPECT_TRUE(ends.empty());
  // Pressing elsewhere ends the editing.
  f.events().Tap(At(400, 800));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"张三丰"}));
  // One entry for each edit, not for each character: two TypeText calls and one Backspace. The end
  // of editing adds none.
  EXPECT_EQ(changes, (std::vector<std::string>{"张三", "张三丰a", "张三丰"}));
  f.events().TypeText("x");  // not being edited: ignored
  EXPECT_EQ(field->text(), "张三丰");

  // The script's `type` enters a whole text at once.
  EXPECT_TRUE(Automation::Type("Canvas/Name", "李四"));
  // The old text is replaced, not added to, and the edit is reported as ended without leaving the
  // field focused.
  EXPECT_EQ(field->text(), "李四");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends.back(), "李四");
  EXPECT_EQ(Automation::TextAt("Canvas/Name"), "李四");
}

namespace {
// Stands for a component beside a field that opens the platform keyboard on a click and
// closes it when the finger leaves.
class KeyboardProbe : public Component, public IPointerClickHandler, public IPointerExitHandler {
 public:
  int clicks = 0, exits = 0;
  void OnPointerClick(PointerEventData&) override { ++clicks; }
  void OnPointerExit(PointerEventData&) override { ++exits; }
};
}  // namespace

// The field and the probe sit on the same object. If the field kept the click to itself, the probe
// would count none and a component relying on it would not react.
TEST(UiWidgets, AControlLeavesTheClickToOtherHandlersOnItsObject) {
  Fixture f;
  auto* g = uitest::MakeImage("Field", f.canvas, {0, 0}, {400, 80});
  auto* field = g->AddComponent<InputField>();
  auto* probe = g->AddComponent<KeyboardProbe>();
  f.events().Tap(At(0, 0));
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(probe->clicks, 1);
  EXPECT_EQ(probe->exits, 1);  // a tap ends with the finger leaving
}

TEST(UiWidgets, EveryRegisteredUiComponentRunsWithItsDefaults) {
  Fixture f;
  const char* names[] = {"Canvas", "CanvasScaler", "CanvasGroup", "Camera", "Graphic", "MaskableGraphic", "Image",
                         "RawImage", "Text", "RectMask2D", "Selectable", "Button", "Toggle", "ToggleGroup",
                         "InputField", "ScrollRect", "EventTrigger", "LayoutElement", "HorizontalLayoutGroup",
                         "VerticalLayoutGroup", "GridLayoutGroup", "ContentSizeFitter"};
  for (const char* n : names) {
    // The object already has an Image, so each component has a graphic beside it. They all lie at
    // the centre, under the same taps.
    auto* g = uitest::MakeImage(std::string("With") + n, f.canvas, {0, 0}, {50, 50});
    ASSERT_NE(g->AddComponentByName(n), nullptr) << n;
  }
  f.h.Step(1.0f / 60, 3);
  f.events().Tap(At(0, 0));
  f.events().PointerDown(At(0, 0));
  // The move goes 80 up, well past the 25 units from centre to edge, so the release falls outside
  // the objects.
  f.events().PointerMove(At(0, 80));
  f.events().PointerUp(At(0, 80));
  f.h.Step();
  std::vector<UiDrawItem> items;
  CollectUiDrawList(items);
  // Headless runs skip the paint walk by default, so the meshes are built by hand to exercise each
  // graphic's drawing code.
  for (auto& it : items) it.graphic->mesh();
  EXPECT_FALSE(f.h.log().Contains("Exception"));
  EXPECT_FALSE(f.h.log().Contains("", LogLevel::Error));
}

TEST(UiWidgets, CanvasGroupAlphaTweensAndIsDrivenByClips) {
  Fixture f;
  auto* g = uitest::MakeRect("Toast", f.canvas);
  auto* group = g->AddComponent<CanvasGroup>();
  tween::Fade(group, 0, 0.5f);
  f.h.Run(0.25);
  // Halfway through the 0.5 s fade only the open range is checked, so the easing curve may change
  // freely. The next run brings the total to 0.55 s, past the end.
  EXPECT_GT(group->alpha, 0);
  EXPECT_LT(group->alpha, 1);
  f.h.Run(0.3);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  PropertySetter set = BindAnimatedProperty(g, "CanvasGroup.alpha");
  ASSERT_TRUE(set);
  set(0.75f);
  EXPECT_FLOAT_EQ(group->alpha, 0.75f);
  // The canvas has no CanvasGroup, so binding gives an empty setter. Callers must test the result
  // before calling it.
  EXPECT_FALSE(BindAnimatedProperty(f.canvas, "CanvasGroup.alpha"));
}
