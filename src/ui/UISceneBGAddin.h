#pragma once
// Marks the background of a scene; it has no behaviour.
#include "engine/scene/Component.h"

class UISceneBGAddin : public engine::Component {};
