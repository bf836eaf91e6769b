// A sorted query read from its end: the last rows are those of the engine's order, and
// moving back from them meets every row once, in that order, with its position, whatever
// the sort (values repeated with the row id between them, NULLs, texts among numbers, a
// column compared without case, descending, several columns).
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/data/ShownTable.h"

namespace {

struct TSortCase {
  const char* Sort;
  const char* Where;  // the statement's own condition
};
const TSortCase SortCases[] = {
    {"V", "1"},       {"V DESC", "1"}, {"V DESC, Name", "1"}, {"W, V DESC", "1"}, {"[W] DESC", "1"},
    {"V", "ID % 3 <> 0"},
};

TADOQuery* SortedQuery(TShown& s, const TSortCase& c) {
  auto* q = s.Query(std::string("SELECT ID, Name, V, W FROM Big WHERE ") + c.Where);
  q->Open();
  q->SetSort(c.Sort);  // set while open, as a click on a column title sets it
  return q;
}

TEST(SortedFromEnd, LastThenPriorGiveTheEnginesOrderBackwards) {
  for (const TSortCase& c : SortCases) {
    SCOPED_TRACE(std::string(c.Sort) + " where " + c.Where);
    TShown s;
    TADOQuery* q = SortedQuery(s, c);
    const std::vector<int> order = s.EngineOrder(c.Sort, c.Where);
    const int n = static_cast<int>(order.size());
    q->Last();
    EXPECT_EQ(q->RecordCount(), n);
    std::vector<int> ids;
    for (; !q->Bof(); q->Prior()) {
      ids.push_back(Id(q));
      ASSERT_EQ(q->RecNo(), n + 1 - static_cast<int>(ids.size()));
    }
    std::reverse(ids.begin(), ids.end());
    EXPECT_EQ(ids, order);
    EXPECT_LE(q->QueryRowsHeld(), 1024u);
  }
}

// Pages up from the end, down again, up past the rows read with the last ones, and to
// marked rows.
TEST(SortedFromEnd, PagesFromTheEndKeepPositionsAndBookmarks) {
  for (const TSortCase& c : {SortCases[2], SortCases[5]}) {
    SCOPED_TRACE(c.Sort);
    TShown s;
    TADOQuery* q = SortedQuery(s, c);
    const std::vector<int> order = s.EngineOrder(c.Sort, c.Where);
    const int n = static_cast<int>(order.size());
    auto expectAt = [&](int recNo) {
      ASSERT_EQ(q->RecNo(), recNo);
      ASSERT_EQ(Id(q), order[static_cast<std::size_t>(recNo - 1)]);
    };
    q->Last();
    expectAt(n);
    const TBookmark last = q->GetBookmark();
    // Up two screens and down again to the rows shown first.
    ASSERT_EQ(q->MoveBy(-60), -60);
    expectAt(n - 60);
    ASSERT_EQ(q->MoveBy(60), 60);
    expectAt(n);
    for (int page = 1; page <= 50; ++page) {
      ASSERT_EQ(q->MoveBy(-30), -30);
      expectAt(n - 30 * page);
    }
    const TBookmark mark = q->GetBookmark();
    EXPECT_LT(q->CompareBookmarks(mark, last), 0);
    for (int page = 1; page <= 20; ++page) {
      ASSERT_EQ(q->MoveBy(45), 45);
      expectAt(n - 1500 + 45 * page);
    }
    q->GotoBookmark(mark);
    expectAt(n - 1500);
    q->First();
    q->GotoBookmark(last);
    expectAt(n);
    q->Next();
    EXPECT_TRUE(q->Eof());
    expectAt(n);
  }
}

}  // namespace
