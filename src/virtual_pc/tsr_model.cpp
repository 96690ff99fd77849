// The resident platform of the emulated PC.
#include "virtual_pc/tsr_model.h"

#include <cstring>
#include <vector>

#include "pc/machine.h"

// Linker-defined bounds of the loaded image: code, data and uninitialised data.
extern "C" char __executable_start;
extern "C" char _end;

namespace vpc {
namespace {

// The wait counter must exceed this, so eight busy ticks pass and the ninth drops the request.
constexpr int kTicksBeforeDrop = 8;
constexpr uint16_t kTickMs = 55;

struct Copy {
  std::string id;
  uint16_t number;
};

struct Services {
  // Entry slots of the program being run (the foreground copy).
  pc::PopUpProc pop_up = nullptr;
  pc::StatusProc status = nullptr;
  // What staying resident kept.
  ResidentState state;
  // FindResidentCopy sets this and StayResident copies it to resident_id, so the query has to come
  // first.
  std::string own_id;  // the id this copy asked about
  std::string resident_id;
  pc::PopUpProc resident_pop_up = nullptr;
  pc::StatusProc resident_status = nullptr;
  int ticks_waiting = 0;
  bool dos_busy = false;
  bool stay_resident_fails = false;
  bool multiplex_stub_released = false;
  std::vector<Copy> others;
  std::function<int16_t(const char id[8], uint16_t& number)> multiplex_hook;
};

Services& S() {
  static Services services;
  return services;
}

// Clears the resident state before calling the status entry with 1, so the callback already sees
// the program as gone.
void RemoveProgram() {
  Services& s = S();
  s.state.resident = false;
  s.state.hot_key_active = false;
  s.state.unload_pending = false;
  s.resident_id.clear();
  if (s.resident_status) s.resident_status(1);
}

}  // namespace

// Also drops the multiplex hook, the added copies and the forced failure, so set these up after a
// reset.
void ResetTsrModel() { S() = Services(); }

const ResidentState& Resident() { return S().state; }

void AddResidentCopy(const std::string& id8, uint16_t number) {
  // FindResidentCopy compares all eight characters, so a shorter id must be padded here to match.
  S().others.push_back({id8.substr(0, 8), number});
}

void SetMultiplexHook(std::function<int16_t(const char id[8], uint16_t& number)> hook) {
  S().multiplex_hook = std::move(hook);
}

void SetStayResidentFails(bool fails) { S().stay_resident_fails = fails; }

bool KeyboardInterrupt(const Keystroke& k) {
  ResidentState& st = S().state;
  if (st.resident && st.hot_key_active && k.scan == st.scan_code && k.shifts == st.shift_mask) {
    // The hot key is swallowed even while a pop-up waits or runs, but a second request is not
    // queued.
    if (!st.pop_up_running && !st.pop_up_requested) {
      st.pop_up_requested = true;
      S().ticks_waiting = 0;
    }
    return true;
  }
  PushKeystroke(k);
  return false;
}

void SetDosBusy(bool busy) { S().dos_busy = busy; }

void ServiceTick() {
  Services& s = S();
  pc::Delay(kTickMs);
  ResidentState& st = s.state;
  if (st.pop_up_requested && !st.pop_up_running) {
    if (s.dos_busy) {
      if (++s.ticks_waiting > kTicksBeforeDrop) {
        st.pop_up_requested = false;
        pc::SoundServiceAlert();
      }
    } else {
      st.pop_up_requested = false;
      // While this is set, a tick run from inside the pop-up neither starts it again nor removes
      // the program.
      st.pop_up_running = true;
      if (s.resident_pop_up) s.resident_pop_up();
      st.pop_up_running = false;
      return;  // removal, if asked for, comes at a later tick
    }
  }
  if (st.unload_pending && !st.pop_up_running && !st.pop_up_requested) RemoveProgram();
}

void RunServices(int max_ticks) {
  for (int i = 0; i < max_ticks; ++i) {
    const ResidentState& st = S().state;
    // With both a pop-up and an unload pending and DOS free, the first tick runs the pop-up and
    // the second removes the program.
    if (!st.pop_up_requested && !st.unload_pending) return;
    ServiceTick();
  }
}

}  // namespace vpc

namespace pc {

// Clears only the foreground entries; those of a resident copy stay callable.
void InitServices() {
  vpc::S().pop_up = nullptr;
  vpc::S().status = nullptr;
}

int16_t FindResidentCopy(const char id[8], uint16_t& number) {
  vpc::Services& s = vpc::S();
  std::string wanted(id, 8);
  int16_t found = 0;
  if (s.multiplex_hook) {
    found = s.multiplex_hook(id, number);
  } else {
    uint16_t count = 0;
    for (const vpc::Copy& c : s.others) {
      if (c.id == wanted) {
        number = c.number;
        return -1;
      }
      ++count;
    }
    if (s.state.resident) {
      if (s.resident_id == wanted) {
        number = s.state.number;
        return -1;
      }
      ++count;
    }
    // No match: the number of copies that answered becomes this copy's number, so two others and
    // no resident program give 2.
    number = count;
  }
  // Once resident, the program keeps its id and number, since RequestUnload checks against that
  // number.
  if (found == 0 && !s.state.resident) {
    s.own_id = wanted;
    s.state.number = number;
  }
  return found;
}

void ReleaseMultiplexStub() { vpc::S().multiplex_stub_released = true; }

void SetServiceEntry(uint8_t slot, PopUpProc entry) {
  if (slot == 2) vpc::S().pop_up = entry;
}

void SetServiceEntry(uint8_t slot, StatusProc entry) {
  if (slot == 5) vpc::S().status = entry;
}

// The pop-up runs on the host's stack; the background stack is not needed here.
void SetServiceStacks(void*, void*) {}

// Takes over the entries and id registered so far, so SetServiceEntry and FindResidentCopy must
// run before it. A failed call is still counted but changes nothing else.
int16_t StayResident(uint8_t scanCode, uint8_t shiftMask, uint16_t, uint16_t paragraphs) {
  vpc::Services& s = vpc::S();
  ++s.state.stay_resident_calls;
  if (s.stay_resident_fails) return -1;
  s.state.resident = true;
  s.state.hot_key_active = true;
  s.state.scan_code = scanCode;
  s.state.shift_mask = shiftMask;
  s.state.paragraphs = paragraphs;
  s.resident_pop_up = s.pop_up;
  s.resident_status = s.status;
  s.resident_id = s.own_id;
  if (s.resident_status) s.resident_status(0);
  return 0;
}

int16_t RequestUnload(uint16_t residentNumber) {
  vpc::ResidentState& st = vpc::S().state;
  if (!st.resident || residentNumber != st.number) return -1;
  // The hot key goes dead at once, while removal waits for a ServiceTick with no pop-up requested
  // or running.
  st.hot_key_active = false;
  st.unload_pending = true;
  return 0;
}

void SoundServiceAlert() {
  // Seven falling tones, 1056 down to 768 Hz in steps of 48, of 55 ms each: 385 ms in all.
  for (uint16_t hz = 1056; hz >= 768; hz = static_cast<uint16_t>(hz - 48)) {
    SoundOn(hz);
    Delay(vpc::kTickMs);
  }
  SoundOff();
}

uint16_t ProgramParagraphs() {
  uintptr_t bytes = reinterpret_cast<uintptr_t>(&_end) - reinterpret_cast<uintptr_t>(&__executable_start);
  // Rounds up to whole 16-byte paragraphs: 16 bytes give 1, 17 give 2. The cap keeps a large host
  // image from wrapping in 16 bits.
  uintptr_t paragraphs = (bytes + 15) / 16;
  return static_cast<uint16_t>(paragraphs > 0xFFFF ? 0xFFFF : paragraphs);
}

}  // namespace pc
