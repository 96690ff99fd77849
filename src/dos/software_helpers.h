// The floating-point helpers' ways into the software on a machine without a usable x87, a
// 4-byte slot each in SoftwareHelpers: float_runtime.S and math_runtime.S go through the
// slot when DosCoprocessor is false. The software (base/soft_float, base/soft_math,
// software_helpers.cpp) lies after the resident code and stays resident only then;
// start-up fills the slots.
#pragma once

// Each slot and the function behind it. Under -msoft-float a double travels as its bit
// pattern does, so the software's functions on bit patterns serve as they are; those on
// the 80-bit format take their operands by address and give their result through a
// hidden pointer that they pop, and the helpers pass them so.
#define SOFTWARE_HELPER_SLOTS(X)                                                         \
  X(adddf3, soft_float::Add) X(subdf3, soft_float::Subtract)                             \
  X(muldf3, soft_float::Multiply) X(divdf3, soft_float::Divide)                          \
  X(floatdidf, Software_floatdidf)                                                       \
  X(floatundidf, Software_floatundidf) X(fixdfdi, Software_fixdfdi)                      \
  X(mulxf3, soft_float::ExtendedMultiply) X(divxf3, soft_float::ExtendedDivide)          \
  X(extenddfxf2, soft_float::ExtendedFromDouble)                                         \
  X(truncxfdf2, soft_float::ExtendedToDouble) X(sin, soft_math::Sin) X(cos, soft_math::Cos) \
  X(atan, soft_math::ArcTan) X(sqrt, soft_math::Sqrt)

#ifdef __ASSEMBLER__
// slot_NAME: the slot's offset in SoftwareHelpers.
#define SOFTWARE_HELPER_OFFSET(name, function) .set slot_##name, slot_next; .set slot_next, slot_next + 4;
  .set slot_next, 0
  SOFTWARE_HELPER_SLOTS(SOFTWARE_HELPER_OFFSET)

// Jumps to the software behind `slot` when there is no usable x87.
.macro SOFTWARE_WITHOUT_X87 slot
  cmpb $0, DosCoprocessor
  jne 9f
  jmpl *SoftwareHelpers+\slot
9:
.endm
#else
#include <cstdint>

#include "base/soft_float.h"
#include "base/soft_math.h"

// Conversions between doubles and 64-bit integers in software (software_helpers.cpp), with
// the helpers' signatures; Software_fixdfdi answers the integer's lowest value for a NaN
// and beyond its range.
extern "C" {
double Software_floatdidf(int64_t i);
double Software_floatundidf(uint64_t i);
int64_t Software_fixdfdi(double a);

enum SoftwareHelperSlot : uint8_t {
#define SOFTWARE_HELPER_ENUM(name, function) kSlot_##name,
  SOFTWARE_HELPER_SLOTS(SOFTWARE_HELPER_ENUM)
#undef SOFTWARE_HELPER_ENUM
  kSoftwareHelperSlots
};

// In float_runtime.S.
extern uint32_t SoftwareHelpers[kSoftwareHelperSlots];
}
#endif
