// The DOS test driver: runs VELTRANO.EXE under a script, feeds it keys at each key
// wait, raises the hot key, and records the screen at every key wait and whenever it
// settles, for the checks on Linux.
#pragma once

#include <cstdint>

#include "dos/dos_calls.h"

// --- Output: LOG.TXT lines and SNAPS.BIN records. ---
void OpenOutput();
void LogText(const char* text);
void LogNumber(uint32_t value, uint8_t base, uint8_t digits);
void LogEnd();  // ends the line
void FlushOutput();
// Adds one byte to READY.TXT, for a reader outside DOS while the driver runs. (The log
// cannot tell it: DOSBox writes a file out only when its last handle closes, and a
// resident program started by RUN shares the log's handle.)
void MarkReady();
void CloseOutput();

// --- Capture while a command runs. ---
inline constexpr uint16_t kVideoBytes = 4000;
inline constexpr uint16_t kRecordBytes = 16 + kVideoBytes;
// Kinds of records.
inline constexpr char kBegin = 'B';
inline constexpr char kKeyWait = 'W';
inline constexpr char kSettled = 'S';
inline constexpr char kExhausted = 'X';
inline constexpr char kEnd = 'E';

// Allocates the records and hooks interrupts 16h and 1Ch; ReleaseCapture undoes both.
bool AllocateCapture();
void ReleaseCapture();
void QueueKey(uint16_t key);
uint16_t KeysLeft();
void ClearKeys();
// Arms the hooks for one command: B record now, W/S/X records until EndCapture (E record).
void BeginCapture();
void EndCapture();
// Writes this command's records and logs them.
void WriteCapture();

// Points interrupt 28h at a driver entry that passes calls on, and back.
void HookIdle();
void UnhookIdle();

// FLOATS: the floating-point helpers on the x87, when there is one, and in software.
void RunFloatChecks();

// The BIOS tick count, and a wait of whole ticks.
uint32_t Ticks();
void WaitTicks(uint32_t ticks);
