#pragma once
// The channel table: the constants of each channel the game ships on (keys, ids, links),
// read from the settings "channel" and checked against each row's form at start.
#include <stdexcept>
#include <string>

namespace engine {
class Settings;
}

namespace corvane {

// The columns of one row, after the row's own values were copied over the earlier ones.
struct ChannelColumns {
  std::string AppKey;
  std::string AppId;
  std::string RankAppKey;
  std::string AdsCodeId;
  std::string GroMoreId;
  std::string privacyURL;
  std::string userURL;
};

class ChannelTable {
 public:
  // The settings that choose the row and the back-end family, by the enumerations' values
  // (Chuanshanjia::ChannelEnum, Chuanshanjia::Channel_BI).
  int channel = 0;
  int channelBi = 0;
  ChannelColumns columns;

  // Reads and checks the settings. Throws std::runtime_error naming the setting when the row
  // or family is unknown, or a column of the chosen row is not in that row's form. The
  // message never holds a key's value.
  static ChannelTable FromSettings(const engine::Settings& settings);

  // "channel" or "offline" from the setting platform.layer (default "channel"); throws on
  // any other value.
  static std::string PlatformLayer(const engine::Settings& settings);

  // The check of a start: platform.layer, and the channel table when the layer is "channel".
  static void CheckSettings(const engine::Settings& settings);

  static const char* ChannelName(int channel);
  static const char* FamilyName(int channelBi);
};

}  // namespace corvane
