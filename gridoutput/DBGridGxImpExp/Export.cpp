// The export driver: which rows and columns leave the grid, the cells prepared as drawn,
// and the footer sums over the exported rows.
#include "gridoutput/DBGridGxImpExp/Export.h"

#include <cfenv>
#include <cmath>
#include <limits>
#include <utility>

#include "grid/DBGridGx.h"
#include "grid/DBGridGx/CellContent.h"
#include "gridoutput/DBGridGxImpExp/SelectionColumns.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"

// The parameter block and the scratch font are made once and reused for every cell, so a cell's
// params start from whatever the previous cell left.
TDBGridGxExport::TDBGridGxExport()
    : FColCellParams(std::make_unique<TColCellParamsGx>()), FScratchFont(std::make_unique<TFont>()) {}

TDBGridGxExport::~TDBGridGxExport() = default;

// Appends to List without clearing it. First is raised to 0 and Last is cut at the column count,
// so First greater than Last adds nothing. Hidden columns are skipped.
void VisibleColumnsBetween(TCustomDBGridGx* Grid, int First, int Last, TColumnsGxList& List) {
  TDBGridColumnsGx* columns = Grid->Columns();
  for (int i = std::max(First, 0); i <= Last && i < columns->Count(); ++i)
    if (columns->ColumnAt(i)->Visible()) List.Add(columns->ColumnAt(i));
}

void TDBGridGxExport::FlushOut() {
  // Writes and clears the buffered output; an empty buffer writes nothing.
  if (FOut.empty()) return;
  FStream->WriteBuffer(FOut.data(), static_cast<std::int64_t>(FOut.size()));
  FOut.clear();
}

namespace {

// Rounds to the nearest integer, ties to even, kept within the 64-bit range.
std::int64_t RoundUnits(double Value) {
  if (std::isnan(Value)) return 0;
  // As a double this literal becomes 2^63, so any value at or past it cannot be converted and is
  // clamped instead.
  constexpr double top = 9223372036854775807.0;
  if (Value >= top) return std::numeric_limits<std::int64_t>::max();
  if (Value <= -top) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::nearbyint(Value));
}

}  // namespace

void TDBGridGxExport::WriteToStream(TStream* Stream, bool ExportAll) {
  FStream = Stream;
  // A fresh run drops any leftover buffered output, even when it returns below without writing.
  FOut.clear();
  TCustomDBGridGx* grid = FDBGrid;
  const TDBGridGxSelectionType kind = ExportAll ? gstAll : grid->GridSelection()->Kind();
  // With no selection or no dataset nothing at all is written, not even a header or trailer.
  if (kind == gstNon) return;
  TDataSet* dataSet = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
  if (!dataSet) return;

  TColumnsGxList rectColumns;
  dataSet->DisableControls();
  grid->SaveViewPosition();
  {
    // Undoes the setup in reverse order: the view is restored while controls are still disabled.
    auto restore = AtScopeExit([&] {
      FExpCols = nullptr;
      grid->RestoreViewPosition();
      dataSet->EnableControls();
    });
    // Declared after restore, so it runs first and the sums are gone before the view comes back.
    auto freeSums = AtScopeExit([&] { FFooterSums.clear(); });
    TDBGridGxSelection* selection = grid->GridSelection();
    switch (kind) {
      case gstRectangle:
        VisibleColumnsBetween(grid, selection->Rect()->GetStartColumn(), selection->Rect()->GetEndColumn(),
                              rectColumns);
        FExpCols = &rectColumns;
        break;
      case gstColumns: FExpCols = selection->Columns(); break;
      default: FExpCols = grid->ShownColumns(); break;
    }
    // One sum per footer row per exported column, laid out row by row: sum for column i of footer
    // r sits at i + r * count. A negative footer count gives no sums.
    FFooterSums.assign(static_cast<std::size_t>(std::max(grid->FooterRowCount(), 0)) * FExpCols->Count(), 0);
    WriteHeader();
    if (grid->Options().Contains(dgTitles)) WriteTitleRow(FExpCols);
    // The gstColumns kind falls to the default case and exports every record.
    switch (kind) {
      case gstRecordBookmarks: {
        TBookmarkListGx* rows = selection->Rows();
        // Bookmarks are visited in the list's order, not the dataset's order.
        for (int i = 0; i < rows->Count(); ++i) {
          dataSet->GotoBookmark(rows->BookmarkAt(i));
          AccumulateFooterSums();
          WriteDataRow(FExpCols);
        }
        break;
      }
      case gstRectangle: {
        const std::string last = selection->Rect()->GetBottomRow();
        dataSet->GotoBookmark(selection->Rect()->GetStartRow());
        // At least the start row is written; the loop ends on the bottom row's bookmark, or at Eof
        // if that row is never reached.
        while (true) {
          WriteDataRow(FExpCols);
          AccumulateFooterSums();
          if (dataSet->CompareBookmarks(dataSet->Bookmark(), last) == 0) break;
          dataSet->Next();
          if (dataSet->Eof()) break;
        }
        break;
      }
      default:
        for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
          WriteDataRow(FExpCols);
          AccumulateFooterSums();
        }
        break;
    }
    // Written after the rows, so the footer sums cover exactly the exported rows.
    for (int r = 0; r < grid->FooterRowCount(); ++r) WriteFooterRow(FExpCols, r);
  }
  // Runs after the scope above, when FExpCols has already been reset to null.
  WriteTrailer();
  FlushOut();
}

void TDBGridGxExport::WriteToFile(const std::string& FileName, bool ExportAll) {
  TFileStream file(FileName, fmCreate);
  WriteToStream(&file, ExportAll);
  file.Close();
}

void TDBGridGxExport::WriteDataRow(TColumnsGxList* Columns) {
  TCustomDBGridGx* grid = FDBGrid;
  TColCellParamsGx* params = FColCellParams.get();
  const bool gridEvent = static_cast<bool>(grid->OnGetCellParams());
  for (int i = 0; i < Columns->Count(); ++i) {
    TColumnGx* column = Columns->ColumnAt(i);
    const bool events = gridEvent || column->OnGetCellParams();
    // Row, Col and State are reset for every cell; exported cells have no grid position.
    params->Row = -1;
    params->Col = -1;
    params->State = TGridDrawState();
    params->Font = FScratchFont.get();
    // Image, check and appearance are fetched only when a cell-params event exists or the format
    // wants them; text likewise.
    const bool appearance = events || WantsCellAppearance();
    const bool text = events || WantsCellText();
    TCellContentParts parts;
    if (appearance) parts += TCellContentParts{ccpImage, ccpCheck};
    if (text) parts += ccpText;
    TCellContent content = CellContentOf(column, parts);
    if (appearance) {
      // The scratch font takes the column font only when appearance is wanted; otherwise Font
      // keeps its previous contents.
      FScratchFont->Assign(column->Font());
      params->Background = column->Color();
      params->Alignment = column->Alignment();
      params->ImageIndex = content.ImageIndex;
      params->CheckState = content.CheckState;
    }
    if (text) params->Text = std::move(content.DisplayText);  // the value as its field shows it, not the money style's amount
    // The grid event runs first, then the column's event, and each can change what the other set.
    if (gridEvent) grid->OnGetCellParams()(grid, column, params->Font, params->Background, params->State);
    column->FireGetCellParams(false, params);
    WriteCell(column, params);
  }
}

void TDBGridGxExport::WriteFooterRow(TColumnsGxList* Columns, int FooterIndex) {
  TCustomDBGridGx* grid = FDBGrid;
  for (int i = 0; i < Columns->Count(); ++i) {
    TColumnGx* column = Columns->ColumnAt(i);
    TColumnFooterGx* footer = column->FooterForRow(FooterIndex);
    FScratchFont->Assign(footer->Font());
    TColor background = footer->Color();
    TAlignment alignment = footer->Alignment();
    std::string text;
    // Sum and count footers use the accumulated values; every other kind asks the grid for its
    // text.
    if (footer->ValueType() == fvtSum || footer->ValueType() == fvtCount) text = FormatFooterSum(FooterIndex, i);
    else grid->FooterValueText(FooterIndex, column, text);
    // The event may change font, background, alignment and text before the item is written.
    if (grid->OnGetFooterParams())
      grid->OnGetFooterParams()(grid, column->Index(), FooterIndex, column, FScratchFont.get(), background, alignment,
                                TGridDrawState(), text);
    WriteFooterItem(i, FooterIndex, column, FScratchFont.get(), background, alignment, text);
  }
}

TField* TDBGridGxExport::FooterField(TColumnGx* Column, int FooterIndex) {
  TDataSet* dataSet = FDBGrid->DataSource() ? FDBGrid->DataSource()->DataSet() : nullptr;
  if (!dataSet) return nullptr;
  const std::string& own = Column->FooterForRow(FooterIndex)->FieldName();
  // A footer without its own field name sums the column's field.
  return dataSet->FindField(own.empty() ? Column->FieldName() : own);
}

void TDBGridGxExport::AccumulateFooterSums() {
  const int count = FExpCols->Count();
  for (int r = 0; r < FDBGrid->FooterRowCount(); ++r)
    for (int i = 0; i < count; ++i) {
      TColumnGx* column = FExpCols->ColumnAt(i);
      const TFooterValueType type = column->FooterForRow(r)->ValueType();
      if (type != fvtSum && type != fvtCount) continue;
      TField* field = FooterField(column, r);
      if (!field) continue;
      std::int64_t& sum = FFooterSums[static_cast<std::size_t>(i + r * count)];
      // Amounts are kept in ten-thousandths: each counted row adds 10000, so 3 rows give 30000.
      if (type == fvtCount) sum += 10000;
      else if (!field->IsNull()) sum = RoundUnits(field->AsFloat() * 10000.0 + static_cast<double>(sum));
    }
}

std::string TDBGridGxExport::FormatFooterSum(int FooterIndex, int Position) {
  TColumnGx* column = FExpCols->ColumnAt(Position);
  const std::int64_t sum = FFooterSums[static_cast<std::size_t>(Position + FooterIndex * FExpCols->Count())];
  switch (column->FooterForRow(FooterIndex)->ValueType()) {
    // 30000 gives "3".
    case fvtCount: return FloatToStr(static_cast<double>(sum) / 10000.0);
    case fvtSum: break;
    default: return {};
  }
  TField* field = FooterField(column, FooterIndex);
  if (!field) return {};
  // The raw sum already is a ten-thousandths amount.
  const Currency value = Currency::FromRaw(sum);
  const double asFloat = static_cast<double>(sum) / 10000.0;
  auto* numeric = dynamic_cast<TNumericField*>(field);
  const std::string format = numeric ? numeric->DisplayFormat() : std::string();
  switch (field->DataType()) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc:
      if (!format.empty()) return FormatFloat(format, asFloat);
      // Integer division truncates toward zero: 37500 gives "3".
      return std::to_string(sum / 10000);
    case ftFloat: case ftCurrency: {
      if (!format.empty()) return FormatFloat(format, asFloat);
      auto* f = static_cast<TFloatField*>(field);
      // Only currency fields get currency decimals.
      return FloatToStrF(asFloat, f->Currency() ? ffCurrency : ffGeneral, f->Precision(),
                         f->Currency() ? CurrencyDecimals : 0);
    }
    case ftBCD: case ftFMTBcd: {
      if (!format.empty()) return FormatCurr(format, value);
      auto* f = static_cast<TBCDField*>(field);
      return CurrToStrF(value, f->Currency() ? ffCurrency : ffGeneral, f->Currency() ? CurrencyDecimals : 0);
    }
    default: return {};
  }
}

void ExportGridToStream(TDBGridGxExportClass ExportClass, TCustomDBGridGx* Grid, TStream* Stream, bool All) {
  // Exporter is made from the class object and freed when this returns, including when writing
  // throws.
  std::unique_ptr<TDBGridGxExport> exporter(static_cast<TDBGridGxExport*>(CreateObject(ExportClass)));
  exporter->SetGrid(Grid);
  exporter->WriteToStream(Stream, All);
}
