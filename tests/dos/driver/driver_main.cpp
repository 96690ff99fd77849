// The driver's script: one command a line in VTSCRIPT.TXT.
//   SCREEN              fills the screen with known text, cursor at row 3 column 10
//   DATE y m d          sets the DOS date
//   KEYS 1C0D 2E63 ...  queues keys (BIOS words: scan code, character) for what follows
//   RUN words           runs VELTRANO.EXE with these words; logs the exit code and kind
//   HOT 0A [n]          raises the hot key (the make code 02h) with these shift bits,
//                       then waits until the queued keys are used and the pop-up is
//                       over, or n ticks
//   PRESS n             adds a byte to READY.TXT and waits, no longer than n ticks, for
//                       keys pressed in DOSBox's window: until the queued keys are used
//                       (a pop-up) or a keystroke reaches the BIOS, and the shift keys
//                       are up again; logs the shift bits seen meanwhile
//   TICKS n             waits n clock ticks
//   INDOS n             sets the InDOS flag (as DOS would inside a call)
//   CRITERR n           sets the critical-error flag (the byte before InDOS)
//   FIND name           asks the multiplex interrupt for a copy named so (8 bytes)
//   UNLOAD n            asks the copy with number n to unload, as another copy would,
//                       and waits a few ticks
//   HOOK28, UNHOOK28    another program takes the idle interrupt, and gives it back
//   IDLE                calls the DOS idle interrupt 28h
//   MCB                 logs the memory control blocks
//   VECTORS             logs the vectors 08h 09h 16h 1Ch 28h 2Fh
//   UNTOUCHED name o n  logs how many of the n bytes from offset o (hex) of the image of
//                       the program named so still hold the stack paint byte 0A5h
//   FLOATS              logs the floating-point helpers' results over a table of operands
//                       (driver_floats.cpp)
// RUN, HOT, PRESS, TICKS, IDLE and UNLOAD record the screen (see driver_capture.cpp). Around
// HOT and PRESS the driver's own DOS and x87 state is checked: a pop-up must leave it as it
// was.
#include "driver.h"

namespace {

constexpr uint16_t kFastTimerDivisor = 8192;  // 8 times the usual 18.2 ticks a second

char script[4096];
uint16_t scriptLength = 0;
char programTail[130];
char programName[] = "VELTRANO.EXE";

struct ExecBlock {
  uint16_t environment;
  uint16_t tailOffset, tailSegment;
  uint16_t fcb1Offset, fcb1Segment;
  uint16_t fcb2Offset, fcb2Segment;
} __attribute__((packed)) execBlock;

bool ReadScript() {
  DosRegisters r = DosCall(DosRegisters{.ax = 0x3D00, .dx = NearOffset("VTSCRIPT.TXT")});
  if (r.Carry()) return false;
  const uint16_t handle = r.ax;
  r = DosCall(DosRegisters{.ax = 0x3F00, .bx = handle, .cx = sizeof script - 1, .dx = NearOffset(script)});
  scriptLength = r.Carry() ? 0 : r.ax;
  DosCall(DosRegisters{.ax = 0x3E00, .bx = handle});
  return true;
}

void SetTimerDivisor(uint16_t divisor) {
  asm volatile("cli");
  OutPort(0x43, 0x36);
  OutPort(0x40, static_cast<uint8_t>(divisor));
  OutPort(0x40, static_cast<uint8_t>(divisor >> 8));
  asm volatile("sti");
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The words of one line: its start, then one word after another.
struct Words {
  const char* at;
  const char* end;

  bool Next(const char*& word, uint16_t& length) {
    while (at < end && IsBlank(*at)) ++at;
    if (at >= end) return false;
    word = at;
    while (at < end && !IsBlank(*at)) ++at;
    length = static_cast<uint16_t>(at - word);
    return true;
  }
  uint32_t NextNumber(uint8_t base) {
    const char* w;
    uint16_t n;
    uint32_t v = 0;
    if (!Next(w, n)) return 0;
    for (uint16_t i = 0; i < n; ++i) {
      char c = w[i];
      uint8_t d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c - 'a' + 10;
      v = v * base + d;
    }
    return v;
  }
};

bool Is(const char* word, uint16_t length, const char* name) {
  uint16_t i = 0;
  for (; i < length; ++i)
    if (name[i] != word[i]) return false;
  return name[i] == 0;
}

void DrainBiosKeys() {
  for (;;) {
    DosRegisters r;
    r.ax = 0x0100;
    DosInterrupt(0x16, &r);
    if (r.Zero()) return;
    r.ax = 0x0000;
    DosInterrupt(0x16, &r);
    LogText("LEAKED ");
    LogNumber(r.ax, 16, 4);
    LogEnd();
  }
}

void Screen() {
  const uint16_t video = FarReadByte(0x40, 0x49) == 7 ? 0xB000 : 0xB800;
  const char* words = "Veltrano under test: every cell of this screen is known. ";
  uint16_t n = 0;
  while (words[n]) ++n;
  for (uint16_t row = 0; row < 25; ++row)
    for (uint16_t col = 0; col < 80; ++col) {
      const uint8_t ch = static_cast<uint8_t>(words[(row * 7 + col) % n]);
      const uint8_t attr = static_cast<uint8_t>(0x07 + (row % 3) * 0x10);
      FarWriteWord(video, static_cast<uint16_t>((row * 80 + col) * 2), static_cast<uint16_t>(ch | attr << 8));
    }
  DosRegisters r;
  r.ax = 0x0200;
  r.bx = 0;
  r.dx = 0x0209;  // row 3, column 10
  DosInterrupt(0x10, &r);
}

void Run(Words& w) {
  const char* rest = w.at;
  while (rest < w.end && IsBlank(*rest)) ++rest;
  uint8_t n = 0;
  programTail[1 + n++] = ' ';
  while (rest < w.end && n < 126) programTail[1 + n++] = *rest++;
  if (n == 1) n = 0;  // no words: an empty tail
  programTail[0] = static_cast<char>(n);
  programTail[1 + n] = '\r';
  execBlock = {0, NearOffset(programTail), DataSegment(), 0x5C, DosPspSegment, 0x6C, DosPspSegment};
  BeginCapture();
  DosRegisters r;
  r.ax = 0x4B00;
  r.dx = NearOffset(programName);
  r.bx = NearOffset(&execBlock);
  r.es = DataSegment();
  DosInterrupt(0x21, &r);
  const bool failed = r.Carry();
  const uint16_t error = r.ax;
  EndCapture();
  WriteCapture();
  if (failed) {
    LogText("RESULT exec-error ");
    LogNumber(error, 10, 1);
  } else {
    const DosRegisters code = DosCall(DosRegisters{.ax = 0x4D00});
    LogText("RESULT exit ");
    LogNumber(code.ax & 0xFF, 10, 1);
    LogText(code.ax >> 8 == 3 ? " resident" : " ended");
  }
  LogEnd();
  DrainBiosKeys();
}

// The interrupted program's state that a pop-up must keep: x87 control word and
// registers, current PSP, DTA and the Ctrl-Break flag.
struct ProgramState {
  uint16_t fpuControl;
  uint8_t fpuTop[10];
  uint8_t fpuNext[10];
  uint16_t psp, dtaSegment, dtaOffset;
  uint8_t breakFlag;
};

char driverDta[128];

void SetUpState() {
  const uint16_t control = 0x0A7F;  // 53-bit precision, rounding up: not the default
  // (the same word in LogState)
  asm volatile("fninit\n\tfldcw %0\n\tfldpi\n\tfld1" : : "m"(control));
  DosCall(DosRegisters{.ax = 0x1A00, .dx = NearOffset(driverDta)});
  DosCall(DosRegisters{.ax = 0x3301, .dx = 1});
}

ProgramState TakeState() {
  ProgramState s;
  asm volatile("fnstcw %0\n\tfstpt %1\n\tfstpt %2" : "=m"(s.fpuControl), "=m"(s.fpuTop), "=m"(s.fpuNext));
  s.psp = DosCall(DosRegisters{.ax = 0x5100}).bx;
  const DosRegisters dta = DosCall(DosRegisters{.ax = 0x2F00});
  s.dtaSegment = dta.es;
  s.dtaOffset = dta.bx;
  s.breakFlag = static_cast<uint8_t>(DosCall(DosRegisters{.ax = 0x3300}).dx);
  DosCall(DosRegisters{.ax = 0x3301, .dx = 0});
  asm volatile("fninit");
  return s;
}

void LogState(const ProgramState& s) {
  uint8_t one[10], pi[10];
  const uint16_t control = 0x0A7F;
  asm volatile("fninit\n\tfldcw %2\n\tfld1\n\tfstpt %0\n\tfldpi\n\tfstpt %1\n\tfninit"
               : "=m"(one), "=m"(pi)
               : "m"(control));
  bool fpu = s.fpuControl == 0x0A7F;
  for (int i = 0; i < 10; ++i) fpu = fpu && s.fpuTop[i] == one[i] && s.fpuNext[i] == pi[i];
  LogText("RESULT state fpu=");
  LogText(fpu ? "kept" : "changed");
  LogText(" psp=");
  LogText(s.psp == DosPspSegment ? "kept" : "changed");
  LogText(" dta=");
  LogText(s.dtaSegment == DataSegment() && s.dtaOffset == NearOffset(driverDta) ? "kept" : "changed");
  LogText(" break=");
  LogText(s.breakFlag == 1 ? "kept" : "changed");
  LogEnd();
}

// The end of HOT and PRESS: the state check, the records, the keys left and what the
// BIOS got.
void EndPopUpWait() {
  const ProgramState state = TakeState();
  EndCapture();
  WriteCapture();
  LogState(state);
  LogText("RESULT keys-left ");
  LogNumber(KeysLeft(), 10, 1);
  LogEnd();
  DrainBiosKeys();
}

void Hot(uint8_t shifts, uint32_t maxTicks) {
  BeginCapture();
  SetUpState();
  const uint8_t savedShifts = FarReadByte(0x40, 0x17);
  FarWriteByte(0x40, 0x17, static_cast<uint8_t>((savedShifts & 0xF0) | shifts));
  const uint8_t a20 = InPort(0x92);
  OutPort(0x92, static_cast<uint8_t>(a20 | 0x02));  // with A20 on, 0D0h reads back 02h
  asm volatile("cli");
  OutPort(0x64, 0xD0);  // the controller's output port into the buffer: an IRQ 1
  asm volatile("sti\n\tnop\n\tnop");
  WaitTicks(1);
  OutPort(0x92, a20);
  FarWriteByte(0x40, 0x17, savedShifts);
  // The pop-up runs inside the timer interrupt, so once this loop sees the keys used
  // it is over; without keys, a few ticks let it come and go.
  const uint32_t start = Ticks();
  const uint32_t limit = maxTicks != 0 ? maxTicks : 200;
  while (KeysLeft() != 0 && Ticks() - start < limit) {
  }
  if (maxTicks == 0) WaitTicks(2);
  EndPopUpWait();
}

// A keystroke waits in the BIOS buffer (its head and tail at 0040:001A and 001C differ).
bool BiosKeyWaiting() { return FarReadWord(0x40, 0x1A) != FarReadWord(0x40, 0x1C); }

// Keys typed from outside (into DOSBox's window): marks READY.TXT, then waits until the
// pop-up has used the queued keys or a keystroke reached the BIOS instead, or maxTicks.
void Press(uint32_t maxTicks) {
  BeginCapture();
  SetUpState();
  MarkReady();
  const uint32_t start = Ticks();
  uint8_t shifts = 0;  // the shift bits of 0040:0017 seen held meanwhile
  auto held = [&shifts] {
    const uint8_t now = FarReadByte(0x40, 0x17) & 0x0F;
    shifts |= now;
    return now;
  };
  while (KeysLeft() != 0 && !BiosKeyWaiting() && Ticks() - start < maxTicks) held();
  // The keys come up after the letter went down: the next command starts with none held.
  while (held() != 0 && Ticks() - start < maxTicks) {
  }
  WaitTicks(2);
  EndPopUpWait();
  LogText("RESULT shifts ");
  LogNumber(shifts, 16, 2);
  LogEnd();
}

// Calls visit(segment) for each memory control block in DOS's chain, until it returns true.
template <typename Visit>
void ForEachMcb(Visit visit) {
  DosRegisters r = DosCall(DosRegisters{.ax = 0x5200});
  uint16_t seg = FarReadWord(r.es, static_cast<uint16_t>(r.bx - 2));
  for (int guard = 0; guard < 200; ++guard) {
    const uint8_t type = FarReadByte(seg, 0);
    if (type != 'M' && type != 'Z') break;
    if (visit(seg) || type == 'Z') break;
    seg = static_cast<uint16_t>(seg + FarReadWord(seg, 3) + 1);
  }
}

void Mcb() {
  ForEachMcb([](uint16_t seg) {
    const uint16_t owner = FarReadWord(seg, 1);
    const uint16_t size = FarReadWord(seg, 3);
    char name[9];
    for (uint16_t i = 0; i < 8; ++i) {
      const char c = static_cast<char>(FarReadByte(seg, static_cast<uint16_t>(8 + i)));
      name[i] = (c > ' ' && c < 127) ? c : '.';
    }
    name[8] = 0;
    LogText("MCB ");
    LogNumber(seg, 16, 4);
    LogText(" ");
    LogNumber(owner, 16, 4);
    LogText(" ");
    LogNumber(size, 16, 4);
    LogText(" ");
    LogText(name);
    LogEnd();
    return false;
  });
}

void Vectors() {
  const uint8_t list[] = {0x08, 0x09, 0x16, 0x1C, 0x28, 0x2F};
  LogText("VECTORS");
  for (uint8_t v : list) {
    LogText(" ");
    LogNumber(GetVector(v), 16, 8);
  }
  LogEnd();
}

// The image segment of the program whose memory block bears this name, resident or
// freed since (the name stays in the block's header); 0 if none.
uint16_t ImageSegmentOf(const char* name, uint16_t length) {
  uint16_t image = 0;
  ForEachMcb([&](uint16_t seg) {
    const uint16_t owner = FarReadWord(seg, 1);
    bool same = length <= 8;
    for (uint16_t i = 0; same && i < 8; ++i) {
      const char c = static_cast<char>(FarReadByte(seg, static_cast<uint16_t>(8 + i)));
      same = i < length ? c == name[i] : c == 0;
    }
    if (same && (owner == seg + 1 || owner == 0)) image = static_cast<uint16_t>(seg + 0x11);
    return image != 0;
  });
  return image;
}

void Untouched(Words& w) {
  const char* name;
  uint16_t length = 0;
  if (!w.Next(name, length)) length = 0;
  const uint16_t segment = length != 0 ? ImageSegmentOf(name, length) : 0;
  const uint16_t offset = static_cast<uint16_t>(w.NextNumber(16));
  const uint16_t count = static_cast<uint16_t>(w.NextNumber(16));
  uint16_t n = 0;
  while (segment != 0 && n < count &&
         FarReadByte(segment, static_cast<uint16_t>(offset + n)) == 0xA5)
    ++n;
  LogText(segment != 0 ? "RESULT untouched " : "RESULT untouched none ");
  LogNumber(n, 10, 1);
  LogEnd();
}

// Carries out one line.
void Command(const char* line, const char* end) {
  Words w{line, end};
  const char* word;
  uint16_t length;
  if (!w.Next(word, length) || word[0] == '#') return;
  LogText("CMD ");
  for (const char* c = line; c < end; ++c) {
    const char s[2] = {*c, 0};
    LogText(s);
  }
  LogEnd();
  if (Is(word, length, "SCREEN")) {
    Screen();
  } else if (Is(word, length, "DATE")) {
    const uint16_t year = static_cast<uint16_t>(w.NextNumber(10));
    const uint8_t month = static_cast<uint8_t>(w.NextNumber(10));
    const uint8_t day = static_cast<uint8_t>(w.NextNumber(10));
    DosCall(DosRegisters{.ax = 0x2B00, .cx = year, .dx = static_cast<uint16_t>(month << 8 | day)});
  } else if (Is(word, length, "KEYS")) {
    ClearKeys();
    const char* k;
    uint16_t n;
    Words keysWords = w;
    while (keysWords.Next(k, n)) {
      Words one{k, k + n};
      QueueKey(static_cast<uint16_t>(one.NextNumber(16)));
    }
  } else if (Is(word, length, "RUN")) {
    Run(w);
  } else if (Is(word, length, "HOT")) {
    const uint8_t shifts = static_cast<uint8_t>(w.NextNumber(16));
    Hot(shifts, w.NextNumber(10));
  } else if (Is(word, length, "PRESS")) {
    Press(w.NextNumber(10));
  } else if (Is(word, length, "TICKS")) {
    BeginCapture();
    WaitTicks(w.NextNumber(10));
    EndCapture();
    WriteCapture();
  } else if (Is(word, length, "INDOS")) {
    const DosRegisters r = DosCall(DosRegisters{.ax = 0x3400});
    FarWriteByte(r.es, r.bx, static_cast<uint8_t>(w.NextNumber(10)));
  } else if (Is(word, length, "CRITERR")) {
    const DosRegisters r = DosCall(DosRegisters{.ax = 0x3400});
    FarWriteByte(r.es, static_cast<uint16_t>(r.bx - 1), static_cast<uint8_t>(w.NextNumber(10)));
  } else if (Is(word, length, "FIND")) {
    const char* name;
    uint16_t n;
    char id[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    if (w.Next(name, n))
      for (uint16_t i = 0; i < n && i < 8; ++i) id[i] = name[i];
    DosRegisters r;
    r.ax = 0x5453;
    r.si = NearOffset(id);
    DosInterrupt(0x2F, &r);
    LogText("RESULT find ");
    LogNumber(r.ax, 16, 4);
    LogText(" ");
    LogNumber(r.cx, 10, 1);
    LogEnd();
  } else if (Is(word, length, "UNLOAD")) {
    BeginCapture();
    DosRegisters r;
    r.ax = 0x5453;
    r.bx = 0x12;
    r.cx = static_cast<uint16_t>(w.NextNumber(10));
    DosInterrupt(0x2F, &r);
    WaitTicks(3);  // removal comes at a tick; its notice holds this loop until it closes
    EndCapture();
    WriteCapture();
    LogText("RESULT unload ");
    LogNumber(r.ax, 16, 4);
    LogEnd();
  } else if (Is(word, length, "HOOK28")) {
    HookIdle();
  } else if (Is(word, length, "UNHOOK28")) {
    UnhookIdle();
  } else if (Is(word, length, "IDLE")) {
    BeginCapture();
    DosRegisters r;
    DosInterrupt(0x28, &r);
    WaitTicks(2);
    EndCapture();
    WriteCapture();
    LogText("RESULT keys-left ");
    LogNumber(KeysLeft(), 10, 1);
    LogEnd();
  } else if (Is(word, length, "MCB")) {
    Mcb();
  } else if (Is(word, length, "FLOATS")) {
    RunFloatChecks();
  } else if (Is(word, length, "VECTORS")) {
    Vectors();
  } else if (Is(word, length, "UNTOUCHED")) {
    Untouched(w);
  } else {
    LogText("ERROR unknown command");
    LogEnd();
  }
  FlushOutput();
}

}  // namespace

int main() {
  OpenOutput();
  if (!ReadScript() || !AllocateCapture()) {
    LogText("ERROR no script or no memory");
    LogEnd();
    CloseOutput();
    return 1;
  }
  SetTimerDivisor(kFastTimerDivisor);
  const char* line = script;
  const char* end = script + scriptLength;
  while (line < end) {
    const char* eol = line;
    while (eol < end && *eol != '\r' && *eol != '\n') ++eol;
    Command(line, eol);
    line = eol;
    while (line < end && (*line == '\r' || *line == '\n')) ++line;
  }
  SetTimerDivisor(0);
  ReleaseCapture();
  LogText("DONE");
  LogEnd();
  CloseOutput();
  return 0;
}
