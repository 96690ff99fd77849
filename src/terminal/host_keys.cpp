#include "terminal/host_keys.h"

#include <algorithm>
#include <chrono>

namespace term {

void DecodeTyped(Host& h, const char* bytes, size_t length, std::vector<DecodedKey>& out) {
  DecodeKeys(h.decoder, bytes, length, out);
  if (HasPendingKeys(h.decoder))
    h.keys_due = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEscTimeoutMs);
}

int KeysDueInMs(const Host& h) {
  if (!HasPendingKeys(h.decoder)) return -1;
  const auto left = h.keys_due - std::chrono::steady_clock::now();
  return static_cast<int>(
      std::max<long long>(std::chrono::ceil<std::chrono::milliseconds>(left).count(), 0));
}

void TakeDueKeys(Host& h, std::vector<DecodedKey>& out) {
  if (KeysDueInMs(h) == 0) FlushPendingKeys(h.decoder, out);
}

int SoonerTimeout(int a, int b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}

}  // namespace term
