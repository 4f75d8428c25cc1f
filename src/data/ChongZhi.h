#pragma once
// Recharge tiers ever bought and today's purchases in the ingot shop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/BassData.h"

struct YuanBaoShopInfo {
  int32_t shopId = 0;
  int32_t buyCnt = 0;
  DATA_FIELDS(YuanBaoShopInfo, shopId, buyCnt)
};

struct ChongZhiData {
  std::vector<int32_t> chongZhiShopId;
  std::vector<std::shared_ptr<YuanBaoShopInfo>> yuanBaoShopBuyInfos;
  DATA_FIELDS(ChongZhiData, chongZhiShopId, yuanBaoShopBuyInfos)
};

class ChongZhi : public BassData {
 public:
  ChongZhiData _Data;
  // Shop id -> its entry of `yuanBaoShopBuyInfos`, the same records.
  std::unordered_map<int32_t, std::shared_ptr<YuanBaoShopInfo>> yuanBaoShopInfoDic;

  DataEnum GetId() const override { return DataEnum::ChongZhi; }
  std::string InitData() override {
    _Data = ChongZhiData{};
    ResetYuanBaoDic();
    return data_record::Write(_Data);
  }

  // Every daily limit starts again.
  void NextDay() override;

  // The tier was never bought: its first purchase pays double.
  bool IsHaveDoubleReward(int32_t dangId) const;
  // Hands the tier's amount to the platform's payment; the tier pays only once the platform
  // reports the payment completed (never, on a platform without payment).
  void PayOnChongZhiShop(int32_t dangId, std::function<void(bool)> finish);
  // What a completed payment of the tier pays.
  void OnChongZhiPaid(int32_t dangId, const std::function<void(bool)>& finish);
  // Buys one entry of the ingot shop; false (nothing changes) at the daily limit, with too few
  // ingots, or for the artifact reset item while no artifact is owned.
  bool BuyOnYuanBaoShop(int32_t shopId);
  void RecordBuyYuanBaoShop(int32_t shopId);
  int32_t GetYuanBaoShopBuyCnt(int32_t shopId) const;
  void ResetYuanBaoDic();
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, ChongZhiData{}, text, error);
  }
  void AfterLoad() override { ResetYuanBaoDic(); }
};
