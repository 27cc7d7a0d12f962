#pragma once

// True when a is smaller in magnitude than b; false when they are equal. The
// prediction calculators use it as a tolerance test.
bool AbsLess(double a, double b);
