// Whether the machine has an x87: found once at start-up; without one every floating-point
// operation runs in software (float_runtime.cpp, math_runtime.cpp).
#pragma once

#include <cstdint>

// Whether FNINIT was answered: the status word it cleared (low byte 0) and the control
// word it set (037Fh; the reserved bits 6-7 and 13-15 may read either way). Without an
// x87 both stay as they were before the probe.
constexpr bool CoprocessorAnswered(uint16_t status, uint16_t control) {
  return (status & 0x00FF) == 0 && (control & 0x1F3F) == 0x033F;
}

// Set by DetectCoprocessor; read by the floating-point helpers.
extern bool DosCoprocessor;

// Probes for the x87; with one, sets it to round to double precision (as the software does)
// with every exception masked. A build with VELTRANO_NO_COPROCESSOR always finds none.
void DetectCoprocessor();

// The x87 control word the program computes with.
inline constexpr uint16_t kDoublePrecisionControl = 0x027F;
