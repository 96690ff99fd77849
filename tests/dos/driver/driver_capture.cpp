// The driver's key queue and screen records: the keyboard hook answers key reads from
// the queue and records the screen at each one; the timer hook records the screen when
// it has changed and then stayed the same for a while (timed boxes), and counts the
// ticks the speaker is on.
#include "driver.h"

extern "C" {
DosRegisters DriverFrame;
extern uint32_t DriverOldInt16;
extern uint32_t DriverOldInt1C;
extern uint32_t DriverOldInt28;
void DriverInt16Entry();
void DriverInt1CEntry();
void DriverInt28Entry();
}
extern uint16_t snapsHandle;

namespace {

constexpr uint16_t kMaxKeys = 96;
constexpr uint16_t kMaxRecords = 48;
constexpr uint16_t kRecordParagraphs = kRecordBytes / 16;
constexpr uint16_t kSettleTicks = 6;
constexpr uint16_t kKeyEsc = 0x011B;
constexpr uint16_t kKeyN = 0x314E;
constexpr uint16_t kKeyEnter = 0x1C0D;

uint16_t keys[kMaxKeys];
uint16_t keyCount = 0;
uint16_t keyNext = 0;
uint16_t exhaustedReads = 0;

uint16_t captureSegment = 0;
uint16_t recordCount = 0;
uint16_t droppedRecords = 0;
volatile bool armed = false;

uint16_t lastScreen[kVideoBytes / 2];
uint16_t lastCursor = 0;
bool screenDirty = false;
uint16_t stableTicks = 0;
uint16_t toneTicks = 0;

uint16_t VideoSegment() { return FarReadByte(0x40, 0x49) == 7 ? 0xB000 : 0xB800; }

// Cursor row and column of the active page, as one word.
uint16_t CursorWord() {
  const uint8_t page = FarReadByte(0x40, 0x62);
  return FarReadWord(0x40, static_cast<uint16_t>(0x50 + 2 * page));
}

// Copies the screen into lastScreen; true when it differs from what was there.
bool SampleScreen() {
  const uint16_t video = VideoSegment();
  bool changed = false;
  for (uint16_t i = 0; i < kVideoBytes / 2; ++i) {
    const uint16_t cell = FarReadWord(video, static_cast<uint16_t>(2 * i));
    if (cell != lastScreen[i]) {
      lastScreen[i] = cell;
      changed = true;
    }
  }
  const uint16_t cursor = CursorWord();
  if (cursor != lastCursor) {
    lastCursor = cursor;
    changed = true;
  }
  return changed;
}

// Records the screen as it is now.
void Record(char kind, uint16_t key) {
  SampleScreen();
  screenDirty = false;
  stableTicks = 0;
  if (recordCount >= kMaxRecords) {
    ++droppedRecords;
    return;
  }
  const uint16_t seg = static_cast<uint16_t>(captureSegment + recordCount * kRecordParagraphs);
  const uint8_t page = FarReadByte(0x40, 0x62);
  FarWriteWord(seg, 0, static_cast<uint8_t>(kind));
  FarWriteWord(seg, 2, recordCount);
  FarWriteWord(seg, 4, static_cast<uint16_t>(lastCursor + 0x0101));  // 1-based col, row
  FarWriteWord(seg, 6, FarReadWord(0x40, 0x60));
  FarWriteWord(seg, 8, static_cast<uint16_t>(FarReadByte(0x40, 0x49) | (page << 8)));
  FarWriteWord(seg, 10, toneTicks);
  FarWriteWord(seg, 12, key);
  FarWriteWord(seg, 14, 0);
  for (uint16_t i = 0; i < kVideoBytes / 2; ++i)
    FarWriteWord(seg, static_cast<uint16_t>(16 + 2 * i), lastScreen[i]);
  ++recordCount;
}

// The far address of an entry of this program.
uint32_t Entry(void (*entry)()) {
  return FarPointer(DosCodeSegment, static_cast<uint16_t>(reinterpret_cast<uintptr_t>(entry)));
}

// Stores a vector where a driver entry chains to (a code-segment slot).
void KeepPrevious(uint32_t* slot, uint32_t far) {
  const uint16_t at = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(slot));
  FarWriteWord(DosCodeSegment, at, static_cast<uint16_t>(far));
  FarWriteWord(DosCodeSegment, static_cast<uint16_t>(at + 2), static_cast<uint16_t>(far >> 16));
}

uint32_t Previous(uint32_t* slot) {
  const uint16_t at = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(slot));
  return FarPointer(FarReadWord(DosCodeSegment, static_cast<uint16_t>(at + 2)),
                    FarReadWord(DosCodeSegment, at));
}

}  // namespace

// Key reads and key checks while a command runs; 1 when answered here.
extern "C" uint32_t DriverInt16() {
  if (!armed) return 0;
  const uint8_t function = static_cast<uint8_t>(DriverFrame.ax >> 8);
  if (function == 0x00 || function == 0x10) {
    if (keyNext < keyCount) {
      const uint16_t key = keys[keyNext++];
      Record(kKeyWait, key);
      DriverFrame.ax = key;
    } else {
      // Out of keys: Esc, Enter and N in turn end every dialog (Enter on an empty line
      // cancels a prompt, N declines the defaults); the record fails the test.
      const uint16_t cycle[] = {kKeyEsc, kKeyEnter, kKeyN};
      const uint16_t key = cycle[exhaustedReads++ % 3];
      Record(kExhausted, key);
      DriverFrame.ax = key;
    }
    return 1;
  }
  if ((function == 0x01 || function == 0x11) && keyNext < keyCount) {
    DriverFrame.ax = keys[keyNext];
    DriverFrame.flags = 0;  // ZF clear: a key is waiting
    return 1;
  }
  return 0;
}

// Every clock tick while a command runs.
extern "C" void DriverTick() {
  if (!armed) return;
  if ((InPort(0x61) & 0x03) == 0x03) ++toneTicks;
  if (SampleScreen()) {
    screenDirty = true;
    stableTicks = 0;
    return;
  }
  if (screenDirty && ++stableTicks >= kSettleTicks) Record(kSettled, 0);
}

bool AllocateCapture() {
  DosRegisters r = DosCall(DosRegisters{.ax = 0x4800, .bx = kMaxRecords * kRecordParagraphs});
  if (r.Carry()) return false;
  captureSegment = r.ax;
  KeepPrevious(&DriverOldInt16, GetVector(0x16));
  KeepPrevious(&DriverOldInt1C, GetVector(0x1C));
  SetVector(0x16, Entry(DriverInt16Entry));
  SetVector(0x1C, Entry(DriverInt1CEntry));
  return true;
}

// Puts the keyboard and tick vectors back and frees the records.
void ReleaseCapture() {
  SetVector(0x16, Previous(&DriverOldInt16));
  SetVector(0x1C, Previous(&DriverOldInt1C));
  if (captureSegment != 0) DosCall(DosRegisters{.ax = 0x4900, .es = captureSegment});
}

void HookIdle() {
  KeepPrevious(&DriverOldInt28, GetVector(0x28));
  SetVector(0x28, Entry(DriverInt28Entry));
}

void UnhookIdle() { SetVector(0x28, Previous(&DriverOldInt28)); }

void QueueKey(uint16_t key) {
  if (keyCount < kMaxKeys) keys[keyCount++] = key;
}

uint16_t KeysLeft() { return static_cast<uint16_t>(keyCount - keyNext); }

void ClearKeys() {
  keyCount = 0;
  keyNext = 0;
  exhaustedReads = 0;
}

void BeginCapture() {
  asm volatile("cli");
  recordCount = 0;
  droppedRecords = 0;
  toneTicks = 0;
  Record(kBegin, 0);
  armed = true;
  asm volatile("sti");
}

void EndCapture() {
  asm volatile("cli");
  armed = false;
  Record(kEnd, 0);
  asm volatile("sti");
}

void WriteCapture() {
  for (uint16_t i = 0; i < recordCount; ++i) {
    const uint16_t seg = static_cast<uint16_t>(captureSegment + i * kRecordParagraphs);
    LogText("RECORD ");
    LogNumber(i, 10, 1);
    LogText(" ");
    const char kind[2] = {static_cast<char>(FarReadByte(seg, 0)), 0};
    LogText(kind);
    LogText(" ");
    LogNumber(FarReadWord(seg, 12), 16, 4);
    LogEnd();
    if (snapsHandle != 0)
      DosCall(DosRegisters{.ax = 0x4000, .bx = snapsHandle, .cx = kRecordBytes, .dx = 0, .ds = seg});
  }
  if (droppedRecords != 0) {
    LogText("DROPPED ");
    LogNumber(droppedRecords, 10, 1);
    LogEnd();
  }
  LogText("TONETICKS ");
  LogNumber(toneTicks, 10, 1);
  LogEnd();
}

uint32_t Ticks() {
  asm volatile("cli");
  const uint32_t low = FarReadWord(0x40, 0x6C);
  const uint32_t high = FarReadWord(0x40, 0x6E);
  asm volatile("sti");
  return (high << 16) | low;
}

void WaitTicks(uint32_t ticks) {
  const uint32_t start = Ticks();
  while (Ticks() - start < ticks) {
  }
}
