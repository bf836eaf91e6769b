/*
 * Aliases the handler types of the grid's events. Parameters passed by non-const reference let a
 * handler change values the raising code then holds: Rect in the footer-cell draw, and Background,
 * Alignment, SortMarker and Text.
 */
#pragma once
// The signatures of the data grid's events.
#include "grid/DBGridGx/GridColumnEvents.h"
#include "grid/DBGridGx/Titles.h"
#include "platform/data/DBTypes.h"

// Only declared here, since the data-cell signature uses TField solely through a pointer.
class TField;

using TDBGridGxClickEvent = TEvent<void(TColumnGx* Column)>;
using TMovedEvent = TEvent<void(TObject* Sender, int FromIndex, int ToIndex)>;
using TDrawDataCellEvent =
    TEvent<void(TObject* Sender, const win::RECT& Rect, TField* Field, TGridDrawState State)>;
using TDrawFooterCellEvent = TEvent<void(TObject* Sender, int DataCol, int Row, TColumnGx* Column,
                                         win::RECT& Rect, TGridDrawState State)>;
using TGetBtnGxParamsEvent = TEvent<void(TObject* Sender, TColumnGx* Column, TFont* AFont, TColor& Background,
                                         TSortMarkerGx& SortMarker, bool IsDown)>;
using TGetFooterParamsEvent =
    TEvent<void(TObject* Sender, int DataCol, int Row, TColumnGx* Column, TFont* AFont, TColor& Background,
                TAlignment& Alignment, TGridDrawState State, std::string& Text)>;
