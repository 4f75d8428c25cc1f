#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/HelperBase.h"

struct QitianqiandaoItem {
  int day = 0;
  std::string name;
  int loopid = 0;
  int award_type = 0;
  int award_id_1 = 0;
  int award_cnt_1 = 0;
  int award_id_2 = 0;
  int award_cnt_2 = 0;
  CONFIG_FIELDS(QitianqiandaoItem, day, name, loopid, award_type, award_id_1, award_cnt_1, award_id_2,
               award_cnt_2)
};

struct QitianqiandaoRoot {
  std::vector<QitianqiandaoItem> root;
};

class QitianqiandaoHelper : public TableHelper<QitianqiandaoRoot> {
 public:
  std::string GetJsonPath() const override;

  // Day `day` (from 1) of loop `loopid`; a loop without rows or a day past it is an error.
  std::string GetName(int day, int loopid) const;
  int GetAwardId1(int day, int loopid) const;
  int GetAwardCnt1(int day, int loopid) const;
  int GetAwardId2(int day, int loopid) const;
  int GetAwardCnt2(int day, int loopid) const;
  // The next loop; the last loop repeats.
  int GetNextLoopId(int loopid) const;

  // loopid -> copies of its days in file order
  std::unordered_map<int, std::vector<QitianqiandaoItem>> _map;

 protected:
  void BuildIndexes() override;

 private:
  const QitianqiandaoItem& Day(int day, int loopid) const;
};
