// The grid's layout: the rebuild of the base grid's geometry from the settings, columns
// and dataset (columns and fixed columns, row and title heights, auto-fit widths, row
// count), the rows above the data, the field map, column moves and the user's column
// sizing, and the multi-title header.
#include "grid/DBGridGx/CellParams.h"
#include "grid/DBGridGx/ColumnDefValues.h"
#include "grid/DBGridGx/ColumnsInternal.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/GridDataService.h"
#include "grid/DBGridGx/GridFilter.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/GridSumList.h"
#include "grid/DBGridGx/HeadTree.h"
#include "grid/DBGridGx/QueuedMessages.h"
#include "grid/DBGridGx/ScrollBarSettings.h"
#include "grid/DBGridGx/SharedResources.h"
#include "grid/DBGridGx/TextDraw.h"
#include "platform/controls/Forms.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <optional>

void TCustomDBGridGx::CollectDataSetFields(TList* List) {
  TDataSource* Source = DataSource();
  if (!Source || !Source->DataSet()) return;
  TDataSet* DataSet = Source->DataSet();
  for (int I = 0; I < DataSet->FieldCount(); ++I) List->Add(DataSet->Fields()[I]);
}

TColumnDefValuesGx* TCustomDBGridGx::CreateColumnDefValues() { return new TDBGridGxColumnDefValuesGx(this); }

TDBGridColumnsGx* TCustomDBGridGx::CreateColumns() {
  return new TDBGridColumnsGx(this, TDBGridColumnGx::StaticClass());
}

TDBGridGxScrollBar* TCustomDBGridGx::TState::CreateScrollBar(TScrollBarKind Kind) {
  if (Kind == sbVertical) return new TVertDBGridGxScrollBar(&G, Kind);
  return new TDBGridGxScrollBar(&G, Kind);
}

int TCustomDBGridGx::FilterRowCount() { return P->FSTFilter && P->FSTFilter->Visible() ? 1 : 0; }

int TCustomDBGridGx::TState::TitleRowCount() { return FOptions.Contains(dgTitles) ? 1 : 0; }

void TCustomDBGridGx::BuildFieldMap() {
  const bool Customized = P->FColumns->IsCustomized();
  P->FDataLink->SetSparseMap(Customized);
  if (Customized) {
    for (int I = 0; I < P->FColumns->Count(); ++I) P->FDataLink->MapField(P->FColumns->ColumnAt(I)->FieldName());
    return;
  }
  TDataSet* DataSet = P->FDataLink->DataSet();
  if (!DataSet) return;
  for (int I = 0; I < DataSet->FieldCount(); ++I)
    if (DataSet->Fields()[I]->Visible()) P->FDataLink->MapField(DataSet->Fields()[I]->FieldName());
}

void TCustomDBGridGx::ColumnMoved(int FromIndex, int ToIndex) {
  const int From = GridToDataColumn(FromIndex), To = GridToDataColumn(ToIndex);
  auto ColumnOf = [this](int I) { return I >= 0 && I < P->FColumns->Count() ? P->FColumns->ColumnAt(I) : nullptr; };
  TColumnGx* FilterColumnBefore = ColumnOf(P->FFilterColumn);
  {
    P->FSTFilter->BeginUpdate();
    auto endUpdate = AtScopeExit([this] { P->FSTFilter->EndUpdate(); });
    if (From >= 0 && From < P->FColumns->Count() && To >= 0 && To < P->FColumns->Count()) {
      P->FColumns->ColumnAt(From)->SetIndex(To);
      if (P->FOnColumnMoved) P->FOnColumnMoved(this, From, To);
    }
  }
  if (P->FFilterEditing) {
    // The filter cell being edited is the current column's; the text typed so far stays
    // while that is still the same column.
    P->FFilterColumn = CurrentDataColumn();
    P->UpdateFilterEditor(ColumnOf(P->FFilterColumn) != FilterColumnBefore);
  } else if (FilterColumnBefore) {
    // The remembered filter cell stays with its column.
    P->FFilterColumn = FilterColumnBefore->Index();
  }
}

void TCustomDBGridGx::ColWidthsChanged() {
  P->FSTFilter->BeginUpdate();
  // The filter editor follows its cell without reloading: the text typed so far stays.
  auto endFilterUpdate = AtScopeExit([this] {
    P->FSTFilter->EndUpdate();
    if (P->FFilterEditing) P->UpdateFilterEditor(false);
  });
  if ((P->FDataLink->Active() || P->FColumns->IsCustomized()) && P->TryLockLayout()) {
    // The widths go back through the rebuild, which spreads them out again.
    auto unlock = AtScopeExit([this] { P->UnlockLayout(); });
    TCustomGrid::ColWidthsChanged();
    const bool Fitting = P->FAutoFitColWidths && !ComponentState().Contains(csDesigning);
    for (int I = 0; I < P->FColumns->Count() && DataToGridColumn(I) < ColCount(); ++I) {
      TColumnGx* Column = P->FColumns->ColumnAt(I);
      const int GridCol = DataToGridColumn(I);
      if (Column->Visible()) SetColWidths(GridCol, Column->ClampWidth(ColWidths(GridCol)));
    }
    for (int I = 0; I < P->FColumns->Count() && DataToGridColumn(I) < ColCount(); ++I) {
      TColumnGx* Column = P->FColumns->ColumnAt(I);
      if (!Column->Visible()) continue;
      const int W = ColWidths(DataToGridColumn(I));
      if (!Fitting) {
        Column->SetWidth(W);
        continue;
      }
      const int OldWidth = Column->Width();
      if (OldWidth == W) continue;
      if (P->FOptionsGx.Contains(dghResizeWholeRightPart)) {
        P->ResizeRightPart(Column, W);
        continue;
      }
      const int K = P->FShownColumns->IndexOf(Column);
      if (K < 0) continue;
      if (!Column->AutoFitColWidth()) {
        Column->SetWidth(W);
        continue;
      }
      // A column that had no width gives no ratio to scale its share by.
      if (OldWidth == 0) continue;
      const int OldShare = Column->ProportionalWidth();
      Column->SetProportionalWidth(MulDiv(OldShare, W, OldWidth));
      if (K + 1 < P->FShownColumns->Count()) {
        TColumnGx* Next = P->FShownColumns->ColumnAt(K + 1);
        Next->SetProportionalWidth(std::max(0, Next->ProportionalWidth() + OldShare - Column->ProportionalWidth()));
      }
    }
  } else {
    TCustomGrid::ColWidthsChanged();
  }
  InvalidateCellEditor();
  if (P->FOnColWidthsChanged) P->FOnColWidthsChanged(this);
  P->UpdateHorzScrollBar();
}

void TCustomDBGridGx::TState::ResizeRightPart(TColumnGx* Column, int W) {
  const int OldWidth = Column->Width();
  if (!Column->AutoFitColWidth()) Column->SetWidth(W);
  else if (OldWidth != 0) Column->SetProportionalWidth(MulDiv(W, Column->ProportionalWidth(), OldWidth));
  int D = 0;
  for (int I = Column->Index() + 1; I < FColumns->Count(); ++I) {
    TColumnGx* Right = FColumns->ColumnAt(I);
    if (Right->Visible() && Right->AutoFitColWidth()) D += Right->Width();
  }
  if (D == 0) return;
  for (int I = Column->Index() + 1; I < FColumns->Count(); ++I) {
    TColumnGx* Right = FColumns->ColumnAt(I);
    if (Right->Visible() && Right->AutoFitColWidth())
      Right->SetProportionalWidth(std::max(1, MulDiv(D + OldWidth - W, Right->ProportionalWidth(), D)));
  }
}

// A data row resized with the mouse gives every data row its height.
void TCustomDBGridGx::RowHeightsChanged() {
  if (P->FRowSizing) {
    P->FRowSizing = false;
    const int First = P->FOptions.Contains(dgTitles) ? 1 : 0;
    const int Last = P->FTitleAreaRowCount + DataRowCount() - 1;
    for (int R = First; R <= Last && R < RowCount(); ++R) {
      if (RowHeights(R) == DefaultRowHeight()) continue;
      P->FRowLines = 0;
      SetRowHeight(RowHeights(R));
      break;
    }
    UpdateVertScrollBar();
  }
  TCustomGrid::RowHeightsChanged();
}

// ---- multi-title header ----

void TCustomDBGridGx::TState::BuildHeadTree() {
  FHeadTreeLeaves.clear();
  FHeadTreeRoot->BuildFromColumns(&G, &FHeadTreeLeaves);
}

THeadTreeNode* TCustomDBGridGx::HeadTreeLeaf(int I) const {
  return I >= 0 && static_cast<std::size_t>(I) < P->FHeadTreeLeaves.size() ? P->FHeadTreeLeaves[static_cast<std::size_t>(I)]
                                                                         : nullptr;
}

int TCustomDBGridGx::TState::MeasureHeadTree(THeadTreeNode* Node) {
  if (!Node || !Node->FirstChild) return 0;
  // Without a window the canvas measures on the screen's device context.
  columns_detail::TCanvasLend lend(&G);
  TCanvas* canvas = lend.Canvas();
  int height = 0;
  THeadTreeNode* first = Node->FirstChild;
  THeadTreeNode* child = first;
  do {
    const int below = child->FirstChild ? MeasureHeadTree(child) : 0;
    canvas->SetFont(child->Column ? child->Column->Title()->Font() : FTitleFont.get());
    const win::RECT area{0, 0, std::max(1, child->Width - child->MarkerIndent - 4), 0};
    std::string text = child->Caption.empty() ? std::string(" ") : child->Caption;
    const bool vertical = child->Column && !child->FirstChild && child->Column->Title()->Orientation() == tohVertical;
    int textHeight = 0;
    if (vertical) {
      if (child->Width > 0)
        textHeight = PaintVerticalCellText(canvas, area, false, 0, 0, text, taLeftJustify, tlTop, true) + 6;
    } else {
      if (child->Width > 0) {
        win::RECT r = area;
        canvas->TextRect(r, text, TTextFormat{tfCalcRect, tfWordBreak});
        textHeight = r.bottom - r.top;
      }
      textHeight += FVTitleMargin;
    }
    height = std::max(height, below + textHeight);
    child = child->NextSibling;
  } while (child != first);
  child = first;
  do {
    // A group keeps the height of its own cell: what is left above its measured children.
    child->Height = child->FirstChild ? height - child->Height : height;
    child = child->NextSibling;
  } while (child != first);
  Node->Height = height;
  return height;
}

// ---- the rebuild ----

namespace {

// A field the user cannot change: its own ReadOnly, or a lookup field whose key fields
// are all read-only (or that belongs to no dataset).
bool IsReadOnlyField(TField* Field) {
  if (Field->ReadOnly()) return true;
  if (!Field->Lookup() || Field->KeyFields().empty()) return false;
  TDataSet* DataSet = Field->DataSet();
  if (!DataSet) return true;
  for (TField* Key : DataSet->GetFieldList(Field->KeyFields()))
    if (!Key->ReadOnly()) return false;
  return true;
}

// The text metrics of the font now on the canvas.
win::TEXTMETRIC CanvasMetrics(TCanvas* Canvas) {
  // Measuring puts the canvas's font into its device context.
  Canvas->TextHeight("Wg");
  win::TEXTMETRIC Metrics{};
  win::GetTextMetrics(Canvas->Handle(), &Metrics);
  return Metrics;
}

}  // namespace

void TCustomDBGridGx::RebuildLayout() {
  if (P->Loading()) return;
  P->FLayoutPending = false;
  if (HandleAllocated()) DropQueuedMessages(Handle(), WM_DEFERREDLAYOUT_GX);
  P->FPaintLocked = true;
  auto unlockPaint = AtScopeExit([this] { P->FPaintLocked = false; });
  // A grid without a window has one device context serve every measurement of the
  // rebuild (nothing can be drawn meanwhile); the fonts measured stay measured until the
  // rebuild ends.
  std::optional<columns_detail::TCanvasLend> Lend;
  if (!HandleAllocated()) Lend.emplace(this);
  const bool KeptDigits = P->FKeepMeasuredDigits;
  P->FKeepMeasuredDigits = true;
  auto forgetDigits = AtScopeExit([this, KeptDigits] {
    P->FKeepMeasuredDigits = KeptDigits;
    if (!KeptDigits) P->FMeasuredDigits.clear();
  });
  P->ArrangeColumns();
  P->MeasureRows();
  P->ApplyHorzScrollBar();
  P->ApplyColumnAttributes();
  P->FitColumnWidths();
  P->MeasureTitleRow();
  P->ApplyColumnAttributes();
  {
    // Recounting rows scrolls the view; a whole-row selection keeps its left column.
    const int SavedLeft = LeftCol();
    auto restoreLeft = AtScopeExit([this, SavedLeft] {
      if (P->FOptions.Contains(dgRowSelect) && SavedLeft < ColCount() && SavedLeft >= FixedCols())
        SetLeftCol(SavedLeft);
    });
    RecountRows();
  }
  SyncActiveRow();
  Invalidate();
  if (P->FSelection && P->FSelection->Kind() == gstColumns) P->FSelection->Columns()->Refresh();
  if (P->FFilterEditing) P->UpdateFilterEditor(false);
}

// Which columns exist, in what order, which are shown and how many are fixed.
void TCustomDBGridGx::TState::ArrangeColumns() {
  // Automatic columns never stay beside stored ones.
  bool SeenAutomatic = false;
  for (int I = 0; I < FColumns->Count(); ++I) {
    if (!FColumns->ColumnAt(I)->Customized()) {
      SeenAutomatic = true;
    } else if (SeenAutomatic) {
      for (int K = FColumns->Count() - 1; K >= 0; --K)
        if (!FColumns->ColumnAt(K)->Customized()) FColumns->Delete(K);
      break;
    }
  }

  FIndicatorColCount = FOptions.Contains(dgIndicator) ? 1 : 0;
  FDataLink->ClearFieldMap();
  if (FDataLink->Active()) G.BuildFieldMap();

  if (FColumns->IsCustomized()) {
    // Each column finds its field again by name when next asked.
    for (int I = 0; I < FColumns->Count(); ++I) FColumns->ColumnAt(I)->SetField(nullptr);
  } else {
    auto InFieldMap = [this](TField* Field) {
      for (int Pos = 0; Pos < FDataLink->FieldCount(); ++Pos)
        if (FDataLink->FieldAt(Pos) == Field) return true;
      return false;
    };
    if (FDataLink->Active() || !FDataLink->UsesDefaultFields()) {
      for (int I = FColumns->Count() - 1; I >= 0; --I) {
        TField* Field = FColumns->ColumnAt(I)->Field();
        if (Field && InFieldMap(Field)) continue;
        KeepFilterText(FColumns->ColumnAt(I));
        FColumns->Delete(I);
      }
    } else {
      for (int I = 0; I < FColumns->Count(); ++I) KeepFilterText(FColumns->ColumnAt(I));
      FColumns->Clear();
    }
    const int Positions = std::max(FDataLink->FieldCount(), FColumns->Count() == 0 ? 1 : 0);
    for (int Pos = 0; Pos < Positions; ++Pos) {
      TField* Field = FDataLink->FieldAt(Pos);
      TColumnGx* Column = nullptr;
      if (Field)
        for (int I = Pos; I < FColumns->Count() && !Column; ++I)
          if (FColumns->ColumnAt(I)->Field() == Field) Column = FColumns->ColumnAt(I);
      if (!Column) {
        Column = FColumns->AddFieldColumn();
        if (Field) Column->SetField(Field);
        TakeKeptFilterText(Column);
      }
      if (Column->Index() != Pos) Column->SetIndex(Pos);
    }
    if (FDataLink->Active()) FKeptFilterTexts.clear();
  }

  FShownColumns->Clear();
  for (int I = 0; I < FColumns->Count(); ++I)
    if (FColumns->ColumnAt(I)->Visible()) FShownColumns->Add(FColumns->ColumnAt(I));
  // Hidden columns among and right after the frozen ones are fixed too, so that the
  // frozen part still holds FrozenCols visible columns.
  int Hidden = 0;
  for (int I = 0; I < FColumns->Count(); ++I)
    if (!FColumns->ColumnAt(I)->Visible() && I < FFrozenCols + Hidden) ++Hidden;
  for (int I = FFrozenCols + Hidden; I < FColumns->Count() && !FColumns->ColumnAt(I)->Visible(); ++I) ++Hidden;
  if (FShownColumns->Count() == 0) --Hidden;

  G.SetColCount(FColumns->Count() + FIndicatorColCount);
  int Fixed = FIndicatorColCount + Hidden;
  if (FDataLink->Active() || FColumns->IsCustomized()) Fixed += FFrozenCols;
  // The base grid needs one scrolling column at least.
  G.SetFixedCols(std::clamp(Fixed, 0, G.ColCount() - 1));
  FTitleAreaRowCount = static_cast<std::uint8_t>(TitleRowCount() + G.FilterRowCount());
}

void TCustomDBGridGx::TState::KeepFilterText(TColumnGx* Column) {
  const std::string& Text = Column->STFilter()->FilterText();
  if (Column->FieldName().empty() || Text.empty()) return;
  if (FKeptFilterDataSet != FDataLink->DataSet()) FKeptFilterTexts.clear();
  FKeptFilterDataSet = FDataLink->DataSet();
  FKeptFilterTexts.emplace_back(Column->FieldName(), Text);
}

void TCustomDBGridGx::TState::TakeKeptFilterText(TColumnGx* Column) {
  if (FKeptFilterTexts.empty() || FKeptFilterDataSet != FDataLink->DataSet() || Column->FieldName().empty()) return;
  auto Kept = std::find_if(FKeptFilterTexts.begin(), FKeptFilterTexts.end(),
                           [Column](const auto& Entry) { return SameText(Entry.first, Column->FieldName()); });
  if (Kept == FKeptFilterTexts.end()) return;
  const std::string Text = Kept->second;
  FKeptFilterTexts.erase(Kept);
  // A condition the field no longer takes is dropped.
  try {
    Column->STFilter()->SetFilterText(Text);
  } catch (const Exception&) {
  }
}

// The default row height, the edit-button height, whether rows wrap text, and the
// title row's height from the title fonts.
void TCustomDBGridGx::TState::MeasureRows() {
  columns_detail::TCanvasLend Lend(&G);
  TCanvas* Canvas = Lend.Canvas();
  Canvas->SetFont(G.Font());
  const int B = (FFlat ? 1 : 3) + (FOptions.Contains(dgRowLines) ? G.GridLineWidth() : 0);
  const int T = Canvas->TextHeight("Wg");
  const win::TEXTMETRIC Metrics = CanvasMetrics(Canvas);
  int Height = T + B;
  if (FRowHeight > 0 || FRowLines > 0) Height = FRowHeight + (Metrics.tmHeight + Metrics.tmExternalLeading) * FRowLines;
  if (FOptionsGx.Contains(dghFitRowHeightToText) && T > 0) {
    const int Lines = (Height - B) / T, Rest = (Height - B) % T;
    Height = (Rest > T / 2 || Lines == 0 ? Lines + 1 : Lines) * T + B;
    FRowLines = (Height - B) / T;
    FRowHeight = B;
  }
  G.SetDefaultRowHeight(Height);
  FEditButtonHeight =
      G.DefaultRowHeight() > static_cast<int>(Round(3.0 * FEditButtonWidth / 2)) ? FEditButtonWidth : G.DefaultRowHeight();
  FRowsAllowWrap =
      Metrics.tmHeight + Metrics.tmInternalLeading + Metrics.tmExternalLeading + FTextMargin < G.DefaultRowHeight();
  if (!FOptions.Contains(dgTitles)) return;
  int TitleRow = 0;
  if (FColumns->Count() == 0) {
    Canvas->SetFont(FTitleFont.get());
    TitleRow = Canvas->TextHeight("Wg") + FTextMargin;
  }
  for (int I = 0; I < FColumns->Count(); ++I) {
    Canvas->SetFont(FColumns->ColumnAt(I)->Title()->Font());
    TitleRow = std::max(TitleRow, Canvas->TextHeight("Wg") + FTextMargin);
  }
  G.SetRowHeights(0, TitleRow);
}

// The base grid's horizontal bar: wanted unless the columns fit the width or another
// bar stands in for it.
void TCustomDBGridGx::TState::ApplyHorzScrollBar() {
  const bool Wanted = (!FAutoFitColWidths || G.ComponentState().Contains(csDesigning)) && FHorzScrollBar->Visible() &&
                      !FHorzScrollBar->ExtScrollBar();
  const bool Has = G.ScrollBars() == ssHorizontal || G.ScrollBars() == ssBoth;
  if (Wanted == Has) return;
  G.SetScrollBars(Wanted ? ssHorizontal : ssNone);
  if (G.HandleAllocated()) {
    G.HandleNeeded();
    G.UpdateVertScrollBar();
  }
}

// Gives the auto-fit columns the client width left by the others, in proportion to
// their shares, so that the shown columns end exactly at the right edge.
void TCustomDBGridGx::TState::FitColumnWidths() {
  if (!FAutoFitColWidths || G.ComponentState().Contains(csDesigning) || !G.HandleAllocated()) return;
  const int ShownCount = FShownColumns->Count();
  std::vector<TColumnGx*> Limited;  // held at a width its limits gave it
  auto IsLimited = [&Limited](TColumnGx* Column) {
    return std::find(Limited.begin(), Limited.end(), Column) != Limited.end();
  };
  auto Fits = [&](TColumnGx* Column) { return Column->AutoFitColWidth() && !IsLimited(Column); };
  int R = 0, S = 0;
  for (int Pass = 0; Pass < ShownCount; ++Pass) {
    G.UpdateVertScrollBar();
    int Shares = 0, F = 0, Fitting = 0;
    for (int K = 0; K < ShownCount; ++K) {
      TColumnGx* Column = FShownColumns->ColumnAt(K);
      if (Fits(Column)) {
        Shares += std::max(0, Column->ProportionalWidth());
        ++Fitting;
      } else {
        F += Column->Width();
      }
    }
    R = std::max(0, std::max(FMinAutoFitWidth, G.ClientWidth()) - F);
    if (FOptions.Contains(dgIndicator)) R -= G.ColWidths(0);
    if (FOptions.Contains(dgColLines)) R -= ShownCount;
    if (FOptions.Contains(dgIndicator) && FOptions.Contains(dgColLines)) R -= 1;
    R = std::max(0, R);
    bool Marked = false;
    S = 0;
    for (int K = 0; K < ShownCount; ++K) {
      TColumnGx* Column = FShownColumns->ColumnAt(K);
      if (!Fits(Column)) continue;
      // Shares that add up to nothing share the room equally.
      const int Wanted = Shares > 0 ? MulDiv(std::max(0, Column->ProportionalWidth()), R, Shares) : MulDiv(1, R, Fitting);
      Column->SetWidth(Wanted);
      if (Column->Width() != Wanted) {
        Limited.push_back(Column);
        Marked = true;
      }
      S += Column->Width();
    }
    if (!Marked) break;
  }
  if (S == R) return;
  for (int K = ShownCount - 1; K >= 0; --K) {
    TColumnGx* Column = FShownColumns->ColumnAt(K);
    if (!Fits(Column)) continue;
    Column->SetWidth(std::max(0, Column->Width() + R - S));
    break;
  }
}

// The title row's height from TitleHeight and TitleLines, or from the multi-title
// header.
void TCustomDBGridGx::TState::MeasureTitleRow() {
  if (!FOptions.Contains(dgTitles)) return;
  if (FTitleHeight != 0 || FTitleLines != 0) {
    columns_detail::TCanvasLend Lend(&G);
    TCanvas* Canvas = Lend.Canvas();
    TFont* Tallest = FTitleFont.get();
    int TallestHeight = -1;
    for (int I = 0; I < FColumns->Count(); ++I) {
      TFont* TitleFont = FColumns->ColumnAt(I)->Title()->Font();
      Canvas->SetFont(TitleFont);
      const int H = Canvas->TextHeight("Wg");
      if (H > TallestHeight) {
        TallestHeight = H;
        Tallest = TitleFont;
      }
    }
    Canvas->SetFont(Tallest);
    const win::TEXTMETRIC Metrics = CanvasMetrics(Canvas);
    int H = FTitleLines * Metrics.tmHeight + Metrics.tmExternalLeading + 2 + FTitleHeight;
    if (FOptions.Contains(dgRowLines)) ++H;
    FComputedTitleHeight = H;
    G.SetRowHeights(0, H);
  }
  if (FUseMultiTitle) {
    BuildHeadTree();
    const int Total = MeasureHeadTree(FHeadTreeRoot.get());
    G.SetRowHeights(0, std::max(0, Total - (FOptionsGx.Contains(dghFixed3D) ? 1 : 3)));
  }
}

void TCustomDBGridGx::TState::ApplyColumnAttributes() {
  const bool Active = FDataLink->Active();
  for (int I = 0; I < FColumns->Count(); ++I) {
    TColumnGx* Column = FColumns->ColumnAt(I);
    const int GridCol = G.DataToGridColumn(I);
    if (GridCol >= G.ColCount()) break;
    bool Stop = Column->Visible() && !Column->ReadOnly() && Active;
    if (Stop) {
      TField* Field = Column->Field();
      Stop = Field && !Field->Calculated() && !IsReadOnlyField(Field);
    }
    G.SetTabStops(GridCol, Stop);
    G.SetColWidths(GridCol, Column->Visible() ? Column->Width() : (FOptions.Contains(dgColLines) ? -1 : 0));
  }
  if (FOptions.Contains(dgIndicator) && G.ColCount() > 0) G.SetColWidths(0, IndicatorWidth);
}

void TCustomDBGridGx::RecountRows() {
  if (!P->FDataLink) return;
  if (P->CursorModeActive()) {
    if (P->FTitleAreaRowCount >= RowCount()) SetRowCount(P->FTitleAreaRowCount + 1);
    P->RecountRowsCursorMode();
    return;
  }
  if (P->FTitleAreaRowCount >= RowCount()) SetRowCount(P->FTitleAreaRowCount + 1);
  SetFixedRows(P->FTitleAreaRowCount);
  const int LW = P->FOptions.Contains(dgRowLines) ? GridLineWidth() : 0;
  const int L = std::max(1, DefaultRowHeight() + LW);
  const bool Titles = P->FOptions.Contains(dgTitles);
  const int TitleRow = Titles ? RowHeights(0) : 0;
  int U = (Titles ? TitleRow + LW : 0) + L * FilterRowCount() + L * P->FFooterRowCount + (P->FFooterRowCount > 0 ? LW : 0);
  SetDefaultRowHeight(DefaultRowHeight());
  if (Titles) SetRowHeights(0, TitleRow);
  const int OldRowCount = RowCount();
  SetTopRow(FixedRows());
  if (P->FDataLink->Active() && P->FDataLink->RecordCount() > 0 && HandleAllocated()) {
    int D = std::max(1, (ClientHeight() - U) / L);
    P->FDataLink->SetBufferCount(D);
    if (P->FFooterDisplayStyle || P->FFooterRowCount == 0) D = P->FDataLink->RecordCount();
    U += D * L;
    if (P->FFooterRowCount == 0) {
      SetRowCount(P->FTitleAreaRowCount + D);
    } else {
      SetRowCount(P->FTitleAreaRowCount + D + P->FFooterRowCount + 1);
      // The separator row takes what is left below the records, so that the footers
      // end at the bottom; with FooterDisplayStyle they follow the records.
      const int Spare = P->FFooterDisplayStyle ? 0 : std::max(0, ClientHeight() - U);
      SetRowHeights(P->FTitleAreaRowCount + D, Spare);
    }
    SyncActiveRow();
  } else {
    SetRowCount(P->FTitleAreaRowCount + 1);
    U += L;
    if (HandleAllocated() && P->FFooterRowCount > 0) {
      SetRowCount(RowCount() + P->FFooterRowCount + 1);
      SetRowHeights(P->FTitleAreaRowCount + 1, std::max(0, ClientHeight() - U));
    }
  }
  if (RowCount() != OldRowCount) Invalidate();
}
