// Whether the machine has a usable x87: found once at start-up; without one the
// floating-point helpers (float_runtime.S, math_runtime.S) run in software.
#pragma once

#include <cstdint>

// Whether FNINIT was answered: the status word it cleared (low byte 0) and the control
// word it set (037Fh; the reserved bits 6-7 and 13-15 may read either way). Without an
// x87 both stay as they were before the probe.
constexpr bool CoprocessorAnswered(uint16_t status, uint16_t control) {
  return (status & 0x00FF) == 0 && (control & 0x1F3F) == 0x033F;
}

// Whether the x87 is a 387 or later, which the helpers need (FSIN, FCOS, FPREM1, FUCOMPP):
// from the status word after FCOMPP of -infinity with +infinity, which the 387 finds below
// (C0) and the 8087 and 287, projective after FNINIT, equal (C3).
constexpr bool CoprocessorIs387(uint16_t compareStatus) { return (compareStatus & 0x4500) == 0x0100; }

// Set by DetectCoprocessor; read by the floating-point helpers (float_runtime.S).
extern bool DosCoprocessor;

// Probes for a 387 or later; with one, sets it to round to double precision (as the software
// does) with every exception masked; otherwise the software maths is used. A build with
// VELTRANO_NO_COPROCESSOR always finds none.
void DetectCoprocessor();
// Points the floating-point helpers at the software (software_helpers.h).
void UseSoftwareMaths();

// The x87 control word the program computes with.
inline constexpr uint16_t kDoublePrecisionControl = 0x027F;
