#pragma once
// The data layer's registration: the hooks through which the core and the table readers reach
// the module registry.
void RegisterDataLayer();
