/*
 * Gives objects ascending ids and marks their shared token dead on destruction.
 */
#include "engine/scene/Object.h"

namespace engine {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<LifeToken>()) {}
Object::~Object() { life_->alive = false; }

}  // namespace engine
