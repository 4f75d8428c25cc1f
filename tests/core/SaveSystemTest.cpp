#include <gtest/gtest.h>

#include <fstream>

#include "core/SaveSystem.h"
#include "support/Harness.h"

namespace {

class SaveSystemTest : public ::testing::Test {
 protected:
  void TearDown() override { SaveSystem::ResetToDefaults(); }
};

bool IsBase64Text(const std::string& s) {
  if (s.size() % 4 != 0) return false;
  for (char c : s)
    if (!(isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=')) return false;
  return true;
}

TEST_F(SaveSystemTest, GoldenVectorsWithTheShippedKey) {
  EXPECT_EQ(SaveSystem::StringToByteString(""), "K+Hh5hcwbik=");
  EXPECT_EQ(SaveSystem::StringToByteString("{}"), "AELDL5DwTGE=");
  EXPECT_EQ(SaveSystem::ByteStringToString("K+Hh5hcwbik="), "");
  EXPECT_EQ(SaveSystem::ByteStringToString("AELDL5DwTGE="), "{}");
}

TEST_F(SaveSystemTest, RoundTripsAnyTextAsBase64Only) {
  std::string big;
  for (int i = 0; i < 5000; ++i) big += "{\"k" + std::to_string(i) + "\":\"武侠\"},";
  const std::vector<std::string> texts = {
      "",
      "{}",
      "a",
      "1234567",   // one byte short of a block
      "12345678",  // a whole block: a full padding block follows
      "{\"name\":\"张三丰\",\"silver\":\"100000\"}",
      "𝄞 emoji and \t tabs \n lines",
      big,
  };
  for (const auto& t : texts) {
    std::string enc = SaveSystem::StringToByteString(t);
    EXPECT_TRUE(IsBase64Text(enc)) << t.substr(0, 40);
    EXPECT_EQ(SaveSystem::ByteStringToString(enc), t) << t.substr(0, 40);
  }
  // The empty document is one enciphered block of padding: 12 characters ending in "=".
  std::string e = SaveSystem::StringToByteString("");
  EXPECT_EQ(e.size(), 12u);
  EXPECT_EQ(e.back(), '=');
}

TEST_F(SaveSystemTest, InnerLayerOnlyStillDecodes) {
  // A text written when the cipher step failed holds only Base64(UTF-8(document)).
  const std::string doc = "{\"Cnt\":3,\"名\":\"甲\"}";
  EXPECT_EQ(SaveSystem::ByteStringToString(Base64Encode(doc)), doc);
}

TEST_F(SaveSystemTest, CipherLayerAnswersItsInputOnFailure) {
  const std::vector<std::string> bad = {
      "not base64!",
      "QUJD",          // valid Base64, 3 bytes: not a multiple of 8
      "",
      "AAAAAAAAAAA=",  // one block that does not decipher to valid padding
  };
  for (const auto& b : bad) EXPECT_EQ(SaveSystem::DecryptDES(b), b) << b;
}

TEST_F(SaveSystemTest, TextThatIsNoDocumentIsReported) {
  EXPECT_THROW(SaveSystem::ByteStringToString("%%%"), SaveDecodeError);
  // Deciphers fine, but what it holds is not Base64.
  EXPECT_THROW(SaveSystem::ByteStringToString(SaveSystem::EncryptDES("*not base64*")), SaveDecodeError);
}

TEST_F(SaveSystemTest, AnotherKeyGivesAnotherTextAndCannotReadTheOld) {
  std::string withDefault = SaveSystem::StringToByteString("{\"a\":1}");
  std::string error;
  ASSERT_TRUE(SaveSystem::Configure("ABCDEFGH", "0001020304050607", &error)) << error;
  std::string withOther = SaveSystem::StringToByteString("{\"a\":1}");
  EXPECT_NE(withOther, withDefault);
  EXPECT_EQ(SaveSystem::ByteStringToString(withOther), "{\"a\":1}");
  // The old text no longer deciphers: what comes back is not the document.
  std::string read;
  try {
    read = SaveSystem::ByteStringToString(withDefault);
  } catch (const SaveDecodeError&) {
  }
  EXPECT_NE(read, "{\"a\":1}");
}

TEST_F(SaveSystemTest, RefusesKeysAndIvsOfTheWrongShape) {
  struct Case {
    std::string key, iv;
  } cases[] = {
      {"7392014", "3a7ec1059d42f86b"},    // 7 bytes
      {"739201489", "3a7ec1059d42f86b"},  // 9 bytes
      {"", "3a7ec1059d42f86b"},
      {"密钥密钥", "3a7ec1059d42f86b"},     // 4 characters, 12 bytes
      {"73920148", "3a7ec1059d42f86"},    // 15 digits
      {"73920148", "3a7ec1059d42f86g"},   // not hexadecimal
      // Weak DES keys: the cipher refuses them, and documents would be stored without it.
      {std::string(8, '\x01'), "3a7ec1059d42f86b"},
      {std::string(8, '\0'), "3a7ec1059d42f86b"},
      {std::string(8, '\x1f').replace(4, 4, std::string(4, '\x0e')), "3a7ec1059d42f86b"},
  };
  for (auto& c : cases) {
    std::string error;
    EXPECT_FALSE(SaveSystem::Configure(c.key, c.iv, &error)) << c.key << " " << c.iv;
    EXPECT_FALSE(error.empty());
    // The key itself never appears in the message.
    if (!c.key.empty()) {
      EXPECT_EQ(error.find(c.key), std::string::npos);
    }
  }
  // Refused values leave the codec as it was.
  EXPECT_EQ(SaveSystem::StringToByteString(""), "K+Hh5hcwbik=");
}

TEST_F(SaveSystemTest, StartIsRefusedForABadKeySetting) {
  testing_support::TempDir dir;
  auto file = dir.path() / "bad.json";
  std::ofstream(file) << R"({"save":{"encryptKey":"1234567"}})";
  testing_support::HarnessOptions o;
  o.settingsFile = file.string();
  testing_support::Harness h(o);
  EXPECT_FALSE(h.Boot());
  EXPECT_TRUE(h.log().Contains("save.encryptKey must be exactly 8 bytes", engine::LogLevel::Error));
  EXPECT_FALSE(h.log().Contains("1234567"));
}

TEST_F(SaveSystemTest, StartIsRefusedForAWeakKeySetting) {
  testing_support::TempDir dir;
  auto file = dir.path() / "weak.json";
  std::ofstream(file) << R"({"save":{"encryptKey":"\u0001\u0001\u0001\u0001\u0001\u0001\u0001\u0001"}})";
  testing_support::HarnessOptions o;
  o.settingsFile = file.string();
  testing_support::Harness h(o);
  EXPECT_FALSE(h.Boot());
  EXPECT_TRUE(h.log().Contains("Start refused: Save codec refused: the setting save.encryptKey is a weak DES key",
                               engine::LogLevel::Error));
  EXPECT_EQ(SaveSystem::StringToByteString(""), "K+Hh5hcwbik=");
}

TEST(Utf8Decode, ReplacesInvalidSequences) {
  EXPECT_EQ(Utf8Decode("abc"), "abc");
  EXPECT_EQ(Utf8Decode("中文"), "中文");
  EXPECT_EQ(Utf8Decode("a\xff" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(Utf8Decode("\xE4\xB8"), "\xEF\xBF\xBD");      // cut short
  EXPECT_EQ(Utf8Decode("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // over-long form
}

}  // namespace
