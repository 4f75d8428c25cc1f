#pragma once
// The configuration layer's registration: its component classes and the answers of the table
// registry that it installs into the core. Called after RegisterCoreLayer.
void RegisterConfigLayer();
