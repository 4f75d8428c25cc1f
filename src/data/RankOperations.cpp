/*
 * Registers named operations that drive the ranking and trial modules with text arguments and
 * answer with text. Each handler checks its argument count before it reads one, converts the
 * arguments and calls the module. Methods with a yes or no result answer through Bool, those
 * without a result with an empty string. The ranking download is the exception: its rows reach the
 * debug log when the answer comes.
 */
#include "data/RankOperations.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/DataAutomation.h"
#include "data/PlayerData.h"
#include "data/PlayerRank.h"
#include "data/ShiLi.h"
#include "data/WuLinDaHui.h"
#include "data/ZJShiLian.h"
#include "engine/platform/Log.h"

namespace {
using data_automation::Args;
using data_automation::Bool;
using data_automation::Count;
using data_automation::Int;

// Looked up on each call, so the handlers hold no reference and keep working after the registry is
// replaced.
template <typename T>
T& Module(DataEnum id) {
  return PlayerData::GetDataForId<T>(id);
}

// A damage is a 64-bit figure.
int64_t Int64(const std::string& text) {
  int64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it cannot use, so the end check rejects "12x"; an
  // empty text or a value beyond 64 bits fails through the error code.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size())
    throw std::invalid_argument("not a whole 64-bit number: " + text);
  return v;
}
}  // namespace

void RegisterRankOperations() {
  using data_automation::AddOperation;
  AddOperation("PlayerRank.ExecuteGetRankReward", [](const Args& a) {
    Count(a, 0, "no arguments");
    return Bool(Module<PlayerRank>(DataEnum::PlayerRank).ExecuteGetRankReward());
  });
  // The board arrives later: each row is a debug line, in rank order, then "end".
  AddOperation("PlayerRank.LoadWorldRankData", [](const Args& a) {
    Count(a, 0, "no arguments");
    // Shared, because the answer may come after this handler has returned and its locals are gone.
    auto done = std::make_shared<bool>(false);
    Module<PlayerRank>(DataEnum::PlayerRank).LoadWorldRankData([done] {
      *done = true;
      const auto& board = Module<PlayerRank>(DataEnum::PlayerRank).player100WorldRank;
      const char* prefix = "PlayerRank.LoadWorldRankData ";
      if (!board) {
        engine::Log::Debug(std::string(prefix) + "no board");
        return;
      }
      for (const RankItemData& row : board->list)
        engine::Log::Debugf("{}rank {} {} {} {}", prefix, row.rank, row.score, row.info.userId, row.info.name);
      // The player's own row is optional and follows the board's rows, before the closing line.
      if (board->me) engine::Log::Debugf("{}me {} {}", prefix, board->me->rank, board->me->score);
      engine::Log::Debug(std::string(prefix) + "end");
    });
    // "done" if the answer came during the call itself, "waiting" if it is still to come.
    return std::string(*done ? "done" : "waiting");
  });
  AddOperation("WuLinDaHui.CheckClean", [](const Args& a) {
    Count(a, 0, "no arguments");
    Module<WuLinDaHui>(DataEnum::WuLinDaHui).CheckClean();
    return std::string();
  });
  AddOperation("ShiLi.SetMyDiQuId", [](const Args& a) {
    Count(a, 1, "a region id");
    Module<ShiLi>(DataEnum::ShiLi).SetMyDiQuId(Int(a[0]));
    return std::string();
  });
  AddOperation("ShiLi.CheckClean", [](const Args& a) {
    Count(a, 0, "no arguments");
    Module<ShiLi>(DataEnum::ShiLi).CheckClean();
    return std::string();
  });
  AddOperation("ZJShiLian.SetBossHurt", [](const Args& a) {
    Count(a, 2, "a boss id and a damage");
    // The damage takes the wider parser: 3000000000 is already above the 32-bit limit of
    // 2147483647.
    return Bool(Module<ZJShiLian>(DataEnum::ZJShiLian).SetBossHurt(Int(a[0]), Int64(a[1])));
  });
  AddOperation("ZJShiLian.ExecuteGetRankReward", [](const Args& a) {
    Count(a, 1, "a boss id");
    return Bool(Module<ZJShiLian>(DataEnum::ZJShiLian).ExecuteGetRankReward(Int(a[0])));
  });
}
