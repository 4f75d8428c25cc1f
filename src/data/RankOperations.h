#pragma once
// The script operations of the rankings and the trial bosses ("player NAME ARGS").
void RegisterRankOperations();
