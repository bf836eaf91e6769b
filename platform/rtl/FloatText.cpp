// Floating-point and currency text: FloatToStrF, CurrToStrF and the text readers.
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/rtl/DecimalText.h"

namespace {

// Leading zeros move into the exponent so the value stays 0.D1D2...×10^Exponent. For example,
// Digits "0012300" with Exponent 5 becomes "12300" with Exponent 3, then "123". A string of only
// zeros becomes the canonical zero: empty digits and exponent 0.
void StripZeros(TDecimal& d) {
  std::size_t b = d.Digits.find_first_not_of('0');
  if (b == std::string::npos) {
    d.Digits.clear();
    d.Exponent = 0;
    return;
  }
  d.Digits.erase(0, b);
  d.Exponent -= static_cast<int>(b);
  std::size_t e = d.Digits.find_last_not_of('0');
  d.Digits.erase(e + 1);
}

// Keeps the first n digits (n may be <= 0), rounding half away from zero.
void KeepDigits(TDecimal& d, int n) {
  if (d.IsZero() || n >= static_cast<int>(d.Digits.size())) return;
  // A negative count means the value lies below half of the first kept position, so it becomes
  // zero outright. With n == 0 the first digit alone decides: 0.96 (Digits "96", Exponent 0)
  // becomes "1" with Exponent 1.
  if (n < 0) {
    d.Digits.clear();
    d.Exponent = 0;
    return;
  }
  // Digits holds the magnitude, so looking only at the first dropped digit rounds half away from
  // zero for either sign.
  bool up = d.Digits[n] >= '5';
  d.Digits.resize(n);
  if (up) {
    int i = n - 1;
    while (i >= 0 && d.Digits[i] == '9') d.Digits[i--] = '0';
    if (i >= 0) {
      ++d.Digits[i];
    } else {
      d.Digits.insert(d.Digits.begin(), '1');
      ++d.Exponent;
    }
  }
  StripZeros(d);
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The integer and fraction digits of d with exactly `decimals` fraction digits.
void SplitFixed(const TDecimal& d, int decimals, std::string& intPart, std::string& fracPart) {
  intPart.clear();
  fracPart.clear();
  const int n = static_cast<int>(d.Digits.size());
  // Callers round to `decimals` first, so no digit is lost here. For example, Digits "12345" with
  // Exponent 2 and 4 decimals gives "12" and "3450". Digits "5" with Exponent -1 (0.05) and 3
  // decimals gives "0" and "050", because positions before the first digit read as '0'.
  for (int i = 0; i < d.Exponent; ++i) intPart += i < n ? d.Digits[i] : '0';
  for (int i = 0; i < decimals; ++i) {
    int idx = d.Exponent + i;
    fracPart += (idx >= 0 && idx < n) ? d.Digits[idx] : '0';
  }
  if (intPart.empty()) intPart = "0";
}

std::string ExponentText(int exp, int minDigits, bool plusSign) {
  // The sign and the digits are built separately. ExponentText(5, 2, true) gives "E+05" and
  // ExponentText(-12, 0, false) gives "E-12".
  std::string digits = std::to_string(exp < 0 ? -exp : exp);
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  std::string sign = exp < 0 ? "-" : (plusSign ? "+" : "");
  return "E" + sign + digits;
}

// Exponent is the power for 0.D1..., so one is subtracted for the D1.D2... layout. For example,
// Digits "123" with Exponent 3, padded to 5 mantissa digits with 3 exponent digits, gives
// "1.2300E+002". Zero prints as "0" with exponent 0 and no sign.
std::string Scientific(const TDecimal& d, int mantissaDigits, int expDigits, bool plusSign, bool padMantissa) {
  std::string m = d.Digits.empty() ? "0" : d.Digits;
  if (padMantissa && static_cast<int>(m.size()) < mantissaDigits) m.append(mantissaDigits - m.size(), '0');
  std::string out = (d.Negative && !d.IsZero()) ? "-" : "";
  out += m[0];
  if (m.size() > 1) {
    out += DecimalSeparator;
    out.append(m, 1);
  }
  out += ExponentText(d.IsZero() ? 0 : d.Exponent - 1, expDigits, plusSign);
  return out;
}

}  // namespace

TDecimal DoubleToDecimal(double value) {
  TDecimal d;
  // signbit keeps the sign of -0.0. Zero, NaN and infinities return with empty digits.
  d.Negative = std::signbit(value);
  if (value == 0 || !std::isfinite(value)) return d;
  char buf[64];
  // %.39e writes 40 significant digits: one before the point and 39 after it.
  std::snprintf(buf, sizeof buf, "%.39e", std::fabs(value));
  // buf: D.DDDD...e[+-]XX
  std::string s(buf);
  std::size_t e = s.find('e');
  // Index 1 holds the point and is skipped.
  d.Digits = s.substr(0, 1) + s.substr(2, e - 2);
  // The +1 converts from one digit before the point to 0.D... form. For example, 1.5 reads as "15"
  // with Exponent 1.
  d.Exponent = std::atoi(s.c_str() + e + 1) + 1;
  StripZeros(d);
  return d;
}

TDecimal DoubleToDecimal(double value, int significant) {
  // The shortest digits that read back as the value, when there are no more than
  // significant of them, are what rounding the exact value gives: a normal double lies
  // within 2^-53 of them (relative), far inside the half step of 15 significant digits,
  // so the rounding never meets a tie. Subnormals are spaced too coarsely for that.
  const double magnitude = std::fabs(value);
  if (significant >= 1 && significant <= 15 && std::isfinite(value) && magnitude >= DBL_MIN) {
    char buf[32];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    const char* e = std::find(buf, r.ptr, 'e');
    if (r.ec == std::errc() && e != r.ptr) {
      // buf: D[.DDD]e[+-]XX
      const int count = e - buf > 1 ? static_cast<int>(e - buf) - 1 : 1;
      if (count <= significant) {
        TDecimal d;
        d.Negative = std::signbit(value);
        d.Digits.assign(buf, 1);
        if (count > 1) d.Digits.append(buf + 2, static_cast<std::size_t>(e - buf - 2));
        int exponent = 0;
        // e[1] is the exponent sign that scientific to_chars always writes, so the digits start at
        // e + 2. For example, "1.25e+02" gives Digits "125" and Exponent 3.
        for (const char* x = e + 2; x < r.ptr; ++x) exponent = exponent * 10 + (*x - '0');
        d.Exponent = (e[1] == '-' ? -exponent : exponent) + 1;
        StripZeros(d);
        return d;
      }
    }
  }
  // This path serves more digits than `significant`, subnormals, and a `significant` above 15. It
  // rounds the 40-digit expansion instead.
  TDecimal d = DoubleToDecimal(value);
  RoundSignificant(d, significant);
  return d;
}

TDecimal CurrencyToDecimal(Currency value) {
  TDecimal d;
  std::int64_t raw = value.Raw();
  d.Negative = raw < 0;
  // The magnitude is taken through unsigned arithmetic, so the most negative raw value also
  // converts.
  std::uint64_t u = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  if (u == 0) return d;
  d.Digits = std::to_string(u);
  // Raw counts 1/10000 units, so the point sits four digits from the right. Raw 12345 gives
  // Exponent 1, which is 1.2345.
  d.Exponent = static_cast<int>(d.Digits.size()) - 4;
  StripZeros(d);
  return d;
}

void RoundSignificant(TDecimal& d, int n) { KeepDigits(d, n); }
// The last kept fraction digit sits at index Exponent + decimals. For example, 123.456 (Exponent
// 3) with 1 decimal keeps 4 digits and rounds to "1235", which is 123.5.
void RoundDecimals(TDecimal& d, int decimals) { KeepDigits(d, d.Exponent + decimals); }

std::string GroupThousands(const std::string& intDigits) {
  std::string out;
  const std::size_t n = intDigits.size();
  for (std::size_t i = 0; i < n; ++i) {
    out += intDigits[i];
    // left counts the digits still to the right, so "1234567" gets a separator after "1" and after
    // "4". A '\0' separator turns grouping off.
    std::size_t left = n - 1 - i;
    if (left > 0 && left % 3 == 0 && ThousandSeparator != '\0') out += ThousandSeparator;
  }
  return out;
}

std::string ApplyCurrencyFormat(const std::string& a, bool negative) {
  const std::string& c = CurrencyString;
  if (!negative) {
    switch (CurrencyFormat) {
      case 1: return a + c;
      case 2: return c + " " + a;
      case 3: return a + " " + c;
      // CurrencyFormat 0 and any unlisted value put the symbol directly before the amount.
      default: return c + a;
    }
  }
  switch (NegCurrFormat) {
    case 1: return "-" + c + a;
    case 2: return c + "-" + a;
    case 3: return c + a + "-";
    case 4: return "(" + a + c + ")";
    case 5: return "-" + a + c;
    case 6: return a + "-" + c;
    case 7: return a + c + "-";
    case 8: return "-" + a + " " + c;
    case 9: return "-" + c + " " + a;
    case 10: return a + " " + c + "-";
    case 11: return c + " " + a + "-";
    case 12: return c + " -" + a;
    case 13: return a + "- " + c;
    case 14: return "(" + c + " " + a + ")";
    case 15: return "(" + a + " " + c + ")";
    // NegCurrFormat 0 and any unlisted value use parentheses around the symbol and the amount.
    default: return "(" + c + a + ")";
  }
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  return {};
}

std::string DecimalToStrF(TDecimal d, TFloatFormat format, int precision, int digits, bool isCurrency) {
  // d arrives by value because it is rounded in place here.
  precision = Clamp(precision, 1, isCurrency ? 19 : 18);
  switch (format) {
    case ffExponent:
      RoundSignificant(d, precision);
      return Scientific(d, precision, Clamp(digits, 0, 4), true, true);
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
      digits = Clamp(digits, 0, 18);
      RoundSignificant(d, precision);
      // An integer part longer than precision falls back to the general format, which turns it
      // into an exponent. For example, 1e20 with precision 15 has Exponent 21 and prints "1E20".
      // Currency values never take this branch.
      if (!isCurrency && d.Exponent > precision) return DecimalToStrF(d, ffGeneral, precision, 0, false);
      RoundDecimals(d, digits);
      std::string ip, fp;
      SplitFixed(d, digits, ip, fp);
      if (format != ffFixed) ip = GroupThousands(ip);
      std::string body = ip;
      if (digits > 0) body += DecimalSeparator + fp;
      // The sign is dropped when rounding reached zero: -0.001 with 2 decimals prints "0.00".
      const bool neg = d.Negative && !d.IsZero();
      if (format == ffCurrency) return ApplyCurrencyFormat(body, neg);
      return neg ? "-" + body : body;
    }
    case ffGeneral:
    default: {
      RoundSignificant(d, precision);
      if (d.IsZero()) return "0";
      // Exponent < -3 means below 0.0001. So 0.0001 (Exponent -3) stays "0.0001", while 0.00001
      // becomes "1E-5".
      if (!isCurrency && (d.Exponent > precision || d.Exponent < -3))
        return Scientific(d, precision, Clamp(digits, 0, 4), false, false);
      // Only the digits actually present follow the point, so the general format shows no trailing
      // zeros and whole numbers have no point.
      int decimals = static_cast<int>(d.Digits.size()) - d.Exponent;
      if (decimals < 0) decimals = 0;
      std::string ip, fp;
      SplitFixed(d, decimals, ip, fp);
      std::string out = d.Negative ? "-" : "";
      out += ip;
      if (decimals > 0) out += DecimalSeparator + fp;
      return out;
    }
  }
}

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
  std::string nf = NonFiniteText(value);
  if (!nf.empty()) return nf;
  // Every format first keeps the precision's significant digits.
  const int significant = Clamp(precision, 1, 18);
  // Rounding to `significant` here matches the clamp that DecimalToStrF applies for non-currency
  // values, so its own RoundSignificant finds nothing left to drop.
  return DecimalToStrF(DoubleToDecimal(value, significant), format, precision, digits, false);
}

std::string FloatToStr(double value) { return FloatToStrF(value, ffGeneral, 15, 0); }

std::string CurrToStrF(Currency value, TFloatFormat format, int digits) {
  // Currency always keeps all 19 significant digits; `digits` only limits the decimals.
  return DecimalToStrF(CurrencyToDecimal(value), format, 19, digits, true);
}

std::string CurrToStr(Currency value) { return CurrToStrF(value, ffGeneral, 0); }

// ---- Reading numbers -------------------------------------------------------------

namespace {

// The parts of a number text: sign, mantissa digits with the position of the decimal
// point, and the exponent. False when the text is not a number.
struct TNumberText {
  bool Negative = false;
  std::string Digits;  // mantissa digits, leading zeros kept
  int PointPos = 0;    // digits before the decimal point
  long Exp = 0;
};

// Spaces and tabs are trimmed at both ends. The separator is DecimalSeparator and may appear once.
// At least one mantissa digit is required, so ".5" passes but "." fails. An 'e' must be followed
// by digits: "1e" and "1e+" fail. On failure, n may be partly filled.
bool ScanNumber(std::string_view s, TNumberText& n) {
  std::size_t i = 0, e = s.size();
  while (i < e && (s[i] == ' ' || s[i] == '\t')) ++i;
  while (e > i && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  if (i < e && (s[i] == '+' || s[i] == '-')) n.Negative = s[i++] == '-';
  bool point = false;
  for (; i < e; ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      n.Digits += c;
      if (!point) ++n.PointPos;
    } else if (c == DecimalSeparator && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (n.Digits.empty()) return false;
  if (i < e && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool eneg = false;
    if (i < e && (s[i] == '+' || s[i] == '-')) eneg = s[i++] == '-';
    if (i >= e) return false;
    for (; i < e && s[i] >= '0' && s[i] <= '9'; ++i)
      if (n.Exp < 100000) n.Exp = n.Exp * 10 + (s[i] - '0');
    if (eneg) n.Exp = -n.Exp;
  }
  return i == e;
}

}  // namespace

bool TryStrToFloat(std::string_view s, double& value) {
  TNumberText n;
  if (!ScanNumber(s, n)) return false;
  std::size_t first = n.Digits.find_first_not_of('0');
  if (first == std::string::npos) {
    value = n.Negative ? -0.0 : 0.0;
    return true;
  }
  // This gives the value as 0.(significant digits)×10^decExp. For example, "0012.5e1" has Digits
  // "00125", PointPos 4, first 2 and Exp 1, so decExp is 3, which is 125.
  long decExp = static_cast<long>(n.PointPos) - static_cast<long>(first) + n.Exp;
  // Up to 15 digits are a whole number below 2^53, and 10^22 is the largest power of ten a
  // double holds exactly: their product or quotient is one correctly rounded operation.
  const std::size_t count = n.Digits.size() - first;
  // scale is the power of ten applied to the significant digits read as an integer: 125×10^(3-3).
  // Trailing zeros count toward `count`, so long zero tails take the slow path.
  const long scale = decExp - static_cast<long>(count);
  if (count <= 15 && scale >= -22 && scale <= 22) {
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::int64_t m = 0;
    for (std::size_t i = first; i < n.Digits.size(); ++i) m = m * 10 + (n.Digits[i] - '0');
    const double v = scale >= 0 ? static_cast<double>(m) * Powers[scale] : static_cast<double>(m) / Powers[-scale];
    value = n.Negative ? -v : v;
    return true;
  }
  // Rebuild as plain "0.DDDDe<exp>" text for the exact C++ reader.
  if (decExp > 400) return false;  // overflow
  if (decExp < -400) {
    value = n.Negative ? -0.0 : 0.0;
    return true;
  }
  std::string text = "0." + n.Digits.substr(first) + "e" + std::to_string(decExp);
  double v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars reports both overflow and underflow as out of range and leaves v unset. A positive
  // decExp means overflow; otherwise the result is taken as zero.
  if (r.ec == std::errc::result_out_of_range) {
    if (decExp > 0) return false;
    v = 0;
  } else if (r.ec != std::errc()) {
    return false;
  }
  if (std::isinf(v)) return false;
  value = n.Negative ? -v : v;
  return true;
}

namespace {

template <class T>
T ReadOrRaise(bool (*tryRead)(std::string_view, T&), std::string_view s) {
  T v;
  // Both StrToFloat and StrToCurr raise with this message.
  if (!tryRead(s, v)) throw CreateFmt<EConvertError>("'%s' is not a valid floating point value", s);
  return v;
}

template <class T>
T ReadOrDefault(bool (*tryRead)(std::string_view, T&), std::string_view s, T def) {
  T v;
  return tryRead(s, v) ? v : def;
}

}  // namespace

double StrToFloat(std::string_view s) { return ReadOrRaise(TryStrToFloat, s); }
double StrToFloatDef(std::string_view s, double def) { return ReadOrDefault(TryStrToFloat, s, def); }

bool TryStrToCurr(std::string_view s, Currency& value) {
  TNumberText n;
  if (!ScanNumber(s, n)) return false;
  // Digits of the value in units of 1/10000: the point moves 4 + Exp places right.
  long shift = 4 + n.Exp;
  long intLen = n.PointPos + shift;  // digits of n.Digits that form whole 1/10000 units
  unsigned __int128 acc = 0;
  // A negative value may reach one more than INT64_MAX, so INT64_MIN can be read. The check after
  // every digit ends the loop after about twenty digits even for a huge exponent.
  const unsigned __int128 limit = static_cast<unsigned __int128>(INT64_MAX) + (n.Negative ? 1 : 0);
  for (long i = 0; i < intLen; ++i) {
    int d = i < static_cast<long>(n.Digits.size()) ? n.Digits[i] - '0' : 0;
    acc = acc * 10 + d;
    if (acc > limit) return false;
  }
  // Half to even on the discarded digits.
  int firstDropped = 0;
  bool restNonZero = false;
  // When intLen is negative, the value is below a tenth of a unit. firstDropped then stays 0 and
  // acc stays 0.
  for (long i = intLen < 0 ? 0 : intLen; i < static_cast<long>(n.Digits.size()); ++i) {
    int d = n.Digits[i] - '0';
    if (i == intLen) firstDropped = d;
    else if (d != 0) restNonZero = true;
  }
  // "1.00005" leaves acc 10000, which is even, so it stays at 1.0000. "1.00015" leaves acc 10001,
  // which is odd, so it rises to 10002. Any nonzero digit after a 5 always rounds up.
  if (firstDropped > 5 || (firstDropped == 5 && (restNonZero || (acc & 1)))) ++acc;
  if (acc > limit) return false;
  // Negating through unsigned maps acc 2^63 to INT64_MIN.
  std::int64_t raw = n.Negative ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(acc))
                                : static_cast<std::int64_t>(acc);
  value = Currency::FromRaw(raw);
  return true;
}

Currency StrToCurr(std::string_view s) { return ReadOrRaise(TryStrToCurr, s); }
Currency StrToCurrDef(std::string_view s, Currency def) { return ReadOrDefault(TryStrToCurr, s, def); }
