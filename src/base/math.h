// The one place the core takes its mathematics from: sine, cosine, arctangent, root.
#pragma once

namespace math {

inline constexpr double kPi = 3.14159265358979323846;

inline double Sin(double x) { return __builtin_sin(x); }
inline double Cos(double x) { return __builtin_cos(x); }
inline double ArcTan(double x) { return __builtin_atan(x); }
inline double Sqrt(double x) { return __builtin_sqrt(x); }
inline double Abs(double x) { return x < 0 ? -x : x; }
// Cuts toward zero, as the result screen's Int does.
inline double Int(double x) { return __builtin_trunc(x); }

}  // namespace math
