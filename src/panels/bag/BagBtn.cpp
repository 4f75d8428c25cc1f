/*
 * Reports an added item to the bag module as a stale recipe list.
 */
#include "panels/bag/BagBtn.h"

#include "engine/reflect/Fields.h"
#include "panels/bag/BagAccess.h"

REGISTER_COMPONENT(BagBtn, engine::Component) { type.Method("OnAddItem", &BagBtn::OnAddItem); }

void BagBtn::OnAddItem() { bag::BagData().SetCombineDirty(); }
