#pragma once
// Keyboard polling, and the mouse input the host hands on to the UI's pointer events.
#include <memory>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Math.h"

namespace engine {

// The keys the game reads.
enum class KeyCode { None, G, BackQuote, Escape, Count };

enum class PointerAction { Down, Up, Move, Scroll };

// A mouse event in screen pixels with the origin at the lower left (as the UI works).
struct PointerInput {
  PointerAction action = PointerAction::Move;
  Vec2 position;
  int button = 0;  // 0 left, 1 right, 2 middle
  Vec2 scroll;     // wheel steps, for Scroll
};

// The keys and the pointer of one run (the Runtime's); the calls go to the current one.
class Input : public CurrentInstance<Input> {
 public:
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // True during the frame in which the key went down.
  static bool GetKeyDown(KeyCode key);
  // True while the key is held.
  static bool GetKey(KeyCode key);
  // A desktop has no motion sensor: always zero.
  static Vec3 acceleration() { return {}; }
  static Vec2 mousePosition();

  // Host side: a key event that arrives before a frame counts for that frame.
  static void KeyPressed(KeyCode key);
  static void KeyReleased(KeyCode key);

  // Host side: a mouse event goes to the UI's event system at once. The game was made for
  // touch, so only the left button presses; the others only move the pointer.
  static void SubmitPointer(const PointerInput& input);

 private:
  struct State;
  static State& S();
  std::unique_ptr<State> state_;
};

}  // namespace engine
