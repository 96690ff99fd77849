#include "console/whole_key.h"

#include "pc/machine.h"

// Reads the second half of an extended key too, so it is never taken for a character.
uint16_t ReadWholeKey() {
  uint8_t code = pc::ReadKey();
  if (code != 0) return code;
  return static_cast<uint16_t>(kExtendedKey + pc::ReadKey());
}
