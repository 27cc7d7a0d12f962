#include "calc/AbsLess.h"

#include <cmath>

// Compared as magnitudes rather than squares, which overflow or vanish for
// very large or very small values.
bool AbsLess(double a, double b)
{
    return std::fabs(a) < std::fabs(b);
}
