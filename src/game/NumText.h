// Number texts of the records and the status panes, independent of the C
// locale: the shell may run under a locale whose decimal point is a comma,
// but the stored records and the panes always use a point.
#pragma once

#include <string>
#include <string_view>

// The C atoi rules (leading white space, optional sign, digits up to the
// first other byte, 0 when there are none), saturated at the int range
// instead of overflowing.
int SafeAtoi(std::string_view text);

// The C atof rules for decimal texts (leading white space, optional sign,
// digits, point, exponent; "inf" and "nan" included). ok is false when the
// value is not finite or out of range; the result is then 0.
double SafeAtof(std::string_view text, bool* ok = nullptr);

// printf "%<width>.<precision>f": fixed notation, padded on the left with
// spaces to at least width characters, always with a '.' as the point.
std::string FormatFixed(double value, int width = 5, int precision = 2);
