#pragma once

#include <string>
#include <string_view>

namespace tandem::platform {

/// Decimal numbers read and written exactly as std::from_chars and std::to_chars do, also
/// where the standard library lacks their floating-point forms (the browser build's).
///
/// `text` whole is a decimal number ("-1.5", "2e3", "inf"; no leading space or '+', no
/// hexadecimal): true with the correctly rounded value in `out`. False, `out` untouched,
/// for anything else and for a value out of range.
bool ParseDecimal(std::string_view text, double& out);
/// The shortest text that reads back as `value`: 1 as "1", 0.5 as "0.5", 1e+20 as
/// "1e+20"; fixed notation unless scientific is shorter.
std::string ShortestDecimal(double value);
std::string ShortestDecimal(float value);

namespace detail {
/// The same, by the C library alone; what the functions above fall back on, and what
/// the tests compare with the standard forms.
bool ParseDecimalByC(std::string_view text, double& out);
std::string ShortestDecimalByC(double value);
std::string ShortestDecimalByC(float value);
}  // namespace detail

}  // namespace tandem::platform
