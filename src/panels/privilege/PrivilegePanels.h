#pragma once
// The privilege panels' component classes and the privilege module's way to its level-up
// panel.
void RegisterPrivilegePanels();
void ResetPrivilegePanels();
