/*
 * Keeps the key and pointer state of the current Input instance and answers polls from it. A press
 * is stamped with the number of the frame that will see it, so GetKeyDown is a comparison and
 * nothing is cleared at the end of a frame. Pointer events store the position first and are then
 * handed to the EventSystem, if there is one.
 */
#include "engine/ui/Input.h"

#include <array>

#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
struct KeyState {
  bool held = false;
  // -1 keeps an unpressed key from matching frame 0, which CurrentFrame gives when no World
  // exists.
  int64_t downFrame = -1;
};
}  // namespace

struct Input::State {
  std::array<KeyState, static_cast<size_t>(KeyCode::Count)> keys;
  Vec2 mouse;
};

Input::Input() : state_(std::make_unique<State>()) {}
Input::~Input() = default;
Input::State& Input::S() { return *Current().state_; }

namespace {
// Tick advances the frame counter first, so the frame about to run is the next one.
int64_t UpcomingFrame() { return World::Exists() ? World::Current().frameCount() + 1 : 0; }
int64_t CurrentFrame() { return World::Exists() ? World::Current().frameCount() : 0; }
}  // namespace

bool Input::GetKeyDown(KeyCode key) {
  // Count is the array's size, so as an index it would be one past the end.
  if (key == KeyCode::None || key == KeyCode::Count) return false;
  return S().keys[static_cast<size_t>(key)].downFrame == CurrentFrame();
}

bool Input::GetKey(KeyCode key) {
  if (key == KeyCode::None || key == KeyCode::Count) return false;
  return S().keys[static_cast<size_t>(key)].held;
}

Vec2 Input::mousePosition() { return S().mouse; }

void Input::KeyPressed(KeyCode key) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  auto& k = S().keys[static_cast<size_t>(key)];
  // A repeated press of a held key keeps its first stamp. Pressed at frame count 41, the key is
  // stamped 42: GetKeyDown is true in frame 42 and false in 43.
  if (!k.held) k.downFrame = UpcomingFrame();
  k.held = true;
}

void Input::KeyReleased(KeyCode key) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  // downFrame stays, so a press and release that both arrive before a frame still read as down in
  // it.
  S().keys[static_cast<size_t>(key)].held = false;
}

void Input::SubmitPointer(const PointerInput& input) {
  S().mouse = input.position;
  if (!EventSystem::Exists()) return;
  EventSystem& es = EventSystem::Current();
  bool left = input.button == 0;
  switch (input.action) {
    case PointerAction::Down:
      if (left) es.PointerDown(input.position);
      break;
    case PointerAction::Up:
      if (left) es.PointerUp(input.position);
      break;
    case PointerAction::Move:
      es.PointerMove(input.position);
      break;
    case PointerAction::Scroll:
      es.Scroll(input.position, input.scroll);
      break;
  }
}

}  // namespace engine
