// The grid's side of the footers: the text each footer cell shows and the repaint of the
// footer rows when the sums change.
#include "grid/DBGridGx/Columns.h"
#include "grid/DBGridGx/GridPrivate.h"
#include "grid/DBGridGx/GridSumList.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"

// Formats a sum or average. The footer's own format wins, then the field's display format, then a
// default for the type. For example, an integer field with no formats and the value 12.6 shows 13
// through Round.
std::string FooterAggregateText(TField* Field, Currency Value, const std::string& FooterFormat) {
  auto* numeric = dynamic_cast<TNumericField*>(Field);
  const std::string fieldFormat = numeric ? numeric->DisplayFormat() : std::string();
  switch (Field->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
      if (!FooterFormat.empty()) return FormatFloat(FooterFormat, Value.ToDouble());
      if (!fieldFormat.empty()) return FormatFloat(fieldFormat, Value.ToDouble());
      return IntToStr(Value.Round());
    case ftFloat:
    case ftCurrency: {
      if (!FooterFormat.empty()) return FormatFloat(FooterFormat, Value.ToDouble());
      if (!fieldFormat.empty()) return FormatFloat(fieldFormat, Value.ToDouble());
      auto* floatField = dynamic_cast<TFloatField*>(Field);
      const bool money = floatField && floatField->Currency();
      // Fields that are not TFloatField fall back to a precision of 15.
      const int precision = floatField ? floatField->Precision() : 15;
      // Money fields get the currency format with CurrencyDecimals decimals; all others get the
      // general format.
      return FloatToStrF(Value.ToDouble(), money ? ffCurrency : ffGeneral, precision, money ? CurrencyDecimals : 0);
    }
    case ftBCD:
    case ftFMTBcd: {
      if (!FooterFormat.empty()) return FormatFloat(FooterFormat, Value.ToDouble());
      // The field's format on BCD types formats the Currency value directly, while the footer's
      // format still goes through a double.
      if (!fieldFormat.empty()) return FormatCurr(fieldFormat, Value);
      auto* bcdField = dynamic_cast<TBCDField*>(Field);
      const bool money = bcdField && bcdField->Currency();
      return CurrToStrF(Value, money ? ffCurrency : ffGeneral, money ? CurrencyDecimals : 0);
    }
    // Other types give empty text; FooterValueText already checks them with IsAggregateFieldType.
    default:
      return {};
  }
}

namespace {
bool IsAggregateFieldType(TFieldType Type) {
  switch (Type) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc:
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd: return true;
    default: return false;
  }
}
}  // namespace

// Builds the text of the footer cell FooterIndex of Column; a column without a footer for that row
// gets empty text.
void TCustomDBGridGx::FooterValueText(int FooterIndex, TColumnGx* Column, std::string& Text) {
  Text.clear();
  TColumnFooterGx* footer = Column ? Column->FooterForRow(FooterIndex) : nullptr;
  if (!footer) return;
  TDataSet* dataSet = DataSource() ? DataSource()->DataSet() : nullptr;
  TDBSumCollection* sums = P->FSumList->SumCollection();
  switch (footer->ValueType()) {
    case fvtNon:
      break;
    case fvtSum:
    case fvtAvg: {
      // Sum and average show 0 until both the field and a numeric type are found; a missing sum
      // formats as a zero Currency.
      Text = "0";
      if (!dataSet) break;
      // The footer's own field name takes precedence over the column's.
      const std::string& name = footer->FieldName().empty() ? Column->FieldName() : footer->FieldName();
      TField* field = name.empty() ? nullptr : dataSet->FindField(name);
      if (!field) break;
      // Sums are looked up by operation and field name.
      const TDBSum* sum = sums->FindSum(footer->ValueType() == fvtSum ? goSum : goAvg, field->FieldName());
      Text = IsAggregateFieldType(field->DataType())
                 ? FooterAggregateText(field, sum ? sum->SumValue : Currency(), footer->DisplayFormat())
                 : "0";
      break;
    }
    case fvtCount: {
      // The record count is a single sum stored under an empty field name.
      const TDBSum* sum = sums->FindSum(goCount, "");
      const Currency count = sum ? sum->SumValue : Currency();
      // Without a display format the count prints as a plain number, e.g. 42.
      Text = footer->DisplayFormat().empty() ? FloatToStr(count.ToDouble())
                                             : FormatFloat(footer->DisplayFormat(), count.ToDouble());
      break;
    }
    case fvtFieldValue:
      // A footer naming a field the dataset lacks shows nothing rather than failing the paint.
      if (dataSet && dataSet->Active() && !footer->FieldName().empty())
        if (TField* field = dataSet->FindField(footer->FieldName()))
          Text = TColumnGx::FormatFieldWithDisplayFormat(field, footer->DisplayFormat());
      break;
    case fvtStaticText:
      Text = footer->Value();
      break;
  }
}

void TCustomDBGridGx::TState::InvalidateFooterRows() {
  const int last = G.RowCount() - 1;
  // Footer rows are the last FFooterRowCount rows; e.g. RowCount 10 with 2 footers repaints rows 9
  // and 8. The bound r >= 0 stops the loop when the count exceeds the rows.
  for (int r = last; r > last - FFooterRowCount && r >= 0; --r) G.InvalidateRow(r);
}
