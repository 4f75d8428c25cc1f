#pragma once
// The save-text codec: a document is wrapped in Base64, enciphered with DES-CBC (PKCS#7) and
// wrapped in Base64 again, so a save file holds only Base64 characters.
//
// The key text and the IV are settings ("save.encryptKey", "save.iv"); reading a save file
// needs the key that wrote it. Neither is ever written to the log.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {
class Settings;
}

// A stored text that holds no document after the cipher layer (not Base64).
class SaveDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SaveSystem {
 public:
  static std::string StringToByteString(const std::string& str);
  // Throws SaveDecodeError when the text left after the cipher layer is not Base64.
  static std::string ByteStringToString(const std::string& str);

  // The cipher layer alone; on any failure the input comes back unchanged.
  static std::string EncryptDES(const std::string& encryptString);
  static std::string DecryptDES(const std::string& decryptString);

  // Installs a key text (exactly 8 bytes) and an IV (16 hexadecimal digits). A refused value
  // leaves the codec as it was and answers false with the reason in `error`.
  static bool Configure(const std::string& keyText, const std::string& ivHex, std::string* error);
  // Reads the two settings; throws std::runtime_error with a clear message when refused.
  static void ConfigureFromSettings(const engine::Settings& settings);
  // Back to the shipped values (tests).
  static void ResetToDefaults();

 private:
  static std::string EncryptKey;
  static std::array<uint8_t, 8> Keys;
};

// Standard Base64 with "=" padding and no line breaks.
std::string Base64Encode(const std::string& bytes);
// False when `text` is not valid Base64 (white space is skipped, as the platform's decoder does).
bool Base64Decode(const std::string& text, std::string& out);
// Replaces every invalid UTF-8 sequence with U+FFFD, as a UTF-8 text decoder does.
std::string Utf8Decode(const std::string& bytes);
