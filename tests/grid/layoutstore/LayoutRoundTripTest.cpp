// A grid's layout saved to the registry and restored: what comes back, and what the key
// holds.
#include "tests/grid/layoutstore/LayoutStoreFixture.h"

namespace {

using RoundTripTest = LayoutStoreTest;

TEST_F(RoundTripTest, ColumnsComeBackWithTheirSettings) {
  TDBGridGx* Grid = GridOnData();
  Grid->SetFooterRowCount(1);
  // Turning automatic footers off keeps the footer settings of column A exactly as they were
  // saved; FootersOfNumbersBecomeSums shows what happens otherwise.
  Grid->SetAutoSetFooterWhenRestore(false);
  const struct {
    const char* Field;
    int Width;
    bool Visible;
    const char* Caption;
  } Columns[] = {{"C", 90, true, "mail@host"}, {"A", 120, true, "名称@价格"}, {"N", 50, false, "数量"}, {"F", 70, true, ""}};
  for (const auto& Spec : Columns) {
    TColumnGx* C = Grid->Columns()->AddColumn();
    C->SetFieldName(Spec.Field);
    C->SetWidth(Spec.Width);
    C->SetVisible(Spec.Visible);
    C->Title()->SetCaption(Spec.Caption);
  }
  TColumnGx* A = Grid->Columns()->ColumnAt(1);
  A->Footer()->SetFieldName("A");
  A->Footer()->SetValue("合计@");
  A->Footer()->SetValueType(fvtStaticText);
  A->Footer()->SetAlignment(taCenter);
  A->SetReadOnly(true);
  A->SetColor(clYellow);
  A->SetAlwaysShowEditButton(true);
  A->SetButtonStyle(cbsEllipsis);
  A->SetDisplayFormat("@@0.00");
  Grid->Columns()->ColumnAt(0)->SetColor(clBtnFace);
  for (int I = 0; I < Grid->Columns()->Count(); ++I) Grid->Columns()->ColumnAt(I)->Title()->SetAlignment(taCenter);
  // The snapshot is taken before saving, so the restored grid is compared with the settings as
  // they were set, not as they were stored.
  const std::vector<std::string> Saved = Describe(Grid);

  SaveGridLayout(Grid, "");
  Grid->Columns()->Clear();
  // Restoring replaces the whole column set: the lone N column does not add a fifth column or
  // change the order.
  Grid->Columns()->AddColumn()->SetFieldName("N");
  RestoreGridLayout(Grid, "");

  // A caption left empty comes back as the field's name.
  std::vector<std::string> Expected = Saved;
  // Only the caption of F changes: the text after "F|70|T|" is kept, so a saved "F|70|T||..." is
  // expected back as "F|70|T|F|...".
  Expected[3] = "F|70|T|F" + Saved[3].substr(std::string("F|70|T|").size());
  EXPECT_EQ(Describe(Grid), Expected);
}

TEST_F(RoundTripTest, TheKeyHoldsTheSaveTimeAndOneValuePerColumn) {
  TDBGridGx* Grid = GridOnData();
  Grid->Columns()->AddColumn()->SetFieldName("A");
  Grid->Columns()->AddColumn()->SetFieldName("N");
  SaveGridLayout(Grid, "");
  // The save time comes first, followed by one value per column named by its zero-padded index,
  // starting at 0000.
  EXPECT_EQ(TRegistryHome::StoredNames(GridKey()), (std::vector<std::string>{"最后更新时间", "0000", "0001"}));
  // Field 0 of a stored text is the column's field name.
  EXPECT_EQ(SplitLayoutField(TRegistryHome::Stored(GridKey(), "0001"), 0), "N");
  EXPECT_TRUE(GridLayoutExists(Grid, ""));
  EXPECT_FALSE(GridLayoutExists(Grid, "Other"));

  // A name given is trimmed and used instead of the grid's own.
  SaveGridLayout(Grid, "  Mine ");
  EXPECT_TRUE(GridLayoutExists(Grid, "Mine"));
  EXPECT_EQ(SplitLayoutField(TRegistryHome::Stored(GridKey("Mine"), "0000"), 0), "A");
}

TEST_F(RoundTripTest, SavingFewerColumnsLeavesNoStaleValues) {
  TDBGridGx* Grid = GridOnData();
  for (const char* F : {"A", "N", "F"}) Grid->Columns()->AddColumn()->SetFieldName(F);
  SaveGridLayout(Grid, "");
  // Deleting index 2 before index 0 keeps the indices valid, which leaves only N.
  Grid->Columns()->Delete(2);
  Grid->Columns()->Delete(0);
  SaveGridLayout(Grid, "");
  // The second save removed the 0001 and 0002 values left by the three-column save, so a restore
  // cannot pick up F.
  EXPECT_EQ(TRegistryHome::StoredNames(GridKey()), (std::vector<std::string>{"最后更新时间", "0000"}));
  Grid->Columns()->AddColumn()->SetFieldName("C");
  RestoreGridLayout(Grid, "");
  ASSERT_EQ(Grid->Columns()->Count(), 1);
  EXPECT_EQ(Grid->Columns()->ColumnAt(0)->FieldName(), "N");
}

TEST_F(RoundTripTest, FieldsMissingFromAnOpenDatasetAreLeftOut) {
  TDBGridGx* Wide = GridOnData();
  for (const char* F : {"A", "N", "F", "C"}) Wide->Columns()->AddColumn()->SetFieldName(F);
  SaveGridLayout(Wide, "Shared");
  Wide->DataSource()->DataSet()->SetName("Wide");
  Wide->DataSource()->SetName("WideSource");

  TDBGridGx* Narrow = NewGrid("Narrow");
  Narrow->SetBounds(0, 0, 600, 200);
  // The open dataset of Narrow has only A and C, so the stored N and F columns are dropped on
  // restore.
  Narrow->SetDataSource(NewSource({"A", "C"}, 1));
  RestoreGridLayout(Narrow, "Shared");
  std::vector<std::string> Fields;
  for (int I = 0; I < Narrow->Columns()->Count(); ++I) Fields.push_back(Narrow->Columns()->ColumnAt(I)->FieldName());
  EXPECT_EQ(Fields, (std::vector<std::string>{"A", "C"}));

  // With the dataset closed every stored column comes back.
  Narrow->DataSource()->DataSet()->Close();
  // A closed dataset has no field list to check against, so all four stored columns come back.
  RestoreGridLayout(Narrow, "Shared");
  EXPECT_EQ(Narrow->Columns()->Count(), 4);
}

// Stored texts written by hand, one per column, under the grid's key.
void WriteLayout(const std::string& Key, const std::vector<std::pair<std::string, std::string>>& Values) {
  TRegistry Reg;
  // OpenKey with true creates the key if needed; a failure ends this helper through the assertion.
  ASSERT_TRUE(Reg.OpenKey(Key, true));
  for (const auto& [Name, Text] : Values) Reg.WriteString(Name, Text);
}

TEST_F(RoundTripTest, StoredTextsAreReadByTheRestoreRules) {
  TDBGridGx* Grid = GridOnData();
  Grid->SetColor(clCream);
  // Counting '@'-separated fields from 0, the checks read the name, width, visible flag and
  // caption first, then read-only at 8, colour at 9, edit-button flag at 10, button style at 11
  // and display format at 12. The value 0005 is missing.
  WriteLayout(GridKey(), {{"0000", "A@9999@t@Left@@@@@@@@@"},
                          {"0001", "N@wide@TRUE@@@@@@true@nocolour@@@"},
                          {"0002", "F@40@F@@@@@@@" + std::to_string(int(clCream)) + "@@9@"},
                          {"0003", "C@30@T@@@@@@@" + std::to_string(int(clRed)) + "@yes TRUE@1@#,##0"},
                          {"0004", "@50@T"},
                          {"0006", "A@50@T"}});
  RestoreGridLayout(Grid, "");
  // No name: skipped; the gap after 0004 ends the layout.
  ASSERT_EQ(Grid->Columns()->Count(), 4);
  TColumnGx* A = Grid->Columns()->ColumnAt(0);
  TColumnGx* N = Grid->Columns()->ColumnAt(1);
  TColumnGx* F = Grid->Columns()->ColumnAt(2);
  TColumnGx* C = Grid->Columns()->ColumnAt(3);
  // Capped at the grid's width - 6; not a number: 60.
  EXPECT_EQ(A->Width(), 594);
  EXPECT_EQ(N->Width(), 60);
  // Visible only for "T", in any case.
  EXPECT_TRUE(A->Visible());
  EXPECT_FALSE(N->Visible());
  EXPECT_FALSE(F->Visible());
  EXPECT_EQ(A->Title()->Caption(), "Left");
  EXPECT_EQ(N->Title()->Caption(), "N");
  // Every restored title is centred, whatever the stored text holds.
  for (TColumnGx* Column : {A, N, F, C}) EXPECT_EQ(Column->Title()->Alignment(), taCenter);
  EXPECT_TRUE(N->ReadOnly());
  EXPECT_FALSE(A->ReadOnly());
  // A bad colour and the grid's own colour are not taken.
  EXPECT_FALSE(N->AssignedValues().Contains(cvColor));
  EXPECT_FALSE(F->AssignedValues().Contains(cvColor));
  EXPECT_EQ(C->Color(), clRed);
  EXPECT_TRUE(C->AlwaysShowEditButton());
  // A button style out of range leaves the default.
  EXPECT_EQ(F->ButtonStyle(), cbsAuto);
  EXPECT_EQ(C->ButtonStyle(), cbsEllipsis);
  EXPECT_EQ(C->DisplayFormat(), "#,##0");
}

TEST_F(RoundTripTest, FootersOfNumbersBecomeSumsUnlessExcluded) {
  TDBGridGx* Grid = GridOnData();
  Grid->SetFooterRowCount(1);
  // Each column gets the same footer text: field N, value "total", type 5 and alignment 0, as the
  // checks read them back.
  const std::string Static = "@@@@N@total@5@0@@@@@";
  WriteLayout(GridKey(), {{"0000", "N" + Static}, {"0001", "F" + Static}, {"0002", "A" + Static}});
  Grid->SumFieldNotInclude()->Add("F");
  RestoreGridLayout(Grid, "");
  auto Footer = [&](int I) {
    TColumnFooterGx* F = Grid->Columns()->ColumnAt(I)->Footer();
    return F->FieldName() + "|" + F->Value() + "|" + std::to_string(int(F->ValueType())) + "|" +
           std::to_string(int(F->Alignment()));
  };
  // Only N's footer is rewritten (empty value, type 1, alignment 1); F is excluded by
  // SumFieldNotInclude and keeps the stored footer, as A does.
  EXPECT_EQ(Footer(0), "N||1|1");
  EXPECT_EQ(Footer(1), "N|total|5|0");
  EXPECT_EQ(Footer(2), "N|total|5|0");

  Grid->SetAutoSetFooterWhenRestore(false);
  RestoreGridLayout(Grid, "");
  // With automatic footers off, N also keeps the stored footer.
  EXPECT_EQ(Footer(0), "N|total|5|0");
}

TEST_F(RoundTripTest, ANarrowGridKeepsTheStoredWidths) {
  TDBGridGx* Grid = GridOnData();
  // At a width of 4, width - 6 would be negative, and the stored 80 is kept rather than capped.
  Grid->SetBounds(0, 0, 4, 200);
  WriteLayout(GridKey(), {{"0000", "A@80@T"}});
  RestoreGridLayout(Grid, "");
  ASSERT_EQ(Grid->Columns()->Count(), 1);
  EXPECT_EQ(Grid->Columns()->ColumnAt(0)->Width(), 80);
}

TEST_F(RoundTripTest, MoreThanTenThousandColumnsKeepTheirOwnNames) {
  // The columns come from a layout written by hand, whose restore lays the grid out once;
  // value names have four digits at least.
  std::vector<std::pair<std::string, std::string>> Written;
  for (int I = 0; I < 10002; ++I) {
    std::string Name = std::to_string(I);
    // Names are padded to four digits: 7 becomes "0007", while 10001 keeps its five digits.
    if (Name.size() < 4) Name.insert(0, 4 - Name.size(), '0');
    Written.emplace_back(Name, "F" + std::to_string(I) + "@20@T");
  }
  WriteLayout(GridKey("Written"), Written);
  TDBGridGx* Grid = NewGrid();
  Grid->SetBounds(0, 0, 600, 200);
  RestoreGridLayout(Grid, "Written");
  ASSERT_EQ(Grid->Columns()->Count(), 10002);
  SaveGridLayout(Grid, "");
  EXPECT_EQ(SplitLayoutField(TRegistryHome::Stored(GridKey(), "0000"), 0), "F0");
  // The save writes indices above 9999 with five digits, so column 10001 does not overwrite a
  // four-digit name.
  EXPECT_EQ(SplitLayoutField(TRegistryHome::Stored(GridKey(), "10001"), 0), "F10001");

  Grid->Columns()->Clear();
  RestoreGridLayout(Grid, "");
  ASSERT_EQ(Grid->Columns()->Count(), 10002);
  EXPECT_EQ(Grid->Columns()->ColumnAt(0)->FieldName(), "F0");
  EXPECT_EQ(Grid->Columns()->ColumnAt(10001)->FieldName(), "F10001");
}

TEST_F(RoundTripTest, AReadOnlyGridSavesNothingButRestores) {
  TDBGridGx* Grid = GridOnData();
  Grid->Columns()->AddColumn()->SetFieldName("A");
  SaveGridLayout(Grid, "");
  Grid->Columns()->AddColumn()->SetFieldName("C");
  Grid->SetReadOnly(true);
  SaveGridLayout(Grid, "");
  // The read-only grid's save did not write a value for its second column.
  EXPECT_EQ(TRegistryHome::Stored(GridKey(), "0001"), "<none>");
  RestoreGridLayout(Grid, "");
  // Restoring still works on a read-only grid, and brings back the single stored column A.
  EXPECT_EQ(Grid->Columns()->Count(), 1);
}

}  // namespace
