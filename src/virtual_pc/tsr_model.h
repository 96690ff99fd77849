// The emulated PC's model of the resident platform: copies answering the multiplex
// query, the hot key, the pop-up and status entries, and unloading.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "virtual_pc/virtual_pc.h"

namespace vpc {

struct ResidentState {
  bool resident = false;          // this program stays resident
  bool hot_key_active = false;    // false after an unload request
  uint8_t scan_code = 0;          // hot key as StayResident was given it
  uint8_t shift_mask = 0;         // exact shift bits (8 = Alt)
  uint16_t number = 0;            // this copy's number
  bool pop_up_requested = false;
  bool pop_up_running = false;
  bool unload_pending = false;
  uint64_t stay_resident_calls = 0;
  uint16_t paragraphs = 0;
};
const ResidentState& Resident();
// Forgets every copy and entry (part of vpc::Reset).
void ResetTsrModel();

// Another copy of a program using these services, answering the multiplex query.
void AddResidentCopy(const std::string& id8, uint16_t number);
// Replaces the multiplex query (the terminal host asks its socket here). The hook returns
// -1 with the number of a copy with that id, or 0 with the number for this copy.
void SetMultiplexHook(std::function<int16_t(const char id[8], uint16_t& number)> hook);
// Makes StayResident fail (returns -1), as when the services cannot install.
void SetStayResidentFails(bool fails);

// The keyboard interrupt: a keystroke that is the active hot key (scan code and exact
// shift state) is swallowed and requests the pop-up (true); any other keystroke goes to
// the key queue of whoever reads the keyboard (false).
bool KeyboardInterrupt(const Keystroke& keystroke);
// Whether DOS can be re-entered now; while it cannot, a pop-up request waits.
void SetDosBusy(bool busy);
// One timer tick (55 ms of virtual time) of the services' background work: runs a
// requested pop-up when DOS can be re-entered (dropped with the alert after 8 ticks),
// and after an unload request, once the pop-up has returned, removes the program and
// calls the status entry with 1.
void ServiceTick();
// Ticks until nothing is pending (at most max_ticks).
void RunServices(int max_ticks = 100);

}  // namespace vpc
