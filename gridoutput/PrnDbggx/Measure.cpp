// Measuring for a grid print: the scratch canvas that measures like the page without
// adding to it, and the printed column widths that follow the widest printed text.
#include <algorithm>

#include "gridoutput/PrnDbggx/PrintRun.h"
#include "platform/controls/Forms.h"

void TGridPrintRun::CreateMeasureCanvas() {
  // Creating twice keeps the first canvas, so the scope can be entered again without losing it.
  if (MeasureCanvas) return;
  TCanvas* Page = Printer->PageCanvas();
  MeasureMetafile = std::make_unique<TMetafile>();
  // A metafile canvas on the page's handle measures text with the printer's metrics but records
  // into a throwaway metafile instead of the page.
  MeasureCanvas = std::make_unique<TMetafileCanvas>(MeasureMetafile.get(), Page->Handle());
  // The resolution is set before the font is copied so its size converts at the page's pixels per
  // inch.
  MeasureCanvas->Font()->SetPixelsPerInch(Page->Font()->PixelsPerInch());
  MeasureCanvas->Font()->Assign(Page->Font());
  MeasureCanvas->Pen()->Assign(Page->Pen());
  MeasureCanvas->Brush()->Assign(Page->Brush());
  // Every drawing and measuring step uses Canvas, so from here on they all go to the scratch
  // canvas until it is freed.
  Canvas = MeasureCanvas.get();
}

void TGridPrintRun::FreeMeasureCanvas() {
  if (!MeasureCanvas) return;
  // The canvas is freed before the metafile it records into, and Canvas goes back to the real
  // page.
  MeasureCanvas.reset();
  MeasureMetafile.reset();
  Canvas = Printer->PageCanvas();
}

// The cursor is saved first so the destructor can put back whatever it was.
TMeasuringScope::TMeasuringScope(TGridPrintRun* Run) : FRun(Run), FCursor(Screen->Cursor()) {
  Screen->SetCursor(crHourGlass);
  FRun->CreateMeasureCanvas();
}

TMeasuringScope::~TMeasuringScope() {
  Screen->SetCursor(FCursor);
  FRun->FreeMeasureCanvas();
}

int TGridPrintRun::MeasureTextWidth(const std::string& Text) {
  // Starting from an empty rectangle without word breaks, the calculated width is that of the
  // widest line.
  win::RECT R{0, 0, 0, 0};
  win::DrawText(Canvas->Handle(), Text.c_str(), int(Text.size()), &R,
                win::DT_CALCRECT | win::DT_NOPREFIX | win::DT_EXPANDTABS);
  return R.right - R.left;
}

// Each printed width becomes the widest of its title and of its printed cells.
void TGridPrintRun::MeasureOptimalWidths() {
  TMeasuringScope Measuring(this);
  const int Insets = 2 * CellInsetX;
  for (std::size_t I = 0; I < Columns.size(); ++I) {
    TColumnGx* Column = Columns[I];
    // 10 is the floor for a column with no title and no cells.
    int Width = 10;
    if (TitleHasImage(Column)) {
      Width = std::max(Width, int(Grid->TitleImages()->Width() * RatioX) + Insets);
    } else {
      SetCanvasFont(Column->Title()->Font());
      Width = std::max(Width, MeasureTextWidth(LeafTitleCaption(Column)) + Insets);
    }
    PrintedWidths[I] = Width;
  }
  // The footer rows are measured with the sums of the rows printed above them.
  TColCellParamsGx* P = Owner->CellParams();
  // Rows are walked in print order so each footer row sees the totals of the data rows above it.
  for (TPolyBookmark Row = FirstPrintRow(); !Row.End; Row = NextPrintRow(Row)) {
    if (Row.Data) AddRowToFooterSums();
    for (std::size_t I = 0; I < Columns.size(); ++I) {
      TColumnGx* Column = Columns[I];
      int Width;
      if (Row.Data) {
        const TCellKindGx Kind = Column->CellKind();
        if (Kind == CellKindKeyImages && Column->ImageList()) {
          Width = int(Column->ImageList()->Width() * RatioX) + Insets;
        } else if (Kind == CellKindCheckBox) {
          Width = int(DefaultCheckBoxWidth * RatioX) + Insets;
        } else {
          SetCanvasFont(Column->Font());
          Column->FillCellParams(P);
          // These fields are reset for every cell so the previous cell's values do not carry into
          // the events' input.
          P->Row = P->Col = -1;
          P->State = TGridDrawState();
          P->Font = Canvas->Font();
          P->Background = clWhite;
          P->Alignment = taLeftJustify;
          P->ImageIndex = -1;
          if (Grid->OnGetCellParams()) Grid->OnGetCellParams()(Grid, Column, P->Font, P->Background, P->State);
          Column->FireGetCellParams(false, P);
          Width = MeasureTextWidth(P->Text) + Insets;
        }
      } else {
        const int FooterRow = std::stoi(Row.Str);
        TColumnFooterGx* Footer = FooterOf(Column, FooterRow);
        std::string Text = FooterCellText(FooterRow, int(I));
        SetCanvasFont(Footer->Font());
        TColor Background = clWhite;
        TAlignment Alignment = Footer->Alignment();
        if (Grid->OnGetFooterParams())
          Grid->OnGetFooterParams()(Grid, Column->Index(), FooterRow, Column, Canvas->Font(), Background, Alignment,
                                    TGridDrawState(), Text);
        Width = MeasureTextWidth(Text) + Insets;
      }
      // A column keeps the widest of its title and every printed cell: a title of 80 and cells up
      // to 120 leave 120.
      PrintedWidths[I] = std::max(PrintedWidths[I], Width);
    }
  }
  // The totals used for measuring are cleared and the dataset rewound so the printing pass starts
  // afresh.
  std::fill(FooterSums.begin(), FooterSums.end(), 0);
  Data->First();
}
