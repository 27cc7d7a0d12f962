#include "calc/SignificantDigits.h"

#include <charconv>
#include <cmath>

void SignificantDigits15(double value, std::string& digits, int& exp10)
{
    // to_chars ignores the C locale, which Qt sets from the system's at start.
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                   std::chars_format::scientific, 14)
                         .ptr;
    const char* e = buffer;
    digits.clear();
    for (; e < end && *e != 'e'; ++e)
        if (*e != '.')
            digits.push_back(*e);
    const char* expText = e + 1;
    if (expText < end && *expText == '+')
        ++expText;
    exp10 = 0;
    std::from_chars(expText, end, exp10);
}
