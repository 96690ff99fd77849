// A DOS machine holds no country file.
#include "pc/country_file.h"

namespace pc {

CountryFileAnswer ResolveCallsign(const char*, uint8_t, char (&)[kCountryRowCapacity],
                                  uint8_t& rowLength) {
  rowLength = 0;
  return CountryFileAnswer::NoFile;
}

}  // namespace pc
