#pragma once
// The script operations of the rebirth hall, the talents and the privileges ("player NAME ARGS").
void RegisterBonusOperations();
