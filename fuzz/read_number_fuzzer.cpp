// ReadNumber against an independent reading of its grammar: an accepted text gives its
// correctly rounded value (one bit of slack only where the header allows it), any other
// text gives 0.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "geo/read_number.h"
#include "reference_number.h"

namespace {

constexpr size_t kMaxText = 1024;  // long enough for the texts of some 300 digits

// Reports the disagreement and stops, so that the fuzzer keeps the input.
[[noreturn]] void Fail(std::string_view text, const reference::Reading& want, double got) {
  std::fprintf(stderr,
               "ReadNumber(%s) = %.17g (%a)\n  expected %s %.17g (%a)%s\n",
               reference::Quoted(text).c_str(), got, got,
               want.accepted ? "the number" : "0 for a text outside the grammar,", want.value,
               want.value, want.accepted && !want.exact ? ", or one bit off" : "");
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxText) return -1;  // not kept in the corpus
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double got = ReadNumber(TextSpan(text.data(), static_cast<uint16_t>(text.size())));
  const reference::Reading want = reference::Read(text);
  if (!std::isfinite(got) || !reference::Allows(want, got)) Fail(text, want, got);
  return 0;
}
