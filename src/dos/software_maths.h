// The maths in software (base/soft_float, base/soft_math), as the floating-point helpers
// reach it: only through this table. Its code lies after the resident code and stays
// resident only when start-up found no usable x87 and filled the table; with an x87 the
// table stays empty and nothing resident refers to that code.
#pragma once

#include <cstdint>

#include "base/soft_float.h"

struct SoftwareMaths {
  uint64_t (*add)(uint64_t, uint64_t);
  uint64_t (*subtract)(uint64_t, uint64_t);
  uint64_t (*multiply)(uint64_t, uint64_t);
  uint64_t (*divide)(uint64_t, uint64_t);
  int (*compare)(uint64_t, uint64_t);
  uint64_t (*fromInteger)(bool, uint64_t);
  bool (*toInteger)(uint64_t, bool&, uint64_t&);
  soft_float::Extended (*extendedMultiply)(const soft_float::Extended&, const soft_float::Extended&);
  soft_float::Extended (*extendedDivide)(const soft_float::Extended&, const soft_float::Extended&);
  int (*extendedCompare)(const soft_float::Extended&, const soft_float::Extended&);
  soft_float::Extended (*extendedFromInteger)(bool, uint64_t);
  soft_float::Extended (*extendedFromDouble)(uint64_t);
  uint64_t (*extendedToDouble)(const soft_float::Extended&);
  double (*sin)(double);
  double (*cos)(double);
  double (*arcTan)(double);
  double (*sqrt)(double);
  double (*cut)(double);
};

// Filled by UseSoftwareMaths; read by float_runtime.cpp and math_runtime.cpp.
extern SoftwareMaths Software;

// Start-up, without a usable x87: points the table at the software.
void UseSoftwareMaths();
