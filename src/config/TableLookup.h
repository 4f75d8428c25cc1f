#pragma once
// The lookup styles shared by all readers, and the scales applied on reading. `table` is the
// table's key, named in the error when a row is missing. Rows are handed out by value: a
// reader operation that answers a row returns a copy of what these helpers find.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "config/ConfigError.h"

template <typename Key>
std::string LookupKeyText(const Key& key) {
  if constexpr (std::is_enum_v<Key>) return std::to_string(static_cast<int64_t>(key));
  else if constexpr (std::is_arithmetic_v<Key>) return std::to_string(key);
  else return "\"" + std::string(key) + "\"";
}

[[noreturn]] void ThrowMissingRow(std::string_view table, std::string_view what);

// 1. Row by 1-based id: the row at id - 1.
template <typename Row>
const Row& RowById(const std::vector<Row>& rows, int64_t id, std::string_view table) {
  if (id < 1 || id > static_cast<int64_t>(rows.size())) ThrowMissingRow(table, "id " + std::to_string(id));
  return rows[static_cast<size_t>(id - 1)];
}

// 2. Row by 0-based index.
template <typename Row>
const Row& RowByIndex(const std::vector<Row>& rows, int64_t index, std::string_view table) {
  if (index < 0 || index >= static_cast<int64_t>(rows.size())) ThrowMissingRow(table, "index " + std::to_string(index));
  return rows[static_cast<size_t>(index)];
}

// 3. Keyed index: key column -> row position, built in file order by plain assignment, so
// the last row of a repeated key wins.
template <typename Key, typename Row, typename KeyOf>
void BuildKeyedIndex(std::unordered_map<Key, int>& index, const std::vector<Row>& rows, KeyOf&& keyOf) {
  for (size_t i = 0; i < rows.size(); ++i) index[static_cast<Key>(std::invoke(keyOf, rows[i]))] = static_cast<int>(i);
}

// The row position of `key`; an absent key is an error.
template <typename Key, typename K2>
int KeyedPosition(const std::unordered_map<Key, int>& index, const K2& key, std::string_view table) {
  auto it = index.find(static_cast<Key>(key));
  if (it == index.end()) ThrowMissingRow(table, "key " + LookupKeyText(key));
  return it->second;
}

template <typename Row, typename Key, typename K2>
const Row& RowByKey(const std::vector<Row>& rows, const std::unordered_map<Key, int>& index, const K2& key,
                    std::string_view table) {
  return rows[static_cast<size_t>(KeyedPosition(index, key, table))];
}

// The row of `key`, or null: for the operations that define a default.
template <typename Row, typename Key, typename K2>
const Row* FindRowByKey(const std::vector<Row>& rows, const std::unordered_map<Key, int>& index, const K2& key) {
  auto it = index.find(static_cast<Key>(key));
  return it == index.end() ? nullptr : &rows[static_cast<size_t>(it->second)];
}

// 4. Text map: key -> value, built in file order adding a key only when it is not there yet,
// so the first row of a repeated key wins.
template <typename Row>
void BuildTextMap(std::unordered_map<std::string, std::string>& map, const std::vector<Row>& rows,
                  std::string Row::*keyColumn, std::string Row::*valueColumn) {
  for (const Row& r : rows) map.try_emplace(r.*keyColumn, r.*valueColumn);
}

// 5. Grouped index: key column -> the row positions of that key, in file order.
template <typename Key, typename Row, typename KeyOf>
void BuildGroupedIndex(std::unordered_map<Key, std::vector<int>>& index, const std::vector<Row>& rows, KeyOf&& keyOf) {
  for (size_t i = 0; i < rows.size(); ++i)
    index[static_cast<Key>(std::invoke(keyOf, rows[i]))].push_back(static_cast<int>(i));
}

// Grouped index of one value per row (a column, or a copy of the row) instead of positions.
template <typename Key, typename Value, typename Row, typename KeyOf, typename ValueOf>
void BuildGroupedValues(std::unordered_map<Key, std::vector<Value>>& index, const std::vector<Row>& rows,
                        KeyOf&& keyOf, ValueOf&& valueOf) {
  for (const Row& r : rows) index[static_cast<Key>(std::invoke(keyOf, r))].push_back(std::invoke(valueOf, r));
}

// The list of `key`; a key without rows is an error.
template <typename Key, typename Value, typename K2>
const std::vector<Value>& GroupOf(const std::unordered_map<Key, std::vector<Value>>& index, const K2& key,
                                  std::string_view table) {
  auto it = index.find(static_cast<Key>(key));
  if (it == index.end()) ThrowMissingRow(table, "group " + LookupKeyText(key));
  return it->second;
}

template <typename Key, typename Value, typename K2>
const std::vector<Value>* FindGroup(const std::unordered_map<Key, std::vector<Value>>& index, const K2& key) {
  auto it = index.find(static_cast<Key>(key));
  return it == index.end() ? nullptr : &it->second;
}

// 6. Band scan: the position of the first row whose upper bound is at least `value`, else of
// the last row; nothing for an empty list (each reader says what that means).
template <typename Row, typename Value, typename UpperOf>
std::optional<size_t> BandScan(const std::vector<Row>& rows, const Value& value, UpperOf&& upperOf) {
  if (rows.empty()) return std::nullopt;
  for (size_t i = 0; i < rows.size(); ++i)
    if (std::invoke(upperOf, rows[i]) >= value) return i;
  return rows.size() - 1;
}

// The same over a group's row positions; answers a position in `rows`.
template <typename Row, typename Value, typename UpperOf>
std::optional<size_t> BandScan(const std::vector<Row>& rows, const std::vector<int>& positions, const Value& value,
                               UpperOf&& upperOf) {
  if (positions.empty()) return std::nullopt;
  for (int p : positions)
    if (std::invoke(upperOf, rows.at(static_cast<size_t>(p))) >= value) return static_cast<size_t>(p);
  return static_cast<size_t>(positions.back());
}

// Scales of the columns that hold fractions as whole numbers, in single precision except the
// promotion ratio.
inline float ScaleRatio(float v) { return v * 0.0001f; }         // ten-thousandths
inline float ScalePercent(float v) { return v * 0.01f; }         // hundredths
inline float ScaleTenth(float v) { return v * 0.1f; }            // tenths
inline double ScalePromoteRatio(double v) { return v * 1e-8; }   // promote_ratio
