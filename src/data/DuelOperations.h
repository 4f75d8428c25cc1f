#pragma once
// The script operations of the duels, the invitations and the ingot shop ("player NAME ARGS").
void RegisterDuelOperations();
