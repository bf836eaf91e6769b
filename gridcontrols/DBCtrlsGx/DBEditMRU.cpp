// The drop-down of recently used texts under the data-aware edit: opened and closed
// through the edit's list of recent texts, filtered by the edit's text.
#include "gridcontrols/DBCtrlsGx/DBEditPrivate.h"

TMRUListboxGx* TCustomDBEditGx::TState::NewMRUListbox() { return FRecent.NewListbox(); }

void TCustomDBEditGx::TState::UserTextChanged() {
  FRecent.FollowText(FMRUList.get(), [this] { return G.IsMasked() ? G.EditText() : G.GetText(); },
                     G.Showing() && !FPopups.IsOpen());
}

void TCustomDBEditGx::TState::FilterMRUItem(const std::string& Item, bool& Accept) {
  Accept = TMRUDropDownGx::Offers(FMRUList.get(), &G, Item, G.GetText());
}

void TCustomDBEditGx::TState::MRUPopupOpening(TObject*) { FRecent.Open(FMRUList.get()); }

void TCustomDBEditGx::TState::MRUListboxResized(TObject*) { FRecent.RememberSize(FMRUList.get()); }

void TCustomDBEditGx::TState::MRUPopupClosing(TObject*, bool Accept) { FRecent.Close(FMRUList.get(), Accept); }
