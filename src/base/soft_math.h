// Sine, cosine, arctangent, square root and cut toward zero in double precision, written
// with the four basic operations only: what runs where no maths unit or library is there.
// Results are within about one unit in the last place; sine and cosine so for arguments up
// to 2^20 * pi/2, less exactly up to 2^30, and beyond that they answer as for 0.
#pragma once

namespace soft_math {

double Sin(double x);
double Cos(double x);
double ArcTan(double x);
// Correctly rounded.
double Sqrt(double x);
// x cut toward zero; the sign of a zero result is the sign of x.
double Int(double x);

}  // namespace soft_math
