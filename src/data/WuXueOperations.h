#pragma once
// The "player" operations of the martial arts and the attribute totals (automation and test
// tooling):
//   WuXue.AddWuXue ID            learns an art as the bag does (tips, new mark); prints its level
//   WuXue.Upgrade ID PAY         one level up, paying the silver when PAY is 1; prints the level
//   WuXue.GetUpgradeResume ID LV prints the cost of the level-up from LV
//   WuXue.GetGenJiNeed ID        prints the root bone the art's next level needs
//   WuXue.TaYinWuXue ID          the imprint of an art; prints true
//   Attribute.Get ATTR           prints a total (ATTR a number or a name such as Power)
namespace data_automation {
void RegisterWuXueOperations();
}
