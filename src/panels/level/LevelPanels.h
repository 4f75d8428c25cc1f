#pragma once
// The level boss's panels: the entry, the detail panel, the fight display, the results, the
// run rating, the full-clear tips and the opening story; and the battle's calls into them.
void RegisterLevelPanels();
void ResetLevelPanels();
