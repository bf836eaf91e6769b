// Pasting into a lookup column whose lookup names its record by two key fields writes
// both keys, from text and from the grid's own interchange copy.
#include "tests/support/ImpExpFixture.h"

namespace {

using Table = std::vector<std::vector<std::string>>;

class MultiKeyLookupPasteTest : public ImpExpTest {
protected:
  // "Places" (Country, City, Name): FR 1 Paris, FR 2 Lyon, DE 1 Berlin; the grid's dataset
  // holds Country, City and the lookup Place by both, with the records given.
  void PlacesGrid(const std::vector<std::pair<const char*, int>>& Keys) {
    auto* Places = new TClientDataSet(Form.get());
    Places->FieldDefs().Add("Country", ftString, 2);
    Places->FieldDefs().Add("City", ftInteger, 0);
    Places->FieldDefs().Add("Name", ftString, 20);
    Places->CreateDataSet();
    const std::vector<std::tuple<const char*, int, const char*>> Rows{
        {"FR", 1, "Paris"}, {"FR", 2, "Lyon"}, {"DE", 1, "Berlin"}};
    for (auto [Country, City, Name] : Rows) {
      Places->Append();
      Places->FieldByName("Country")->SetAsString(Country);
      Places->FieldByName("City")->SetAsInteger(City);
      Places->FieldByName("Name")->SetAsString(Name);
      Places->Post();
    }
    auto* Main = new TClientDataSet(Form.get());
    auto* Country = new TStringField(Form.get());
    Country->SetFieldName("Country");
    Country->SetSize(2);
    Country->SetDataSet(Main);
    auto* City = new TIntegerField(Form.get());
    City->SetFieldName("City");
    City->SetDataSet(Main);
    auto* Place = new TStringField(Form.get());
    Place->SetFieldName("Place");
    Place->SetSize(20);
    Place->SetFieldKind(fkLookup);
    Place->SetKeyFields("Country;City");
    Place->SetLookupDataSet(Places);
    Place->SetLookupKeyFields("Country;City");
    Place->SetLookupResultField("Name");
    Place->SetDataSet(Main);
    Main->CreateDataSet();
    for (auto [C, N] : Keys) {
      Main->Append();
      Country->SetAsString(C);
      City->SetAsInteger(N);
      Main->Post();
    }
    Main->First();
    GridOn(Main);
  }
  // Pastes Bytes into the Place cell of record Index.
  void PasteIntoPlace(int Index, TClass ImportClass, const std::string& Bytes) {
    Grid->GridSelection()->Reset();
    GoTo(Index);
    Grid->SelectDataColumn(2);
    Import(ImportClass, Bytes);
  }
};

TEST_F(MultiKeyLookupPasteTest, BothKeyFieldsTakeTheKeysOfThePlacesPasted) {
  struct Case {
    const char* Name;
    TClass ImportClass;
    std::function<std::string(MultiKeyLookupPasteTest&)> Copy;  // the bytes pasted
  };
  const std::vector<Case> Cases{
      {"text naming the places, in any case", TDBGridGxImportAsText::StaticClass(),
       [](MultiKeyLookupPasteTest&) { return std::string("lyon\nPARIS\n"); }},
      {"the interchange copy of the Lyon and Paris cells", TDBGridGxImportAsVCLDBIF::StaticClass(),
       [](MultiKeyLookupPasteTest& T) {
         T.SelectRect(2, 1, 2, 2);
         return T.Export(TDBGridGxExportAsVCLDBIF::StaticClass());
       }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    PlacesGrid({{"DE", 1}, {"FR", 2}, {"FR", 1}});
    const std::string Bytes = C.Copy(*this);
    PasteIntoPlace(0, C.ImportClass, Bytes);
    EXPECT_EQ(Records(), (Table{{"FR", "2", "Lyon"}, {"FR", "1", "Paris"}, {"FR", "1", "Paris"}}));
  }
}

}  // namespace
