/*
 * Converts between numbers and decimal text in two interchangeable ways. Where the standard
 * library has floating-point charconv, the public functions use it directly; otherwise they call
 * the C-library versions in detail, which are compiled in both cases. Reading there checks the
 * syntax before strtod sees the text, and writing searches for the fewest digits that survive a
 * round trip, then picks the shorter notation.
 */
#include "platform/DecimalText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tandem::platform {
namespace detail {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The word must be given in lower case, since only the text is lowered.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  return true;
}

/// What from_chars accepts in its general format: -?(inf|infinity|nan|nan(...)|digits with
/// an optional point and exponent). strtod alone would also take spaces, '+' and hex.
bool IsDecimalSyntax(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (EqualsIgnoringCase(text, "inf") || EqualsIgnoringCase(text, "infinity") || EqualsIgnoringCase(text, "nan"))
    return true;
  // Five characters is the least, for an empty payload: "nan()".
  if (text.size() >= 5 && EqualsIgnoringCase(text.substr(0, 4), "nan(") && text.back() == ')') {
    for (const char c : text.substr(4, text.size() - 5))
      if (!IsDigit(c) && !std::isalpha(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
  }
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, "." and "-" do not.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
    if (i == exponentStart) return false;
  }
  return i == text.size();
}

/// The digits (no point, no trailing zeros) and the decimal exponent of the first digit
/// of the shortest correctly rounded form of `value` that reads back the same.
template <class Real>
void ShortestDigits(Real value, std::string& digits, int& exponent) {
  // 9 significant digits are enough to restore a float and 17 a double, so the last round of the
  // loop reads back exactly.
  const int maxPrecision = sizeof(Real) == sizeof(float) ? 9 : 17;
  char text[64];
  for (int precision = 1; precision <= maxPrecision; ++precision) {
    // The precision counts digits after the point, hence one less than the significant digits.
    // 1234.5 fails with one to four digits and succeeds with five as "1.2345e+03", giving digits
    // "12345" and exponent 3.
    std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
    // A float is read back with strtof, because going through double could round twice.
    const Real back = sizeof(Real) == sizeof(float) ? static_cast<Real>(std::strtof(text, nullptr))
                                                    : static_cast<Real>(std::strtod(text, nullptr));
    if (back == value) break;
  }
  // text is "d.ddde±xx" (or "de±xx").
  const std::string_view form(text);
  const std::size_t e = form.find('e');
  digits.clear();
  for (const char c : form.substr(0, e))
    if (IsDigit(c)) digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  exponent = std::atoi(text + e + 1);
}

template <class Real>
std::string Shortest(Real value) {
  // NaN has to leave first: it equals nothing, itself included, so the digit search would not find
  // a match.
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "inf";
  // The sign is kept, so negative zero gives "-0".
  if (value == 0) return sign + "0";
  std::string digits;
  int exponent = 0;
  ShortestDigits(std::fabs(value), digits, exponent);
  const int count = static_cast<int>(digits.size());

  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific += "." + digits.substr(1);
  const int magnitude = std::abs(exponent);
  scientific += exponent < 0 ? "e-" : "e+";
  // The exponent has at least two digits, as to_chars writes it: "1e+05".
  if (magnitude < 10) scientific += '0';
  scientific += std::to_string(magnitude);

  std::string fixed;
  // A whole number: digits "12" with exponent 3 get two zeros and become "1200".
  if (exponent >= count - 1) {
    fixed = digits + std::string(static_cast<std::size_t>(exponent - (count - 1)), '0');
  } else if (exponent >= 0) {
    // The point falls inside the digits: "12345" with exponent 3 becomes "1234.5".
    fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
            digits.substr(static_cast<std::size_t>(exponent + 1));
  } else {
    // Below one: digit "1" with exponent -3 gets two zeros after the point, "0.001". That ties
    // with "1e-03" at five characters, while 0.0001 is longer than "1e-04" and goes scientific.
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  // A tie goes to fixed notation.
  return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

}  // namespace

bool ParseDecimalByC(std::string_view text, double& out) {
  if (!IsDecimalSyntax(text)) return false;
  // strtod needs a terminating null, which a string_view does not promise.
  const std::string copy(text);
  // strtod sets errno on a range error but does not clear it. This tells "1e999", an overflow that
  // is refused, from a written "inf", which is accepted.
  errno = 0;
  const double value = std::strtod(copy.c_str(), nullptr);
  // strtod also says ERANGE for a subnormal result, which from_chars takes.
  if (errno == ERANGE && (value == 0 || std::isinf(value))) return false;
  out = value;
  return true;
}

std::string ShortestDecimalByC(double value) { return Shortest(value); }
std::string ShortestDecimalByC(float value) { return Shortest(value); }

}  // namespace detail

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

bool ParseDecimal(std::string_view text, double& out) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Stopping before the end means trailing characters, as in "1.5x", and counts as failure.
  if (ec != std::errc() || ptr != end) return false;
  out = value;
  return true;
}

namespace {
template <class Real>
std::string ToChars(Real value) {
  // The shortest form of a double fits well within 64 characters.
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}
}  // namespace

std::string ShortestDecimal(double value) { return ToChars(value); }
std::string ShortestDecimal(float value) { return ToChars(value); }

#else

bool ParseDecimal(std::string_view text, double& out) { return detail::ParseDecimalByC(text, out); }
std::string ShortestDecimal(double value) { return detail::ShortestDecimalByC(value); }
std::string ShortestDecimal(float value) { return detail::ShortestDecimalByC(value); }

#endif

}  // namespace tandem::platform
