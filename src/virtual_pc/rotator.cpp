// The rotator of the emulated PC: whatever its host connects, else none.
#include "pc/rotator.h"

#include "virtual_pc/machine_state.h"
#include "virtual_pc/virtual_pc.h"

namespace vpc {

void SetRotatorHook(std::function<bool(uint16_t azimuth)> hook) {
  Machine().rotator_hook = std::move(hook);
}

}  // namespace vpc

namespace pc {

bool TurnRotator(uint16_t azimuth) {
  const vpc::MachineState& m = vpc::Machine();
  return m.rotator_hook && m.rotator_hook(azimuth);
}

}  // namespace pc
