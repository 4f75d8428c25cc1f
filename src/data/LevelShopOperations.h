#pragma once
// The "player" operations of the levels, the missions and the shop (automation and test tooling):
//   Level.AddCatchCnt ENEMY      one kill of the level's monster
//   Level.NextLevel              prints the level now played
//   Level.GetAllPassLevel        prints the levels beaten over all runs
//   Mission.AddDefeatValue ENEMY one kill of the enemy id
//   Mission.NextMission          moves the mission chain on
//   Shop.ExecuteRefresh          prints true or false
//   Shop.BuyShop ITEM INDEX      prints true or false
//   Shop.AddLockItem INDEX       prints true or false
//   Shop.Upgrade                 prints true or false
//   Shop.GetShopItems            prints the offer as a JSON list of its entries
namespace data_automation {
void RegisterLevelShopOperations();
}
