// The current key: where the list goes, what is highlighted and what DisplayText says.
#include "tests/support/LookupFixture.h"

TEST_F(LookupTest, KeyValueLocatesTheRecordAndGivesItsText) {
  Open();
  Grid->SetKeyValue(Variant(7));
  EXPECT_EQ(CurrentId(), 7);
  EXPECT_EQ(Grid->DisplayText(), "n7");
  // The selected grid row is the number of title rows plus the active record of the link.
  EXPECT_EQ(Grid->Row(), Grid->TitleAreaRowCount() + Grid->GridLink()->ActiveRecord());
}

TEST_F(LookupTest, WritingTheCurrentKeyMovesAndRepaintsNothing) {
  Open();
  Grid->SetKeyValue(Variant(3));
  win::headless::ProcessMessages();
  List->MoveBy(4);  // the user scrolled away without choosing
  win::headless::ProcessMessages();
  win::RECT Dirty{};
  Grid->SetKeyValue(Variant(3));
  EXPECT_EQ(CurrentId(), 7);
  // Writing the key that is already set neither locates it again (the list stays at ID 7, that is
  // 3 + 4) nor leaves a pending repaint region.
  EXPECT_FALSE(win::GetUpdateRect(Grid->Handle(), &Dirty, win::FALSE));
}

TEST_F(LookupTest, MissingKeyWithoutSpecialRowShowsTheFirstRecord) {
  Open();
  List->MoveBy(5);
  Grid->SetKeyValue(Variant(99));
  EXPECT_EQ(CurrentId(), 1);
  EXPECT_FALSE(Grid->SpecRow()->Selected());
  EXPECT_EQ(Grid->DisplayText(), "n1");
  // An unmatched key moves the list to the first record, but no row is highlighted, because no row
  // holds 99.
  EXPECT_TRUE(HighlightedRows(5).empty()) << "no row holds the key";
}

TEST_F(LookupTest, MissingKeyWithSpecialRowSelectsIt) {
  Open(20, 5, false, true);
  Grid->SetListFieldIndex(1);
  Grid->SetKeyValue(Variant(99));
  EXPECT_TRUE(Grid->SpecRow()->Selected());
  // The missing key selects the special row, whose cell text "-" becomes the display text.
  EXPECT_EQ(Grid->DisplayText(), "-");
  // Without ShowIfNotInKeyList the special row stands only for its own value.
  Grid->SpecRow()->SetShowIfNotInKeyList(false);
  Grid->SetKeyValue(Variant(98));
  EXPECT_FALSE(Grid->SpecRow()->Selected());
}

TEST_F(LookupTest, KeyOfTheSpecialRowSelectsItEvenWhenTheListHoldsIt) {
  Open(20, 5, false, true);
  Grid->SpecRow()->SetValue(Variant(4));
  Grid->SetKeyValue(Variant(4));
  // Even though ID 4 exists in the list, a key equal to the special row's value selects the
  // special row and shows its text.
  EXPECT_TRUE(Grid->SpecRow()->Selected());
  EXPECT_EQ(Grid->DisplayText(), "(none)");
  Grid->SetKeyValue(Variant(5));
  EXPECT_FALSE(Grid->SpecRow()->Selected());
  EXPECT_EQ(Grid->DisplayText(), "n5");
}

TEST_F(LookupTest, KeyValuesThatDoNotFitTheKeyFieldsAreNeverLocated) {
  Open();
  struct Case {
    const char* KeyFields;
    Variant Value;
    bool Fits;
  } Cases[] = {
      {"ID", Variant(3), true},
      {"ID", VarArrayOf({Variant(3)}), false},
      {"ID;Name", Variant(3), false},
      {"ID;Name", VarArrayOf({Variant(3)}), false},
      {"ID;Name", VarArrayOf({Variant(3), Variant("n3"), Variant(1)}), false},
      {"ID;Name", VarArrayOf({Variant(3), Variant("n3")}), true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.KeyFields);
    // Resetting to Null and the first record makes a key that is not located show as ID 1.
    Grid->SetKeyValue(Null());
    List->First();
    Grid->SetKeyFields(C.KeyFields);
    Grid->SetKeyValue(C.Value);
    EXPECT_EQ(CurrentId(), C.Fits ? 3 : 1);
    EXPECT_EQ(Grid->DisplayText(), C.Fits ? "n3" : "n1");
  }
}

TEST_F(LookupTest, ListFieldsResolveAndBadNamesRaise) {
  Open(20, 5, true);
  Grid->SetKeyValue(Variant(3));
  EXPECT_EQ(Grid->DisplayText(), "n3") << "the first list field gives the text";
  EXPECT_EQ(Grid->Columns()->Count(), 2);
  // The unknown field raises EDatabaseError and leaves the list fields unresolved.
  EXPECT_THROW(Grid->SetListFields("Name;Nope"), EDatabaseError);
  // Unresolved, the list neither follows the key nor gives it a text.
  Grid->SetKeyValue(Variant(8));
  EXPECT_EQ(CurrentId(), 3);
  EXPECT_EQ(Grid->DisplayText(), "");
  // Without list fields the key fields are shown.
  Grid->SetListFields("");
  // Clearing the list fields makes the pending key 8 get located, and its value becomes the
  // display text.
  EXPECT_EQ(CurrentId(), 8);
  EXPECT_EQ(Grid->DisplayText(), "8");
}
