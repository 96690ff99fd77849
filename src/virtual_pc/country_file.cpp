// The emulated PC's country file: whatever the hook that the host or a test set resolves.
#include "pc/country_file.h"

#include <algorithm>
#include <cstring>

#include "virtual_pc/machine_state.h"

namespace vpc {

// Sets the country file the machine holds; an empty hook takes it away.
void SetCountryFileHook(CountryFileHook hook) { Machine().country_file = std::move(hook); }

}  // namespace vpc

namespace pc {

// Asks the hook, and hands over at most the row's capacity.
CountryFileAnswer ResolveCallsign(const char* call, uint8_t length,
                                  char (&row)[kCountryRowCapacity], uint8_t& rowLength) {
  rowLength = 0;
  const vpc::CountryFileHook& hook = vpc::Machine().country_file;
  if (!hook) return CountryFileAnswer::NoFile;
  const std::optional<std::string> found = hook(std::string(call, length));
  if (!found) return CountryFileAnswer::NotListed;
  rowLength = static_cast<uint8_t>(std::min<size_t>(found->size(), kCountryRowCapacity));
  std::memcpy(row, found->data(), rowLength);
  return CountryFileAnswer::Found;
}

}  // namespace pc
