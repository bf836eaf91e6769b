// Pasting into edits: the text goes in as it is, in one insertion, as far as the control
// can hold it; a masked edit fills its positions from the pasted characters.
#include "ControlsFixture.h"

#include "platform/controls/Mask.h"
#include "platform/controls/StdCtrls.h"

namespace {

namespace hl = win::headless;

// Focused makes an edit of the given type on the form, focuses it, gives it Text and puts the
// caret after it, so a paste appends to what is there. Paste puts Text on the clipboard from
// another owner and sends Ctrl+V to the focused control.
class EditPasteTest : public FormTest {
protected:
  template <class E>
  E* Focused(const std::string& Text) {
    auto* Edit = new E(form);
    Edit->SetParent(form);
    Edit->SetBounds(5, 5, 200, 60);
    Edit->SetFocus();
    Edit->SetText(Text);
    // Text().size() counts bytes; this matches the character count only because every starting
    // text here is plain ASCII ("" or "ab").
    Edit->SetSelStart(static_cast<int>(Edit->Text().size()));
    return Edit;
  }
  static void Paste(const std::string& Text) {
    hl::SetClipboardTextElsewhere(Text);
    hl::PressKeys(win::MOD_CONTROL, 'V');
  }
};

// Control characters and tabs stay as they are, while the pasted text is cut at its first line
// break of any kind, so a clipboard that opens with a break adds nothing.
TEST_F(EditPasteTest, ASingleLineEditTakesThePastedLineAsItIs) {
  const struct {
    const char* Clipboard;
    const char* Text;
  } Cases[] = {
      {"p\x01q\x1fr\x7fs", "p\x01q\x1fr\x7fs"},
      {"a\tb\t\tc", "a\tb\t\tc"},
      {"\x16\x03\x18\x1a\x08", "\x16\x03\x18\x1a\x08"},
      {"one\ntwo", "one"},
      {"one\r\ntwo", "one"},
      {"one\rtwo", "one"},
      {"a\nb\rc", "a"},
      {"\nafter a break", ""},
      {"中文键😀", "中文键😀"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(testing::PrintToString(Case.Clipboard));
    TEdit* Edit = Focused<TEdit>("");
    int Changes = 0;
    Edit->SetOnChange([&](TObject*) { ++Changes; });
    Paste(Case.Clipboard);
    EXPECT_EQ(Edit->Text(), Case.Text);
    // An empty result means nothing was inserted, so no change notice and no Modified flag are
    // expected.
    EXPECT_EQ(Changes, *Case.Text ? 1 : 0);  // one insertion, one change notice
    EXPECT_TRUE(Edit->Modified() || !*Case.Text);
    // Each case gets a new edit, which takes the focus, and the edit is deleted afterwards.
    delete Edit;
  }
}

TEST_F(EditPasteTest, APasteKeepsToTheLimitTheCaseAndTheReadOnlyState) {
  TEdit* Edit = Focused<TEdit>("ab");
  // With "ab" already in the edit, a limit of 5 leaves room for 3 characters, so only "xyz" of
  // "xyz123" goes in.
  Edit->SetMaxLength(5);
  Paste("xyz123");
  EXPECT_EQ(Edit->Text(), "abxyz");

  // A limit of 0 lifts the limit.
  Edit->SetMaxLength(0);
  Edit->SetCharCase(ecUpperCase);
  Edit->SelectAll();
  Paste("mixed Case");
  EXPECT_EQ(Edit->Text(), "MIXED CASE");

  Edit->SetReadOnly(true);
  Edit->SelectAll();
  Paste("nothing");
  EXPECT_EQ(Edit->Text(), "MIXED CASE");
}

TEST_F(EditPasteTest, AMaskedEditFillsItsPositionsFromThePastedCharacters) {
  TMaskEdit* Edit = Focused<TMaskEdit>("");
  Edit->SetEditMask("99/99/0000;1;_");
  Edit->SetSelStart(0);
  // The 'x', the control character and everything after the last position are passed over, and the
  // slashes come from the mask itself.
  Paste("12x05\x16" "1999 and more");
  EXPECT_EQ(Edit->Text(), "12/05/1999");
  EXPECT_TRUE(Edit->Modified());
}

}  // namespace
