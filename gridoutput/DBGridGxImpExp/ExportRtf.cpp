// Writing the RTF table: the colour and font tables gathered while the body is written,
// the rows with their cell definitions, and multi-level titles merged into blocks.
#include "gridoutput/DBGridGxImpExp/ExportRtf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "grid/DBGridGx.h"
#include "grid/DBGridGx/HeadTree.h"
#include "gridoutput/DBGridGxImpExp/GlobalMemoryStream.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

namespace {

// Whether Stream keeps its bytes in memory, where moving written bytes costs a copy in
// memory only.
bool HeldInMemory(TStream* Stream) {
  return dynamic_cast<TStringStream*>(Stream) || dynamic_cast<TCustomMemoryStream*>(Stream) ||
         dynamic_cast<TGlobalMemoryStream*>(Stream);
}

// Puts Head in front of the bytes from At to End: those move up by its length, last
// piece first; the position is left behind them.
void InsertBefore(TStream* Stream, std::int64_t At, std::int64_t End, const std::string& Head) {
  // Example: with At 0, End 10 and a 3-byte Head, Head is first written at 10 so the stream
  // reaches 13. The ten body bytes then move to 3..13, Head goes to 0..3, and the position ends at
  // 13.
  const auto Length = static_cast<std::int64_t>(Head.size());
  // Room at the end first, so that every position written to below already exists.
  Stream->SetPosition(End);
  Stream->WriteBuffer(Head.data(), Length);
  std::vector<char> Piece(65536);
  // Working from the end backwards means each piece is read before any write can cover it, since
  // every write lands Length bytes above its source.
  for (std::int64_t To = End; To > At;) {
    const std::int64_t Count = std::min<std::int64_t>(static_cast<std::int64_t>(Piece.size()), To - At);
    To -= Count;
    Stream->SetPosition(To);
    Stream->ReadBuffer(Piece.data(), Count);
    Stream->SetPosition(To + Length);
    Stream->WriteBuffer(Piece.data(), Count);
  }
  Stream->SetPosition(At);
  Stream->WriteBuffer(Head.data(), Length);
  Stream->SetPosition(End + Length);
}

}  // namespace

void TDBGridGxExportAsRTF::WriteToStream(TStream* Stream, bool ExportAll) {
  FColors.clear();
  FFonts.clear();
  // The tables are emptied on the way out too, also when the export raises, so no entries carry
  // over into the next export.
  auto Free = AtScopeExit([this] {
    FColors.clear();
    FFonts.clear();
    FEdges.clear();
  });
  FEdges.clear();
  // The colour table starts with three fixed entries: black at index 0, which every cell border
  // names with \brdrcf0, then white at 1 and the button face at 2.
  ColorIndexOf(clBlack);
  ColorIndexOf(clWhite);
  ColorIndexOf(clBtnFace);
  FMargin = CellMargin();
  // The head names every colour and font the body uses, so it is made after the body:
  // a stream in memory takes the body at once and the head is put in front of it; any
  // other gets both from a copy of the body.
  const bool InPlace = HeldInMemory(Stream);
  TStringStream Cache;
  TStream* Body = InPlace ? Stream : &Cache;
  const std::int64_t Start = Body->Position();
  TDBGridGxExport::WriteToStream(Body, ExportAll);
  const std::int64_t End = Body->Position();
  std::string Head = "{\\rtf1\\ansi\r\n{\\colortbl";
  for (win::COLORREF C : FColors)
    Head += "\\red" + std::to_string(win::GetRValue(C)) + "\\green" + std::to_string(win::GetGValue(C)) + "\\blue" +
            std::to_string(win::GetBValue(C)) + ";";
  Head += "}\r\n{\\fonttbl";
  for (std::size_t I = 0; I < FFonts.size(); ++I)
    Head += "\\f" + std::to_string(I) + "\\fnil " + RtfEscapedText(FFonts[I]) + ";";
  Head += "}\r\n";
  // Nothing exported still makes a whole document.
  const bool Empty = End == Start;
  // With no selection the base class writes nothing, not even the trailer's '}', so the head
  // closes the group it opened itself.
  if (Empty) Head += '}';
  if (InPlace) {
    InsertBefore(Stream, Start, End, Head);
    return;
  }
  Stream->WriteBuffer(Head.data(), static_cast<std::int64_t>(Head.size()));
  // The head goes first, then the body kept in Cache; an empty body adds nothing.
  if (!Empty) Stream->WriteBuffer(Cache.DataString().data(), static_cast<std::int64_t>(Cache.DataString().size()));
}

int TDBGridGxExportAsRTF::ColorIndexOf(TColor Color) {
  // ColorToRGB turns system colours such as clBtnFace into RGB, so colours with the same RGB value
  // share one table entry; the search is linear.
  const win::COLORREF Rgb = ColorToRGB(Color);
  auto At = std::find(FColors.begin(), FColors.end(), Rgb);
  if (At != FColors.end()) return static_cast<int>(At - FColors.begin());
  FColors.push_back(Rgb);
  return static_cast<int>(FColors.size()) - 1;
}

int TDBGridGxExportAsRTF::FontIndexOf(const std::string& Name) {
  // The names held differ from each other however they are written, so a name written
  // the same way is the only one that matches.
  for (std::size_t I = 0; I < FFonts.size(); ++I)
    if (FFonts[I] == Name) return static_cast<int>(I);
  // Second pass: a name that differs only in letter case reuses the entry added first, so "arial"
  // maps to an earlier "Arial".
  for (std::size_t I = 0; I < FFonts.size(); ++I)
    if (AnsiSameText(FFonts[I], Name)) return static_cast<int>(I);
  FFonts.push_back(Name);
  return static_cast<int>(FFonts.size()) - 1;
}

const char* TDBGridGxExportAsRTF::AlignmentControlWord(TAlignment Alignment) {
  switch (Alignment) {
    case taRightJustify: return "\\qr";
    case taCenter: return "\\qc";
    default: return "\\ql";
  }
}

void TDBGridGxExportAsRTF::EmitCellText(TFont* Font, const std::string& Text, TColor Background) {
  Emit("\\fs");
  // \fs counts half-points, so a 10-point font gives \fs20.
  PutInt(Font->Size() * 2);
  const TFontStyles Style = Font->Style();
  if (Style.Contains(fsBold)) Emit("\\b");
  if (Style.Contains(fsItalic)) Emit("\\i");
  if (Style.Contains(fsStrikeOut)) Emit("\\strike");
  if (Style.Contains(fsUnderline)) Emit("\\ul");
  Emit("\\f");
  // The \f, \cf and \cb numbers index the tables that WriteToStream puts in the head once the body
  // is done.
  PutInt(FontIndexOf(Font->Name()));
  Emit("\\cf");
  PutInt(ColorIndexOf(Font->Color()));
  Emit("\\cb");
  PutInt(ColorIndexOf(Background));
  // The space ends the last control word, so text starting with a letter or digit is not read as
  // part of it.
  Put(' ');
  EmitEscaped(Text);
}

void TDBGridGxExportAsRTF::EmitEscaped(const std::string& Text) {
  // Printable ASCII other than the three RTF specials stands as it is.
  for (const char C : Text)
    if (C < 0x20 || C > 0x7E || C == '\\' || C == '{' || C == '}') {
      // One such character sends the whole text through RtfEscapedText; a UTF-8 byte of a
      // non-ASCII character lies outside 0x20..0x7E whether char is signed or not.
      Emit(RtfEscapedText(Text));
      return;
    }
  Emit(Text);
}

void TDBGridGxExportAsRTF::EmitCellStart(TAlignment Alignment) {
  Emit("\\pard\\intbl{");
  Emit(AlignmentControlWord(Alignment));
  Emit("\\sb");
  // FMargin is set once per export from CellMargin: the twips of space before and after the cell's
  // paragraph.
  Emit(FMargin);
  Emit("\\sa");
  Emit(FMargin);
}

void TDBGridGxExportAsRTF::WriteCellBorders(bool Left, bool Top, bool Bottom, bool Right) {
  // \brdrs draws a single line; colour 0 is the black placed first in the table by WriteToStream.
  if (Left) EmitLine("\\clbrdrl\\brdrs\\brdrcf0");
  if (Top) EmitLine("\\clbrdrt\\brdrs\\brdrcf0");
  if (Bottom) EmitLine("\\clbrdrb\\brdrs\\brdrcf0");
  if (Right) EmitLine("\\clbrdrr\\brdrs\\brdrcf0");
}

std::vector<int> TDBGridGxExportAsRTF::ColumnEdges(TColumnsGxList* Columns) {
  // Column widths are pixels; dividing by the horizontal DPI and multiplying by 1440 gives twips.
  // A DPI of zero or less is replaced by 96.
  int Dpi = win::GetDeviceCaps(Grid()->Canvas()->Handle(), win::LOGPIXELSX);
  if (Dpi <= 0) Dpi = 96;
  std::vector<int> Edges;
  int Sum = 0;
  for (int I = 0; I < Columns->Count(); ++I) {
    // Edges accumulate, each width truncated on its own: at 96 DPI, widths 64 and 100 give 960 and
    // 960 + 1500 = 2460, the right edges \cellx takes.
    Sum += static_cast<int>(std::trunc(static_cast<double>(Columns->ColumnAt(I)->Width()) / Dpi * 1440));
    Edges.push_back(Sum);
  }
  return Edges;
}

std::string TDBGridGxExportAsRTF::CellMargin() const { return Grid()->Flat() ? "12" : "24"; }

template <class ShadingOf>
void TDBGridGxExportAsRTF::BeginRow(TColumnsGxList* Columns, ShadingOf Shading) {
  // FEdges is cleared when an export starts, so the first row computes the edges and later rows
  // with the same column count reuse them.
  if (FEdges.size() != static_cast<std::size_t>(Columns->Count())) FEdges = ColumnEdges(Columns);
  EmitLine("\\trowd\\trgaph40");
  for (int I = 0; I < Columns->Count(); ++I) {
    WriteCellBorders(true, true, true, true);
    // \clshdng10000 is full shading, so the \clcfpat colour fills the whole cell.
    Emit("\\clshdng10000\\clcfpat");
    PutInt(ColorIndexOf(Shading(I)));
    Emit("\\cellx");
    PutInt(FEdges[static_cast<std::size_t>(I)]);
    Put("\r\n", 2);
  }
  // This group is closed by the "\row}" each caller writes after the cells; the cell definitions
  // must come before the cell text.
  EmitLine("{\\trrh0");
}

// Only the background the event leaves is kept, for the row's shading. The font handed to the
// event is a local copy, so the column's own font stays unchanged.
TColor TDBGridGxExportAsRTF::DataCellBackground(TColumnGx* Column) {
  TColor Background = Column->Color();
  TCustomDBGridGx* G = Grid();
  if (G->OnGetCellParams()) {
    TFont Font;
    Font.Assign(Column->Font());
    G->OnGetCellParams()(G, Column, &Font, Background, TGridDrawState());
  }
  return Background;
}

// The same for a footer cell: the footer event gets copies of the footer's font and alignment and
// an empty text, and only the background is used.
TColor TDBGridGxExportAsRTF::FooterCellBackground(TColumnGx* Column, int FooterIndex) {
  TColumnFooterGx* Footer = Column->FooterForRow(FooterIndex);
  TColor Background = Footer->Color();
  TCustomDBGridGx* G = Grid();
  if (G->OnGetFooterParams()) {
    TFont Font;
    Font.Assign(Footer->Font());
    TAlignment Alignment = Footer->Alignment();
    std::string Text;
    G->OnGetFooterParams()(G, Column->Index(), FooterIndex, Column, &Font, Background, Alignment, TGridDrawState(),
                           Text);
  }
  return Background;
}

void TDBGridGxExportAsRTF::WriteDataRow(TColumnsGxList* Columns) {
  // The shading is set up front from DataCellBackground; the base class then prepares each cell
  // and calls WriteCell.
  BeginRow(Columns, [&](int I) { return DataCellBackground(Columns->ColumnAt(I)); });
  TDBGridGxExport::WriteDataRow(Columns);
  EmitLine("\\pard\\intbl\\row}");
}

void TDBGridGxExportAsRTF::WriteCell(TColumnGx*, TColCellParamsGx* CellParams) {
  EmitCellStart(CellParams->Alignment);
  EmitCellText(CellParams->Font, CellParams->Text, CellParams->Background);
  EmitLine("\\cell}");
}

void TDBGridGxExportAsRTF::WriteFooterRow(TColumnsGxList* Columns, int FooterIndex) {
  BeginRow(Columns, [&](int I) { return FooterCellBackground(Columns->ColumnAt(I), FooterIndex); });
  TDBGridGxExport::WriteFooterRow(Columns, FooterIndex);
  EmitLine("\\pard\\intbl\\row}");
}

void TDBGridGxExportAsRTF::WriteFooterItem(int, int, TColumnGx*, TFont* AFont, TColor Background, TAlignment Alignment,
                                           const std::string& Text) {
  EmitCellStart(Alignment);
  EmitCellText(AFont, Text, Background);
  EmitLine("\\cell}");
}

void TDBGridGxExportAsRTF::WriteTitleRow(TColumnsGxList* Columns) {
  if (Grid()->UseMultiTitle()) WriteMultiTitle(Columns);
  else WritePlainTitle(Columns);
}

void TDBGridGxExportAsRTF::WritePlainTitle(TColumnsGxList* Columns) {
  BeginRow(Columns, [&](int I) { return Columns->ColumnAt(I)->Title()->Color(); });
  for (int I = 0; I < Columns->Count(); ++I) {
    TColumnTitleGx* Title = Columns->ColumnAt(I)->Title();
    EmitCellStart(Title->Alignment());
    EmitCellText(Title->Font(), Title->Caption(), Title->Color());
    EmitLine("\\cell}");
  }
  EmitLine("\\pard\\intbl\\row}");
}

namespace {

// Borders left out inside merged title blocks, per cell.
struct TitleCell {
  THeadTreeNode* Node = nullptr;
  // Empty marks a cell covered by a merged block: it writes an empty text and no space before or
  // after.
  bool Empty = false;
  bool NoLeft = false, NoTop = false, NoBottom = false, NoRight = false;
};

// CollectTitleLevels: the title node of every column at each level, level 0 the leaves;
// a level is added for each step in which the columns lowest in the title move up to
// their group nodes.
std::vector<std::vector<THeadTreeNode*>> CollectTitleLevels(std::vector<THeadTreeNode*> Nodes, THeadTreeNode* Root) {
  std::vector<int> Heights;
  for (THeadTreeNode* N : Nodes) Heights.push_back(N->Height);
  std::vector<std::vector<THeadTreeNode*>> Levels{Nodes};
  while (!Nodes.empty()) {
    const int Lowest = *std::min_element(Heights.begin(), Heights.end());
    bool Moved = false;
    for (std::size_t I = 0; I < Nodes.size(); ++I) {
      THeadTreeNode* Parent = Nodes[I]->ParentNode;
      // Only columns at the lowest reached height move, and never into the root. The loop ends at
      // the first step where none of them can move.
      if (Heights[I] != Lowest || !Parent || Parent == Root) continue;
      Nodes[I] = Parent;
      Heights[I] += Parent->Height;
      Moved = true;
    }
    if (!Moved) break;
    // Example: A and B under group G, all of height 1, and C a top-level leaf of height 2. The
    // heights are 1, 1, 2, so A and B move to G; the levels become A, B, C and G, G, C.
    Levels.push_back(Nodes);
  }
  return Levels;
}

}  // namespace

void TDBGridGxExportAsRTF::WriteMultiTitle(TColumnsGxList* Columns) {
  TCustomDBGridGx* G = Grid();
  const int Count = Columns->Count();
  std::vector<THeadTreeNode*> Leaves;
  for (int I = 0; I < Count; ++I) {
    THeadTreeNode* Leaf = G->HeadTreeLeaf(Columns->ColumnAt(I)->Index());
    if (!Leaf) {
      WritePlainTitle(Columns);  // no multi-title layout made yet
      return;
    }
    Leaves.push_back(Leaf);
  }
  const auto Levels = CollectTitleLevels(Leaves, G->HeadTreeRoot());
  const int Top = static_cast<int>(Levels.size()) - 1;
  std::vector<std::vector<TitleCell>> Cells(Levels.size(), std::vector<TitleCell>(static_cast<std::size_t>(Count)));
  auto At = [&](int L, int I) -> TitleCell& { return Cells[static_cast<std::size_t>(L)][static_cast<std::size_t>(I)]; };
  auto NodeAt = [&](int L, int I) { return Levels[static_cast<std::size_t>(L)][static_cast<std::size_t>(I)]; };
  // MergeTitleSpans and SuppressInnerBorders.
  for (int L = Top; L >= 0; --L)
    for (int I = 0; I < Count; ++I) {
      TitleCell& Cell = At(L, I);
      Cell.Node = NodeAt(L, I);
      if (Cell.Empty) continue;
      int Low = L;
      while (Low > 0 && NodeAt(Low - 1, I) == Cell.Node) --Low;
      int Right = I;
      while (Right + 1 < Count && NodeAt(L, Right + 1) == Cell.Node) ++Right;
      // The merge is drawn only by leaving out inner borders and the covered cells' text; no RTF
      // merge words are written.
      for (int BL = L; BL >= Low; --BL)
        for (int BI = I; BI <= Right; ++BI) {
          TitleCell& Part = At(BL, BI);
          // Every cell of the block except its top-left becomes Empty, and each loses the borders
          // it shares with the block. In the example, C spans both levels and G spans two columns.
          if (BL != L || BI != I) Part.Empty = true;
          Part.NoLeft = Part.NoLeft || BI != I;
          Part.NoRight = Part.NoRight || BI != Right;
          Part.NoTop = Part.NoTop || BL != L;
          Part.NoBottom = Part.NoBottom || BL != Low;
        }
    }
  int Dpi = win::GetDeviceCaps(G->Canvas()->Handle(), win::LOGPIXELSX);
  if (Dpi <= 0) Dpi = 96;
  const std::string M =
      std::to_string(std::abs(static_cast<int>(std::trunc(G->VTitleMargin() / 2.0 / Dpi * 1440 - 20))));
  FEdges = ColumnEdges(Columns);
  auto Row = [&](int L) {
    EmitLine("\\trowd\\trgaph40");
    for (int I = 0; I < Count; ++I) {
      const TitleCell& Cell = At(L, I);
      WriteCellBorders(!Cell.NoLeft, !Cell.NoTop, !Cell.NoBottom, !Cell.NoRight);
      // Group levels take the grid's fixed colour and title font; level 0 keeps each column's own
      // title colour and font.
      const TColor Shading = L > 0 ? G->FixedColor() : Columns->ColumnAt(I)->Title()->Color();
      EmitLine("\\clshdng10000\\clcfpat" + std::to_string(ColorIndexOf(Shading)) + "\\cellx" +
               std::to_string(FEdges[static_cast<std::size_t>(I)]));
    }
    EmitLine("{\\trrh0");
    for (int I = 0; I < Count; ++I) {
      const TitleCell& Cell = At(L, I);
      TColumnTitleGx* Title = Columns->ColumnAt(I)->Title();
      Emit("\\pard\\intbl{\\qc");
      if (!Cell.Empty) Emit("\\sb" + M + "\\sa" + M);
      if (L > 0) EmitCellText(G->TitleFont(), Cell.Empty ? std::string() : Cell.Node->Caption, G->FixedColor());
      else EmitCellText(Title->Font(), Cell.Empty ? std::string() : Cell.Node->Caption, Title->Color());
      EmitLine("\\cell}");
    }
    EmitLine("\\pard\\intbl\\row}");
  };
  for (int L = Top; L >= 0; --L) Row(L);
}
