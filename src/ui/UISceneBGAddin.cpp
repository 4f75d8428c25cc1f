/*
 * Registers the marker component, with no fields or methods to expose.
 */
#include "ui/UISceneBGAddin.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

REGISTER_COMPONENT(UISceneBGAddin, engine::Component) {}
