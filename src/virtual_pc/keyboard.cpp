// The key queue behind the machine seam's keyboard, with the guard against starving reads.
#include <cstdio>
#include <cstdlib>

#include "pc/machine.h"
#include "virtual_pc/machine_state.h"
#include "virtual_pc/virtual_pc.h"

namespace vpc {

namespace {

// Scan codes of the US keyboard for the characters 20h..7Eh (0: none).
constexpr uint8_t kPrintableScan[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //  !"#$%&'
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 89:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ABCDEFG
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // HIJKLMNO
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // PQRSTUVW
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // XYZ[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // `abcdefg
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // hijklmno
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // pqrstuvw
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // xyz{|}~
};

// The scan code a US keyboard sends with a character code.
uint8_t ScanOf(uint8_t code) {
  switch (code) {
    case 0x08:
      return 0x0E;  // Backspace
    case 0x09:
      return 0x0F;  // Tab
    case 0x0D:
      return 0x1C;  // Enter
    case 0x1B:
      return 0x01;  // Esc
    default:
      break;
  }
  if (code >= 0x01 && code <= 0x1A) return kPrintableScan['a' - 0x20 + code - 1];  // Ctrl+letter
  if (code >= 0x20 && code <= 0x7E) return kPrintableScan[code - 0x20];
  return 0;
}

// Ends the process when the program keeps reading keys that never come.
[[noreturn]] void AbortStarvedRead() {
  std::fprintf(stderr,
               "virtual PC: keyboard starved: the program read a key %d times in a row with "
               "none waiting and nothing pushing one; stopping instead of hanging\n",
               kStarvedReadLimit);
  std::fflush(stderr);
  std::abort();
}

}  // namespace

// Queues a character key with its US scan code.
void PushKey(uint8_t code) { PushKeystroke(Keystroke{ScanOf(code), code, 0, 0}); }

// Queues an extended key: read as 0, then code (its scan code).
void PushExtendedKey(uint8_t code) { PushKeystroke(Keystroke{code, 0, code, 0}); }

// Queues every byte of the text as a character key.
void PushText(const std::string& cp437) {
  for (char c : cp437) PushKey(static_cast<uint8_t>(c));
}

// Queues a keystroke as given.
void PushKeystroke(const Keystroke& k) { Machine().keys.push_back(k); }

// Keystrokes not yet read whole (one read halfway through an extended key still counts).
size_t PendingKeys() { return Machine().keys.size(); }

// Sets what runs when a read finds no key waiting.
void SetIdleHook(std::function<void()> hook) { Machine().idle_hook = std::move(hook); }

}  // namespace vpc

namespace pc {

// The next key code; an extended key gives 0 and then its code on the next read.
uint8_t ReadKey() {
  vpc::MachineState& m = vpc::Machine();
  while (m.keys.empty()) {
    if (m.idle_hook) m.idle_hook();
    if (!m.keys.empty()) break;
    if (++m.starved_reads >= vpc::kStarvedReadLimit) vpc::AbortStarvedRead();
  }
  m.starved_reads = 0;
  const vpc::Keystroke k = m.keys.front();
  if (k.ascii == 0 && !m.second_half_pending) {
    m.second_half_pending = true;
    return 0;
  }
  m.second_half_pending = false;
  m.keys.pop_front();
  return k.ascii != 0 ? k.ascii : k.extended;
}

// Whether a key (or the second half of one) is waiting; never waits.
bool KeyPressed() { return !vpc::Machine().keys.empty(); }

}  // namespace pc
