// Soft values of columns and titles: defaults from the field, the grid and its column
// defaults until assigned; widths; returning to the defaults.
#include "tests/support/GridFixture.h"

namespace {

// The collection is made with a null grid, so there are no grid, field or column defaults to
// consult. Each getter therefore returns the column's fixed fallback: width 64, window colour,
// left alignment, a button-face title, a window-coloured footer and seven drop-down rows.
TEST_F(GridTest, AColumnWithoutGridReportsThePlainDefaults) {
  TDBGridColumnsGx Columns(nullptr, TDBGridColumnGx::StaticClass());
  TColumnGx* Column = Columns.AddColumn();
  EXPECT_EQ(Column->Width(), 64);
  EXPECT_EQ(Column->Color(), clWindow);
  EXPECT_EQ(Column->Alignment(), taLeftJustify);
  EXPECT_EQ(Column->Title()->Color(), clBtnFace);
  EXPECT_EQ(Column->Footer()->Color(), clWindow);
  EXPECT_EQ(Column->DropDownRows(), 7u);
  EXPECT_EQ(Column->NotInKeyListIndex(), -1);
}

// A write equal to the current default, or a negative width, leaves cvWidth out of AssignedValues,
// so the column keeps following its default. Only a real value is stored. With MaxWidth 40 below
// MinWidth 50, the value 100 is cut to 40 by the maximum and then raised to 50 by the minimum.
TEST_F(GridTest, WidthWritesStoreOnlyRealValuesAndKeepTheLimits) {
  TDBGridGx* Grid = NewGrid();
  TColumnGx* Column = Grid->Columns()->AddColumn();
  const int Default = Column->Width();
  Column->SetWidth(Default);
  EXPECT_FALSE(Column->AssignedValues().Contains(cvWidth));
  Column->SetWidth(-1);
  EXPECT_FALSE(Column->AssignedValues().Contains(cvWidth));
  Column->SetMaxWidth(40);
  Column->SetMinWidth(50);
  Column->SetWidth(100);
  EXPECT_TRUE(Column->AssignedValues().Contains(cvWidth));
  EXPECT_EQ(Column->Width(), 50);  // the lower limit is applied last
  // ClampWidth applies the same limits without storing anything: 10 is below MinWidth and comes
  // back as 50.
  EXPECT_EQ(Column->ClampWidth(10), 50);
  // Zero for both limits lifts them, so 500 is kept as written.
  Column->SetMinWidth(0);
  Column->SetMaxWidth(0);
  Column->SetWidth(500);
  EXPECT_EQ(Column->Width(), 500);
}

// A column with nothing assigned reads its colour and font from the grid, and EndEllipsis from
// ColumnDefValues, at each call, so later grid changes show through. Changing one font property
// marks the whole font (cvFont) as assigned. From then on the column keeps its own font, and the
// grid's later name change no longer reaches it.
TEST_F(GridTest, DefaultsFollowTheGridUntilAssigned) {
  TDBGridGx* Grid = NewGrid();
  TColumnGx* Column = Grid->Columns()->AddColumn();
  Grid->SetColor(clAqua);
  Grid->Font()->SetName("Arial");
  Grid->ColumnDefValues()->SetEndEllipsis(true);
  EXPECT_EQ(Column->Color(), clAqua);
  EXPECT_EQ(Column->Font()->Name(), "Arial");
  EXPECT_TRUE(Column->EndEllipsis());
  EXPECT_FALSE(Column->AssignedValues().Contains(cvFont));
  Column->Font()->SetSize(14);
  EXPECT_TRUE(Column->AssignedValues().Contains(cvFont));
  Grid->Font()->SetName("Courier New");
  EXPECT_EQ(Column->Font()->Name(), "Arial");

  // Title defaults: alignment centred with multi-line titles, colour from FixedColor.
  TColumnTitleGx* Title = Column->Title();
  EXPECT_EQ(Title->Alignment(), taLeftJustify);
  // Turning on multi-line titles switches the unassigned title alignment from left to centred.
  Grid->SetUseMultiTitle(true);
  EXPECT_EQ(Title->Alignment(), taCenter);
  Grid->SetFixedColor(clTeal);
  EXPECT_EQ(Title->Color(), clTeal);
  // A column-defaults title colour equal to the grid's FixedColor counts as a default again, so
  // its Color property is not stored.
  Grid->ColumnDefValues()->Title()->SetColor(clTeal);
  EXPECT_FALSE(GetPropInfo(Grid->ColumnDefValues()->Title(), "Color")->IsStored(Grid->ColumnDefValues()->Title()));
  // An assigned title colour stops following FixedColor; the later change to clGray does not reach
  // it.
  Title->SetColor(clRed);
  Grid->SetFixedColor(clGray);
  EXPECT_EQ(Title->Color(), clRed);
}

// Rebinding a column from field A to field B clears every assigned soft value. Colour, fonts and
// title colour fall back to the grid's, and the pick list, key list and button style are dropped.
// Display format, edit mask, visibility and tag are plain values and stay as set.
TEST_F(GridTest, ADefaultColumnGivenAnotherFieldDropsItsSettingsButKeepsPlainValues) {
  TDBGridGx* Grid = NewGrid();
  TDataSource* Source = NewSource({"A", "B"}, 1);
  Grid->SetDataSource(Source);
  TColumnGx* Column = Grid->Columns()->AddFieldColumn();
  Column->SetFieldName("A");
  Column->SetColor(clRed);
  Column->SetWidth(99);
  Column->Font()->SetSize(15);
  Column->Title()->SetColor(clRed);
  Column->Title()->Font()->SetSize(15);
  Column->PickList()->Add("p");
  Column->KeyList()->Add("k");
  Column->SetButtonStyle(cbsEllipsis);
  Column->SetDisplayFormat("0.00");
  Column->SetEditMask("999");
  Column->SetVisible(false);
  Column->SetTag(5);
  // Confirms the title colour really was assigned, so its absence after rebinding shows the reset.
  ASSERT_TRUE(Column->AssignedValues().Contains(cvTitleColor));
  Column->SetField(Source->DataSet()->FieldByName("B"));
  EXPECT_TRUE(Column->AssignedValues().Empty());
  EXPECT_EQ(Column->Color(), Grid->Color());
  EXPECT_EQ(Column->Font()->Size(), Grid->Font()->Size());
  EXPECT_EQ(Column->Title()->Color(), Grid->FixedColor());
  EXPECT_EQ(Column->Title()->Font()->Size(), Grid->TitleFont()->Size());
  EXPECT_FALSE(Column->HasPickList());
  EXPECT_FALSE(Column->HasKeyList());
  EXPECT_EQ(Column->ButtonStyle(), cbsAuto);
  EXPECT_EQ(Column->DisplayFormat(), "0.00");
  EXPECT_EQ(Column->EditMask(), "999");
  EXPECT_FALSE(Column->Visible());
  EXPECT_EQ(Column->Tag(), 5);
}

// For a column bound to a field, alignment, read-only and the title caption are written to the
// field itself (Alignment, ReadOnly, DisplayLabel) and read back from it. So nothing is recorded
// in AssignedValues, and the collection still counts as not customised.
TEST_F(GridTest, FieldDrivenColumnsWriteThroughToTheirField) {
  TDBGridGx* Grid = NewGrid();
  TDataSource* Source = NewSource({"Name", "?Flag"}, 1);
  Grid->SetDataSource(Source);
  TColumnGx* Column = Grid->Columns()->AddFieldColumn();
  Column->SetFieldName("Name");
  TField* Field = Source->DataSet()->FieldByName("Name");
  ASSERT_EQ(Column->Field(), Field);
  // Unassigned width: the field's display width in digits of the column font, plus 4.
  const int Digit = (Column->Width() - 4) / Field->DisplayWidth();
  EXPECT_GT(Digit, 0);
  EXPECT_EQ(Column->Width(), Digit * Field->DisplayWidth() + 4);
  Column->SetAlignment(taRightJustify);
  Column->SetReadOnly(true);
  Column->Title()->SetCaption("Label");
  EXPECT_EQ(Field->Alignment(), taRightJustify);
  EXPECT_TRUE(Field->ReadOnly());
  EXPECT_EQ(Field->DisplayLabel(), "Label");
  EXPECT_FALSE(Column->AssignedValues().Contains(cvAlignment));
  EXPECT_EQ(Column->Alignment(), taRightJustify);
  EXPECT_EQ(Column->Title()->Caption(), "Label");
  EXPECT_TRUE(Column->WordWrap());  // string fields wrap by default
  EXPECT_FALSE(Grid->Columns()->IsCustomized());
}

}  // namespace
