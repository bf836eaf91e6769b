#pragma once
// The rows of a dataset as text, to compare two ways of reading the same rows.
#include <string>
#include <vector>

#include "platform/data/ADODB.h"
#include "platform/data/Field.h"
#include "tests/platform/data/DataFixtures.h"
#include "tests/platform/data/SQLiteFixture.h"

// Every row of an open dataset as "value|value|..." lines, after a line of the field names.
inline std::vector<std::string> Rows(TDataSet* ds) {
  std::vector<std::string> out(1);
  for (TField* f : ds->Fields().List()) out[0] += f->FieldName() + "|";
  for (ds->First(); !ds->Eof(); ds->Next()) {
    std::string row;
    for (TField* f : ds->Fields().List()) row += (f->IsNull() ? "<null>" : f->AsString()) + "|";
    out.push_back(row);
  }
  return out;
}

// The same source on a connection of its own, opened now; modifiable receives whether it
// can be written to.
inline std::vector<std::string> FreshRows(const std::string& path, const std::string& sql, const std::string& table,
                                          bool* modifiable = nullptr) {
  TTestOwner t;
  auto* conn = new TADOConnection(t.Owner.get());
  conn->SetLoginPrompt(false);
  conn->SetConnectionString(JetConnectionString(path));
  TCustomADODataSet* ds = nullptr;
  if (table.empty()) {
    auto* q = new TADOQuery(t.Owner.get());
    q->SetConnection(conn);
    q->SQL()->SetText(sql);
    ds = q;
  } else {
    auto* tb = new TADOTable(t.Owner.get());
    tb->SetConnection(conn);
    tb->SetTableName(table);
    ds = tb;
  }
  ds->Open();
  if (modifiable) *modifiable = ds->CanModify();
  return Rows(ds);
}

