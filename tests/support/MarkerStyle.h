#pragma once
// A grid style that fills every data cell with a colour of its own, so that what a grid
// draws tells which style it draws with.
#include "grid/DBGridGx/Style.h"
#include "tests/support/CellDrawing.h"

class MarkerStyle : public TDBGridGxStyle {
  VANTREL_CLASS(MarkerStyle, TDBGridGxStyle)
public:
  explicit MarkerStyle(TColor Marker) : Marker(Marker) {}
  bool DataCellColors(const TDataCellColorQuery&, TColor& Background, TFont*) override {
    Background = Marker;
    return true;
  }
  const TColor Marker;
};

// The colour a fresh paint of the shown Grid fills its first data cell with.
template <class Grid>
TColor FirstDataCellColour(Grid* G) {
  const auto Ops = PaintAndRecord(G->Handle());
  return static_cast<TColor>(DrawnInCell(G, Ops, G->DataToGridColumn(0), G->TitleAreaRowCount()).Background());
}
