// The colour adapter's status port 3DAh as a script, and the interrupt flag record.
#include "pc/machine.h"
#include "virtual_pc/machine_state.h"
#include "virtual_pc/virtual_pc.h"

namespace vpc {

inline constexpr uint16_t kStatusPort = 0x3DA;
inline constexpr uint8_t kStatusAfterScript = 0x09;  // vertical retrace, display disabled

// Values for the next reads of 3DAh; the count of reads starts again at 0.
void ScriptStatusPort(const std::vector<uint8_t>& values) {
  MachineState& m = Machine();
  m.status_script = values;
  m.status_next = 0;
  m.status_reads = 0;
}

// Reads of 3DAh since the last script or reset.
uint64_t StatusPortReads() { return Machine().status_reads; }

// The record of interrupt masking and video accesses.
const InterruptRecord& Interrupts() { return Machine().interrupts; }

}  // namespace vpc

namespace pc {

// 3DAh follows the script; every other port reads as FFh (nothing attached).
uint8_t ReadPort(uint16_t port) {
  vpc::MachineState& m = vpc::Machine();
  if (port != vpc::kStatusPort) return 0xFF;
  ++m.status_reads;
  if (m.status_next < m.status_script.size()) return m.status_script[m.status_next++];
  return vpc::kStatusAfterScript;
}

// Counts a disable and masks until the next enable.
void DisableInterrupts() {
  vpc::InterruptRecord& r = vpc::Machine().interrupts;
  ++r.disables;
  r.disabled_now = true;
}

// Counts an enable.
void EnableInterrupts() {
  vpc::InterruptRecord& r = vpc::Machine().interrupts;
  ++r.enables;
  r.disabled_now = false;
}

}  // namespace pc
