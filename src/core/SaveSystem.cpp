/*
 * Turns a document into save text and back. Writing runs Base64, then padding and DES-CBC, then
 * Base64 again; reading undoes these in reverse and repairs invalid UTF-8. Both directions share
 * one static key and IV, so settings have to be applied before the first document is read or
 * written, and text written under one pair needs the same pair to be read. The cipher layer
 * reports failure by returning its input, so ByteStringToString relies on the Base64 decoding that
 * follows to reject a bad text.
 */
#include "core/SaveSystem.h"

#include <nlohmann/json.hpp>

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <cstring>
#include <vector>

#include "engine/platform/Settings.h"

namespace {
// Defaults of the two settings: every save file written so far uses them.
constexpr const char* kDefaultKeyText = "73920148";
constexpr std::array<uint8_t, 8> kDefaultIv{0x3a, 0x7e, 0xc1, 0x05, 0x9d, 0x42, 0xf8, 0x6b};
// The same eight bytes as kDefaultIv, in the text form the setting uses; change both together, or
// ResetToDefaults and an absent setting would give different IVs.
constexpr const char* kDefaultIvHex = "3a7ec1059d42f86b";

bool SetKey(des_ctx& ctx, const std::string& keyBytes) {
  // des_set_key reads eight bytes whatever the string holds, so the length comes first.
  if (keyBytes.size() != DES_KEY_SIZE) return false;
  // A weak key is refused like the platform's cipher refuses it.
  return des_set_key(&ctx, reinterpret_cast<const uint8_t*>(keyBytes.data())) == 1;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The first `n` UTF-8 characters of a text (all of it when it is shorter).
std::string FirstChars(const std::string& s, size_t n) {
  size_t i = 0, count = 0;
  while (i < s.size() && count < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes. A stray byte counts as one,
    // which keeps the loop moving.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    i += len;
    ++count;
  }
  return s.substr(0, std::min(i, s.size()));
}
}  // namespace

std::string SaveSystem::EncryptKey = kDefaultKeyText;
std::array<uint8_t, 8> SaveSystem::Keys = kDefaultIv;

std::string Base64Encode(const std::string& bytes) {
  std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  base64_encode_raw(out.data(), bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
  return out;
}

bool Base64Decode(const std::string& text, std::string& out) {
  // The platform's decoder wants whole groups of four characters, padding included.
  size_t significant = 0;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') ++significant;
  if (significant % 4 != 0) return false;
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  std::vector<uint8_t> buf(BASE64_DECODE_LENGTH(text.size()) + 1);
  size_t len = buf.size();
  if (!base64_decode_update(&ctx, &len, buf.data(), text.size(), text.data())) return false;
  if (!base64_decode_final(&ctx)) return false;
  out.assign(reinterpret_cast<const char*>(buf.data()), len);
  return true;
}

std::string Utf8Decode(const std::string& s) {
  static const char kReplacement[] = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  const size_t n = s.size();
  auto cont = [&](size_t k) { return k < n && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      size_t run = i + 1;
      while (run < n && static_cast<unsigned char>(s[run]) < 0x80) ++run;
      out.append(s, i, run - i);
      i = run;
      continue;
    }
    size_t len = 0;
    uint32_t cp = 0, min = 0;
    if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F, min = 0x80;
    else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F, min = 0x800;
    else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07, min = 0x10000;
    size_t k = 1;
    bool ok = len > 0;
    for (; ok && k < len; ++k) {
      if (!cont(i + k)) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    // Rejects overlong forms, surrogates and values past U+10FFFF; E0 80 80 has the right shape
    // but yields 0, below the 0x800 that three bytes must reach.
    if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (ok) {
      out.append(s, i, len);
      i += len;
    } else {
      // One replacement per maximal invalid prefix.
      out += kReplacement;
      // k counts the bytes that fitted: for E2 82 41 it stops at 2, so one mark replaces two bytes
      // and the 41 is read again as a letter A.
      i += std::max<size_t>(1, k);
    }
  }
  return out;
}

std::string SaveSystem::EncryptDES(const std::string& encryptString) {
  des_ctx ctx;
  // An installed key has eight bytes and so at most eight characters; the cut leaves it whole and
  // DecryptDES uses the same key.
  if (!SetKey(ctx, FirstChars(EncryptKey, 8))) return encryptString;
  // Between 1 and 8, never 0: 11 bytes get 5 more, and 16 get a full block of 8, so the last byte
  // always tells how much to remove.
  size_t pad = DES_BLOCK_SIZE - encryptString.size() % DES_BLOCK_SIZE;
  std::string plain = encryptString;
  plain.append(pad, static_cast<char>(pad));
  std::string cipher(plain.size(), '\0');
  uint8_t iv[DES_BLOCK_SIZE];
  // cbc_encrypt overwrites the IV it is given as it chains blocks; working on a copy keeps Keys
  // the same for the next document.
  std::memcpy(iv, Keys.data(), DES_BLOCK_SIZE);
  cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE, iv, plain.size(),
              reinterpret_cast<uint8_t*>(cipher.data()), reinterpret_cast<const uint8_t*>(plain.data()));
  return Base64Encode(cipher);
}

std::string SaveSystem::DecryptDES(const std::string& decryptString) {
  des_ctx ctx;
  if (!SetKey(ctx, EncryptKey)) return decryptString;
  std::string cipher;
  if (!Base64Decode(decryptString, cipher)) return decryptString;
  if (cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0) return decryptString;
  std::string plain(cipher.size(), '\0');
  uint8_t iv[DES_BLOCK_SIZE];
  std::memcpy(iv, Keys.data(), DES_BLOCK_SIZE);
  cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE, iv, cipher.size(),
              reinterpret_cast<uint8_t*>(plain.data()), reinterpret_cast<const uint8_t*>(cipher.data()));
  unsigned pad = static_cast<unsigned char>(plain.back());
  // Each padding byte must equal the count; anything else points to another key or damaged text,
  // and the caller gets its input back.
  if (pad == 0 || pad > DES_BLOCK_SIZE) return decryptString;
  for (size_t i = plain.size() - pad; i < plain.size(); ++i)
    if (static_cast<unsigned char>(plain[i]) != pad) return decryptString;
  plain.resize(plain.size() - pad);
  return Utf8Decode(plain);
}

std::string SaveSystem::StringToByteString(const std::string& str) { return EncryptDES(Base64Encode(str)); }

std::string SaveSystem::ByteStringToString(const std::string& str) {
  std::string t = DecryptDES(str);
  std::string bytes;
  // Also reached with the input itself when DecryptDES gave up, so the throw depends on whether
  // that text is Base64.
  if (!Base64Decode(t, bytes)) throw SaveDecodeError("the stored text is not a save document");
  return Utf8Decode(bytes);
}

bool SaveSystem::Configure(const std::string& keyText, const std::string& ivHex, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (keyText.size() != DES_KEY_SIZE) return fail("the setting save.encryptKey must be exactly 8 bytes");
  // The cipher refuses a weak key, and the codec would then store documents with no cipher at all.
  des_ctx probe;
  if (!SetKey(probe, keyText)) return fail("the setting save.encryptKey is a weak DES key");
  if (ivHex.size() != 16) return fail("the setting save.iv must be 16 hexadecimal digits");
  std::array<uint8_t, 8> iv{};
  for (size_t i = 0; i < 8; ++i) {
    int hi = HexDigit(ivHex[2 * i]), lo = HexDigit(ivHex[2 * i + 1]);
    if (hi < 0 || lo < 0) return fail("the setting save.iv must be 16 hexadecimal digits");
    iv[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  // Both values are stored only after every check has passed, so a refusal never leaves a new key
  // beside an old IV.
  EncryptKey = keyText;
  Keys = iv;
  return true;
}

void SaveSystem::ConfigureFromSettings(const engine::Settings& settings) {
  for (const char* name : {"save.encryptKey", "save.iv"}) {
    const nlohmann::json* j = settings.Find(name);
    if (j && !j->is_string()) throw std::runtime_error(std::string("Save codec refused: the setting ") + name + " must be a text");
  }
  std::string key = settings.GetString("save.encryptKey", kDefaultKeyText);
  std::string iv = settings.GetString("save.iv", kDefaultIvHex);
  std::string error;
  if (!Configure(key, iv, &error)) throw std::runtime_error("Save codec refused: " + error);
}

void SaveSystem::ResetToDefaults() {
  EncryptKey = kDefaultKeyText;
  Keys = kDefaultIv;
}
