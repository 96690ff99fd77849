#include "dos/software_maths.h"

#include "base/soft_math.h"

SoftwareMaths Software;

// One store each: a constant copy of the table would be resident data that refers to it.
void UseSoftwareMaths() {
  using namespace soft_float;
  Software.add = Add;
  Software.subtract = Subtract;
  Software.multiply = Multiply;
  Software.divide = Divide;
  Software.compare = Compare;
  Software.fromInteger = FromInteger;
  Software.toInteger = ToInteger;
  Software.extendedMultiply = ExtendedMultiply;
  Software.extendedDivide = ExtendedDivide;
  Software.extendedCompare = ExtendedCompare;
  Software.extendedFromInteger = ExtendedFromInteger;
  Software.extendedFromDouble = ExtendedFromDouble;
  Software.extendedToDouble = ExtendedToDouble;
  Software.sin = soft_math::Sin;
  Software.cos = soft_math::Cos;
  Software.arcTan = soft_math::ArcTan;
  Software.sqrt = soft_math::Sqrt;
  Software.cut = soft_math::Int;
}
