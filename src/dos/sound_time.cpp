// Speaker tones through timer channel 2 and port 61h, delays from the BIOS tick count,
// and the date from DOS.
#include "dos/dos_time.h"

#include "dos/dos_calls.h"
#include "pc/machine.h"

namespace {

constexpr uint32_t kTimerHertz = 1193182;
constexpr uint32_t kTicksPerDay = 0x1800B0;     // the BIOS count wraps at midnight
constexpr uint32_t kMicrosecondsPerTick = 54925;  // 65536 / 1193182 Hz

// What the delays asked for beyond whole ticks; paid with the next whole tick.
uint32_t owedMicroseconds = 0;

}  // namespace

// The BIOS tick count at 0040:006C, read as one value.
uint32_t BiosTicks() {
  uint32_t flags;
  asm volatile("pushfl\n\tpopl %0\n\tcli" : "=r"(flags) : : "memory");
  const uint32_t low = FarReadWord(0x40, 0x6C);
  const uint32_t high = FarReadWord(0x40, 0x6E);
  asm volatile("pushl %0\n\tpopfl" : : "r"(flags) : "memory", "cc");
  return (high << 16) | low;
}

// Waits until `ticks` clock ticks have begun; interrupts must be enabled.
void WaitTicks(uint32_t ticks) {
  const uint32_t start = BiosTicks();
  for (;;) {
    uint32_t now = BiosTicks();
    if (now < start) now += kTicksPerDay;
    if (now - start >= ticks) return;
  }
}

namespace pc {

// Starts a tone of `hertz` on the speaker.
void SoundOn(uint16_t hertz) {
  if (hertz < 19) hertz = 19;  // the divisor has 16 bits
  const uint32_t divisor = kTimerHertz / hertz;
  OutPort(0x43, 0xB6);  // channel 2, both bytes, square wave
  OutPort(0x42, static_cast<uint8_t>(divisor));
  OutPort(0x42, static_cast<uint8_t>(divisor >> 8));
  OutPort(0x61, static_cast<uint8_t>(InPort(0x61) | 0x03));
}

// Silences the speaker.
void SoundOff() { OutPort(0x61, static_cast<uint8_t>(InPort(0x61) & 0xFC)); }

// Waits `milliseconds`, in whole clock ticks: the part of a tick left over is owed and
// paid by a later delay, so that runs of short delays keep their total length.
void Delay(uint16_t milliseconds) {
  owedMicroseconds += static_cast<uint32_t>(milliseconds) * 1000;
  const uint32_t ticks = owedMicroseconds / kMicrosecondsPerTick;
  owedMicroseconds -= ticks * kMicrosecondsPerTick;
  if (ticks > 0) WaitTicks(ticks);
}

// The local date as DOS keeps it.
Date LocalDate() {
  DosRegisters r;
  r.ax = 0x2A00;
  DosInterrupt(0x21, &r);
  return Date{r.cx, static_cast<uint8_t>(r.dx >> 8), static_cast<uint8_t>(r.dx)};
}

}  // namespace pc
