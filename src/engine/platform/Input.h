#pragma once
// Keyboard polling and the pointer input the host feeds to the UI toolkit.
#include <functional>

#include "engine/core/Math.h"

namespace engine {

// The keys the game reads.
enum class KeyCode { None, G, BackQuote, Escape, Count };

enum class PointerAction { Down, Up, Move };

// A mouse event in screen pixels with the origin at the lower left (as the UI works).
struct PointerInput {
  PointerAction action = PointerAction::Move;
  Vec2 position;
  int button = 0;  // 0 left, 1 right, 2 middle
};

class Input {
 public:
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

  // The UI toolkit installs the receiver of pointer input; the host submits mouse events.
  using PointerReceiver = std::function<void(const PointerInput&)>;
  static void SetPointerReceiver(PointerReceiver receiver);
  static bool HasPointerReceiver();
  static void SubmitPointer(const PointerInput& input);
};

}  // namespace engine
