// The grid's areas: what each kind of cell draws, selection per kind of cell, the line
// above frozen columns and footer rows, and what may be selected.
#include "tests/support/GridMouseFixture.h"

#include "grid/DBGridGx/Footers.h"
#include "grid/DBGridGx/GridFilter.h"
#include "grid/DBGridGx/SharedResources.h"
#include "platform/controls/StdCtrls.h"

namespace {

namespace hl = win::headless;

class DrawGeometryTest : public GridMouseTest {
protected:
  // On a shown form: title row 0, filter row 1, data rows 2..4 (three records "r1".."r3"),
  // separator 5, footers 6 and 7 (static texts "a0", "a1" under A, "b0", "b1" under B);
  // indicator column 0, data columns 1 (A) and 2 (B).
  TDBGridGx* FullGrid() {
    Form->SetBounds(10, 10, 500, 500);
    Grid = NewGrid();
    Grid->SetBounds(0, 0, 300, 400);
    Grid->SetDataSource(NewSource({"A", "B"}, 3, [](int R) { return "r" + std::to_string(R + 1); }));
    for (const auto& [Name, Footer] : {std::pair{"A", "a"}, std::pair{"B", "b"}}) {
      TColumnGx* Column = Grid->Columns()->AddColumn();
      Column->SetFieldName(Name);
      Column->SetWidth(60);
      for (const char* Row : {"0", "1"}) {
        TColumnFooterGx* Item = Column->Footers()->Add();
        Item->SetValueType(fvtStaticText);
        Item->SetValue(std::string(Footer) + Row);
      }
    }
    Grid->STFilter()->SetVisible(true);
    Grid->SetFooterDisplayStyle(true);
    Grid->SetFooterRowCount(2);
    Grid->SetOptions(Grid->Options() + dgMultiSelect);
    Form->Show();
    Grid->HandleNeeded();
    hl::ProcessMessages();
    Data()->First();
    return Grid;
  }
  // The bookmark of record Index (from 0); the record becomes current.
  std::string BookmarkOf(int Index) {
    Data()->First();
    Data()->MoveBy(Index);
    return Grid->BookmarkedRows()->CurrentBookmark();
  }
};

TEST_F(DrawGeometryTest, EveryAreaDrawsWhatBelongsToIt) {
  FullGrid();
  ASSERT_EQ(Grid->RowCount(), 8);
  ASSERT_EQ(Grid->ColCount(), 3);
  Grid->Columns()->ColumnAt(1)->STFilter()->SetFilterText("<> zz");
  const auto Ops = Paint(Grid);
  struct Case {
    int Col, Row;
    const char* Text;
  };
  for (const Case C : {Case{1, 0, "A"}, Case{2, 0, "B"}, Case{1, 1, ""}, Case{2, 1, "<> zz"}, Case{1, 2, "r1"},
                       Case{2, 4, "r3"}, Case{1, 6, "a0"}, Case{2, 6, "b0"}, Case{1, 7, "a1"}, Case{2, 7, "b1"},
                       Case{0, 6, ""}, Case{0, 7, ""}})
    EXPECT_EQ(Cell(Grid, Ops, C.Col, C.Row).Text(), C.Text) << C.Col << "," << C.Row;
  // The indicator marks the current record's row only.
  EXPECT_NE(Cell(Grid, Ops, 0, 2).Blit(), nullptr);
  EXPECT_EQ(Cell(Grid, Ops, 0, 3).Blit(), nullptr);
}

TEST_F(DrawGeometryTest, APressOutsideEveryCellIsNoTitlePress) {
  FullGrid();
  const win::RECT LastTitle = Grid->CellRect(2, 0);
  ASSERT_LT(LastTitle.right + 10, Grid->ClientWidth());
  Click({LastTitle.right + 10, (LastTitle.top + LastTitle.bottom) / 2});
  EXPECT_EQ(Grid->GridSelection()->Kind(), gstNon);
  // The indicator's title itself selects every record.
  Click(Centre(0, 0));
  EXPECT_EQ(Grid->GridSelection()->Kind(), gstAll);
}

TEST_F(DrawGeometryTest, ACellIsDrawnSelectedByTheKindOfSelectionThatCoversItsArea) {
  FullGrid();
  const std::string Second = BookmarkOf(1);
  const std::string First = BookmarkOf(0);
  // The current record is the last one: the probed data row is no current row.
  Data()->Last();
  Grid->SetFocus();
  hl::ProcessMessages();
  TDBGridGxSelection* Selection = Grid->GridSelection();
  TColumnGx* ColumnB = Grid->Columns()->ColumnAt(1);

  enum Probe { Indicator, IndicatorTitle, Title, Filter, DataA, DataB, Footer, FooterB };
  // Data row 2 holds the first record.
  const win::POINT Cells[] = {{0, 2}, {0, 0}, {2, 0}, {2, 1}, {1, 2}, {2, 2}, {1, 6}, {2, 7}};
  auto Backgrounds = [&] {
    const auto Ops = Paint(Grid);
    std::vector<long> R;
    for (const win::POINT& P : Cells) R.push_back(Cell(Grid, Ops, P.x, P.y).Background());
    return R;
  };
  Selection->Reset();
  const std::vector<long> Plain = Backgrounds();
  struct Case {
    const char* Name;
    std::function<void()> Select;
    std::vector<Probe> Expected;
  };
  const std::vector<Case> Cases{
      {"all", [&] { Selection->SelectAll(); },
       {Indicator, IndicatorTitle, Title, Filter, DataA, DataB, Footer, FooterB}},
      {"records",
       [&] {
         Selection->Reset();
         Data()->First();
         Grid->BookmarkedRows()->MarkCurrentRow(true);
         Data()->Last();
       },
       {Indicator, DataA, DataB}},
      {"column B",
       [&] {
         Selection->Reset();
         Selection->Columns()->SelectColumn(ColumnB, false);
       },
       {Title, Filter, DataB, FooterB}},
      {"rectangle",
       [&] {
         Selection->Reset();
         Selection->Rect()->ExtendTo(0, First, false);
         Selection->Rect()->ExtendTo(1, Second, true);
       },
       {DataA, DataB}},
  };
  for (const Case& C : Cases) {
    C.Select();
    const std::vector<long> Shown = Backgrounds();
    for (int Index = Indicator; Index <= FooterB; ++Index) {
      const bool Expected = std::find(C.Expected.begin(), C.Expected.end(), Index) != C.Expected.end();
      EXPECT_EQ(Shown[Index] != Plain[Index], Expected) << C.Name << ", cell " << Index;
    }
  }
}

// A point's cell is repainted when it lies in the window's update region.
bool Dirty(TDBGridGx* Grid, int Col, int Row) {
  const win::RECT Cell = Grid->CellRect(Col, Row);
  const int X = (Cell.left + Cell.right) / 2, Y = (Cell.top + Cell.bottom) / 2;
  for (const win::RECT& U : win::GetUpdateRects(Grid->Handle()))
    if (X >= U.left && X < U.right && Y >= U.top && Y < U.bottom) return true;
  return false;
}

TEST_F(DrawGeometryTest, TheFocusLeavingRepaintsTheSelectedCellsAndTheCurrentRow) {
  FullGrid();
  auto* Other = new TEdit(Form.get());
  Other->SetParent(Form.get());
  Other->SetBounds(10, 420, 100, 20);
  Grid->SetFocus();
  Grid->GridSelection()->Columns()->SelectColumn(Grid->Columns()->ColumnAt(1), false);
  hl::ProcessMessages();
  win::ValidateRect(Grid->Handle(), nullptr);
  Other->SetFocus();
  // The selected column below the title area (the separator row is 0 high), and the
  // current row; nothing else.
  for (const int Row : {2, 3, 4, 6, 7}) EXPECT_TRUE(Dirty(Grid, 2, Row)) << Row;
  EXPECT_TRUE(Dirty(Grid, 1, Grid->Row()));
  for (const int Row : {2, 3, 4, 6, 7}) {
    if (Row != Grid->Row()) {
      EXPECT_FALSE(Dirty(Grid, 1, Row)) << Row;
    }
  }
}

// The heights of the black horizontal lines that start at client x Left: above the
// footer rows (when they show as fixed cells) one starts at the frozen columns.
std::vector<int> FixedLinesFrom(const std::vector<win::DrawOp>& Ops, int Left) {
  std::vector<int> Ys;
  for (const win::DrawOp& Op : Ops)
    if (Op.kind == win::DrawKind::Line && Op.color == ColorToRGB(clBlack) && Op.points.size() == 2 &&
        Op.points[0].y == Op.points[1].y && std::min(Op.points[0].x, Op.points[1].x) == Left)
      Ys.push_back(Op.points[0].y);
  return Ys;
}

TEST_F(DrawGeometryTest, TheLineAboveTheFootersStartsAtTheFrozenColumnsAndFollowsTheFootersShown) {
  FullGrid();
  Grid->SetFrozenCols(1);
  Grid->SetFooterColor(clBtnFace);
  const int Line = Grid->GridLineWidth();
  const int L = Grid->DefaultRowHeight() + Line;
  const int Frozen = IndicatorWidth + Line;
  ASSERT_EQ(Grid->CellRect(1, 2).left, Frozen);
  const int FooterStart = Grid->CellRect(0, 6).top;
  EXPECT_EQ(FixedLinesFrom(Paint(Grid), Frozen), std::vector<int>{FooterStart - 1});

  // A client area that is too short for every record keeps both footer rows in view and
  // the line above them.
  Grid->SetClientHeight(FooterStart + L + L / 2);
  const int Footers = Grid->RowCount() - 2;
  ASSERT_LT(Grid->CellRect(0, Footers).top, FooterStart);
  const auto Ops = Paint(Grid);
  EXPECT_EQ(FixedLinesFrom(Ops, Frozen), std::vector<int>{Grid->CellRect(0, Footers).top - 1});
  EXPECT_EQ(Cell(Grid, Ops, 2, Footers + 1).Text(), "b1");
  // Without footers there is no such line.
  Grid->SetFooterRowCount(0);
  EXPECT_EQ(FixedLinesFrom(Paint(Grid), Frozen), std::vector<int>{});
  EXPECT_EQ(Grid->DataRowCount(), Grid->RowCount() - Grid->TitleAreaRowCount());
}

TEST_F(DrawGeometryTest, DataBoundsAndPagingLeaveOutTheTitleAreaAndTheFooters) {
  FullGrid();
  EXPECT_EQ(Grid->DataCellBounds(), (TGridRect{1, 2, 2, 4}));
  EXPECT_EQ(Grid->DataRowCount(), 3);
  EXPECT_EQ(Grid->VisibleDataRowCount(), std::max(Grid->VisibleRowCount() - 3, 1));
  // Rows that barely hold the footers still page by one row.
  Grid->SetClientHeight(Grid->CellRect(0, 3).top);
  EXPECT_EQ(Grid->VisibleDataRowCount(), 1);
}

TEST_F(DrawGeometryTest, OnlyAllowedKindsCanBeSelected) {
  FullGrid();
  Grid->SetOptions(Grid->Options() - dgMultiSelect);
  // The cursor shown with the pointer at P.
  auto CursorAt = [&](win::POINT P) {
    win::SetCursor(nullptr);
    MoveTo(P);
    hl::ProcessMessages();
    return win::GetCursor();
  };
  const win::RECT TitleB = Grid->CellRect(2, 0);
  const win::POINT TitleLowZone{(TitleB.left + TitleB.right) / 2, TitleB.bottom - 2};
  // What the user can select: records (Ctrl+press on the indicator), a rectangle (a drag
  // over data cells), columns (the title's low zone offers it) and all (the indicator's title).
  auto Selectable = [&](TDBGridGxSelectionType Kind) {
    TDBGridGxSelection* Selection = Grid->GridSelection();
    Selection->Reset();
    switch (Kind) {
      case gstRecordBookmarks: {
        const Held Ctrl(win::VK_CONTROL);
        Click(Centre(0, 3));
        break;
      }
      case gstRectangle:
        Press(Centre(1, 2));
        MoveTo(Centre(2, 3));
        Release(Centre(2, 3));
        break;
      case gstColumns: return CursorAt(TitleLowZone) == DownCursorGx();
      case gstAll: Click(Centre(0, 0)); break;
      default: break;
    }
    const bool Made = Selection->Kind() == Kind;
    Selection->Reset();
    return Made;
  };
  const TDBGridGxSelectionType Kinds[] = {gstRecordBookmarks, gstRectangle, gstColumns, gstAll};
  struct Case {
    const char* Name;
    TDBGridOptions Add;
    TDBGridGxAllowedSelections Allowed;
    std::vector<TDBGridGxSelectionType> Expected;
  };
  const Case Cases[] = {
      {"without multi-select", {}, {gstRecordBookmarks, gstRectangle, gstColumns, gstAll}, {}},
      {"multi-select", {dgMultiSelect}, {gstRecordBookmarks, gstRectangle, gstColumns, gstAll},
       {gstRecordBookmarks, gstRectangle, gstColumns, gstAll}},
      {"row select", {dgMultiSelect, dgRowSelect}, {gstRecordBookmarks, gstRectangle, gstColumns, gstAll},
       {gstRecordBookmarks, gstAll}},
      {"only all allowed", {dgMultiSelect, dgRowSelect}, {gstAll}, {gstAll}},
  };
  const TDBGridOptions Base = Grid->Options();
  for (const Case& C : Cases) {
    Grid->SetOptions(Base + C.Add);
    Grid->SetAllowedSelections(C.Allowed);
    for (const TDBGridGxSelectionType Kind : Kinds) {
      const bool Expected = std::find(C.Expected.begin(), C.Expected.end(), Kind) != C.Expected.end();
      EXPECT_EQ(Selectable(Kind), Expected) << C.Name << ", kind " << Kind;
    }
  }
}

TEST_F(DrawGeometryTest, NarrowingTheAllowedKindsClearsOnlyASelectionOfAKindLeftOut) {
  FullGrid();
  Grid->GridSelection()->Rect()->ExtendTo(0, BookmarkOf(0), false);
  Grid->GridSelection()->Rect()->ExtendTo(1, BookmarkOf(2), true);
  ASSERT_EQ(Grid->GridSelection()->Kind(), gstRectangle);
  Grid->SetAllowedSelections({gstRectangle, gstAll});
  EXPECT_EQ(Grid->GridSelection()->Kind(), gstRectangle);
  Grid->SetAllowedSelections({gstAll});
  EXPECT_EQ(Grid->GridSelection()->Kind(), gstNon);
}

TEST_F(DrawGeometryTest, APressMakesAFrozenColumnCurrent) {
  MouseGrid({"A", "B", "C"}, 2);
  Grid->SetFrozenCols(1);
  hl::ProcessMessages();
  ASSERT_EQ(Grid->FixedCols(), 2);
  Click(Centre(3, 1));
  EXPECT_EQ(Grid->Col(), 3);
  Click(Centre(1, 1));
  EXPECT_EQ(Grid->Col(), 1);
  EXPECT_EQ(Grid->CurrentColumn(), Grid->Columns()->ColumnAt(0));
  Click(Centre(2, 1));
  EXPECT_EQ(Grid->Col(), 2);
}

}  // namespace
