#pragma once
// Remembers how many announcements the player has seen (save key "GonggaoManager"), so that
// a red dot marks the ones added since.
#include <string>

namespace corvane {

class GonggaoManager {
 public:
  static constexpr const char* kSaveKey = "GonggaoManager";

  static GonggaoManager& Instance();
  static void ResetInstance();

  // True while the table holds more announcements than the stored count.
  bool IsHaveRed();
  // Stores the table's announcement count as seen.
  void MakeRedHave();
};

}  // namespace corvane
