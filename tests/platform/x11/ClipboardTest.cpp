// The CLIPBOARD selection on a private X server, with xclip as the other program.
#include <chrono>
#include <cstring>

#include "platform/desktop/WinKernel.h"
#include "platform/rtl/Utf8.h"
#include "platform/x11/Clipboard.h"
#include "tests/platform/x11/ServicesXvfb.h"

// X's headers last: their macros clash with names in the others.
#include <X11/Xlib.h>

using namespace win;
using namespace win::x11;

namespace {

// Builds CF_UNICODETEXT data as the clipboard holds it: UTF-16 units with a terminating zero unit,
// as raw bytes in host order, so "ab" becomes 6 bytes.
std::string Utf16Bytes(const std::string& utf8) {
  std::u16string w = Utf8ToUtf16(utf8);
  w.push_back(u'\0');
  return std::string(reinterpret_cast<const char*>(w.data()), w.size() * 2);
}

// Each test has two X connections to a shared private server: FOurs backs the Clipboard under test
// and FOther acts as a foreign client, with xclip reading and writing from outside.
class ClipboardTest : public xvfb_test::TwoClientsTest {
protected:
  void SetUp() override {
    TwoClientsTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(xvfb_test::OnPath("xclip")) << "xclip is not installed (scripts/deps.sh installs it)";
    FConn = FOurs.get();
    // Whatever an earlier test left on the clipboard goes (xclip then ends).
    XSetSelectionOwner(FConn->Display(), FConn->Atom("CLIPBOARD"), 0, CurrentTime);
    XSync(FConn->Display(), False);
    // Built after the clear, so the Clipboard starts without owning the selection.
    FClip = std::make_unique<Clipboard>(*FConn);
    FWindow = xvfb_test::PlainWindow();
  }
  void TearDown() override {
    // The Clipboard goes before the base class closes the connection it uses.
    FClip.reset();
    TwoClientsTest::TearDown();
  }

  static xvfb_test::Server& Server() { return xvfb_test::SharedServer(); }

  // Handles what arrived for us, as the program's event loop does.
  void Pump() {
    ::Display* dpy = FConn->Display();
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      // Nothing else reads this connection, so a test that waits for FClip to answer a request or
      // notice losing ownership must keep pumping.
      FClip->OnEvent(e);
    }
  }

  // Puts formats on the window system's clipboard and publishes them.
  void Publish(const std::vector<std::pair<UINT, std::string>>& formats) {
    ASSERT_TRUE(OpenClipboard(FWindow));
    EmptyClipboard();
    for (const auto& [format, bytes] : formats) {
      // Each format gets its own moveable block, filled through a lock and handed to
      // SetClipboardData.
      HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
      std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
      GlobalUnlock(h);
      SetClipboardData(format, h);
    }
    CloseClipboard();
    // Takes the X selection for what the clipboard now holds; Owned must be true afterwards.
    FClip->Publish();
    ASSERT_TRUE(FClip->Owned());
  }

  // What xclip reads for a target while we serve it.
  std::string Read(const std::string& target, int* exitCode = nullptr) {
    // The callback pumps our events while xclip runs, or its request would go unanswered; exitCode
    // gets xclip's status, which is nonzero when the target could not be served.
    return xvfb_test::Run(Server().Name(), {"xclip", "-o", "-selection", "clipboard", "-t", target}, "",
                          [&] { Pump(); }, exitCode);
  }

  // xclip takes the clipboard with text of the given type and keeps serving it.
  void OtherProgramOwns(const std::string& text, const std::string& target) {
    int code = -1;
    // The text is given to xclip on its standard input.
    xvfb_test::Run(Server().Name(), {"xclip", "-i", "-selection", "clipboard", "-t", target}, text,
                   [&] { Pump(); }, &code);
    ASSERT_EQ(code, 0);
    // xclip's background copy takes the selection; we hear of it.
    ::Display* dpy = FConn->Display();
    // Taken means another window owns CLIPBOARD and our Clipboard has noticed losing it.
    auto taken = [&] {
      Window owner = XGetSelectionOwner(dpy, FConn->Atom("CLIPBOARD"));
      return owner != 0 && owner != FClip->Window() && !FClip->Owned();
    };
    // Polls up to 300 times at 10 ms, about three seconds, pumping so the loss of the selection
    // reaches FClip.
    for (int i = 0; i < 300 && !taken(); ++i) {
      Pump();
      usleep(10000);
    }
    ASSERT_TRUE(taken());
  }

  Connection* FConn = nullptr;
  std::unique_ptr<Clipboard> FClip;
  HWND FWindow = nullptr;
};

TEST_F(ClipboardTest, TextIsServedInEveryTextForm) {
  const std::string text = "Grüße, 你好 (snippet)";
  Publish({{CF_UNICODETEXT, Utf16Bytes(text)}});
  for (const char* target : {"UTF8_STRING", "TEXT", "text/plain;charset=utf-8", "text/plain"})
    EXPECT_EQ(Read(target), text) << target;
  std::string targets = Read("TARGETS");
  for (const char* t : {"TARGETS", "UTF8_STRING", "TEXT", "text/plain"})
    EXPECT_NE(targets.find(t), std::string::npos) << t;
  // Not Latin-1: no STRING is offered, and asking for it fails.
  EXPECT_EQ(targets.find("STRING\n"), targets.find("UTF8_STRING\n") + 5);
  int code = 0;
  // Text beyond Latin-1 has no STRING form, so xclip gets nothing and exits nonzero.
  EXPECT_EQ(Read("STRING", &code), "");
  EXPECT_NE(code, 0);
}

TEST_F(ClipboardTest, LatinTextIsAlsoServedAsLatin1String) {
  Publish({{CF_UNICODETEXT, Utf16Bytes("Grüße")}});
  // "Grüße" fits Latin-1, so STRING gives ü and ß as one byte each while UTF8_STRING keeps their
  // two-byte forms.
  EXPECT_EQ(Read("STRING"), "Gr\xfc\xdf" "e");
  EXPECT_EQ(Read("UTF8_STRING"), "Grüße");
}

TEST_F(ClipboardTest, RegisteredFormatsGoByNameAndTheirMimeTwins) {
  UINT csv = RegisterClipboardFormatA("Csv");
  UINT rtf = RegisterClipboardFormatA("Rich Text Format");
  UINT binary = RegisterClipboardFormatA("VCLDBIF");
  char name[64];
  // VCLDBIF has no MIME twin; its target is its registered name as read back here.
  ASSERT_GT(GetClipboardFormatNameA(binary, name, sizeof name), 0);
  const std::string blob("\x01\x00\xff\x7f\x00zz", 7);
  // Text formats carry a trailing zero byte within their size, as clipboard text does; CF_TEXT
  // also answers UTF8_STRING.
  Publish({{CF_TEXT, std::string("a\tb\0", 4)},
           {csv, std::string("\"a\";\"b\"\0", 8)},
           {rtf, std::string("{\\rtf1 a}\0", 10)},
           {binary, blob}});
  // Text goes without the zero byte kept after it, under either name; binary data whole.
  for (const char* target : {"text/csv", "Csv"}) EXPECT_EQ(Read(target), "\"a\";\"b\"") << target;
  for (const char* target : {"text/rtf", "Rich Text Format"}) EXPECT_EQ(Read(target), "{\\rtf1 a}") << target;
  EXPECT_EQ(Read(name), blob);
  EXPECT_EQ(Read("UTF8_STRING"), "a\tb");
  std::string targets = Read("TARGETS");
  for (const std::string& t : std::vector<std::string>{"text/csv", "text/rtf", name})
    EXPECT_NE(targets.find(t + "\n"), std::string::npos) << t;
}

TEST_F(ClipboardTest, LargeTextGoesInIncrementalChunks) {
  // A 4096-byte chunk size forces the text of about 300000 bytes through incremental transfers.
  FClip->SetChunkSize(4096);
  std::string text;
  for (int i = 0; text.size() < 300000; ++i) text += "line " + std::to_string(i) + " 中文\n";
  Publish({{CF_UNICODETEXT, Utf16Bytes(text)}});
  std::string got = Read("UTF8_STRING");
  EXPECT_EQ(got.size(), text.size());
  // Compared with == so a failure does not print two 300 KB strings.
  EXPECT_TRUE(got == text);
  EXPECT_EQ(Read("UTF8_STRING"), text);  // and again: the first transfer ended cleanly
}

// Text read from another program is kept as UTF-8; malformed bytes become U+FFFD and
// Latin-1 is converted, so what a paste gets is always well-formed.
TEST_F(ClipboardTest, AnotherProgramTakingItEndsOursAndItsTextIsRead) {
  struct Case {
    const char* Given;
    const char* Target;
    std::string Kept;
  };
  // Kept is what TakeExternal stores, UTF-8 plus a trailing zero byte: "theirs 中文" is 7+6 bytes
  // plus 1, so 14; the \xff byte becomes the three-byte U+FFFD, 12+1 = 13; Latin-1 "Grüße" becomes
  // 7 UTF-8 bytes plus 1.
  const Case Cases[] = {
      {"theirs 中文", "UTF8_STRING", std::string("theirs 中文\0", 14)},
      {"bad \xff byte", "UTF8_STRING", std::string("bad \uFFFD byte\0", 13)},
      {"Gr\xfc\xdf" "e", "STRING", std::string("Grüße\0", 8)},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Given);
    // Each round publishes first, so the other program taking the clipboard has to end our
    // ownership.
    Publish({{CF_UNICODETEXT, Utf16Bytes("ours")}});
    OtherProgramOwns(C.Given, C.Target);
    EXPECT_FALSE(FClip->Owned());
    std::vector<std::pair<UINT, std::string>> formats;
    ASSERT_TRUE(FClip->TakeExternal(&formats));
    ASSERT_EQ(formats.size(), 1u);
    // Foreign text comes back as CF_TEXT whether it was offered as UTF8_STRING or Latin-1 STRING.
    EXPECT_EQ(formats[0].first, CF_TEXT);
    EXPECT_EQ(formats[0].second, C.Kept);
  }
}

TEST_F(ClipboardTest, LargeTextOfAnotherProgramIsReadInItsChunks) {
  std::string text;
  for (int i = 0; text.size() < 1500000; ++i) text += "row " + std::to_string(i) + " 文本\n";
  OtherProgramOwns(text, "UTF8_STRING");
  std::vector<std::pair<UINT, std::string>> formats;
  ASSERT_TRUE(FClip->TakeExternal(&formats));
  ASSERT_EQ(formats.size(), 1u);
  // The text read in pieces must come back whole, with one zero byte added.
  EXPECT_TRUE(formats[0].second == text + '\0') << formats[0].second.size() << " bytes";
}

TEST_F(ClipboardTest, ReadingOtherProgramsRegisteredFormats) {
  UINT csv = RegisterClipboardFormatA("Csv");
  for (const char* target : {"text/csv", "Csv"}) {
    SCOPED_TRACE(target);
    XSetSelectionOwner(FConn->Display(), FConn->Atom("CLIPBOARD"), 0, CurrentTime);  // the last xclip ends
    XSync(FConn->Display(), False);
    OtherProgramOwns("\"x\";\"y\"", target);
    std::vector<std::pair<UINT, std::string>> formats;
    ASSERT_TRUE(FClip->TakeExternal(&formats));
    ASSERT_EQ(formats.size(), 1u);
    // Either target name maps back to the registered Csv format, and the data gets a trailing zero
    // as stored clipboard text.
    EXPECT_EQ(formats[0].first, csv);
    EXPECT_EQ(formats[0].second, std::string("\"x\";\"y\"\0", 8));  // kept as the program stores it
  }
}

TEST_F(ClipboardTest, NothingToReadWhenWeOwnItOrNobodyDoes) {
  std::vector<std::pair<UINT, std::string>> formats;
  EXPECT_FALSE(FClip->TakeExternal(&formats));  // nobody owns it
  Publish({{CF_UNICODETEXT, Utf16Bytes("ours")}});
  // While we own the selection there is nothing foreign to take, and formats is left empty.
  EXPECT_FALSE(FClip->TakeExternal(&formats));
  EXPECT_TRUE(formats.empty());
}

TEST_F(ClipboardTest, AnOwnerThatNeverAnswersIsGivenUpOn) {
  ::Display* dpy = FOther->Display();
  // This window belongs to FOther, whose events nobody reads, so a request sent to it never gets a
  // SelectionNotify.
  Window silent = XCreateSimpleWindow(dpy, FOther->Root(), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(dpy, FOther->Atom("CLIPBOARD"), silent, CurrentTime);
  XSync(dpy, False);
  auto start = std::chrono::steady_clock::now();
  std::vector<std::pair<UINT, std::string>> formats;
  EXPECT_FALSE(FClip->TakeExternal(&formats));
  // Bounded by the read timeout (the loose limit only guards against a hang).
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace

namespace {

TEST_F(ClipboardTest, MultipleConvertsEachPairAndMarksTheFailedOnes) {
  Publish({{CF_UNICODETEXT, Utf16Bytes("multi 多")}});
  ::Display* dpy = FOther->Display();
  Window requestor = XCreateSimpleWindow(dpy, FOther->Root(), 0, 0, 1, 1, 0, 0, 0);
  Atom pairs = FOther->Atom("PAIRS"), text = FOther->Atom("P_TEXT"), csv = FOther->Atom("P_CSV");
  // Two pairs, UTF8_STRING into P_TEXT and text/csv into P_CSV, as longs because Xlib passes
  // format-32 data as long.
  long list[4] = {long(FOther->Atom("UTF8_STRING")), long(text), long(FOther->Atom("text/csv")), long(csv)};
  XChangeProperty(dpy, requestor, pairs, FOther->Atom("ATOM_PAIR"), 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(list), 4);
  // The request comes from FOther, so FClip serves a requestor on another connection.
  XConvertSelection(dpy, FOther->Atom("CLIPBOARD"), FOther->Atom("MULTIPLE"), pairs, requestor, CurrentTime);
  XSync(dpy, False);
  XEvent reply;
  bool answered = false;
  // Polls for about three seconds, pumping our side so FClip serves the request and syncing FOther
  // so the reply arrives.
  for (int i = 0; i < 300 && !answered; ++i) {
    Pump();
    XSync(dpy, False);
    answered = XCheckTypedWindowEvent(dpy, requestor, SelectionNotify, &reply);
    if (!answered) usleep(10000);
  }
  ASSERT_TRUE(answered);
  EXPECT_EQ(reply.xselection.property, pairs);
  auto read = [&](Atom property, std::string* bytes, std::vector<long>* longs) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    // The length is in 32-bit units; 1 << 16 is ample for these small properties.
    ASSERT_EQ(XGetWindowProperty(dpy, requestor, property, 0, 1 << 16, False, AnyPropertyType, &type, &format,
                                 &count, &after, &data),
              Success);
    ASSERT_TRUE(data);
    if (bytes) bytes->assign(reinterpret_cast<char*>(data), count);
    // Format-32 items come back as longs, so count longs are copied.
    if (longs) longs->assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    XFree(data);
  };
  std::string got;
  read(text, &got, nullptr);
  EXPECT_EQ(got, "multi 多");
  std::vector<long> after;
  read(pairs, nullptr, &after);
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after[1], long(text));
  // The pair that could not be converted has its property replaced by 0 (None), while the text
  // pair keeps P_TEXT.
  EXPECT_EQ(after[3], 0);  // no CSV on the clipboard: that pair failed
}

}  // namespace
