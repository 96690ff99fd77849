// The machine seam for a country file that the machine holds: the core hands it a callsign
// and gets back a row in the prefix result format of the built-in tables. Declarations
// only; the machine linked in implements it (one without such a file answers NoFile).
#pragma once

#include <cstdint>

namespace pc {

inline constexpr uint8_t kCountryRowCapacity = 45;

enum class CountryFileAnswer : uint8_t {
  NoFile,     // the machine holds no country file
  NotListed,  // the file resolves nothing for this call
  Found,      // `row` holds the prefix result
};

// Resolves `length` characters of `call` through the machine's country file. On Found,
// `row` holds `rowLength` (at most 45) characters: a 4-column prefix, "|" and a country
// record of the built-in table's layout.
CountryFileAnswer ResolveCallsign(const char* call, uint8_t length,
                                  char (&row)[kCountryRowCapacity], uint8_t& rowLength);

}  // namespace pc
