#pragma once
// The base of every table reader, and the base of the readers that hold one table.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "config/TableRecord.h"

class HelperBase {
 public:
  virtual ~HelperBase() = default;

  // Parses one table's JSON text and builds the reader's indexes; the base does nothing.
  virtual void Init(const std::string& jsonData);
  // The table's key in the merged asset ("Config/" + table name + "_cf.json"); the base has none.
  virtual std::string GetJsonPath() const;

  // For the content tools: the columns of the row record (null without a table) and the rows held.
  virtual const TableSchema* Schema() const { return nullptr; }
  virtual size_t RowCount() const { return 0; }
};

// A reader of one table: `config` is the table's root record, whose `root` holds the rows in
// file order. A reader builds its indexes in BuildIndexes, which Init calls after the rows are in.
template <typename Root>
class TableHelper : public HelperBase {
 public:
  using RootRecord = Root;
  using Row = typename decltype(Root::root)::value_type;

  Root config;

  void Init(const std::string& jsonData) override {
    // Parsed aside first, so that a malformed table leaves the reader as it was.
    Root parsed;
    parsed.root = ParseTable<Row>(jsonData, GetJsonPath());
    config = std::move(parsed);
    BuildIndexes();
  }
  const TableSchema* Schema() const override { return &RowCodec<Row>::Get().schema(); }
  size_t RowCount() const override { return config.root.size(); }

 protected:
  virtual void BuildIndexes() {}
};
