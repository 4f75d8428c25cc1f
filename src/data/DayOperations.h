#pragma once
// The "player" operations of the day change, condition counters, feature unlocks, adverts,
// sharing, settings, tutorial step, sign-in and launch rewards (automation and test tooling):
//   Xianzhi.FinishValue ID N       Xianzhi.GetXianzhiValue ID     SystemOpen.IsOpen ID
//   AdsFinishData.PlayAds NAME     Share.GotoShare                Setup.SetMuisc 0|1
//   Guid.NextId                    Qitiandenglu.GetAward          Cebianlan.GetAward
// An advert or share answers "done" when the platform granted it at once, else "waiting".
void RegisterDayOperations();
