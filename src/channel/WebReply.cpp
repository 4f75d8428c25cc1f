/*
 * Reads JSON answers without throwing on bad content. ParseObject yields the root object, and the
 * Read overloads, Object and Array then fetch single members from it through the shared lookup
 * Member. Failure is reported by the return value, and an output argument is written only on
 * success, so callers can preset defaults.
 */
#include "channel/WebReply.h"

#include <limits>

#include "engine/platform/JsonParse.h"

namespace corvane::reply {

std::optional<nlohmann::json> ParseObject(const std::string& text, std::string* why) {
  std::string error;
  std::optional<nlohmann::json> j = engine::ParseJson(text, &error, engine::kMaxJsonDepth);
  if (!j) {
    if (why) *why = "not JSON (" + error + ")";
    return std::nullopt;
  }
  if (!j->is_object()) {
    if (why) *why = "not a JSON object";
    return std::nullopt;
  }
  return j;
}

std::string Quote(const std::string& text) {
  constexpr size_t kMax = 1024;
  if (text.size() <= kMax) return text;
  // text[cut] is the first byte to be dropped. If a three-byte character fills bytes 1023 to 1025,
  // text[1024] is a continuation byte, so the cut moves back to 1023, its lead byte, and the whole
  // character is left out.
  size_t cut = kMax;
  // Never half a UTF-8 character: back off over continuation bytes.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

namespace {
// The pointer refers into `obj`, so it holds only while that value lives and isn't changed.
const nlohmann::json* Member(const nlohmann::json& obj, const char* name) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(name);
  return it == obj.end() ? nullptr : &*it;
}

// The member as an exact integer within [lo, hi].
bool Integer(const nlohmann::json& obj, const char* name, int64_t lo, int64_t hi, int64_t& out) {
  const nlohmann::json* m = Member(obj, name);
  if (!m) return false;
  // The parser stores non-negative integers as unsigned, so they are compared before the cast to
  // signed. `lo` needs no check here, because both callers pass a negative one.
  if (m->is_number_unsigned()) {
    uint64_t u = m->get<uint64_t>();
    if (u > static_cast<uint64_t>(hi)) return false;
    out = static_cast<int64_t>(u);
    return true;
  }
  // Numbers written with a fraction are stored as floating point, so even 3.0 is refused.
  if (!m->is_number_integer()) return false;
  int64_t v = m->get<int64_t>();
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}
}  // namespace

bool Read(const nlohmann::json& obj, const char* name, int32_t& out) {
  int64_t v = 0;
  if (!Integer(obj, name, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v)) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool Read(const nlohmann::json& obj, const char* name, int64_t& out) {
  return Integer(obj, name, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), out);
}

bool Read(const nlohmann::json& obj, const char* name, std::string& out) {
  const nlohmann::json* m = Member(obj, name);
  if (!m || !m->is_string()) return false;
  out = m->get<std::string>();
  return true;
}

bool Read(const nlohmann::json& obj, const char* name, bool& out) {
  const nlohmann::json* m = Member(obj, name);
  if (!m || !m->is_boolean()) return false;
  out = m->get<bool>();
  return true;
}

const nlohmann::json* Object(const nlohmann::json& obj, const char* name) {
  const nlohmann::json* m = Member(obj, name);
  return m && m->is_object() ? m : nullptr;
}

const nlohmann::json* Array(const nlohmann::json& obj, const char* name) {
  const nlohmann::json* m = Member(obj, name);
  return m && m->is_array() ? m : nullptr;
}

}  // namespace corvane::reply
