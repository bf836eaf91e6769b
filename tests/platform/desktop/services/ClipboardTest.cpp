// The clipboard, global memory blocks and text conversion.
#include <cstring>

#include "tests/platform/desktop/Recorder.h"

using namespace win;
using namespace rec;

namespace {

class DesktopClipboardTest : public DesktopTest {};

// Copies s together with its terminating NUL into a new movable global block. The block is
// returned unlocked, which is the state SetClipboardData expects to receive.
HGLOBAL Text(const char* s) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, std::strlen(s) + 1);
  std::memcpy(GlobalLock(h), s, std::strlen(s) + 1);
  GlobalUnlock(h);
  return h;
}

// The window that empties the clipboard and then closes it becomes its owner. Text stored as
// CF_TEXT can then be read back both as stored and as synthesised wide text.
TEST_F(DesktopClipboardTest, SetTextReadsBackInBothForms) {
  HWND h = Top(0, 0, 10, 10, WS_POPUP);
  ASSERT_TRUE(OpenClipboard(h));
  ASSERT_TRUE(EmptyClipboard());
  HGLOBAL block = Text("Snippet \xE4\xB8\xAD");
  // On success SetClipboardData returns the handle it was given. That requires this window to have
  // the clipboard open and emptied first.
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(GetClipboardOwner(), h);
  // headless::ClipboardText returns the stored CF_TEXT bytes unchanged, so the multibyte tail
  // survives as written.
  EXPECT_EQ(headless::ClipboardText(), "Snippet \xE4\xB8\xAD");
  // Only CF_TEXT was set, yet CF_UNICODETEXT is reported as available, because the wide form is
  // produced from the text.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  // The clipboard owns the block now.
  EXPECT_EQ(GlobalFree(block), block);

  // A null window may open the clipboard for reading. Since EmptyClipboard is not called, the
  // owner set above stays as it was.
  ASSERT_TRUE(OpenClipboard(nullptr));
  auto* wide = static_cast<const WCHAR*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
  ASSERT_NE(wide, nullptr);
  // In the wide form, the three trailing bytes of the stored text become the single UTF-16 unit
  // given in the expectation.
  EXPECT_EQ(std::u16string(wide), u"Snippet \u4E2D");
  // Real formats first, then the synthesised ones.
  std::vector<UINT> formats;
  // EnumClipboardFormats(0) starts the walk, and each later call with the previous format returns
  // the next one. A return of 0 ends the loop.
  for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) formats.push_back(f);
  // CF_OEMTEXT is listed although it was never set. It sits between the real CF_TEXT and the wide
  // form.
  EXPECT_EQ(formats, (std::vector<UINT>{CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT}));
  CloseClipboard();
}

TEST_F(DesktopClipboardTest, OpeningRules) {
  HWND a = Top(0, 0, 10, 10, WS_POPUP);
  HWND b = Top(0, 0, 10, 10, WS_POPUP);
  // With the clipboard not open, CloseClipboard, EmptyClipboard and SetClipboardData all fail.
  EXPECT_FALSE(CloseClipboard());
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_TEXT, Text("x")), nullptr);  // not open
  ASSERT_TRUE(OpenClipboard(a));
  EXPECT_TRUE(OpenClipboard(a));   // the same window again
  EXPECT_FALSE(OpenClipboard(b));  // another window while open
  EXPECT_TRUE(CloseClipboard());
  // Another program holding it open makes every open fail until it lets go.
  headless::HoldClipboardElsewhere(true);
  // While the simulated foreign holder keeps the clipboard, even the window that just had it is
  // refused, and the last error is ERROR_ACCESS_DENIED.
  EXPECT_FALSE(OpenClipboard(a));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  headless::HoldClipboardElsewhere(false);
  EXPECT_TRUE(OpenClipboard(a));
  // A window destroyed while holding the clipboard lets it go.
  DestroyWindow(a);
  // a reopened the clipboard and never closed it. b's open succeeds only because destroying a
  // released it.
  EXPECT_TRUE(OpenClipboard(b));
  CloseClipboard();
}

TEST_F(DesktopClipboardTest, ReplacingContentsTellsThePreviousOwner) {
  HWND a = Top(0, 0, 10, 10, WS_POPUP);
  HWND b = Top(0, 0, 10, 10, WS_POPUP);
  OpenClipboard(a);
  EmptyClipboard();
  // A zeroed 4-byte block is enough content. Its bytes never matter; it only makes a the owner.
  SetClipboardData(CF_UNICODETEXT, GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4));
  CloseClipboard();
  // Clearing the log first means the count below sees only what b's EmptyClipboard caused.
  Log().clear();
  OpenClipboard(b);
  EmptyClipboard();
  CloseClipboard();
  // b emptying the clipboard sends exactly one WM_DESTROYCLIPBOARD, to the previous owner a. b
  // then closes with nothing set, which leaves zero formats.
  EXPECT_EQ(Messages(a, {WM_DESTROYCLIPBOARD}).size(), 1u);
  EXPECT_EQ(CountClipboardFormats(), 0);
  // Contents placed by another program have no owner window in this process, so GetClipboardOwner
  // returns null.
  headless::SetClipboardTextElsewhere("from elsewhere");
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  OpenClipboard(b);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT))), "from elsewhere");
  CloseClipboard();
}

TEST_F(DesktopClipboardTest, RegisteredFormats) {
  // Registered formats get ids from 0xC000 upward, above the standard CF_ constants.
  UINT f = RegisterClipboardFormatA("VCLDBIF");
  EXPECT_GE(f, 0xC000u);
  // Names are matched without regard to case, so a different spelling of the same name returns the
  // same id. A different name gets a new id.
  EXPECT_EQ(RegisterClipboardFormatA("vcldbif"), f);
  EXPECT_NE(RegisterClipboardFormatA("Csv"), f);
  char name[32];
  // The result is the number of characters copied, which is positive for a registered id.
  EXPECT_GT(GetClipboardFormatNameA(f, name, sizeof name), 0);
  EXPECT_STREQ(name, "VCLDBIF");  // as first registered, not as looked up
  HWND h = Top(0, 0, 10, 10, WS_POPUP);
  OpenClipboard(h);
  EmptyClipboard();
  // The block's three bytes are never initialised. Only its handle and its size are checked.
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, 3);
  SetClipboardData(f, data);
  CloseClipboard();
  EXPECT_TRUE(IsClipboardFormatAvailable(f));
  // Only the registered format is present. No text form is made from a private format.
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  OpenClipboard(h);
  // GetClipboardData returns the very handle that was stored, so GlobalSize still reports its 3
  // bytes.
  EXPECT_EQ(GetClipboardData(f), data);
  EXPECT_EQ(GlobalSize(GetClipboardData(f)), 3u);
  CloseClipboard();
}

TEST(GlobalMemory, BlocksLockResizeAndFree) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalSize(h), 8u);
  // GMEM_ZEROINIT guarantees all eight bytes read as zero here.
  char* p = static_cast<char*>(GlobalLock(h));
  EXPECT_EQ(std::string(p, 8), std::string(8, '\0'));
  EXPECT_FALSE(GlobalUnlock(h));  // lock count back at 0
  std::memcpy(GlobalLock(h), "12345678", 8);
  GlobalUnlock(h);
  // Growing an unlocked movable block keeps its handle. With GMEM_ZEROINIT, the 92 new bytes are
  // zero.
  EXPECT_EQ(GlobalReAlloc(h, 100, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  EXPECT_EQ(GlobalSize(h), 100u);
  // This reads 101 bytes from a block of 100: 8 kept digits, 92 zeroed new bytes and one spare
  // byte past the end that must also be zero, which is 8 + 93.
  EXPECT_EQ(std::string(static_cast<char*>(GlobalLock(h)), 101), "12345678" + std::string(93, '\0'))
      << "kept, the new bytes and the spare one zero";
  // The lock taken just above is still held, so this resize fails with null and the block stays
  // intact.
  EXPECT_EQ(GlobalReAlloc(h, 200, GMEM_MOVEABLE), nullptr) << "a locked block does not move";
  GlobalUnlock(h);
  // Grown piece by piece far past its first size, a block keeps every byte.
  std::string Written;
  // Each round appends a piece one byte longer than the last, made of one letter cycling a to z.
  // The loop stops after 75 rounds, at 40000·75 + 2775 = 3,002,775 bytes.
  for (int I = 0; Written.size() < 3000000; ++I) {
    const std::string Piece(40000 + I, static_cast<char>('a' + I % 26));
    // Every resize targets exactly the bytes already written plus the new piece. The handle must
    // not change, since the block is unlocked.
    ASSERT_EQ(GlobalReAlloc(h, Written.size() + Piece.size(), GMEM_MOVEABLE), h);
    std::memcpy(static_cast<char*>(GlobalLock(h)) + Written.size(), Piece.data(), Piece.size());
    GlobalUnlock(h);
    Written += Piece;
  }
  EXPECT_EQ(GlobalSize(h), Written.size());
  // As with the earlier read, one byte past the size is read as well, and it must be zero.
  EXPECT_TRUE(std::string(static_cast<char*>(GlobalLock(h)), Written.size() + 1) == Written + '\0');
  GlobalUnlock(h);
  // GlobalFree returns null on success.
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(GlobalLock(h), nullptr);  // freed
  EXPECT_EQ(GlobalFree(h), h);        // a second free fails instead of corrupting memory
  HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 4);
  EXPECT_EQ(GlobalLock(fixed), fixed);  // a fixed block's handle is its address
  EXPECT_EQ(GlobalFree(fixed), nullptr);
}

// Each case round-trips through both CP_ACP and CP_UTF8, so the ANSI code page behaves as UTF-8
// here.
TEST(TextConversion, MultiByteAndWideChar) {
  struct Case {
    const char* Utf8;
    std::u16string Wide;
  };
  const Case cases[] = {
      {"", u""},
      {"abc", u"abc"},
      {"\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
  };
  for (const Case& c : cases) {
    for (UINT cp : {CP_ACP, CP_UTF8}) {
      // With no buffer and a length of -1, the call returns the needed count of UTF-16 units
      // including the terminator. The last case needs a surrogate pair, so n is 3.
      int n = MultiByteToWideChar(cp, 0, c.Utf8, -1, nullptr, 0);
      EXPECT_EQ(n, int(c.Wide.size()) + 1) << c.Utf8;
      std::u16string w(std::size_t(n), u'\0');
      // The second call fills exactly n units, terminator included, so w equals Wide plus a NUL.
      EXPECT_EQ(MultiByteToWideChar(cp, 0, c.Utf8, -1, w.data(), n), n);
      EXPECT_EQ(w, c.Wide + u'\0');
      // In the reverse direction, m counts bytes including the NUL, and back receives them all.
      int m = WideCharToMultiByte(cp, 0, c.Wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
      std::string back(std::size_t(m), '\0');
      WideCharToMultiByte(cp, 0, c.Wide.c_str(), -1, back.data(), m, nullptr, nullptr);
      EXPECT_EQ(back, std::string(c.Utf8) + '\0');
    }
  }
  // Short buffers and bad input.
  WCHAR one[1];
  // Two input bytes need two units. A one-unit buffer makes the call return 0 instead of
  // truncating.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", 2, one, 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // With MB_ERR_INVALID_CHARS set, these bytes are rejected and nothing is converted.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xE4\xB8", 2, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xE4\xB8", 2, nullptr, 0), 2);  // replacement characters
  // A lone high surrogate is followed by a plain 'x'. A length of 2 is passed, so no terminator is
  // converted.
  const WCHAR lone[] = {0xD800, 'x'};
  char out[8];
  // The lone surrogate becomes a three-byte replacement sequence and 'x' adds one more, which
  // gives 4.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, lone, 2, out, sizeof out, nullptr, nullptr), 4);
  EXPECT_EQ(std::string(out, 4), "\xEF\xBF\xBDx");
}

TEST_F(DesktopClipboardTest, MessageBoxesAnswerFromTheScript) {
  // One scripted answer is queued, and the first box consumes it.
  headless::QueueMessageBoxAnswer(IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "Delete?", "Confirm", MB_YESNO | MB_ICONQUESTION), IDNO);
  struct Case {
    UINT Type;
    int Default;
  };
  // Unscripted boxes return their default button, and MB_DEFBUTTONn picks the nth button.
  // MB_OKCANCEL has no fourth button, so MB_DEFBUTTON4 falls back to IDOK.
  const Case cases[] = {{MB_OK, IDOK},
                        {MB_OKCANCEL, IDOK},
                        {MB_YESNO | MB_DEFBUTTON2, IDNO},
                        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                        {MB_YESNOALL | MB_DEFBUTTON3, IDALL},
                        {MB_OKCANCEL | MB_DEFBUTTON4, IDOK}};
  for (const Case& c : cases) EXPECT_EQ(MessageBoxA(nullptr, "t", "c", c.Type), c.Default) << c.Type;
  const auto& boxes = headless::MessageBoxes();
  // Every box is recorded in call order: the scripted one and then the six cases.
  ASSERT_EQ(boxes.size(), 7u);
  EXPECT_EQ(boxes[0].Text, "Delete?");
  EXPECT_EQ(boxes[0].Caption, "Confirm");
  EXPECT_EQ(boxes[0].Type, UINT(MB_YESNO | MB_ICONQUESTION));
  EXPECT_TRUE(boxes[0].Scripted);
  EXPECT_FALSE(boxes[1].Scripted);
}

}  // namespace
