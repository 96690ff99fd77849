// The bit streams the built-in tables are packed into: first bit the lowest of byte 0.
#pragma once

#include <cstdint>

// Writes (or, without bytes, only counts) bits one after another.
struct BitWriter {
  uint8_t* bytes;
  uint32_t at = 0;

  constexpr void Put(uint16_t value, uint8_t count) {
    for (uint8_t i = 0; i < count; ++i, ++at)
      if (bytes != nullptr && (value >> i & 1) != 0)
        bytes[at / 8] = static_cast<uint8_t>(bytes[at / 8] | 1 << (at % 8));
  }
};

// The `count` (at most 9) bits at bit `at`, which moves past them; one byte past the last
// bit of the stream must be there.
constexpr uint16_t ReadBits(const uint8_t* stream, uint16_t& at, uint8_t count) {
  const uint16_t pair = static_cast<uint16_t>(stream[at / 8] | stream[at / 8 + 1] << 8);
  const uint16_t value = static_cast<uint16_t>(pair >> (at % 8) & ((1u << count) - 1));
  at = static_cast<uint16_t>(at + count);
  return value;
}
