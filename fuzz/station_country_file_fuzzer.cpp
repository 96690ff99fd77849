// The country file reader on arbitrary text: it either refuses it with an error that names
// a line of it, or every call it then resolves gives a row of the prefix result layout.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "station/country_file.h"

namespace {

constexpr std::string_view kCalls[] = {"JA1ABC", "DL1XYZ/P", "W1AW/VP9", "VP9/W1AW", "K4XYZ",
                                       "A", "/", "1A0KM", "=K1", "3D2AA/R"};

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  station::CountryFile file;
  std::string error;
  if (!station::ReadCountryText(text, "f", file, error)) {
    Check(error.rfind("f:", 0) == 0 && !error.empty());
    return 0;
  }
  for (std::string_view call : kCalls) {
    const std::optional<std::string> row = station::CountryFileRow(file, call);
    if (row) Check(row->size() == 43 && (*row)[4] == '|' && (*row)[25] == '|' && (*row)[32] == '|' &&
                   (*row)[40] == '|');
  }
  // The first line's first word as a call, so that the file's own prefixes are met.
  const std::string_view head = text.substr(0, text.find_first_of(" ,;:\n"));
  const std::optional<std::string> row = station::CountryFileRow(file, head.substr(0, 45));
  if (row) Check(row->size() == 43);
  return 0;
}
