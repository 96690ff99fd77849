#include "console/whole_key.h"

#include "pc/machine.h"

uint16_t ReadWholeKey() {
  uint8_t code = pc::ReadKey();
  if (code != 0) return code;
  return static_cast<uint16_t>(kExtendedKey + pc::ReadKey());
}
