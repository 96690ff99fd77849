// The resident kernel's state shared between its interrupt entries (tsr_entries.S) and
// the services written in C++. Names are unmangled so the assembler can reach them.
#pragma once

#include <cstdint>

extern "C" {

// In the data segment.
extern volatile uint8_t TsrHotKeyActive;
extern volatile uint8_t TsrHotScanCode;
extern volatile uint8_t TsrHotShiftMask;  // exact bits of 0040:0017 & 0Fh
extern volatile uint8_t TsrPopUpRequested;
extern volatile uint8_t TsrUnloadPending;
extern volatile uint8_t TsrInService;     // an entry is running: no second one
extern volatile uint16_t TsrTicksWaiting;
extern volatile uint16_t TsrNumber;
extern char TsrId[8];
extern uint32_t TsrBackgroundTop;  // ESP of the background stack

// Work for the background: 0 from the timer, 1 from the DOS idle interrupt.
void TsrBackground(uint32_t reason);

// Runs proc on the stack whose top is stackTop (same segment), then switches back.
void TsrCallOnStack(void (*proc)(), uint32_t stackTop);

// Interrupt entries and the previous vectors they chain to, all in the code segment:
// only their offsets mean anything here.
void TsrInt08Entry();
void TsrInt09Entry();
void TsrInt28Entry();
void TsrInt2FEntry();
void TsrIretEntry();
void TsrCriticalErrorEntry();
extern uint32_t TsrOldInt08;
extern uint32_t TsrOldInt09;
extern uint32_t TsrOldInt28;
extern uint32_t TsrOldInt2F;
}

inline constexpr uint32_t kFromTimer = 0;
inline constexpr uint32_t kFromDosIdle = 1;
