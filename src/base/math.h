// The one place the core takes its mathematics from: sine, cosine, arctangent, root.
// A build with VELTRANO_SOFT_MATH takes them from base/soft_math instead of the compiler's
// library (the tests that compare the two paths on the same tables).
#pragma once

#ifdef VELTRANO_SOFT_MATH
#include "base/soft_math.h"
#endif

namespace math {

inline constexpr double kPi = 3.14159265358979323846;

#ifdef VELTRANO_SOFT_MATH
inline double Sin(double x) { return soft_math::Sin(x); }
inline double Cos(double x) { return soft_math::Cos(x); }
inline double ArcTan(double x) { return soft_math::ArcTan(x); }
inline double Sqrt(double x) { return soft_math::Sqrt(x); }
inline double Int(double x) { return soft_math::Int(x); }
#else
inline double Sin(double x) { return __builtin_sin(x); }
inline double Cos(double x) { return __builtin_cos(x); }
inline double ArcTan(double x) { return __builtin_atan(x); }
inline double Sqrt(double x) { return __builtin_sqrt(x); }
// Cuts toward zero, as the result screen's Int does.
inline double Int(double x) { return __builtin_trunc(x); }
#endif
inline double Abs(double x) { return x < 0 ? -x : x; }

}  // namespace math
