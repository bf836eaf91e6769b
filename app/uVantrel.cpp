#include "app/uVantrel.h"

#include "app/AutoRun.h"
#include "app/SnippetFile.h"
#include "app/SnippetHotKeys.h"
#include "grid/DBGridGx/SharedResources.h"
#include "gridoutput/DBGridGxImpExp/Unit.h"
#include "gridoutput/PrnDbggx.h"
#include "platform/rtl/ScopeExit.h"
#include "resources/artwork/Artwork.h"
#include "resources/forms/FormDescriptions.h"

#include <filesystem>

TFVantrel* FVantrel = nullptr;

void TFVantrel::Publish(TClassBuilder<TFVantrel>& b) {
  b.Field("Splitter1", &TFVantrel::Splitter1);
  b.Field("Panel1", &TFVantrel::Panel1);
  b.Field("WebBrowser1", &TFVantrel::WebBrowser1);
  b.Field("Panel2", &TFVantrel::Panel2);
  b.Field("cbAutoRun", &TFVantrel::cbAutoRun);
  b.Field("DBNavigator1", &TFVantrel::DBNavigator1);
  b.Field("DBGridGx1", &TFVantrel::DBGridGx1);
  b.Field("DBMemo1", &TFVantrel::DBMemo1);
  b.Field("PopupMenu1", &TFVantrel::PopupMenu1);
  b.Field("N2", &TFVantrel::N2);
  b.Field("N1", &TFVantrel::N1);
  b.Field("SysTrayIcon", &TFVantrel::SysTrayIcon);
  b.Field("myhotkey", &TFVantrel::myhotkey);
  b.Field("ImageList1", &TFVantrel::ImageList1);
  b.Field("DataSource1", &TFVantrel::DataSource1);
  b.Field("ADOConnection1", &TFVantrel::ADOConnection1);
  b.Field("ADOTable1", &TFVantrel::ADOTable1);
  b.Method("FormCreate", &TFVantrel::FormCreate);
  b.Method("FormDestroy", &TFVantrel::FormDestroy);
  b.Method("myhotkeyHotKeys", &TFVantrel::myhotkeyHotKeys);
  b.Method("cbAutoRunClick", &TFVantrel::cbAutoRunClick);
  b.Method("SysTrayIconDblClick", &TFVantrel::SysTrayIconDblClick);
  b.Method("N2Click", &TFVantrel::N2Click);
  b.Method("N1Click", &TFVantrel::N1Click);
  b.Method("WebBrowser1DocumentComplete", &TFVantrel::WebBrowser1DocumentComplete);
  b.Method("FormCloseQuery", &TFVantrel::FormCloseQuery);
  b.Method("ADOTable1NewRecord", &TFVantrel::ADOTable1NewRecord);
}

namespace {
std::string& ExePathOverride() {
  static std::string path;
  return path;
}
}  // namespace

std::string VantrelExePath() { return ExePathOverride().empty() ? ParamStr(0) : ExePathOverride(); }
void SetVantrelExePath(const std::string& Path) { ExePathOverride() = Path; }

std::string VantrelDatabasePath() {
  return (std::filesystem::path(VantrelExePath()).parent_path() / "data.mdb").string();
}

TVantrelStart::TVantrelStart() {
  RegisterArtwork();
  RegisterStandardClasses();
  RegisterDataClasses();
  RegisterClasses({TFVantrel::StaticClass(), TSysTrayIcon::StaticClass(), TGlobalHotKeys::StaticClass(),
                   TImageList::StaticClass()});
  RegisterFormDescriptions();
  // The export unit registers its clipboard formats and gives the grid its clipboard
  // actions; the grid's classes are registered by its unit.
  StartDBGridGxImpExpUnit();
  StartPrnDbggxUnit();
  StartDBGridGxUnit();
}

TVantrelStart::~TVantrelStart() {
  FinishDBGridGxImpExpUnit();
  FinishPrnDbggxUnit();
  FinishDBGridGxUnit();
}

namespace {
// The box shows whether auto-start is on; showing it clicks nothing.
void ShowAutoRun(TCheckBox* Box) {
  TNotifyEvent click = Box->OnClick();
  Box->SetOnClick(nullptr);
  Box->SetChecked(AutoRunIsOn());
  Box->SetOnClick(click);
}
}  // namespace

void TFVantrel::FormCreate(TObject*) {
  if (cbAutoRun) ShowAutoRun(cbAutoRun);
  win::SetWindowLongA(Application->Handle(), win::GWL_EXSTYLE, win::WS_EX_TOOLWINDOW);
  WebBrowser1->Navigate(MakerPageURL);
  FSnippetPath = VantrelDatabasePath();
  Application->SetOnException(MakeEvent(this, &TFVantrel::ApplicationException));
  ADOConnection1->Close();
  ADOConnection1->SetConnectionString(SnippetConnectionString(FSnippetPath));
  try {
    ShowSnippetFile(this, OpenSnippetFile(ADOConnection1, ADOTable1));
    auto contents = std::make_unique<TStringList>();
    BindSnippetRows(ADOTable1, myhotkey->HotKeys(), contents.get());
    FContentList = std::move(contents);
  } catch (const EDatabaseError& E) {
    // Whatever the engine says of a file it cannot open or read, the message names it.
    throw EDatabaseError(SnippetFileErrorText(FSnippetPath, ADOTable1, E.Message(), true));
  }
}

void TFVantrel::FormDestroy(TObject*) {
  FContentList.reset();
  if (Application->OnException() == MakeEvent(this, &TFVantrel::ApplicationException))
    Application->SetOnException(nullptr);
}

void TFVantrel::ApplicationException(TObject*, const Exception& E) {
  const std::string text = dynamic_cast<const EDatabaseError*>(&E)
                               ? SnippetFileErrorText(FSnippetPath, ADOTable1, E.Message())
                               : E.Message();
  if (text == E.Message()) Application->ShowException(E);
  else Application->ShowException(EDatabaseError(text));
}

void TFVantrel::myhotkeyHotKeys(TObject*, std::uint16_t HotKeyIndex) {
  CopySnippetToClipboard(FContentList.get(), HotKeyIndex);
}

void TFVantrel::cbAutoRunClick(TObject*) {
  // Written or not, the box then shows what is in place.
  auto showAfterwards = AtScopeExit([this] { ShowAutoRun(cbAutoRun); });
  WriteAutoRun(cbAutoRun->Checked(), VantrelExePath());
}

void TFVantrel::SysTrayIconDblClick(TObject*) { SysTrayIcon->RestoreMainWindow(); }
void TFVantrel::N2Click(TObject*) { SysTrayIcon->RestoreMainWindow(); }
void TFVantrel::N1Click(TObject*) {
  if (CloseQuery()) Application->Terminate();
}

// "退出" and closing the window both end the program; neither throws typed text away.
void TFVantrel::FormCloseQuery(TObject*, bool& CanClose) { CanClose = SettleUnsavedRow(); }

bool TFVantrel::SettleUnsavedRow() {
  if (!ADOTable1 || (ADOTable1->State() != dsEdit && ADOTable1->State() != dsInsert)) return true;
  // Asked again while the question is open (the tray's menu still works): that one decides.
  if (FAskingToSave) return false;
  FAskingToSave = true;
  auto asked = AtScopeExit([this] { FAskingToSave = false; });
  switch (Application->MessageBox("当前记录尚未保存，是否保存？", Application->Title(),
                                  win::MB_YESNOCANCEL | win::MB_ICONQUESTION)) {
    case win::IDYES:
      try {
        ADOTable1->Post();
      } catch (...) {
        // The row stays as typed, in its edit, for the user to mend or give up.
        Application->HandleException(this);
        return false;
      }
      return true;
    case win::IDNO:
      ADOTable1->Cancel();
      return true;
    default:
      return false;
  }
}

// A new row starts with no modifier: its check columns hold 0 (false), never NULL.
void TFVantrel::ADOTable1NewRecord(TDataSet* DataSet) {
  for (const char* name : {"shift", "control", "alt", "win"})
    if (TField* f = DataSet->FindField(name)) f->SetAsBoolean(false);
}

// Turns off the page's scroll bars once it has loaded; a page without a body keeps them.
void TFVantrel::WebBrowser1DocumentComplete(TObject*, TOleObject*, const Variant&) {
  if (WebBrowser1->Busy() || !WebBrowser1->Document()) return;
  try {
    WebBrowser1->Document()->Object("body")->SetProperty("Scroll", Variant("no"));
  } catch (const EOleError&) {
  }
}
