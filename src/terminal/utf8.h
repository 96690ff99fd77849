// UTF-8 as a terminal reads it: a byte at a time, a character cut short shown as U+FFFD
// where the byte that cuts it comes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace term {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
inline constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";

class Utf8Decoder {
 public:
  enum class Step : uint8_t {
    More,    // the character goes on
    Done,    // Char() is whole
    Broken,  // U+FFFD; a byte that did not continue the character is to be read anew
  };

  // The first byte of a character (0x80 or above); Broken for one that starts none. The
  // lead tells the length, as in libvterm: an overlong form, a surrogate or a code point
  // past U+10FFFF is one character, U+FFFD.
  Step Lead(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) return Start(b & 0x1F, 1);
    if (b >= 0xE0 && b <= 0xEF) return Start(b & 0x0F, 2);
    if (b >= 0xF0 && b <= 0xF4) return Start(b & 0x07, 3);
    need_ = 0;
    return Step::Broken;
  }
  // A byte after a lead.
  Step Next(unsigned char b) {
    if ((b & 0xC0) != 0x80) {
      need_ = 0;
      return Step::Broken;
    }
    cp_ = (cp_ << 6) | (b & 0x3F);
    if (--need_ > 0) return Step::More;
    valid_ = cp_ >= least_ && !(cp_ >= 0xD800 && cp_ <= 0xDFFF) && cp_ <= 0x10FFFF;
    return Step::Done;
  }
  char32_t Char() const { return valid_ ? cp_ : kReplacementCharacter; }
  // Whether the character was well-formed.
  bool Valid() const { return valid_; }
  // Bytes the character still lacks.
  int Need() const { return need_; }

 private:
  Step Start(char32_t bits, int need) {
    cp_ = bits;
    need_ = need;
    least_ = need == 1 ? 0x80 : need == 2 ? 0x800 : 0x10000;
    return Step::More;
  }

  char32_t cp_ = 0;
  char32_t least_ = 0;
  int need_ = 0;
  bool valid_ = false;
};

// The well-formed character at p: its length and code point; false when p holds none (a
// stray byte, a character cut short, an overlong form or a surrogate).
inline bool DecodeUtf8(const char* p, size_t n, size_t& length, char32_t& cp) {
  length = 1;
  if (n == 0) return false;
  const unsigned char lead = static_cast<unsigned char>(p[0]);
  if (lead < 0x80) {
    cp = lead;
    return true;
  }
  Utf8Decoder d;
  Utf8Decoder::Step s = d.Lead(lead);
  for (size_t i = 1; s == Utf8Decoder::Step::More && i < n; ++i) s = d.Next(static_cast<unsigned char>(p[i])), length = i + 1;
  if (s != Utf8Decoder::Step::Done || !d.Valid()) {
    length = 1;
    return false;
  }
  cp = d.Char();
  return true;
}

// Whether a byte continues a character rather than starting one.
inline bool Utf8Continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Appends the UTF-8 bytes of a code point.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace term
