// The snippet file as the main window opens it: a file that cannot be changed opens for
// reading and the window says so; a file whose table's types cannot be changed safely
// opens as it is, said once, with no copies piling up; a file without the table or a
// column is refused with a message naming the file; a change the file refuses while
// another program holds it locked is reported naming the file.
#include "platform/data/SQLiteDatabase.h"
#include "tests/support/FileModes.h"
#include "tests/support/MainWindowFixture.h"

#include <sys/stat.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
namespace hl = win::headless;
constexpr win::UINT CtrlAlt = win::MOD_CONTROL | win::MOD_ALT;

class SnippetFileTest : public MainWindowTest {
protected:
  std::string Path() const { return (dir / "data.mdb").string(); }
  void Exec(const std::string& Sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, Sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  std::vector<std::string> Backups() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind("data.mdb.", 0) == 0) out.push_back(e.path().filename().string());
    return out;
  }
  // The message boxes shown since the count From.
  static std::vector<std::string> BoxesSince(std::size_t From) {
    std::vector<std::string> out;
    for (std::size_t i = From; i < hl::MessageBoxes().size(); ++i) out.push_back(hl::MessageBoxes()[i].Text);
    return out;
  }
  // The rows' texts and hot keys work: the third row's combination gives its text.
  static void ExpectSnippetsWork(TFVantrel* F) {
    ASSERT_NE(F->ContentList(), nullptr);
    EXPECT_EQ(F->ContentList()->Count(), 4);
    ASSERT_TRUE(hl::PressHotKey(CtrlAlt, 'C'));
    EXPECT_EQ(hl::ClipboardText(), "第三 third");
  }
};

TEST_F(SnippetFileTest, AFileThatCannotBeChangedOpensForReadingAndTheWindowSaysSo) {
  const struct {
    const char* Name;
    bool Directory;  // the directory read-only, not the file
    const char* Cause;
  } Cases[] = {
      {"read-only file", false, "the file is read-only"},
      {"read-only directory", true, "no journal can be made in its directory"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    fs::remove(Path());
    WriteDatabase();  // its text column MEMO, as an earlier sample tool wrote it
    TFileModesHeld Held;
    if (Case.Directory) {
      ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
      ASSERT_FALSE(TFileModesHeld::CanCreateIn(dir.string()));
    } else {
      ASSERT_EQ(chmod(Path().c_str(), 0444), 0);
      ASSERT_FALSE(TFileModesHeld::CanWrite(Path()));
    }
    const std::size_t boxes = hl::MessageBoxes().size();
    TFVantrel* f = Create();
    EXPECT_EQ(BoxesSince(boxes), std::vector<std::string>{});
    ExpectSnippetsWork(f);
    EXPECT_EQ(f->Caption(), "Vantrel - read-only: " + Path() + " (" + Case.Cause + ")");

    // Nothing offers a change that could only fail.
    EXPECT_FALSE(f->ADOTable1->CanModify());
    for (TNavigateBtn b : {nbInsert, nbDelete, nbEdit, nbPost})
      EXPECT_FALSE(f->DBNavigator1->Buttons(b)->Enabled()) << b;
    EXPECT_TRUE(f->DBNavigator1->Buttons(nbPrior)->Enabled());  // the start-up pass ends on the last row
    f->SysTrayIcon->RestoreMainWindow();
    hl::ProcessMessages();
    f->DBMemo1->SetFocus();
    hl::TypeText("x");
    EXPECT_EQ(f->DBMemo1->Text(), "same as first");
    EXPECT_EQ(f->ADOTable1->State(), dsBrowse);
    EXPECT_EQ(BoxesSince(boxes), std::vector<std::string>{});
    // The file is as it was, with no copy beside it.
    EXPECT_EQ(Backups(), std::vector<std::string>{});
    f->Free();
    FVantrel = nullptr;
    ASSERT_EQ(chmod(dir.c_str(), 0700), 0);
  }
}

TEST_F(SnippetFileTest, ATypeChangeThatCannotBeMadeIsSaidOnceAndTheFileOpensAsItIs) {
  WriteDatabase();
  // The new type would make two rows' keys equal (10 and 3 both stand before "5" as texts).
  Exec("INSERT INTO TSet (KeyIndex, Content) VALUES (0, 10), (0, 3);"
       "CREATE UNIQUE INDEX ux ON TSet (Content > 5) WHERE shift IS NULL;");
  for (int Start = 0; Start < 3; ++Start) {
    SCOPED_TRACE(Start);
    const std::size_t boxes = hl::MessageBoxes().size();
    TFVantrel* f = Create();
    const std::vector<std::string> said = BoxesSince(boxes);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("The snippet file '" + Path() +
                                                   "' is opened as it is, so a text that looks like a number (such as "
                                                   "007) may be stored as that number.\nThe text columns of table "
                                                   "'TSet' in '" +
                                                   Path() + "' keep their declared types: UNIQUE constraint failed",
                                               0),
              0u)
        << said[0];
    EXPECT_EQ(f->Caption(), "Vantrel");
    EXPECT_EQ(f->myhotkey->HotKeys()->Count(), 6);
    ASSERT_TRUE(hl::PressHotKey(CtrlAlt, 'C'));
    EXPECT_EQ(hl::ClipboardText(), "第三 third");
    EXPECT_TRUE(f->ADOTable1->CanModify());
    f->Free();
    FVantrel = nullptr;
  }
  EXPECT_EQ(Backups(), std::vector<std::string>{});
}

TEST_F(SnippetFileTest, AGeneratedColumnDeclaredMemoKeepsItsTypeAndMakesNoMoreBackups) {
  Exec("CREATE TABLE TSet (ID INTEGER PRIMARY KEY AUTOINCREMENT, shift BOOLEAN, control BOOLEAN, alt BOOLEAN,"
       " win BOOLEAN, KeyIndex INTEGER, Content MEMO, Shown MEMO GENERATED ALWAYS AS (Content || '!') STORED);"
       "INSERT INTO TSet (shift, control, alt, win, KeyIndex, Content) VALUES (0, 1, 1, 0, 34, '007');");
  for (int Start = 0; Start < 3; ++Start) {
    SCOPED_TRACE(Start);
    const std::size_t boxes = hl::MessageBoxes().size();
    TFVantrel* f = Create();
    EXPECT_EQ(BoxesSince(boxes), std::vector<std::string>{});
    ASSERT_TRUE(hl::PressHotKey(CtrlAlt, 'A'));
    EXPECT_EQ(hl::ClipboardText(), "7");  // what the old type had made of it
    f->Free();
    FVantrel = nullptr;
  }
  // The first start changed the file and kept a copy of it; the later ones had nothing to do.
  EXPECT_EQ(Backups(), std::vector<std::string>{"data.mdb.bak"});
}

TEST_F(SnippetFileTest, AFileWithoutTheTableOrAColumnIsRefusedNamingTheFile) {
  const struct {
    const char* Name;
    const char* Sql;  // nullptr: an empty file
    std::string Message;
  } Cases[] = {
      {"empty file", nullptr, "The snippet file '" + Path() + "' has no table TSet."},
      {"other tables only", "CREATE TABLE Other (x);", "The snippet file '" + Path() + "' has no table TSet."},
      {"no shift column",
       "CREATE TABLE TSet (ID INTEGER PRIMARY KEY, control BOOLEAN, alt BOOLEAN, win BOOLEAN, KeyIndex INTEGER,"
       " Content TEXT);",
       "The snippet file '" + Path() + "' has no column 'shift' in its table TSet."},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    fs::remove(Path());
    if (Case.Sql) Exec(Case.Sql);
    else std::ofstream(Path()).close();
    const std::size_t boxes = hl::MessageBoxes().size();
    TFVantrel* f = Create();
    EXPECT_EQ(BoxesSince(boxes), std::vector<std::string>{Case.Message});
    EXPECT_EQ(f->ContentList(), nullptr);
    EXPECT_EQ(f->myhotkey->HotKeys()->Count(), 0);
    f->Free();
    FVantrel = nullptr;
  }
}

TEST_F(SnippetFileTest, ADamagedFileIsRefusedNamingTheFile) {
  WriteDatabase();
  // The table's first page overwritten, as a disk or another program may leave it.
  const int Page = std::stoi(Stored("SELECT rootpage FROM sqlite_master WHERE name = 'TSet'"));
  const int PageSize = std::stoi(Stored("PRAGMA page_size"));
  {
    std::fstream file(Path(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(std::streamoff(Page - 1) * PageSize);
    const std::string junk(PageSize, '\xAB');
    file.write(junk.data(), junk.size());
  }
  const std::size_t boxes = hl::MessageBoxes().size();
  TFVantrel* f = Create();
  const std::vector<std::string> said = BoxesSince(boxes);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].rfind("The snippet file '" + Path() + "' could not be read", 0), 0u) << said[0];
  EXPECT_NE(said[0].find("malformed"), std::string::npos) << said[0];
  EXPECT_EQ(f->myhotkey->HotKeys()->Count(), 0);
  f->Free();
  FVantrel = nullptr;
}

TEST_F(SnippetFileTest, AChangeRefusedByAFileAnotherProgramLocksNamesTheFile) {
  WriteDatabase();
  TFVantrel* f = TypedIntoTheFirstRow("changed");
  // Another program holds the file, and waiting for it takes no time here.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(Path().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  SetSQLiteBusySleep([](int) {});
  const std::size_t Before = hl::MessageBoxes().size();
  try {
    f->DBNavigator1->BtnClick(nbPost);
    ADD_FAILURE() << "the locked file took the change";
  } catch (...) {
    Application->HandleException(f);  // as the program's loop does
  }
  SetSQLiteBusySleep(nullptr);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(BoxesSince(Before), std::vector<std::string>{"The snippet file '" + Path() +
                                                         "' could not be read or changed: database is locked."});
  // The edit stays for the user to post once the file is free.
  EXPECT_EQ(f->ADOTable1->State(), dsEdit);
  f->DBNavigator1->BtnClick(nbPost);
  EXPECT_EQ(Stored("SELECT Content FROM TSet WHERE ID = 1"), "changed");
  // Errors that are not the table's keep their own words.
  const std::size_t Later = hl::MessageBoxes().size();
  try {
    throw EDatabaseError("something else");
  } catch (...) {
    Application->HandleException(f);
  }
  EXPECT_EQ(BoxesSince(Later), std::vector<std::string>{"something else."});
}

}  // namespace
