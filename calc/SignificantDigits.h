#pragma once

#include <string>

// The digits of |value| taken to 15 significant digits, as the number texts
// and display patterns show it, and the power of ten of the first digit:
// |value| = d1.d2d3... * 10^exp10. The value must be finite and not 0;
// the digits keep their trailing zeros (always 15 of them).
void SignificantDigits15(double value, std::string& digits, int& exp10);
