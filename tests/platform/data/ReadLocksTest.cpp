// A dataset between calls holds no read transaction on its file: another program can
// write while the rows are shown, whatever was read and however.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/platform/data/ShownTable.h"

namespace {

TEST(ReadLocks, EveryKindOfDatasetLetsAnotherProgramWriteBetweenCalls) {
  struct TCase {
    const char* Name;
    std::function<TDataSet*(TShown&)> Make;
  };
  const TCase cases[] = {
      {"table", [](TShown& s) { return s.Table(); }},
      {"query", [](TShown& s) { return s.Query("SELECT ID, Name, V FROM Big"); }},
      {"sorted query",
       [](TShown& s) {
         auto* q = s.Query("SELECT ID, Name, V FROM Big");
         q->SetSort("V DESC");
         return q;
       }},
      {"query filtered by the engine",
       [](TShown& s) {
         auto* q = s.Query("SELECT ID, Name, V FROM Big");
         q->SetFilter("ID > 100");
         q->SetFiltered(true);
         return q;
       }},
      {"sorted and filtered query",
       [](TShown& s) {
         auto* q = s.Query("SELECT ID, Name, V FROM Big");
         q->SetSort("Name");
         q->SetFilter("ID > 100");
         q->SetFiltered(true);
         return q;
       }},
      {"query in its own order", [](TShown& s) { return s.Query("SELECT ID, Name FROM Big ORDER BY Name"); }},
      {"query without row ids",
       [](TShown& s) { return s.Query("SELECT b.ID, c.Name FROM Big b JOIN Big c ON c.ID = b.ID"); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TShown s;
    TDataSet* ds = c.Make(s);
    ds->Open();
    int deletes = 0;
    // Scrolled past the first rows read, moved back, and at the end; and after a pass
    // with the controls held.
    const std::vector<std::function<void()>> moves = {
        [&] { ds->MoveBy(1500); },
        [&] { ds->MoveBy(-700); },
        [&] {
          for (int i = 0; i < 100; ++i) ds->Next();
        },
        [&] { ds->Last(); },
        [&] {
          ds->DisableControls();
          for (ds->First(); !ds->Eof(); ds->Next()) {
          }
          ds->EnableControls();
        },
    };
    for (const auto& move : moves) {
      move();
      const int shown = Id(ds);
      EXPECT_TRUE(s.OtherProgramDeletes(++deletes)) << "after row " << shown;
      // The rows read on as before.
      ds->Prior();
      ds->Next();
      EXPECT_EQ(Id(ds), shown);
    }
  }
}

// Sorted rows read on from the sort values and row id of the last row read: every row
// comes once, in the engine's order, whatever the values (NULLs, repeats, texts among
// numbers) and the direction.
TEST(ReadLocks, SortedRowsReadOnInTheEnginesOrder) {
  for (const char* sort : {"V", "V DESC", "V DESC, Name", "Name DESC"}) {
    SCOPED_TRACE(sort);
    TShown s;
    auto* q = s.Query("SELECT ID, Name, V FROM Big");
    q->SetSort(sort);
    q->Open();
    std::vector<int> ids;
    for (; !q->Eof(); q->Next()) ids.push_back(Id(q));
    EXPECT_EQ(ids, s.EngineOrder(sort));
    EXPECT_TRUE(s.OtherProgramDeletes(1));
  }
}

}  // namespace
