/*
 * Wraps a text in a small binary envelope and takes it out again. The layout is 22 fixed bytes, a
 * length of one to five bytes, the text and an end tag. Write and Read share FixedPrefix, so a
 * change to it also makes files written earlier unreadable.
 */
#include "channel/SaveContainer.h"

#include <cstdint>

namespace {

constexpr uint8_t kHeaderTag = 0x00;
constexpr uint8_t kStringTag = 0x06;
constexpr uint8_t kEndTag = 0x0B;
constexpr int32_t kRootId = 1;
constexpr size_t kMaxPrefixBytes = 5;

// Lowest byte first, whatever the machine's byte order: 1 becomes 01 00 00 00 and -1 becomes FF FF
// FF FF.
void PutInt32(std::string& out, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

// The fixed 22 bytes in front of the length prefix.
std::string Prefix() {
  std::string out;
  out += static_cast<char>(kHeaderTag);
  PutInt32(out, kRootId);  // root object
  PutInt32(out, -1);       // header id: no headers
  PutInt32(out, 1);        // major version
  PutInt32(out, 0);        // minor version
  out += static_cast<char>(kStringTag);
  PutInt32(out, kRootId);  // the string is the root object
  return out;
}

const std::string& FixedPrefix() {
  static const std::string p = Prefix();
  return p;
}

}  // namespace

std::string SaveContainer::Write(const std::string& text) {
  std::string out = FixedPrefix();
  out.reserve(out.size() + kMaxPrefixBytes + text.size() + 1);
  uint64_t n = text.size();
  // Seven bits per byte, lowest group first, with the high bit set while more follow: 300 becomes
  // AC 02. The loop runs at least once, so an empty text still gets its single zero byte.
  do {
    uint8_t group = n & 0x7F;
    n >>= 7;
    out += static_cast<char>(n ? (group | 0x80) : group);
  } while (n);
  out += text;
  out += static_cast<char>(kEndTag);
  return out;
}

std::optional<std::string> SaveContainer::Read(const std::string& bytes, std::string* reason) {
  auto fail = [&](const char* why) -> std::optional<std::string> {
    if (reason) *reason = why;
    return std::nullopt;
  };
  const std::string& head = FixedPrefix();
  if (bytes.size() < head.size()) return fail("the file is shorter than the container header");
  // The 17 bytes are the tag and four integers; the string tag at 17 and the root id at 18 to 21
  // are checked apart to give their own reasons.
  if (bytes.compare(0, 17, head, 0, 17) != 0) return fail("the stream header is not the expected one");
  if (static_cast<uint8_t>(bytes[17]) != kStringTag) return fail("the first record is not a string");
  if (bytes.compare(18, 4, head, 18, 4) != 0) return fail("the string is not the root object");

  size_t pos = head.size();
  uint64_t length = 0;
  for (size_t k = 0;; ++k) {
    if (k == kMaxPrefixBytes) return fail("the length prefix is longer than 5 bytes");
    if (pos >= bytes.size()) return fail("the file ends inside the length prefix");
    uint8_t b = static_cast<uint8_t>(bytes[pos++]);
    // Needs 64 bits, since five groups can hold 35. AC 02 gives 44 + (2 << 7) = 300.
    length |= static_cast<uint64_t>(b & 0x7F) << (7 * k);
    if (!(b & 0x80)) break;
  }
  if (length > INT32_MAX) return fail("the length prefix is over the format's limit");
  // Compared with the bytes left, which cannot wrap because pos never passes the size.
  if (length > bytes.size() - pos) return fail("the length prefix reaches beyond the end of the file");
  std::string text = bytes.substr(pos, length);
  pos += length;
  if (pos >= bytes.size()) return fail("the end-of-stream tag is missing");
  if (static_cast<uint8_t>(bytes[pos]) != kEndTag) return fail("the string is not followed by the end-of-stream tag");
  if (pos + 1 != bytes.size()) return fail("there are bytes after the end-of-stream tag");
  return text;
}
