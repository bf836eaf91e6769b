// Printed cells: check boxes and key images in place of text, money amounts as the grid
// shows them, footer sums and counts in the terms of their fields.
#include <algorithm>

#include "platform/data/Field.h"
#include "tests/support/GridPrintFixture.h"

namespace {

class GridPrintCellsTest : public GridPrintTest {
protected:
  // A 16 x 16 image of one colour.
  static void AddImage(TImageList& List, TColor Color) {
    TBitmap Image;
    Image.SetSize(16, 16);
    Image.Canvas()->Brush()->SetColor(Color);
    Image.Canvas()->FillRect({0, 0, 16, 16});
    List.Add(&Image, nullptr);
  }
};

TEST_F(GridPrintCellsTest, CheckBoxesAndKeyImagesArePrintedInPlaceOfText) {
  TDataSource* Source = NewSource({"Name", "?Done", "%Kind"});
  TDataSet* Data = Source->DataSet();
  for (int R = 1; R <= 3; ++R) {
    Data->Append();
    Data->FieldByName("Name")->SetAsString("Row " + std::to_string(R));
    Data->FieldByName("Done")->SetAsBoolean(R == 1);
    Data->FieldByName("Kind")->SetAsInteger(R);
    Data->Post();
  }
  TDBGridGx* Grid = NewGrid();
  Grid->SetDataSource(Source);
  // Name, Done, Kind, and Done again in a column narrower than the glyph.
  TDBGridColumnsGx* C = Grid->Columns();
  C->Clear();
  for (const char* Field : {"Name", "Done", "Kind", "Done"}) C->AddColumn()->SetFieldName(Field);
  C->ColumnAt(1)->SetCheckboxes(true);
  C->ColumnAt(1)->SetWidth(60);
  C->ColumnAt(3)->SetCheckboxes(true);
  C->ColumnAt(3)->SetWidth(6);
  TImageList Images(16, 16);
  AddImage(Images, clRed);
  AddImage(Images, clBlue);
  TColumnGx* Kind = C->ColumnAt(2);
  Kind->KeyList()->Add("1");
  Kind->KeyList()->Add("2");
  Kind->SetImageList(&Images);
  Kind->SetWidth(60);
  Data->First();

  TPrintDBGridGx Print(Form.get());
  Print.SetDBGridGx(Grid);
  const auto Pages = RecordPages(Print);
  ASSERT_EQ(Pages.size(), 1u);
  // Each box is a whole outline as wide as the grid's lines (6 pixels at 600 dpi), white
  // inside; a checked one holds a tick drawn as wide.
  const std::vector<win::DrawOp> Boxes = Ops(Pages[0], win::DrawKind::Rectangle);
  const std::vector<win::DrawOp> Ticks = Ops(Pages[0], win::DrawKind::Line);
  ASSERT_EQ(Boxes.size(), 6u);
  const double Ratio = 600.0 / 96;
  const int GlyphW = int(DefaultCheckBoxWidth * Ratio), GlyphH = int(DefaultCheckBoxHeight * Ratio);
  auto Inside = [](const win::DrawOp& Tick, const win::RECT& R) {
    for (const win::POINT& P : Tick.points)
      if (P.x <= R.left || P.x >= R.right || P.y <= R.top || P.y >= R.bottom) return false;
    return !Tick.points.empty();
  };
  for (std::size_t I = 0; I < Boxes.size(); ++I) {
    const win::DrawOp& Box = Boxes[I];
    SCOPED_TRACE(I);
    EXPECT_TRUE(Box.penGeometric);
    EXPECT_EQ(Box.penColor, 0u);
    EXPECT_EQ(Box.penStyle & win::PS_STYLE_MASK, win::PS_INSIDEFRAME);
    EXPECT_EQ(Box.brushStyle, win::BS_SOLID);
    EXPECT_EQ(Box.color, 0xFFFFFFu);
    // A row about as tall as the glyph: at most the glyph's height.
    EXPECT_LE(Box.rect.bottom - Box.rect.top, GlyphH);
    EXPECT_GT(Box.rect.bottom - Box.rect.top, GlyphH * 3 / 4);
    if (I % 2 == 0) {
      EXPECT_EQ(Box.rect.right - Box.rect.left, GlyphW);
      EXPECT_EQ(Box.penWidth, 6);
    } else {
      // The narrow column's text area: a thinner line that still leaves room inside.
      EXPECT_LT(Box.rect.right - Box.rect.left, GlyphW);
      EXPECT_GE(Box.penWidth, 1);
      EXPECT_LE(Box.penWidth * 4, Box.rect.right - Box.rect.left);
    }
    // Row 1 is checked, in both columns.
    const auto Ticked = std::count_if(Ticks.begin(), Ticks.end(), [&](const win::DrawOp& T) { return Inside(T, Box.rect); });
    EXPECT_EQ(Ticked, I < 2 ? 1 : 0);
  }
  for (const win::DrawOp& Tick : Ticks)
    if (Inside(Tick, Boxes[0].rect)) {
      EXPECT_GE(Tick.penWidth, 6);
      EXPECT_EQ(Tick.color, 0u);
    }
  // On paper: the PDF at 300 dpi shows each wide box's four sides whole and dark, the
  // tick inside the checked one and nothing inside the others.
  const fake_printers::GrayPicture Page = fake_printers::RenderGray(Dir + "/recorded.pdf", 1, 300, Dir);
  ASSERT_GT(Page.w, 0);
  for (std::size_t I = 0; I < Boxes.size(); I += 2) {
    SCOPED_TRACE(I);
    const win::RECT R{Boxes[I].rect.left / 2, Boxes[I].rect.top / 2, Boxes[I].rect.right / 2, Boxes[I].rect.bottom / 2};
    int Gaps = 0, Inked = 0;
    for (int X = R.left + 1; X < R.right - 1; ++X) Gaps += !Page.Dark(X, R.top + 1) + !Page.Dark(X, R.bottom - 2);
    for (int Y = R.top + 1; Y < R.bottom - 1; ++Y) Gaps += !Page.Dark(R.left + 1, Y) + !Page.Dark(R.right - 2, Y);
    for (int Y = R.top + 5; Y < R.bottom - 5; ++Y)
      for (int X = R.left + 5; X < R.right - 5; ++X) Inked += Page.Dark(X, Y);
    EXPECT_EQ(Gaps, 0);
    if (I == 0) EXPECT_GT(Inked, 40);
    else EXPECT_EQ(Inked, 0);
  }
  // Rows 1 and 2 show their key's picture at the printer's size; row 3 has no key.
  const std::vector<win::DrawOp> Pictures = Ops(Pages[0], win::DrawKind::Blit);
  ASSERT_EQ(Pictures.size(), 2u);
  const std::uint32_t Colors[2] = {0xFF0000, 0x0000FF};
  for (int I = 0; I < 2; ++I) {
    EXPECT_EQ(Pictures[I].rect.right - Pictures[I].rect.left, int(16 * Ratio));
    EXPECT_EQ(Pictures[I].rect.bottom - Pictures[I].rect.top, int(16 * Ratio));
    ASSERT_TRUE(Pictures[I].image);
    EXPECT_EQ(Pictures[I].image->pixels[8 * 16 + 8] & 0xFFFFFF, Colors[I]);
  }
  // The picture is centred in its cell, below the check box of its row.
  EXPECT_GT(Pictures[0].rect.left, Boxes[0].rect.right);
  EXPECT_LT(std::abs((Pictures[0].rect.top + Pictures[0].rect.bottom) - (Boxes[0].rect.top + Boxes[0].rect.bottom)), 4);
  const std::string Text = fake_printers::PdfText(Dir + "/recorded.pdf", 1, 1);
  EXPECT_TRUE(Has(Text, "Row 3")) << Text;
  EXPECT_FALSE(Has(Text, "True|False")) << Text;
}

// A row is as high as its tallest cell: a text of one line is measured by its font's line
// height, one with a line break line by line, and the two agree.
TEST_F(GridPrintCellsTest, ARowWithALineBreakIsOneLineTallerThanARowOfOneLine) {
  TDataSource* Source = NewSource({"Name", "Note"});
  TDataSet* Data = Source->DataSet();
  for (const auto& [Name, Note] : {std::pair{"a", "one"}, {"b", "two\r\nlines"}, {"c", "three"}, {"d", "four"}}) {
    Data->Append();
    Data->FieldByName("Name")->SetAsString(Name);
    Data->FieldByName("Note")->SetAsString(Note);
    Data->Post();
  }
  TDBGridGx* Grid = NewGrid();
  Grid->SetDataSource(Source);
  // The note's font is taller than the grid's, so its cells decide the rows' heights.
  Grid->Columns()->ColumnAt(1)->Font()->SetSize(20);
  Data->First();
  TPrintDBGridGx Print(Form.get());
  Print.SetDBGridGx(Grid);
  const auto Pages = RecordPages(Print);
  ASSERT_EQ(Pages.size(), 1u);
  auto Y = [&](const std::string& Text) {
    const std::vector<win::DrawOp> Found = Texts(Pages[0], Text);
    EXPECT_EQ(Found.size(), 1u) << Text;
    return Found.empty() ? 0 : Found[0].points.at(0).y;
  };
  const std::vector<win::DrawOp> One = Texts(Pages[0], "one");
  ASSERT_EQ(One.size(), 1u);
  const int Line = One[0].rect.bottom - One[0].rect.top;
  EXPECT_EQ(Y("lines") - Y("two"), Line);
  const int Single = Y("b") - Y("a"), Double = Y("c") - Y("b");
  EXPECT_EQ(Y("d") - Y("c"), Single);
  EXPECT_EQ(Double - Single, Line);
  EXPECT_GT(Single, Line);
}

TEST_F(GridPrintCellsTest, FooterSumsAndCountsAreWrittenInTheirFieldsTerms) {
  TDataSource* Source = NewSource({"%Int", "#Float", "#Money", "^Bcd", "%Counted", "#Own"});
  TDataSet* Data = Source->DataSet();
  for (int R = 1; R <= 3; ++R) {
    Data->Append();
    for (int F = 0; F < Data->FieldCount(); ++F) {
      TField* Field = Data->Fields()[F];
      if (Field->DataType() == ftInteger) Field->SetAsInteger(R);
      else Field->SetAsFloat(R * 1.25);
    }
    Data->Post();
  }
  static_cast<TFloatField*>(Data->FieldByName("Float"))->SetDisplayFormat("0.0#");
  static_cast<TFloatField*>(Data->FieldByName("Money"))->SetCurrency(true);
  static_cast<TBCDField*>(Data->FieldByName("Bcd"))->SetDisplayFormat("#,##0.000");
  TDBGridGx* Grid = NewGrid();
  Grid->SetDataSource(Source);
  Grid->SetFooterRowCount(1);
  for (int I = 0; I < Grid->Columns()->Count(); ++I) {
    Grid->Columns()->ColumnAt(I)->SetWidth(90);
    Grid->Columns()->ColumnAt(I)->Footer()->SetValueType(I == 4 ? fvtCount : fvtSum);
  }
  Grid->Columns()->ColumnAt(5)->Footer()->SetDisplayFormat("[0.0000]");
  // The grid's footer event still has the last word over the printed text.
  Grid->SetOnGetFooterParams([](TObject*, int DataCol, int, TColumnGx*, TFont*, TColor&, TAlignment&, TGridDrawState,
                                std::string& Text) {
    if (DataCol == 4) Text = "n=" + Text;
  });
  Data->First();
  TPrintDBGridGx Print(Form.get());
  Print.SetDBGridGx(Grid);
  const std::vector<std::string> Pages = PrintToPdf(Print);
  ASSERT_EQ(Pages.size(), 1u);
  EXPECT_TRUE(Has(Pages[0], "\\s6\\s+7\\.5\\s+\\$7\\.50\\s+7\\.500\\s+n=3\\s+\\[7\\.5000\\]")) << Pages[0];
}

TEST_F(GridPrintCellsTest, AMoneyColumnPrintsTheAmountItsCellsShow) {
  TDataSource* Source = NewSource({"#Amount"});
  TDataSet* Data = Source->DataSet();
  Data->Append();
  Data->Fields()[0]->SetAsFloat(1234.5);
  Data->Post();
  TDBGridGx* Grid = NewGrid();
  Grid->SetDataSource(Source);
  TColumnGx* Column = Grid->Columns()->ColumnAt(0);
  Column->SetIsCurrency(true);
  Column->SetWidth(90);
  // Once money is drawn, the grid writes amounts with the money style's decimal places.
  Grid->SetDrawCurrency(true);
  Grid->SetDrawCurrency(false);
  Data->First();
  TPrintDBGridGx Print(Form.get());
  Print.SetDBGridGx(Grid);
  const std::vector<std::string> Pages = PrintToPdf(Print);
  ASSERT_EQ(Pages.size(), 1u);
  EXPECT_TRUE(Has(Pages[0], "\\b1234\\.50\\b")) << Pages[0];
}

}  // namespace
