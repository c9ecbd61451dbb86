#pragma once
// The arithmetic every routine of the system shares: rounding to the nearest
// integer with halves to even, integer division truncating toward zero, and
// the strict text-to-number conversions that fail with ConvertError.
#include <QString>

namespace ostrivane::platform {

int roundHalfEven(double value);
// Division truncating toward zero (what C++ does); named so that call sites say it.
constexpr int divTrunc(int a, int b) { return a / b; }

// Decimal integer with optional blanks in front, optional sign, or "$" and hex
// digits.  Anything else raises ConvertError "'<text>' is not a valid integer value.".
int strToInt(const QString& text);
// Same, returning fallback instead of raising.
int strToIntDef(const QString& text, int fallback);
// Decimal number with '.' or ',' as separator.
double strToFloat(const QString& text);
// Shortest text that reads back as the same double, with '.' as separator.
QString floatToStr(double value);

}  // namespace ostrivane::platform
