// Published properties of columns, titles and footers, with their stored rules.
#include "grid/DBGridGx/ColumnsPrivate.h"

#include "platform/controls/Menus.h"
#include "platform/rtl/forms/Filer.h"

// Registers the published properties of grid columns, their titles and their footers with the
// class builder, pairing each getter with its setter under a streaming name. Each property carries
// either a fixed Default, a Stored predicate evaluated on the instance, or neither. Column
// predicates mostly run a rule kept on the column's private TState; Kept turns a TState member
// pointer into a predicate over the column. Title and footer predicates are the items' own
// members. Color properties also get ColorIdents so colours can be named rather than given as
// numbers.
void TColumnGx::Publish(TClassBuilder<TColumnGx>& b) {
  using T = TColumnGx;
  // A stored rule the column's private state keeps.
  const auto Kept = [](auto Rule) { return [Rule](T* Column) { return (Column->P.get()->*Rule)(); }; };
  // IsCurrency has no Stored rule, only a fixed default of false, unlike the soft properties below
  // whose defaults depend on the field or the grid.
  b.Property("IsCurrency", &T::IsCurrency, &T::SetIsCurrency).Default(false);
  // Kept wraps a TState member into a predicate that dereferences Column->P at the moment it is
  // evaluated, so P must exist whenever the builder asks whether Alignment is stored.
  b.Property("Alignment", &T::Alignment, &T::SetAlignment).Stored(Kept(&TState::IsAlignmentStored));
  b.Property("AlwaysShowEditButton", &T::AlwaysShowEditButton, &T::SetAlwaysShowEditButton)
      .Stored(Kept(&TState::IsAlwaysShowEditButtonStored));
  b.Property("AutoDropDown", &T::AutoDropDown, &T::SetAutoDropDown).Stored(Kept(&TState::IsAutoDropDownStored));
  b.Property("AutoFitColWidth", &T::AutoFitColWidth, &T::SetAutoFitColWidth).Default(true);
  b.Property("ButtonStyle", &T::ButtonStyle, &T::SetButtonStyle).Default(cbsAuto);
  b.Property("Checkboxes", &T::Checkboxes, &T::SetCheckboxes).Stored(Kept(&TState::IsCheckboxesStored));
  // Idents lets colour values appear by name as well as by number; the same ColorIdents list is
  // used for title and footer colours.
  b.Property("Color", &T::Color, &T::SetColor).Stored(Kept(&TState::IsColorStored)).Idents(ColorIdents());
  b.Property("DblClickNextVal", &T::DblClickNextVal, &T::SetDblClickNextVal)
      .Stored(Kept(&TState::IsDblClickNextValStored));
  // Properties with neither Default nor Stored, such as DisplayFormat, carry no rule here for
  // skipping the value.
  b.Property("DisplayFormat", &T::DisplayFormat, &T::SetDisplayFormat);
  b.Property("DisplayNullIfZero", &T::DisplayNullIfZero, &T::SetDisplayNullIfZero).Default(false);
  b.Property("DropDownBox", &T::DropDownBox, &T::SetDropDownBox);
  b.Property("DropDownRows", &T::DropDownRows, &T::SetDropDownRows).Default(7);
  b.Property("DropDownShowTitles", &T::DropDownShowTitles, &T::SetDropDownShowTitles)
      .Stored(Kept(&TState::IsDropDownShowTitlesStored));
  b.Property("DropDownSizing", &T::DropDownSizing, &T::SetDropDownSizing).Stored(Kept(&TState::IsDropDownSizingStored));
  b.Property("DropDownSpecRow", &T::DropDownSpecRow, &T::SetDropDownSpecRow);
  b.Property("DropDownWidth", &T::DropDownWidth, &T::SetDropDownWidth).Default(0);
  b.Property("EditButtons", &T::EditButtons, &T::SetEditButtons);
  b.Property("EditMask", &T::EditMask, &T::SetEditMask);
  b.Property("EndEllipsis", &T::EndEllipsis, &T::SetEndEllipsis).Stored(Kept(&TState::IsEndEllipsisStored));
  b.Property("FieldName", &T::FieldName, &T::SetFieldName);
  b.Property("Font", &T::Font, &T::SetFont).Stored(Kept(&TState::IsFontStored));
  b.Property("Footer", &T::Footer, &T::SetFooter);
  b.Property("Footers", &T::Footers, &T::SetFooters);
  b.Property("ImageList", &T::ImageList, &T::SetImageList);
  b.Property("ImeMode", &T::ImeMode, &T::SetImeMode).Stored(Kept(&TState::IsImeModeStored));
  b.Property("ImeName", &T::ImeName, &T::SetImeName).Stored(Kept(&TState::IsImeNameStored));
  b.Property("Increment", &T::Increment, &T::SetIncrement).Stored(Kept(&TState::IsIncrementStored));
  // KeyList is stored by the column's own HasKeyList rather than a TState rule; reading KeyList
  // creates an empty list, so the check goes through HasKeyList instead.
  b.Property("KeyList", &T::KeyList, &T::SetKeyList).Stored(&T::HasKeyList);
  b.Property("LookupDisplayFields", &T::LookupDisplayFields, &T::SetLookupDisplayFields)
      .Stored(Kept(&TState::IsLookupDisplayFieldsStored));
  b.Property("MRUList", &T::MRUList, &T::SetMRUList);
  b.Property("MaxWidth", &T::MaxWidth, &T::SetMaxWidth).Default(0);
  b.Property("MinWidth", &T::MinWidth, &T::SetMinWidth).Default(0);
  // -1 is the declared default for NotInKeyListIndex.
  b.Property("NotInKeyListIndex", &T::NotInKeyListIndex, &T::SetNotInKeyListIndex).Default(-1);
  b.Property("PickList", &T::PickList, &T::SetPickList).Stored(&T::HasPickList);
  b.Property("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
  b.Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Stored(Kept(&TState::IsReadOnlyStored));
  b.Property("STFilter", &T::STFilter, &T::SetSTFilter);
  b.Property("Tag", &T::Tag, &T::SetTag).Default(0);
  b.Property("Title", &T::Title, &T::SetTitle);
  b.Property("ToolTips", &T::ToolTips, &T::SetToolTips).Stored(Kept(&TState::IsToolTipsStored));
  b.Property("Visible", &T::Visible, &T::SetVisible).Default(true);
  b.Property("Width", &T::Width, &T::SetWidth).Stored(Kept(&TState::IsWidthStored));
  b.Property("WordWrap", &T::WordWrap, &T::SetWordWrap).Stored(Kept(&TState::IsWordWrapStored));
  b.Property("OnEditButtonClick", &T::OnEditButtonClick, &T::SetOnEditButtonClick);
  b.Property("OnEditButtonDown", &T::OnEditButtonDown, &T::SetOnEditButtonDown);
  b.Property("OnGetCellParams", &T::OnGetCellParams, &T::SetOnGetCellParams);
  b.Property("OnNotInList", &T::OnNotInList, &T::SetOnNotInList);
  b.Property("OnUpdateData", &T::OnUpdateData, &T::SetOnUpdateData);
  // The popup grid's events are stored only once the popup grid was made.
  const auto Made = [](T* Column) { return Column->PopupGridIfMade() != nullptr; };
  b.Property("OnDropDownBoxCheckButton", &T::OnDropDownBoxCheckButton, &T::SetOnDropDownBoxCheckButton).Stored(Made);
  b.Property("OnDropDownBoxDrawColumnCell", &T::OnDropDownBoxDrawColumnCell, &T::SetOnDropDownBoxDrawColumnCell)
      .Stored(Made);
  b.Property("OnDropDownBoxGetCellParams", &T::OnDropDownBoxGetCellParams, &T::SetOnDropDownBoxGetCellParams)
      .Stored(Made);
  b.Property("OnDropDownBoxSortMarkingChanged", &T::OnDropDownBoxSortMarkingChanged,
             &T::SetOnDropDownBoxSortMarkingChanged)
      .Stored(Made);
  b.Property("OnDropDownBoxTitleBtnClick", &T::OnDropDownBoxTitleBtnClick, &T::SetOnDropDownBoxTitleBtnClick)
      .Stored(Made);
}

// Title properties use the title's own Is...Stored members directly, because the title keeps its
// soft state in itself rather than behind a private pointer.
void TColumnTitleGx::Publish(TClassBuilder<TColumnTitleGx>& b) {
  using T = TColumnTitleGx;
  b.Property("Alignment", &T::Alignment, &T::SetAlignment).Stored(&T::IsAlignmentStored);
  b.Property("Caption", &T::Caption, &T::SetCaption).Stored(&T::IsCaptionStored);
  b.Property("Color", &T::Color, &T::SetColor).Stored(&T::IsColorStored).Idents(ColorIdents());
  b.Property("EndEllipsis", &T::EndEllipsis, &T::SetEndEllipsis).Stored(&T::IsEndEllipsisStored);
  b.Property("Font", &T::Font, &T::SetFont).Stored(&T::IsFontStored);
  b.Property("Hint", &T::Hint, &T::SetHint);
  // ImageIndex defaults to -1, SortIndex to 0 and SortMarker to smNoneGx; these three have fixed
  // defaults, not field- or grid-dependent ones.
  b.Property("ImageIndex", &T::ImageIndex, &T::SetImageIndex).Default(-1);
  b.Property("Orientation", &T::Orientation, &T::SetOrientation).Stored(&T::IsOrientationStored);
  b.Property("SortIndex", &T::SortIndex, &T::SetSortIndex).Default(0);
  b.Property("SortMarker", &T::SortMarker, &T::SetSortMarker).Default(smNoneGx);
  b.Property("TitleButton", &T::TitleButton, &T::SetTitleButton).Stored(&T::IsTitleButtonStored);
  b.Property("ToolTips", &T::ToolTips, &T::SetToolTips).Stored(&T::IsToolTipsStored);
}

// Footer properties mix both kinds: alignment, colour and font follow the grid or field through
// Stored rules, while EndEllipsis, ValueType and WordWrap have fixed defaults.
void TColumnFooterGx::Publish(TClassBuilder<TColumnFooterGx>& b) {
  using T = TColumnFooterGx;
  b.Property("Alignment", &T::Alignment, &T::SetAlignment).Stored(&T::IsAlignmentStored);
  b.Property("Color", &T::Color, &T::SetColor).Stored(&T::IsColorStored).Idents(ColorIdents());
  b.Property("DisplayFormat", &T::DisplayFormat, &T::SetDisplayFormat);
  b.Property("EndEllipsis", &T::EndEllipsis, &T::SetEndEllipsis).Default(false);
  b.Property("FieldName", &T::FieldName, &T::SetFieldName);
  b.Property("Font", &T::Font, &T::SetFont).Stored(&T::IsFontStored);
  b.Property("Value", &T::Value, &T::SetValue);
  // fvtNon is the declared default for ValueType; only sum, average and count types make the
  // footer own an item in the grid's sum list.
  b.Property("ValueType", &T::ValueType, &T::SetValueType).Default(fvtNon);
  b.Property("WordWrap", &T::WordWrap, &T::SetWordWrap).Default(false);
}
