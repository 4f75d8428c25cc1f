#pragma once
// The data layer's registration: the module registry's answers to the core and the table
// readers, and its script commands. Called after RegisterConfigLayer.
void RegisterDataLayer();
