// Terminal input bytes in, PC keys and hot-key candidates out. Pure: no I/O, no clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace term {

// One key as the terminal sent it, with the bytes it came in (relayed unchanged when it
// is not the hot key).
struct DecodedKey {
  enum class Kind : uint8_t {
    Char,      // code: a code page 437 character code (Enter 0Dh, Esc 1Bh, Backspace 08h)
    Extended,  // code: the second half of an extended key (F1 3Bh .. F10 44h, Up 48h)
    Alt,       // Alt + a letter or digit; letter 'A'-'Z' or '0'-'9', shift: with Shift
    Other,     // anything else: mouse reports, focus events, characters outside code page 437
  };
  Kind kind = Kind::Other;
  uint8_t code = 0;
  char letter = 0;
  bool shift = false;
  std::string raw;
  bool operator==(const DecodedKey&) const = default;
};

// Decoder state: bytes of a sequence not yet complete, and how characters are coded.
struct KeyDecoder {
  std::string pending;
  bool utf8 = true;  // false: one byte a character (an 8-bit locale)
};

// Appends the keys of the bytes to out; the bytes of an incomplete sequence stay pending.
void DecodeKeys(KeyDecoder& decoder, const char* bytes, size_t length,
                std::vector<DecodedKey>& out);
// Whether bytes wait for more (an Esc waits to be told apart from a sequence).
bool HasPendingKeys(const KeyDecoder& decoder);
// After the input has been quiet for the Esc timeout: a lone Esc becomes the Esc key, and
// the rest of an unfinished sequence is decoded as if typed on its own.
void FlushPendingKeys(KeyDecoder& decoder, std::vector<DecodedKey>& out);

// The Alt key a character stands for when the terminal sends Alt as the eighth bit of
// the key's ASCII code (xterm's default: Alt+Shift+B comes as U+00C2, in UTF-8 or as one
// byte in an 8-bit locale; the byte alone is taken in either). False for other keys: they
// are characters typed as such.
bool EightBitMetaKey(const DecodedKey& key, bool utf8, DecodedKey& alt);

// How long an Esc waits for the rest of a sequence.
inline constexpr int kEscTimeoutMs = 25;

}  // namespace term
