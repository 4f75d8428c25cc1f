#pragma once
// The platform layer of the channel the game ships on. It keeps every save document in a
// local file of its own and answers the platform interface's queries as this channel does.
// The operations that would talk to the back ends (login, server time, analytics, adverts,
// rankings) keep the interface's offline defaults for now.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "channel/ChannelTable.h"
#include "core/SDKBass.h"

namespace corvane {

class Chuanshanjia : public SDKBass {
 public:
  enum class ChannelEnum { dygame_vrmtq = 0, dygame_qlln = 1, ostrel_yndr = 2, ostrel_kstn = 3, ostrel_qlln = 4, ostrel_tdrl = 5 };
  enum class Channel_BI { dygame = 0, ostrel = 1 };

  // Prefix of every save file's name.
  static constexpr const char* key = "bassDataTest2";

  // The channel and its constants from the current settings; files in the engine's data folder.
  Chuanshanjia();
  Chuanshanjia(const ChannelTable& table, std::filesystem::path dataDir);

  ChannelEnum channel = ChannelEnum::ostrel_tdrl;
  Channel_BI channel_bi = Channel_BI::ostrel;
  float StartCheck = 0;
  std::string AppKey;
  int64_t localDataVersion = 0;  // 0: not read yet
  std::string localVersionTag = "wx_data_version";
  bool isEnterGameScene = false;
  std::string RankAppKey;
  bool isTianjiaZhuomian = false;

  // Class-wide columns of the channel table (empty until a layer is constructed).
  static inline std::string AppId;
  static inline std::string AdsCodeId;
  static inline std::string GroMoreId;
  static inline std::string privacyURL;
  static inline std::string userURL;
  static void ClearChannelColumns();

  // --- Overrides with this channel's answers ---
  bool IsCebianlan() override { return false; }
  void SkipToCebianlan() override {}
  void SaveData(const std::string& fu_id, const std::string& data, bool isNeedSaveToCloud) override;
  void SaveDataNoCloud(const std::string& fu_id, const std::string& data) override;
  std::optional<std::string> LoadData(const std::string& fu_id) override;
  bool IsGM() override { return false; }
  bool IsReady() override { return true; }
  void SaveCloudCacahe(bool isReset, bool NoCheckReady) override;
  bool IsCanRank() override { return true; }
  bool IsCanTianjiaZhuomian() override { return false; }
  bool IsTianjiaZhuomian() override { return isTianjiaZhuomian; }
  void TianjiaZhuomian() override;
  bool IsShowGameClub() override { return false; }
  void GameEnterOk() override;
  bool IsCanCebianlan() override { return false; }
  bool IsShouquanNameAndIcon() override { return true; }
  RankType GetRankType() override { return RankType::BI; }
  void Log(const std::string& str) override;
  bool IsCanYaoqing() override { return false; }
  bool IsCanDingyueUpdate() override { return false; }
  bool IsCanDingyueDenglu() override { return false; }
  bool IsCanShowTGBox() override { return false; }
  float GetWatingDataTime() override { return 180000; }
  bool IsHaveFriendRank() override { return false; }
  void UpdatePendingSaves(float fdt) override;
  void FlushPendingSaves() override;

  // --- Local data version ---
  int64_t LoadLocalDataVersionToLong();
  void SaveLocalDataVersion();

  // The file of a save key.
  std::filesystem::path SavePath(const std::string& fu_id) const;
  // Keys with a document that could not be written yet.
  bool HasPendingSave(const std::string& fu_id) const { return pending_.count(fu_id) != 0; }

 private:
  struct Pending {
    std::string data;
    bool raiseVersion = false;
  };

  void Store(const std::string& fu_id, const std::string& data, bool raiseVersion);
  bool WriteFile(const std::string& fu_id, const std::string& data, std::string* reason);
  void RetryPending();
  // A file that holds no document: kept aside, or (when that fails too) kept in place with
  // the key's writes refused for this run.
  void SetAsideUnreadable(const std::string& fu_id, const std::string& reason);

  std::filesystem::path dataDir_;
  std::map<std::string, Pending> pending_;
  std::set<std::string> refused_;
  float retryTime_ = 0;
};

// One save file read without changing anything: the document, or why there is none.
struct StoredDocument {
  enum Status { Missing, Read, Unreadable } status = Missing;
  std::string document;
  std::string reason;
};
StoredDocument ReadSaveFile(const std::filesystem::path& file);

// The document held by a stored text (the codec output), or none with the reason: the text
// is not Base64 after the cipher layer, or was enciphered with another key.
std::optional<std::string> DecodeStoredText(const std::string& stored, std::string* reason);

}  // namespace corvane
