// Drawing one grid cell: the indicator, titles with sort markers, data cells with their
// parameters, colours, check boxes and key images, footers, and 3D edges.
#include "grid/DBGridGx/CellParams.h"
#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/Footers.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/GridDataLink.h"
#include "grid/DBGridGx/GridFilter.h"
#include "grid/DBGridGx/HeadTree.h"
#include "grid/DBGridGx/TextDraw.h"
#include "grid/DBGridGx/SharedResources.h"
#include "gridcontrols/GxCurrency.h"
#include "gridcontrols/ToolCtrlsGx/EditButtons.h"
#include "platform/controls/Forms.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/graphics/Graphic.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Streams.h"

#include <algorithm>

namespace {

// Shrinks R by D on each side. With D = 1, a 3D cell spanning 0..20 becomes 1..19, which leaves
// its outer pixel for the edges drawn afterwards over the full rect.
win::RECT Inset(win::RECT R, int D) { return {R.left + D, R.top + D, R.right - D, R.bottom - D}; }

// A box of the given size centred in R; along an axis where R is smaller the box spans R.
win::RECT CentredBox(const win::RECT& R, int W, int H) {
  win::RECT B = R;
  if (R.right - R.left > W) {
    // Integer halving puts any odd pixel after the box. Example: R 0..30 and W 13 give left 8 and
    // right 21.
    B.left = R.left + (R.right - R.left - W) / 2;
    B.right = B.left + W;
  }
  if (R.bottom - R.top > H) {
    B.top = R.top + (R.bottom - R.top - H) / 2;
    B.bottom = B.top + H;
  }
  return B;
}

}  // namespace

// Picks what to draw from where the cell lies: the indicator column, the title row or the rest of
// the title area, record rows, footer rows, or filler rows between them. The content goes into R,
// which is inset by one pixel for 3D cells. After that come the 3D edges over ARect and, for
// multi-level titles, the group bands above the leaf. The branch helpers report whether the cell
// is highlighted or pressed, and that value decides how the edges are drawn.
void TCustomDBGridGx::DrawCell(int ACol, int ARow, const win::RECT& ARect, TGridDrawState AState) {
  TCanvas* c = Canvas();
  if (P->FShowBmp && P->FOptions.Contains(dgIndicator) && P->FGlyphBitmap) c->Draw(2, 2, P->FGlyphBitmap.get());
  // The cell position is stored before the early returns, so the params always name the last cell
  // asked for, even one that draws nothing.
  P->FCellParams->Col = ACol;
  P->FCellParams->Row = ARow;
  // A hidden column keeps its grid column with no width; its cell stops here.
  if (ARect.left >= ARect.right) return;
  if (P->Loading()) {
    c->Brush()->SetColor(Color());
    c->FillRect(ARect);
    return;
  }
  // Text offsets depend on the frame. A 3D cell gets L = 1; a plain one gets L = 2. A flat grid
  // sets T one lower, so a plain flat cell uses L = 2 and T = 1.
  const bool cell3D = IsCell3D(ACol, ARow, AState, ARect);
  // Negative in the title area and the indicator column. With one title row and an indicator, grid
  // cell (0,0) gives DataCol -1 and DataRow -1.
  const int DataRow = ARow - P->FTitleAreaRowCount;
  const int DataCol = ACol - P->FIndicatorColCount;
  win::RECT R = cell3D ? Inset(ARect, 1) : ARect;
  const int L = cell3D ? 1 : 2;
  const int T = P->FFlat ? L - 1 : L;
  bool down = false;
  if (AState.Contains(gdFixed) && DataCol < 0) {
    P->DrawIndicatorCell(DataRow, R, L);
  } else if (DataCol >= 0 && DataCol < P->FColumns->Count()) {
    // Hidden columns keep their grid column (without width): grid columns count them all.
    TColumnGx* column = P->FColumns->ColumnAt(DataCol);
    // Fixed cells above the records start from the title's font and colour; all other cells start
    // from the column's. Either may be changed by the helpers below.
    if (AState.Contains(gdFixed) && DataRow < 0) {
      c->Font()->Assign(column->Title()->Font());
      c->Brush()->SetColor(column->Title()->Color());
    } else {
      c->Font()->Assign(column->Font());
      c->Brush()->SetColor(column->Color());
    }
    // Only the first row holds the column titles; any further title-area rows are drawn by
    // DrawTitleAreaCell.
    if (ARow == 0 && P->FOptions.Contains(dgTitles)) {
      down = P->DrawTitleCell(ACol, DataCol, R, AState, L, T);
    } else if (DataRow < 0) {
      DrawTitleAreaCell(ACol, ARow, R, AState);
    } else if (P->FDataLink->Active()) {
      if (DataRow < P->RecordRowCount()) {
        down = P->DrawDataCellBody(ACol, ARow, DataCol, DataRow, R, AState, L, T);
      } else if (P->FFooterRowCount > 0 && DataRow > RowCount() - P->FFooterRowCount - P->FTitleAreaRowCount - 1) {
        down = P->DrawFooterCellBody(ACol, ARow, DataCol, DataRow, R, AState, L, T);
      } else {
        // Rows between the last record and the footers take the fixed-cell colours, as worked out
        // for that position.
        TColor background = c->Brush()->Color();
        int areaCol = 0, areaRow = 0;
        P->GetCellType(ACol, ARow, areaCol, areaRow);
        P->FixedCellColors(ACol, ARow, c->Font(), background, P->IsCellSelected(ACol, ARow, std::string(), DataCol),
                           AState, 0, areaCol, areaRow);
        c->Brush()->SetColor(background);
        c->FillRect(R);
      }
      // The focus rectangle is drawn only under default drawing, for the focused cell of a
      // focused, active grid at run time, outside row select and update locks.
      if (P->FDefaultDrawingGx && AState.Contains(gdFocused) && HandleAllocated() && Focused() &&
          !ComponentState().Contains(csDesigning) && !P->FOptions.Contains(dgRowSelect) && P->FUpdateLockCount == 0 &&
          P->IsActiveControl())
        c->DrawFocusRect(R);
    } else {
      c->FillRect(R);
    }
  } else {
    c->FillRect(R);
  }
  // Edges come after the content so the fills cannot paint over them; down draws them pressed.
  if (cell3D) P->DrawCellEdges(ARect, true, true, down, false);
  // Upper title levels use the grid title font. The brush is reset to the fixed colour unless the
  // cell was highlighted or pressed, in which case the bands keep that colour. A leaf whose parent
  // is the root has no band above it.
  if (P->FUseMultiTitle && ARow == 0 && P->FOptions.Contains(dgTitles) && DataCol >= 0 && DataCol < P->FColumns->Count()) {
    c->Font()->Assign(P->FTitleFont.get());
    if (!down) c->Brush()->SetColor(FixedColor());
    THeadTreeNode* leaf = HeadTreeLeaf(DataCol);
    if (leaf && leaf->ParentNode && leaf->ParentNode->ParentNode) {
      // The leaf's own part is the bottom leaf->Height pixels of the cell; the groups stack upward
      // from its top.
      win::RECT leafRect = ARect;
      leafRect.top = ARect.bottom - leaf->Height;
      P->DrawUpperTitleLevels(leaf, leafRect, ARect, AState.Contains(gdFixed));
    }
  }
}

void TCustomDBGridGx::TState::DrawCellEditButton(TEditButtonStyleGx Style, const win::RECT& Rect, TBitmap* Glyph,
                                         TColor Color, bool Enabled, const win::RECT& CellRect) {
  TCanvas* c = G.Canvas();
  // Buttons can be offset past the cell in 3D cells, so painting is clipped to the cell.
  TClipRectGuard clip(c->Handle(), CellRect);
  win::RECT r = Rect;
  // On a flat grid a one-pixel line in the cell colour separates the button from what lies to its
  // left, and the button starts one pixel further right.
  if (FFlat) {
    c->Brush()->SetColor(Color);
    c->FrameRect({r.left, r.top, r.left + 1, r.bottom});
    ++r.left;
  }
  if (Style != ebsGlyphGx) {
    // Every style except the glyph button is drawn by PaintCellButton, with its draw kind taken
    // from ButtonStyleDrawKinds.
    PaintCellButton(r, Color, ButtonStyleDrawKinds[Style], 0, FFlat, false, Enabled, 0);
    return;
  }
  if (FFlat) {
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(r);
    c->Brush()->SetColor(Color);
    c->FrameRect(r);
  } else {
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(r);
    win::DrawEdge(c->Handle(), &r, win::EDGE_RAISED, win::BF_RECT);
  }
  // The glyph is centred. A 16-pixel glyph in a 20-pixel button starts 2 pixels in.
  if (Glyph && !Glyph->Empty())
    c->Draw(r.left + (r.right - r.left - Glyph->Width()) / 2, r.top + (r.bottom - r.top - Glyph->Height()) / 2, Glyph);
  // The brush goes back to the cell colour, because the caller passes the current brush colour to
  // the next button.
  c->Brush()->SetColor(Color);
}

// Draws the band of Node's parent group above ChildRect, clipped to this cell's slice, then
// recurses with that band as the new child rect. It stops when the parent is the root. Each cell a
// group spans draws its own slice of one caption centred over the whole band.
void TCustomDBGridGx::TState::DrawUpperTitleLevels(THeadTreeNode* Node, const win::RECT& ChildRect,
                                                   const win::RECT& CellRect, bool Fixed) {
  THeadTreeNode* parent = Node->ParentNode;
  // The root holds the top level; it draws nothing of its own.
  if (!parent || !parent->ParentNode) return;
  TCanvas* c = G.Canvas();
  const bool rowLines = FOptions.Contains(dgRowLines), colLines = FOptions.Contains(dgColLines);
  win::RECT band;
  // The band ends one pixel above the child when row lines are on, leaving room for the line drawn
  // under it.
  band.bottom = ChildRect.top - (rowLines ? 1 : 0);
  band.top = band.bottom - parent->Height;
  band.left = ChildRect.left;
  // The band starts left of the child by the widths of the earlier siblings. Example: siblings 50
  // and 40 wide with column lines make band.left = ChildRect.left - 92.
  for (THeadTreeNode* sibling = parent->FirstChild; sibling && sibling != Node; sibling = sibling->NextSibling)
    band.left -= sibling->Width + (colLines ? 1 : 0);
  band.right = band.left + parent->Width;
  win::RECT part{std::max(band.left, CellRect.left), band.top, std::min(band.right, CellRect.right), band.bottom};
  if (band.right > CellRect.right) ++part.right;
  // In 3D fixed cells the slice loses a pixel at top and bottom, where its edges go.
  if (Fixed && FOptionsGx.Contains(dghFixed3D)) {
    ++part.top;
    --part.bottom;
  }
  // The band does not reach into this cell.
  if (part.right <= part.left || part.bottom <= part.top) return;
  // A band end inside the cell leaves a strip of the brush beside the caption.
  if (band.left >= CellRect.left) c->FillRect({part.left, part.top, std::min(part.left + 2, part.right), part.bottom});
  if (band.right <= CellRect.right) c->FillRect({std::max(part.right - 2, part.left), part.top, part.right, part.bottom});
  c->FillRect(part);
  {
    // The caption is laid out over the whole band but clipped to this slice.
    TClipRectGuard clip(c->Handle(), part);
    win::RECT text{band.left + 2, band.top, band.right - 2, band.bottom};
    win::UINT format = win::DT_CENTER | win::DT_WORDBREAK | win::DT_NOPREFIX;
    if (Node->Column && Node->Column->Title()->EndEllipsis()) format |= win::DT_END_ELLIPSIS;
    // Measures the wrapped caption with DT_CALCRECT to centre it vertically. Example: a 30-pixel
    // band and 14-pixel text move the top down by 8.
    win::RECT measure = text;
    win::DrawText(c->Handle(), parent->Caption.c_str(), static_cast<int>(parent->Caption.size()), &measure,
                  format | win::DT_CALCRECT);
    const int h = measure.bottom - measure.top;
    if (h < text.bottom - text.top) text.top += (text.bottom - text.top - h) / 2;
    win::SetBkMode(c->Handle(), win::TRANSPARENT);
    win::DrawText(c->Handle(), parent->Caption.c_str(), static_cast<int>(parent->Caption.size()), &text, format);
    win::SetBkMode(c->Handle(), win::OPAQUE);
  }
  // The edge flags depend on whether each end of the band falls inside this cell.
  if (Fixed && FOptionsGx.Contains(dghFixed3D))
    DrawCellEdges(part, band.right <= CellRect.right, band.left >= CellRect.left, false, false);
  if (rowLines) {
    TPen* pen = c->Pen();
    pen->SetWidth(1);
    pen->SetColor(FFlat ? clGray : clBlack);
    // The row line is drawn at band.bottom, in the pixel kept free above the child.
    c->MoveTo(part.left, band.bottom);
    c->LineTo(part.right, band.bottom);
  }
  DrawUpperTitleLevels(parent, band, CellRect, Fixed);
}

void TCustomDBGridGx::TState::DrawIndicatorCell(int DataRow, const win::RECT& Rect, int L) {
  TCanvas* c = G.Canvas();
  // The grid row just above the footers. Example: RowCount 20, two footers and one title row give
  // DataRow 16. Unless frozen 3D is set, that row takes the grid colour instead of the fixed
  // colour.
  const int separator = G.RowCount() - FFooterRowCount - 1 - FTitleAreaRowCount;
  TColor background =
      FFooterRowCount > 0 && DataRow == separator && !FOptionsGx.Contains(dghFrozen3D) ? G.Color() : G.FixedColor();
  if (!FDataLink->Active()) {
    c->Brush()->SetColor(background);
    c->FillRect(Rect);
    return;
  }
  const bool hasRecord = DataRow >= 0 && DataRow < RecordRowCount();
  // Select-all shows every row selected. Otherwise, with multi-select, each record row is made
  // active for a moment to read its bookmark; the keeper restores the active record afterwards.
  bool selected = FSelection && FSelection->Kind() == gstAll;
  if (!selected && FOptions.Contains(dgMultiSelect) && hasRecord && FBookmarks->LinkActive()) {
    TActiveRecordKeeper keep(*FDataLink);
    FDataLink->SetActiveRecord(DataRow);
    selected = IsCellSelected(0, DataRow + FTitleAreaRowCount, FBookmarks->CurrentBookmark(), -1);
  }
  const int ARow = DataRow + FTitleAreaRowCount;
  if (selected) {
    int areaCol = 0, areaRow = 0;
    GetCellType(0, ARow, areaCol, areaRow);
    FixedCellColors(0, ARow, c->Font(), background, true, {gdFixed}, 0, areaCol, areaRow);
  }
  c->Brush()->SetColor(background);
  c->FillRect(Rect);
  // Only the dataset's current record gets an image, and its grid row is stored in FIndicatorRow.
  const bool active = hasRecord && IsCurrentRecordRow(DataRow);
  TDataSet* dataSet = FDataLink->DataSet();
  if (!dataSet || !(active || selected)) return;
  if (active) FIndicatorRow = ARow;
  int image = -1;
  if (active) {
    // The image index follows the dataset state. In browse it is 5 when the row is also selected,
    // 6 while searching, and 0 otherwise. Edit uses 1, insert uses 2, and any other state falls
    // back to 0.
    switch (dataSet->State()) {
      case dsBrowse: image = selected ? 5 : FSearching ? 6 : 0; break;
      case dsEdit: image = 1; break;
      case dsInsert: image = 2; break;
      default: image = 0; break;
    }
  }
  // A marked row that is not the current one shows only its colours.
  if (image < 0) return;
  TImageList* images = IndicatorImages();
  // An index the image list does not hold draws nothing.
  if (!images || image >= images->Count()) return;
  // The image is right-aligned L pixels in from the edge and centred vertically.
  images->Draw(c, Rect.right - images->Width() - L, (Rect.top + Rect.bottom - images->Height()) / 2, image);
}

// Returns true when the title is highlighted or pressed; the caller uses this to draw the cell's
// edges pressed.
bool TCustomDBGridGx::TState::DrawTitleCell(int ACol, int DataCol, const win::RECT& Rect, TGridDrawState AState, int L,
                                    int T) {
  TCanvas* c = G.Canvas();
  TColumnGx* column = FColumns->ColumnAt(DataCol);
  TColumnTitleGx* title = column->Title();
  const bool pressed = FPressedTitleCol == ACol && FTitleButtonShown;
  std::string caption = title->Caption();
  int textTop = Rect.top;
  if (FUseMultiTitle) {
    // Only the leaf's own part of the cell holds its caption; the groups go above it.
    if (THeadTreeNode* leaf = G.HeadTreeLeaf(column->Index())) {
      caption = leaf->Caption;
      // The leaf's caption starts 3 pixels into the leaf's own part, and never above the cell.
      textTop = std::max(Rect.top, Rect.bottom - leaf->Height + 3);
    }
  }
  int imageWidth = 0;
  const bool hasImage = FTitleImages && title->ImageIndex() != -1;
  // A title image replaces the caption text.
  if (hasImage) {
    caption.clear();
    imageWidth = FTitleImages->Width();
  }
  TColor background = c->Brush()->Color();
  TSortMarkerGx marker = title->SortMarker();
  // The first event call supplies the background and the sort marker. The font is then reset to
  // the grid's title font and the column title's font. The second call may only change the font;
  // its background and marker are discarded.
  if (FOnGetBtnParams && column->Field()) FOnGetBtnParams(&G, column, c->Font(), background, marker, pressed);
  c->Font()->Assign(FTitleFont.get());
  c->Font()->Assign(title->Font());
  if (FOnGetBtnParams && column->Field()) {
    TColor again = background;
    TSortMarkerGx ignored = marker;
    FOnGetBtnParams(&G, column, c->Font(), again, ignored, pressed);
  }
  const bool tall = FUseMultiTitle || FTitleHeight > 0 || FTitleLines > 0;
  // A pressed title shifts its content by 2 pixels on tall titles and by 1 otherwise.
  const int shift = pressed ? (tall ? 2 : 1) : 0;

  win::RECT textRect = Rect;
  textRect.top = textTop;
  const bool money = FDrawCurrency && FNeedPaintCurrHead && column->IsCurrency();
  // Currency columns keep a strip of CHNHeight at the bottom for the currency heading; the caption
  // area overlaps it by one pixel.
  if (money) textRect.bottom = std::max(textRect.top, Rect.bottom - FCurrencyStyle->CHNHeight() + 1);
  int numberWidth = 0;
  bool drawMarker = marker != smNoneGx;
  const std::string number = std::to_string(title->SortIndex());
  if (drawMarker) {
    // The sort marker takes 16 pixels at the right. With two or more sorted columns, the sort
    // index is measured in its own font, and the title font is then restored.
    textRect.right = Rect.right - 16;
    if (FSortedColumnList->Count() >= 2) {
      TFont saved;
      saved.Assign(c->Font());
      c->Font()->Assign(SortIndexFont());
      numberWidth = c->TextWidth(number);
      c->Font()->Assign(&saved);
    }
    // When the text area gets narrower than the title image, the marker is dropped and only the
    // number kept; if that is still too narrow, the number goes too. Example: a 30-pixel cell with
    // a 20-pixel image leaves 14 < 20, so the marker goes; an 8-pixel number leaves 20, which
    // keeps it.
    if (textRect.right - textRect.left < imageWidth) {
      drawMarker = false;
      textRect.right = Rect.right - 2 - numberWidth;
      if (textRect.right - textRect.left < imageWidth) {
        numberWidth = 0;
        textRect.right = Rect.right;
      }
    }
  }
  int areaCol = 0, areaRow = 0;
  GetCellType(ACol, 0, areaCol, areaRow);
  const bool highlighted = FixedCellColors(ACol, 0, c->Font(), background,
                                         IsCellSelected(ACol, 0, std::string(), DataCol), AState, 0, areaCol, areaRow);
  c->Brush()->SetColor(background);
  // Clears the marker strip at the right and, for multi-level titles, the part above the leaf that
  // the group bands later cover.
  if (textRect.right < Rect.right) c->FillRect({std::max(textRect.right, Rect.left), Rect.top, Rect.right, Rect.bottom});
  if (textTop > Rect.top) c->FillRect({Rect.left, Rect.top, textRect.right, textTop});
  // Multi-level captions are always centred, whatever the title's alignment.
  const TAlignment alignment = FUseMultiTitle ? taCenter : title->Alignment();
  // Over the money heading the caption keeps to the text area above the heading's strip.
  const win::RECT area = textRect;
  const bool vertical = title->Orientation() == tohVertical;
  TTextLayout layout = tall ? tlCenter : tlTop;
  if (money) {
    // A vertical caption in a tall, single-level currency title is drawn 2 points smaller.
    if (vertical && tall && !FUseMultiTitle) c->Font()->SetSize(c->Font()->Size() - 2);
    // A multi-level caption sits low over a short strip of room.
    if (!vertical && FUseMultiTitle && area.bottom - area.top <= 1.5 * c->Font()->Size()) layout = tlBottom;
  }
  win::RECT shifted = area;
  shifted.left += shift;
  shifted.right += shift;
  // Vertical captions are drawn bottom-aligned over a freshly filled area.
  if (vertical) {
    c->FillRect(area);
    PaintVerticalCellText(c, shifted, false, L, T + 2, caption, alignment, tlBottom, false);
  } else if (tall) {
    G.PaintCellText(area, L + shift, T + shift, caption, alignment, layout, true, title->EndEllipsis(), 0, -shift);
  } else {
    G.PaintCellText(shifted, L, T, caption, alignment, tlTop, false, title->EndEllipsis(), 0, 0);
  }
  if (hasImage) DrawImageInCell(FTitleImages, nullptr, c, textRect, title->ImageIndex(), L, alignment);
  TImageList* markers = SortMarkerImages();
  const int imageHeight = markers ? markers->Height() : 0;
  // The marker sits left of the number, 2 pixels from the right and centred vertically, moved with
  // the press. Image 0 marks descending order and image 1 ascending.
  if (drawMarker && markers)
    markers->Draw(c, Rect.right - markers->Width() - numberWidth - 2 + shift,
                  (Rect.top + Rect.bottom - imageHeight) / 2 + shift, marker == smDownGx ? 0 : 1);
  if (marker != smNoneGx && numberWidth > 0) {
    c->Font()->Assign(SortIndexFont());
    // On a highlighted title the number is white, and the restored title font stays white for the
    // drawing that follows.
    if (highlighted) c->Font()->SetColor(clWhite);
    win::SetBkMode(c->Handle(), win::TRANSPARENT);
    c->TextOut(Rect.right - numberWidth - 2 + shift, (Rect.top + Rect.bottom - imageHeight) / 2 + shift - 1, number);
    win::SetBkMode(c->Handle(), win::OPAQUE);
    c->Font()->Assign(FTitleFont.get());
    if (highlighted) c->Font()->SetColor(clWhite);
  }
  if (money) {
    c->Font()->Assign(FTitleFont.get());
    // The currency heading fills the bottom strip reserved above, in the grid title font.
    FCurrencyStyle->DrawHeading(c, {Rect.left, Rect.bottom - FCurrencyStyle->CHNHeight(), Rect.right, Rect.bottom});
  }
  return highlighted || pressed;
}

// Draws one record cell. It fills the params from the column, lets the grid event, the column
// event and DataCellColors adjust them in that order, paints by cell kind, then draws the
// always-shown edit buttons and fires the drawing events. Returns true when the cell ended up
// selected.
bool TCustomDBGridGx::TState::DrawDataCellBody(int ACol, int ARow, int DataCol, int DataRow, const win::RECT& Rect,
                                       TGridDrawState AState, int L, int T) {
  TCanvas* c = G.Canvas();
  TColumnGx* column = FColumns->ColumnAt(DataCol);
  BeginDrawRow(DataRow);
  // EndDrawRow runs even when drawing throws, pairing every BeginDrawRow.
  auto endRow = AtScopeExit([this] { EndDrawRow(); });
  win::RECT textRect = Rect;
  // The text area gives up the buttons' width, but never goes below zero width.
  if (column->AlwaysShowEditButton()) textRect.right = std::max(textRect.left, textRect.right - column->EditButtonsWidth());
  if (FRowColorFlag) {
    TDataSet* dataSet = FDataLink->DataSet();
    const int recNo = dataSet ? dataSet->RecNo() : -1;
    // An odd RecNo takes FRowOneColor. Even numbers, and RecNo 0 or below, take FRowTwoColor. So
    // RecNo 3 gets the first colour, and 4 or -1 get the second.
    c->Brush()->SetColor(recNo > 0 && recNo % 2 == 1 ? FRowOneColor : FRowTwoColor);
  }
  // Each cell starts from its own values, never from the previous cell's.
  TColCellParamsGx* params = FCellParams.get();
  column->FillCellParams(params);
  params->Col = ACol;
  params->Row = ARow;
  params->State = AState;
  params->Font = c->Font();
  params->Background = c->Brush()->Color();
  const TCellKindGx kind = column->CellKind();
  TGridDrawState state = AState;
  G.FireGetCellParams(column, c->Font(), params->Background, state);
  column->FireGetCellParams(false, params);
  // DataCellColors returning true adds gdSelected; both the events below and the return value see
  // it.
  if (G.DataCellColors(DataCol, DataRow, c->Font(), params->Background, state, params->Text)) state += gdSelected;
  c->Brush()->SetColor(params->Background);
  // With default drawing off, or no width left, only the events draw the content.
  if (FDefaultDrawingGx && textRect.right > textRect.left) {
    if (column->IsCurrency() && FDrawCurrency) {
      FCurrencyStyle->DrawAmount(c, params->Text, textRect);
    } else if (kind == CellKindKeyImages) {
      c->FillRect(textRect);
      if (column->ImageList() && params->ImageIndex >= 0)
        DrawImageInCell(column->ImageList(), nullptr, c, textRect, params->ImageIndex, 0, taCenter);
    } else if (kind == CellKindCheckBox) {
      c->FillRect(textRect);
      // The check box has the default size and is centred in the text area; in a smaller cell it
      // takes the whole area.
      PaintCellButton(CentredBox(textRect, DefaultCheckBoxWidth, DefaultCheckBoxHeight), params->Background,
                      bdkCheckBox, 0, FFlat, false, true, params->CheckState);
    } else {
      // Text wraps only when the column wraps and the grid's rows allow wrapping.
      G.PaintCellText(textRect, L, T, params->Text, params->Alignment, tlTop, column->WordWrap() && FRowsAllowWrap,
                    column->EndEllipsis(), 0, 0);
    }
  }
  // Clears the button strip before the buttons are drawn over it.
  if (textRect.right < Rect.right) c->FillRect({textRect.right, Rect.top, Rect.right, Rect.bottom});
  if (column->AlwaysShowEditButton()) {
    int x = textRect.right;
    // In a 3D cell the buttons move one pixel right and one pixel up.
    const int shift = G.IsCell3D(G.DataToGridColumn(DataCol), DataRow + FTitleAreaRowCount, AState, Rect) ? 1 : 0;
    auto button = [&](TEditButtonStyleGx Style, TBitmap* Glyph, int Width) {
      const win::RECT b{x + shift, Rect.top - shift, x + shift + Width, Rect.top - shift + FEditButtonHeight};
      // The one-pixel gap this shift leaves left of a flat button is filled.
      if (FFlat && shift) c->FillRect({b.left - 1, b.top, b.left, b.bottom});
      DrawCellEditButton(Style, b, Glyph, c->Brush()->Color(), FDataLink->Active(), Rect);
      x += Width;
    };
    // The edit-style button comes first, then each visible custom button left to right. A width
    // below 1 falls back to the default, and flat buttons get one extra pixel for their separator
    // line.
    const TInplaceEditStyleGx style = ColumnEditStyle(column);
    if (style != iesSimpleGx)
      button(style == iesEllipsisGx ? ebsEllipsisGx : style == iesUpDownGx ? ebsUpDownGx : ebsDropDownGx, nullptr,
             FEditButtonWidth);
    TEditButtonsGx* buttons = column->EditButtons();
    for (int i = 0; i < buttons->Count(); ++i) {
      TEditButtonGx* b = buttons->Items(i);
      if (!b->Visible()) continue;
      button(b->Style(), b->Glyph(), b->Width() < 1 ? FEditButtonWidth : b->Width() + (FFlat ? 1 : 0));
    }
    // Below buttons shorter than the row, the strip is cleared to the brush colour.
    if (FEditButtonHeight < G.DefaultRowHeight())
      c->FillRect({textRect.right, Rect.top + FEditButtonHeight, Rect.right, Rect.bottom});
  }
  // The data-cell event fires only while the columns are not customized; the column-cell event
  // always fires. The search highlight is drawn last, over both.
  if (!FColumns->IsCustomized()) FireDrawDataCell(Rect, column->Field(), state);
  FireDrawColumnCell(Rect, DataCol, column, state);
  DrawSearchHighlight(DataCol, DataRow, Rect, state, L, T);
  return state.Contains(gdSelected);
}

bool TCustomDBGridGx::TState::DrawFooterCellBody(int ACol, int ARow, int DataCol, int DataRow, const win::RECT& Rect,
                                         TGridDrawState AState, int L, int T) {
  TCanvas* c = G.Canvas();
  TColumnGx* column = FColumns->ColumnAt(DataCol);
  // The footer index counts from the first footer row. Example: RowCount 20, two footers and one
  // title row map DataRow 17 to 0 and DataRow 18 to 1.
  const int index = FFooterRowCount + DataRow + FTitleAreaRowCount - G.RowCount();
  TColumnFooterGx* footer = column->FooterForRow(index);
  // Without a footer for that row, the column's font and colour stay, and the text is
  // left-aligned.
  if (footer) {
    c->Font()->Assign(footer->Font());
    c->Brush()->SetColor(footer->Color());
  }
  bool highlighted = false;
  if (FDefaultDrawingGx) {
    TColor background = c->Brush()->Color();
    TAlignment alignment = footer ? footer->Alignment() : taLeftJustify;
    std::string text;
    G.FooterValueText(index, column, text);
    // The event may change the font, background, alignment and text before the selection colours
    // are applied.
    FireGetFooterParams(DataCol, index, column, c->Font(), background, alignment, AState, text);
    int areaCol = 0, areaRow = 0;
    GetCellType(ACol, ARow, areaCol, areaRow);
    highlighted = FixedCellColors(ACol, ARow, c->Font(), background,
                                IsCellSelected(ACol, ARow, std::string(), DataCol), AState, 0, areaCol, areaRow);
    c->Brush()->SetColor(background);
    if (column->IsCurrency() && FDrawCurrency)
      FCurrencyStyle->DrawAmount(c, text, Rect);
    else
      G.PaintCellText(Rect, L, T, text, alignment, tlTop, footer && footer->WordWrap() && FRowsAllowWrap,
                    footer && footer->EndEllipsis(), 0, 0);
  }
  // The footer drawing event fires even with default drawing off.
  if (FOnDrawFooterCell) {
    win::RECT r = Rect;
    FOnDrawFooterCell(&G, DataCol, index, column, r, AState);
  }
  return highlighted;
}

void TCustomDBGridGx::TState::DrawFieldPicture(const win::RECT& Rect, TColumnGx* Column) {
  if (!FShowImage || !Column) return;
  TField* field = Column->Field();
  if (!field) return;
  // Only blob and graphic-like field types are drawn as pictures.
  switch (field->DataType()) {
    case ftBlob: case ftGraphic: case ftParadoxOle: case ftDBaseOle: case ftTypedBinary: break;
    default: return;
  }
  TCanvas* c = G.Canvas();
  // The cell is cleared first, so a null field or unreadable bytes leave it empty.
  c->FillRect(Rect);
  if (field->IsNull()) return;
  TPicture picture;
  TStringStream bytes(field->AsString());
  try {
    picture.LoadFromStream(&bytes);
  } catch (const EInvalidGraphic&) {
    // Whatever the field holds that is no picture shows as an empty cell.
    return;
  }
  const int pw = picture.Width(), ph = picture.Height();
  const win::RECT inner = Inset(Rect, 1);
  const int cw = inner.right - inner.left, ch = inner.bottom - inner.top;
  if (pw <= 0 || ph <= 0 || cw <= 0 || ch <= 0) return;
  // Fits the picture by height first, then by width if it is too wide. Example: a 200x100 picture
  // in a 60x40 area gives 80 wide, capped to 60, then 30 high, placed 5 pixels down.
  const double ratio = static_cast<double>(pw) / ph;
  int h = ch;
  int w = static_cast<int>(h * ratio);
  if (w > cw) {
    w = cw;
    h = static_cast<int>(w / ratio);
  }
  const int x = inner.left + (cw - w) / 2, y = inner.top + (ch - h) / 2;
  c->StretchDraw({x, y, x + w, y + h}, picture.Graphic());
}
