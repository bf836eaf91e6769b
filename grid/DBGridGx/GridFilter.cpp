// Filter-row settings of the grid and of each column's filter cell, and the text form
// of a parsed condition.
#include "grid/DBGridGx/GridFilter.h"

#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/ColumnsInternal.h"
#include "platform/data/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"

using namespace columns_detail;

// ---- the grid's filter row ----

TPersistent* TSTDBGridGxFilter::GetOwner() { return FGrid; }

// Hiding the row ends the filter editing, which stores the open cell's text; showing it only lays
// the grid out again.
void TSTDBGridGxFilter::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  // Without a live grid only the flag changes, and no layout is requested.
  if (!Live(FGrid)) return;
  // The layout follows the row also when its editor's text cannot be stored: that text
  // is dropped with the row and the error goes on.
  bool Ended = Value;
  // Runs both on return and on unwinding. Ended is false only when SetFilterEditing(false) threw,
  // and then the editor is hidden without storing its text. In either case the grid relays itself
  // out and a shown cell editor repaints.
  auto layout = AtScopeExit([this, &Ended] {
    if (!Ended) StateOf(*FGrid).AbandonFilterEditing();
    FGrid->RequestLayout();
    if (FGrid->EditorMode()) FGrid->InvalidateCellEditor();
  });
  if (!Value) StateOf(*FGrid).SetFilterEditing(false);
  Ended = true;
}

// Other source types go to the base class; Visible and Local go through their setters so that
// their side effects run.
void TSTDBGridGxFilter::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TSTDBGridGxFilter*>(Source);
  if (!src) {
    TPersistent::Assign(Source);
    return;
  }
  SetVisible(src->Visible());
  SetLocal(src->Local());
}

void TSTDBGridGxFilter::Publish(TClassBuilder<TSTDBGridGxFilter>& b) {
  // Both grid-level properties are registered with false as their default, unlike a column
  // filter's Visible.
  b.Property("Local", &TSTDBGridGxFilter::Local, &TSTDBGridGxFilter::SetLocal).Default(false);
  b.Property("Visible", &TSTDBGridGxFilter::Visible, &TSTDBGridGxFilter::SetVisible).Default(false);
}

// ---- a column's filter cell ----

TPersistent* TSTColumnFilterGx::GetOwner() { return FColumn; }

void TSTColumnFilterGx::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  // The change is reported to the owning column; a filter with no column only keeps the flag.
  if (FColumn) FColumn->ReportChange(false);
}

void TSTColumnFilterGx::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TSTColumnFilterGx*>(Source);
  if (!src) {
    TPersistent::Assign(Source);
    return;
  }
  // DataField is copied directly, bypassing SetDataField, while Visible goes through its setter.
  FDataField = src->DataField();
  SetVisible(src->Visible());
}

std::string TSTColumnFilterGx::FilterFieldName() const { return FColumn ? FColumn->FieldName() : std::string(); }

// Normalized receives the condition rebuilt by ExpressionText, not the input text.
void TSTColumnFilterGx::ParseText(const std::string& Text, std::string& Normalized) {
  // Parsed into a copy: a text that does not parse leaves the condition as it was.
  TSTFilterExpressionGx Parsed = FExpression;
  if (TField* field = FColumn ? FColumn->Field() : nullptr) {
    const auto type = field->DataType();
    // The operand kind follows the data type of the column's field when that type lies inside
    // FieldTypeOperandKinds. With no field, or a type past the table's end, the earlier kind
    // stays.
    if (static_cast<std::size_t>(type) < FieldTypeOperandKinds.Count()) Parsed.OperandKind = FieldTypeOperandKinds[type];
  }
  ParseSTFilterText(Text, Parsed);
  FExpression = Parsed;
  Normalized = ExpressionText();
}

// If parsing throws, FFilterText keeps its old value too. The normalized text is dropped, so
// FilterText returns the text as typed.
void TSTColumnFilterGx::SetFilterText(const std::string& Value) {
  std::string normalized;
  ParseText(Value, normalized);
  FFilterText = Value;
}

namespace {
// Doubles print as numbers and dates in ShortDateFormat; any other type is quoted, e.g. the text
// abc gives 'abc'.
std::string OperandText(const Variant& Value) {
  switch (Value.Type()) {
    case varDouble: return FloatToStr(Value.AsDouble());
    case varDate: return FormatDateTime(ShortDateFormat, Value.AsDateTime());
    default: return "'" + VarToStr(Value) + "'";
  }
}

std::string PartText(TSTFilterOperatorCodeGx Operator, const Variant& Operand) {
  switch (Operator) {
    // Both null tests use the null word; only the sign before it differs.
    case focNull: return "=" + FilterOperatorTexts[focNull];
    case focNotNull: return "<>" + FilterOperatorTexts[focNull];
    case focIn:
    case focNotIn: {
      std::string s = FilterOperatorTexts[Operator] + " (";
      // An array operand lists each element from LowBound to HighBound; a scalar operand lists
      // itself.
      if (Operand.IsArray())
        for (int i = Operand.LowBound(); i <= Operand.HighBound(); ++i) s += OperandText(Operand[i]) + ",";
      else
        s += OperandText(Operand) + ",";
      // Drops the comma after the last operand.
      s.pop_back();
      return s + ")";
    }
    default: return FilterOperatorTexts[Operator] + " " + OperandText(Operand);
  }
}
}  // namespace

std::string TSTColumnFilterGx::ExpressionText() const {
  // Empty text means no condition: either an okOther operand kind or no first operator.
  if (FExpression.OperandKind == okOther || FExpression.Operator1 == focNone) return {};
  std::string s = PartText(FExpression.Operator1, FExpression.Operand1);
  // The second part follows only when a relation joins the two, with a space on each side of the
  // relation word.
  if (FExpression.Relation != focNone)
    s += " " + FilterOperatorTexts[FExpression.Relation] + " " + PartText(FExpression.Operator2, FExpression.Operand2);
  return s;
}

void TSTColumnFilterGx::Publish(TClassBuilder<TSTColumnFilterGx>& b) {
  b.Property("DataField", &TSTColumnFilterGx::DataField, &TSTColumnFilterGx::SetDataField);
  b.Property("Visible", &TSTColumnFilterGx::Visible, &TSTColumnFilterGx::SetVisible).Default(true);
}
