// LOG.TXT and SNAPS.BIN of the test driver.
#include "driver.h"

namespace {

// Gathers log text in a static line buffer and handles both output files through DOS calls.
// OpenOutput must come first, since it sets the handles that the other calls test for 0. LogText
// and LogNumber then append to the current line, and LogEnd writes it and empties the buffer.
uint16_t logHandle = 0;
char logLine[160];
uint16_t logLength = 0;

// Creates a file and returns its handle (0 when it failed).
uint16_t Create(const char* name) {
  DosRegisters r = DosCall(DosRegisters{.ax = 0x3C00, .cx = 0, .dx = NearOffset(name)});
  return r.Carry() ? 0 : r.ax;
}

}  // namespace

uint16_t snapsHandle = 0;

void OpenOutput() {
  logHandle = Create("LOG.TXT");
  snapsHandle = Create("SNAPS.BIN");
}

// Stops two characters short of the buffer so that LogEnd has room for CR and LF; excess text is
// dropped.
void LogText(const char* text) {
  while (*text && logLength < sizeof logLine - 2) logLine[logLength++] = *text++;
}

void LogNumber(uint32_t value, uint8_t base, uint8_t digits) {
  char buffer[12];
  uint8_t n = 0;
  // Digits come out lowest first and are padded with zeros: 10 in base 16 with 4 digits gives
  // "A000", reversed below to "000A".
  do {
    buffer[n++] = "0123456789ABCDEF"[value % base];
    value /= base;
  } while (value != 0 || n < digits);
  char text[13];
  for (uint8_t i = 0; i < n; ++i) text[i] = buffer[n - 1 - i];
  text[n] = 0;
  LogText(text);
}

void LogEnd() {
  logLine[logLength++] = '\r';
  logLine[logLength++] = '\n';
  if (logHandle != 0)
    DosCall(DosRegisters{.ax = 0x4000, .bx = logHandle, .cx = logLength, .dx = NearOffset(logLine)});
  logLength = 0;
}

void FlushOutput() {
  if (logHandle != 0) DosCall(DosRegisters{.ax = 0x6800, .bx = logHandle});
  if (snapsHandle != 0) DosCall(DosRegisters{.ax = 0x6800, .bx = snapsHandle});
}

void MarkReady() {
  DosRegisters r = DosCall(DosRegisters{.ax = 0x3D01, .dx = NearOffset("READY.TXT")});
  if (r.Carry()) r = DosCall(DosRegisters{.ax = 0x3C00, .cx = 0, .dx = NearOffset("READY.TXT")});
  if (r.Carry()) return;
  const uint16_t handle = r.ax;
  DosCall(DosRegisters{.ax = 0x4202, .bx = handle, .cx = 0, .dx = 0});
  DosCall(DosRegisters{.ax = 0x4000, .bx = handle, .cx = 1, .dx = NearOffset("R")});
  DosCall(DosRegisters{.ax = 0x3E00, .bx = handle});
}

void CloseOutput() {
  if (logHandle != 0) DosCall(DosRegisters{.ax = 0x3E00, .bx = logHandle});
  if (snapsHandle != 0) DosCall(DosRegisters{.ax = 0x3E00, .bx = snapsHandle});
}
