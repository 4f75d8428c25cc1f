#pragma once
// The "player" operations of the market stalls, the automatic attack and the offline reward
// (automation and test tooling):
//   Fangshi.OpenFangshi ID     opens a stall; prints true or false
//   Fangshi.LvupFangshi ID     one stall level up; prints true or false
//   Fangshi.GetAllAwardCnt     prints the silver per second of the opened stalls
//   YuQi.Unlock                unlocks the automatic attack; prints its level
//   YuQi.StartBurst            starts a burst; prints its seconds
//   YuQi.GetYuQiAtkSpeed       prints the attack rate now
//   OfflineReward.GetReward    claims the offline reward; prints the silver held afterwards
namespace data_automation {
void RegisterStallOperations();
}
