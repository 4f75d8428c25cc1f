/*
 * Boots the game with LANG set to an English locale and expects the inline-icon registry to end up
 * in English.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "config/FontIconManager.h"
#include "support/Harness.h"

namespace {

class LangScope {
 public:
  explicit LangScope(const char* lang) {
    // Copied, because the later setenv may invalidate the pointer from getenv.
    if (const char* old = std::getenv("LANG")) old_ = old;
    setenv("LANG", lang, 1);
  }
  ~LangScope() {
    if (old_) setenv("LANG", old_->c_str(), 1);
    else unsetenv("LANG");
  }

 private:
  std::optional<std::string> old_;
};

// The boot scene initialises the inline-icon registry from the device language.
TEST(CoreHooksFromTables, TheBootSceneReadsTheDeviceLanguage) {
  LangScope lang("en_US.UTF-8");
  // Starts from Chinese, so the check passes only if the boot changes it.
  FontIconManager::instance().language = FontIconType::ZH_CN;
  testing_support::Harness h;
  ASSERT_TRUE(h.Boot());
  h.Step();
  EXPECT_EQ(FontIconManager::instance().language, FontIconType::English);
}

}  // namespace
