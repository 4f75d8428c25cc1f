/*
 * Checks small interface components in isolation: a toggle tied to a saved setting, an icon
 * refreshed by an event, texts filled at start, a keyboard adapter and an image mesh built from
 * the sprite's outline. The usual course is to create an object under the fixture's Canvas, add
 * the components, set their fields, step a few frames so that they start, and then read the
 * component or the counters of the fake platform. Fields are set before the first step because
 * starting already acts on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiWorld.h"
#include "core/EventManager.h"
#include "data/Setup.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/FontIcon.h"
#include "ui/MyIDShow.h"
#include "ui/PolygonImage.h"
#include "ui/ToggleCall.h"
#include "ui/VersionShow.h"
#include "ui/WXInputFieldTmpAdapter.h"

namespace ui_test {
namespace {

using engine::GameObject;

class Utilities : public UiWorld {
 protected:
  GameObject* Make(const char* name) { return GameObject::Create(name, Obj("Canvas"), true); }
  ::Setup& setup() { return PlayerData::GetDataForId<::Setup>(DataEnum::Setup); }
};

// ---- the performance toggle

struct ToggleCase {
  // The saved value goes into the setting and initState into the component; the start compares the
  // two.
  int saved, initState;
  bool onInTemplate;
  bool on;
  // Calls of FinishCall expected during the start frames alone, before the test switches the
  // toggle itself.
  int notifications;
};

class ToggleCallStart : public Utilities, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleCallStart, IsOnWhenTheSettingMatchesAndNotifiesOnlyWhenItTurnsOn) {
  const ToggleCase& c = GetParam();
  setup()._Data.xingneng = c.saved;
  GameObject* g = Make("Quality");
  auto* toggle = g->AddComponent<engine::Toggle>();
  toggle->SetIsOnWithoutNotify(c.onInTemplate);
  auto* call = g->AddComponent<ToggleCall>();
  call->initState = c.initState;
  int fired = 0;
  // Added before the first step, so a notification raised by the start is counted too.
  call->FinishCall.AddListener([&] { ++fired; });
  h.Step(kFrame, 3);
  EXPECT_EQ(toggle->isOn(), c.on);
  EXPECT_EQ(fired, c.notifications);
  // Off says nothing; on again notifies.
  toggle->SetIsOn(false);
  // A toggle that never came on is already off here, so its count stays 0 and the next switch
  // makes it 1.
  EXPECT_EQ(fired, c.notifications);
  toggle->SetIsOn(true);
  EXPECT_EQ(fired, c.notifications + 1);
}

// Equal values turn an off toggle on and notify once. With 1 and 1 the toggle is on already, so
// nothing changes and nothing is notified. With 1 and 0 it stays on: a mismatch does not switch a
// toggle off.
INSTANTIATE_TEST_SUITE_P(Cases, ToggleCallStart,
                         ::testing::Values(ToggleCase{0, 0, false, true, 1}, ToggleCase{2, 2, false, true, 1},
                                           ToggleCase{0, 1, false, false, 0}, ToggleCase{1, 1, true, true, 0},
                                           ToggleCase{1, 0, true, true, 0}));

TEST_F(Utilities, AToggleThatOutlivesItsToggleCallNotifiesNothing) {
  GameObject* g = Make("Quality");
  auto* toggle = g->AddComponent<engine::Toggle>();
  auto* call = g->AddComponent<ToggleCall>();
  // Must differ from the saved setting, or the start would turn the toggle on and the final count
  // could not be 0.
  call->initState = 5;
  int fired = 0;
  call->FinishCall.AddListener([&] { ++fired; });
  h.Step(kFrame, 2);
  GameObject::Destroy(call);
  // Lets the destruction finish; only the component goes, while the toggle and its object stay
  // usable.
  h.Step(kFrame, 1);
  toggle->SetIsOn(true);
  EXPECT_EQ(fired, 0);
}

// ---- the icon that follows the language

TEST_F(Utilities, FontIconWithoutANameShowsNothing) {
  // Opened before the component exists, so errors from its start are captured as well.
  engine::LogCapture log;
  GameObject* g = Make("Icon");
  auto* img = g->AddComponent<engine::Image>();
  auto* icon = g->AddComponent<FontIcon>();
  h.Step(kFrame, 3);
  // The event is a second way into the refresh and has to cope with the missing name too.
  EventManager::Instance().EventTrigger(CV_EventType::FontIcon);
  h.Step(kFrame, 3);
  EXPECT_EQ(icon->icon, img);
  EXPECT_FALSE(img->sprite);
  EXPECT_FALSE(log.Contains("", engine::LogLevel::Error));
}

TEST_F(Utilities, FontIconListensOnceHoweverOftenItIsEnabled) {
  GameObject* g = Make("Icon");
  auto* img = g->AddComponent<engine::Image>();
  auto* icon = g->AddComponent<FontIcon>();
  icon->SetFontIcon("shengji");
  h.Step(kFrame, 2);
  ASSERT_TRUE(img->sprite);
  EXPECT_EQ(img->sprite->name, "shengji");
  EXPECT_EQ(icon->GetIconPath(), "Atlas/ui_common.spriteatlas[shengji].sprite");
  // This count includes the icon's own listener, hence one less while the object is inactive.
  // Three rounds would show a listener that is added again on enabling or left behind on
  // disabling.
  const size_t before = EventManager::Instance().ListenerCount(CV_EventType::FontIcon);
  for (int i = 0; i < 3; ++i) {
    g->SetActive(false);
    EXPECT_EQ(EventManager::Instance().ListenerCount(CV_EventType::FontIcon), before - 1);
    g->SetActive(true);
  }
  EXPECT_EQ(EventManager::Instance().ListenerCount(CV_EventType::FontIcon), before);
  // Clearing the sprite first means the check below can pass only if the event loaded it again.
  img->SetSprite(nullptr);
  EventManager::Instance().EventTrigger(CV_EventType::FontIcon);
  h.Step(kFrame, 2);
  ASSERT_TRUE(img->sprite);
  EXPECT_EQ(img->sprite->name, "shengji");
  GameObject::Destroy(g);
  h.Step(kFrame, 1);
  EXPECT_EQ(EventManager::Instance().ListenerCount(CV_EventType::FontIcon), before - 1);
}

// ---- texts filled when they start

TEST_F(Utilities, MyIDShowShowsThePlatformId) {
  // Set before the component is added, because the text is filled when it starts.
  platform.fake().openId = "wx_7f3a";
  GameObject* g = Make("Id");
  auto* text = g->AddComponent<engine::Text>();
  g->AddComponent<MyIDShow>();
  h.Step(kFrame, 2);
  EXPECT_EQ(text->text(), "wx_7f3a");
}

TEST_F(Utilities, VersionShowShowsTheBuildsVersion) {
  GameObject* g = Make("Version");
  auto* text = g->AddComponent<engine::Text>();
  // A text that differs from the expected one, so the check proves that the component wrote it.
  text->SetText("?");
  g->AddComponent<VersionShow>();
  h.Step(kFrame, 2);
  // The two literals are joined at compile time, so the macro has to expand to a string literal.
  EXPECT_EQ(text->text(), "ver " WUXIA_EXPECTED_VERSION);
}

// ---- the platform keyboard

class Keyboard : public Utilities {
 protected:
  // The two frames let the field and the adapter start before a test clicks them.
  Keyboard() {
    GameObject* g = Make("Name");
    field = g->AddComponent<engine::InputField>();
    adapter = g->AddComponent<WXInputFieldTmpAdapter>();
    h.Step(kFrame, 2);
  }
  // Reaches the adapter only. The field does not gain focus from this, so a test that needs
  // editing also clicks the field.
  void Click() {
    engine::PointerEventData e;
    adapter->OnPointerClick(e);
  }
  void Exit() {
    engine::PointerEventData e;
    adapter->OnPointerExit(e);
  }
  engine::InputField* field = nullptr;
  WXInputFieldTmpAdapter* adapter = nullptr;
};

TEST_F(Keyboard, ClicksShowTheKeyboardAndSubscribeOnce) {
  Click();
  Click();
  Click();
  EXPECT_EQ(platform.fake().keyboardShows, 3);
  EXPECT_EQ(platform.fake().keyboardSubscribes, 1);
  EXPECT_EQ(platform.fake().keyboardListeners.size(), 1u);
}

TEST_F(Keyboard, TypedTextReachesTheFieldOnlyWhileItIsEdited) {
  Click();
  // The adapter is subscribed by now, but the field has no focus, so the text is dropped.
  platform.fake().Type("张三");
  EXPECT_EQ(field->text(), "");
  engine::PointerEventData e;
  field->OnPointerClick(e);
  ASSERT_TRUE(field->isFocused());
  platform.fake().Type("张三");
  EXPECT_EQ(field->text(), "张三");
  // Leaving the field while it is edited keeps the keyboard.
  Exit();
  EXPECT_EQ(platform.fake().keyboardUnsubscribes, 0);
  EXPECT_TRUE(adapter->subscribed());
}

// Unlike the test above, the field is not focused here, so leaving it hides the keyboard and drops
// the subscription. Two subscriptions less one removal leave one listener.
TEST_F(Keyboard, LeavingTheFieldUnsubscribesAndTheNextClickSubscribesAgain) {
  Click();
  Exit();
  EXPECT_EQ(platform.fake().keyboardHides, 1);
  EXPECT_EQ(platform.fake().keyboardUnsubscribes, 1);
  Click();
  EXPECT_EQ(platform.fake().keyboardSubscribes, 2);
  EXPECT_EQ(platform.fake().keyboardListeners.size(), 1u);
}

TEST_F(Keyboard, ClosingThePanelUnsubscribes) {
  struct CloseCase {
    const char* what;
    std::function<void(GameObject*)> close;
  };
  const CloseCase cases[] = {
      {"destroyed", [](GameObject* g) { GameObject::Destroy(g); }},
      {"disabled", [](GameObject* g) { g->SetActive(false); }},
  };
  for (const auto& c : cases) {
    GameObject* g = Make("Panel");
    auto* f = g->AddComponent<engine::InputField>();
    auto* a = g->AddComponent<WXInputFieldTmpAdapter>();
    h.Step(kFrame, 2);
    // The fake's counters run on through both rounds, so each round compares with its own starting
    // values.
    const int subs = platform.fake().keyboardSubscribes, unsubs = platform.fake().keyboardUnsubscribes;
    engine::PointerEventData e;
    a->OnPointerClick(e);
    // Focuses the field. Merely leaving it would now keep the subscription, so the removal counted
    // below comes from the closing.
    f->OnPointerClick(e);
    c.close(g);
    h.Step(kFrame, 1);
    EXPECT_EQ(platform.fake().keyboardSubscribes, subs + 1) << c.what;
    EXPECT_EQ(platform.fake().keyboardUnsubscribes, unsubs + 1) << c.what;
    platform.fake().Type("late");  // an answer after closing reaches nothing
  }
  // The adapter made by the fixture's constructor was never clicked and so adds no listener here.
  EXPECT_TRUE(platform.fake().keyboardListeners.empty());
}

// ---- the outline image

struct PolygonCase {
  const char* what;
  const char* sprite;
  engine::Image::Type type;
  bool outline;  // the mesh is the sprite's outline
};

class PolygonMesh : public Utilities, public ::testing::WithParamInterface<PolygonCase> {};

TEST_P(PolygonMesh, OnlyASimpleImageOfAnOutlinedSpriteIsRebuilt) {
  const PolygonCase& c = GetParam();
  GameObject* g = Make("Shape");
  // With the outline centred on the object, this size gives the corner positions expected below: x
  // from -100 to 100 and y from -50 to 50.
  g->rectTransform()->sizeDelta = {200, 100};
  auto* img = g->AddComponent<engine::Image>();
  img->type = c.type;
  img->color = {0.5f, 1.5f, 2.5f / 255, 0.25f};
  img->SetSprite(engine::LoadSpriteNow(c.sprite));
  // A copy, not a reference, since the image's mesh is built anew once the outline component is
  // present.
  const engine::Mesh plain = img->mesh();
  auto* poly = g->AddComponent<PolygonImage>();
  img->SetVerticesDirty();
  const engine::Mesh& m = img->mesh();
  if (!c.outline) {
    EXPECT_EQ(m.vertices.size(), plain.vertices.size()) << c.what;
    EXPECT_EQ(m.triangles, plain.triangles) << c.what;
    EXPECT_EQ(m.uv.size(), plain.uv.size()) << c.what;
    // A failed size check does not end the test, so the loop is bounded by both lists.
    for (size_t i = 0; i < m.vertices.size() && i < plain.vertices.size(); ++i)
      EXPECT_EQ(m.vertices[i], plain.vertices[i]) << c.what << " " << i;
    return;
  }
  // Centre first, then the four corners. A position is the uv less 0.5, times the size: uv (0.5,
  // 0) gives (0, -50) and uv (1, 0.5) gives (100, 0).
  const std::vector<engine::Vec3> positions{{0, 0, 0}, {0, -50, 0}, {-100, 0, 0}, {0, 50, 0}, {100, 0, 0}};
  const std::vector<engine::Vec2> uvs{{0.5f, 0.5f}, {0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
  // Has to stop the test on failure, because the loop below indexes the mesh by the expected
  // count.
  ASSERT_EQ(m.vertices.size(), positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    EXPECT_NEAR(m.vertices[i].x, positions[i].x, 1e-3) << i;
    EXPECT_NEAR(m.vertices[i].y, positions[i].y, 1e-3) << i;
    EXPECT_EQ(m.uv[i], uvs[i]) << i;
    // Each channel clamped, times 255, halves to even: 127.5 -> 128, 2.5 -> 2, 63.75 -> 64.
    EXPECT_EQ(m.colors[i], (engine::Color32{128, 255, 2, 64})) << i;
  }
  // A fan around vertex 0; the last triangle wraps from corner 4 back to corner 1.
  EXPECT_EQ(m.triangles, (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}));
  // Switched off, the rectangle comes back.
  poly->SetEnabled(false);
  img->SetVerticesDirty();
  // Four vertices are the plain rectangle, against five for the outline.
  EXPECT_EQ(img->mesh().vertices.size(), 4u);
}

// The first four cases share one sprite and differ in image type; the last two keep the simple
// type and change the sprite. The text in what becomes the test's name, so it must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Images, PolygonMesh,
    ::testing::Values(
        PolygonCase{"outline", "components/Atlas/shapes.spriteatlas[diamond].sprite", engine::Image::Type::Simple, true},
        PolygonCase{"sliced", "components/Atlas/shapes.spriteatlas[diamond].sprite", engine::Image::Type::Sliced, false},
        PolygonCase{"tiled", "components/Atlas/shapes.spriteatlas[diamond].sprite", engine::Image::Type::Tiled, false},
        PolygonCase{"filled", "components/Atlas/shapes.spriteatlas[diamond].sprite", engine::Image::Type::Filled, false},
        PolygonCase{"quad", "components/Atlas/shapes.spriteatlas[square].sprite", engine::Image::Type::Simple, false},
        PolygonCase{"placeholder", "components/Atlas/shapes.spriteatlas[none].sprite", engine::Image::Type::Simple, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Utilities, ADamagedOutlineIsLoggedAndTheSpriteStaysAQuad) {
  engine::LogCapture log;
  auto s = engine::LoadSpriteNow("components/Atlas/shapes.spriteatlas[broken].sprite");
  ASSERT_TRUE(s);
  // Six indices over four vertices are the two triangles of a rectangle.
  EXPECT_EQ(s->triangles.size(), 6u);
  EXPECT_EQ(s->vertices.size(), 4u);
  EXPECT_TRUE(log.Contains("Sprite outline not read", engine::LogLevel::Warning));
  // An intact sprite of the same atlas still gets its outline after the damaged one: five vertices
  // and four triangles, hence twelve indices.
  auto d = engine::LoadSpriteNow("components/Atlas/shapes.spriteatlas[diamond].sprite");
  EXPECT_EQ(d->vertices.size(), 5u);
  EXPECT_EQ(d->triangles.size(), 12u);
}

}  // namespace
}  // namespace ui_test
