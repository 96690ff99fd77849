// The virtual clock, the speaker's tone log and the calendar date.
#include "pc/machine.h"
#include "virtual_pc/machine_state.h"
#include "virtual_pc/virtual_pc.h"

namespace vpc {

namespace {

// Brings the length of the sounding tone up to now.
void UpdateSoundingTone() {
  MachineState& m = Machine();
  if (m.sounding) m.tones.back().length_ms = m.now_ms - m.tones.back().start_ms;
}

// Ends the sounding tone, if any.
void StopTone() {
  UpdateSoundingTone();
  Machine().sounding = false;
}

}  // namespace

// Milliseconds of virtual time since the reset.
uint64_t NowMs() { return Machine().now_ms; }

// Every tone so far; a tone still sounding has the length up to now.
const std::vector<Tone>& Tones() {
  UpdateSoundingTone();
  return Machine().tones;
}

// Whether the speaker sounds now.
bool ToneSounding() { return Machine().sounding; }

// Changes the date that LocalDate gives.
void SetDate(uint16_t year, uint8_t month, uint8_t day) {
  Setup& s = Machine().setup;
  s.year = year;
  s.month = month;
  s.day = day;
}

// Sets what runs after every delay.
void SetDelayHook(std::function<void(uint16_t ms)> hook) { Machine().delay_hook = std::move(hook); }

}  // namespace vpc

namespace pc {

// A new frequency ends the sounding tone and starts another; the same one goes on.
void SoundOn(uint16_t hertz) {
  vpc::MachineState& m = vpc::Machine();
  if (m.sounding && m.tones.back().hertz == hertz) return;
  vpc::StopTone();
  m.tones.push_back(vpc::Tone{hertz, m.now_ms, 0});
  m.sounding = true;
}

// Silences the speaker.
void SoundOff() { vpc::StopTone(); }

// Advances the virtual clock at once, then lets the delay hook run.
void Delay(uint16_t milliseconds) {
  vpc::MachineState& m = vpc::Machine();
  m.now_ms += milliseconds;
  if (m.delay_hook) m.delay_hook(milliseconds);
}

// The calendar date of the setup.
Date LocalDate() {
  const vpc::Setup& s = vpc::Machine().setup;
  return Date{s.year, s.month, s.day};
}

}  // namespace pc
