// Terminal input decoding: xterm-style sequences, CSI u, modifyOtherKeys and UTF-8.
#include "terminal/key_decoder.h"

#include <cctype>

#include "virtual_pc/virtual_pc.h"

namespace term {

namespace {

using Kind = DecodedKey::Kind;

constexpr char kEsc = 0x1B;

// Second halves of the PC's extended keys.
constexpr uint8_t kUp = 0x48, kDown = 0x50, kLeft = 0x4B, kRight = 0x4D, kHome = 0x47,
                  kEnd = 0x4F, kPageUp = 0x49, kPageDown = 0x51, kInsert = 0x52,
                  kDelete = 0x53, kShiftTab = 0x0F, kF1 = 0x3B, kF11 = 0x85, kF12 = 0x86;

// Result of looking at the bytes from one position: a key and its length, or "need more".
struct Step {
  bool complete = false;
  size_t length = 0;
  DecodedKey key;
};

DecodedKey Make(Kind kind, uint8_t code, const char* raw, size_t length) {
  DecodedKey k;
  k.kind = kind;
  k.code = code;
  k.raw.assign(raw, length);
  return k;
}

// The digit a US keyboard puts under a shifted symbol, or 0.
char DigitUnderShiftedSymbol(char c) {
  static constexpr char kSymbols[] = ")!@#$%^&*(";
  for (int d = 0; d < 10; ++d)
    if (kSymbols[d] == c) return static_cast<char>('0' + d);
  return 0;
}

// Alt + an ASCII character, when it is a letter or a digit (a shifted symbol counts as
// Shift + its digit).
bool AltKey(uint32_t code, bool shift, DecodedKey& key) {
  if (code > 0x7E) return false;
  const char c = static_cast<char>(code);
  if (std::isalpha(static_cast<unsigned char>(c))) {
    key.kind = Kind::Alt;
    key.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    key.shift = shift || std::isupper(static_cast<unsigned char>(c));
    return true;
  }
  if (c >= '0' && c <= '9') {
    key.kind = Kind::Alt;
    key.letter = c;
    key.shift = shift;
    return true;
  }
  if (const char d = DigitUnderShiftedSymbol(c)) {
    key.kind = Kind::Alt;
    key.letter = d;
    key.shift = true;
    return true;
  }
  return false;
}

// The code page 437 character of a code point typed as text (only the upper half: the
// lower glyphs are control codes).
int CharOfCodePoint(uint32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  const int c = vpc::Cp437FromUnicode(cp);
  return c >= 0x80 ? c : -1;
}

// A key given as a Unicode code point and an xterm modifier parameter (CSI u and
// modifyOtherKeys).
void KeyOfCodePoint(uint32_t code, long modifier, DecodedKey& key) {
  const long bits = modifier > 1 ? modifier - 1 : 0;
  const bool shift = bits & 1, alt = bits & 2, ctrl = bits & 4;
  key.kind = Kind::Other;
  if (alt) {
    AltKey(code, shift, key);
    return;
  }
  if (ctrl && code < 0x80 && std::isalpha(static_cast<int>(code))) {
    key.kind = Kind::Char;
    key.code = static_cast<uint8_t>(code & 0x1F);
    return;
  }
  switch (code) {
    case 13: key.kind = Kind::Char; key.code = 0x0D; return;
    case 27: key.kind = Kind::Char; key.code = 0x1B; return;
    case 8:
    case 127: key.kind = Kind::Char; key.code = 0x08; return;
    case 9:
      if (shift) {
        key.kind = Kind::Extended;
        key.code = kShiftTab;
      } else {
        key.kind = Kind::Char;
        key.code = 0x09;
      }
      return;
    default: break;
  }
  if (code >= 0x20 && code < 0x7F) {
    key.kind = Kind::Char;
    key.code = static_cast<uint8_t>(shift ? std::toupper(static_cast<int>(code)) : code);
    return;
  }
  const int c = CharOfCodePoint(code);
  if (c >= 0) {
    key.kind = Kind::Char;
    key.code = static_cast<uint8_t>(c);
  }
}

// The numbers of a CSI parameter string; a sub-parameter after ':' is dropped.
std::vector<long> Params(const std::string& text) {
  std::vector<long> out(1, -1);
  bool in_sub = false;
  for (char c : text) {
    if (c == ';') {
      out.push_back(-1);
      in_sub = false;
    } else if (c == ':') {
      in_sub = true;
    } else if (c >= '0' && c <= '9' && !in_sub) {
      long& v = out.back();
      v = (v < 0 ? 0 : v) * 10 + (c - '0');
      if (v > 0x10FFFF) v = 0x10FFFF;
    }
  }
  return out;
}

long ParamOr(const std::vector<long>& p, size_t i, long fallback) {
  return i < p.size() && p[i] >= 0 ? p[i] : fallback;
}

// The extended key of a "CSI n ~" sequence, or 0.
uint8_t TildeKey(long n) {
  switch (n) {
    case 1: case 7: return kHome;
    case 2: return kInsert;
    case 3: return kDelete;
    case 4: case 8: return kEnd;
    case 5: return kPageUp;
    case 6: return kPageDown;
    case 11: case 12: case 13: case 14: case 15: return static_cast<uint8_t>(kF1 + n - 11);
    case 17: case 18: case 19: case 20: case 21: return static_cast<uint8_t>(kF1 + 5 + n - 17);
    case 23: return kF11;
    case 24: return kF12;
    default: return 0;
  }
}

// The extended key of a cursor or function key by its final byte (CSI or SS3), or 0.
uint8_t FinalKey(char final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P': return kF1;
    case 'Q': return kF1 + 1;
    case 'R': return kF1 + 2;
    case 'S': return kF1 + 3;
    case 'Z': return kShiftTab;
    default: return 0;
  }
}

// A control sequence introduced by ESC [.
Step DecodeCsi(const char* p, size_t n) {
  Step s;
  size_t i = 2;
  if (n > 2 && p[2] == '[') {  // Linux console F1-F5: ESC [ [ A-E
    if (n < 4) return s;
    s.complete = true;
    s.length = 4;
    s.key = (p[3] >= 'A' && p[3] <= 'E') ? Make(Kind::Extended, static_cast<uint8_t>(kF1 + p[3] - 'A'), p, 4)
                                         : Make(Kind::Other, 0, p, 4);
    return s;
  }
  if (n > 2 && p[2] == 'M') {  // X10 mouse report: three raw bytes follow
    if (n < 6) return s;
    s.complete = true;
    s.length = 6;
    s.key = Make(Kind::Other, 0, p, 6);
    return s;
  }
  std::string params;
  while (i < n && static_cast<unsigned char>(p[i]) >= 0x30 && static_cast<unsigned char>(p[i]) <= 0x3F)
    params += p[i++];
  while (i < n && static_cast<unsigned char>(p[i]) >= 0x20 && static_cast<unsigned char>(p[i]) <= 0x2F) ++i;
  if (i >= n) return s;
  const unsigned char final = static_cast<unsigned char>(p[i]);
  s.complete = true;
  s.length = i + 1;
  s.key = Make(Kind::Other, 0, p, s.length);
  if (final < 0x40 || final > 0x7E) {  // malformed: give back the introducer alone
    s.length = 2;
    s.key = Make(Kind::Other, 0, p, 2);
    return s;
  }
  if (!params.empty() && (params[0] == '<' || params[0] == '=' || params[0] == '>' || params[0] == '?'))
    return s;  // private replies and mouse reports
  const std::vector<long> args = Params(params);
  if (final == '~') {
    const long first = ParamOr(args, 0, 0);
    if (first == 27) {
      KeyOfCodePoint(static_cast<uint32_t>(ParamOr(args, 2, 0)), ParamOr(args, 1, 1), s.key);
      return s;
    }
    if (const uint8_t code = TildeKey(first)) {
      s.key.kind = Kind::Extended;
      s.key.code = code;
    }
    return s;
  }
  if (final == 'u') {
    KeyOfCodePoint(static_cast<uint32_t>(ParamOr(args, 0, 0)), ParamOr(args, 1, 1), s.key);
    return s;
  }
  if (const uint8_t code = FinalKey(static_cast<char>(final))) {
    s.key.kind = Kind::Extended;
    s.key.code = code;
  }
  return s;
}

// A key introduced by ESC O (application cursor and keypad keys, F1-F4).
Step DecodeSs3(const char* p, size_t n) {
  Step s;
  if (n < 3) return s;
  s.complete = true;
  s.length = 3;
  const char f = p[2];
  if (const uint8_t code = FinalKey(f)) {
    s.key = Make(Kind::Extended, code, p, 3);
  } else if (f == 'M') {
    s.key = Make(Kind::Char, 0x0D, p, 3);
  } else if (f >= 'p' && f <= 'y') {
    s.key = Make(Kind::Char, static_cast<uint8_t>('0' + f - 'p'), p, 3);
  } else {
    s.key = Make(Kind::Other, 0, p, 3);
  }
  return s;
}

// The length of a UTF-8 sequence by its first byte; 0 when it cannot start one.
size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// A character typed as UTF-8.
Step DecodeUtf8(const char* p, size_t n) {
  Step s;
  const unsigned char lead = static_cast<unsigned char>(p[0]);
  const size_t length = Utf8Length(lead);
  if (length == 0) {
    s.complete = true;
    s.length = 1;
    s.key = Make(Kind::Other, 0, p, 1);
    return s;
  }
  uint32_t cp = lead & (0xFF >> (length + 1));
  for (size_t i = 1; i < length; ++i) {
    if (i >= n) return s;
    const unsigned char c = static_cast<unsigned char>(p[i]);
    if ((c & 0xC0) != 0x80) {  // broken sequence: the lead byte alone
      s.complete = true;
      s.length = 1;
      s.key = Make(Kind::Other, 0, p, 1);
      return s;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  s.complete = true;
  s.length = length;
  // An overlong form, a surrogate or a code past U+10FFFF is no character.
  const uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
    s.key = Make(Kind::Other, 0, p, length);
    return s;
  }
  const int c = CharOfCodePoint(cp);
  s.key = c >= 0 ? Make(Kind::Char, static_cast<uint8_t>(c), p, length) : Make(Kind::Other, 0, p, length);
  return s;
}

// A character of an 8-bit locale, taken as Latin-1.
Step DecodeByte(const char* p) {
  Step s;
  s.complete = true;
  s.length = 1;
  const int c = CharOfCodePoint(static_cast<unsigned char>(p[0]));
  s.key = c >= 0 ? Make(Kind::Char, static_cast<uint8_t>(c), p, 1) : Make(Kind::Other, 0, p, 1);
  return s;
}

// The key at the start of the bytes (at least one byte).
Step DecodeOne(const char* p, size_t n, bool utf8) {
  Step s;
  const unsigned char b = static_cast<unsigned char>(p[0]);
  if (b == kEsc) {
    if (n < 2) return s;
    const unsigned char next = static_cast<unsigned char>(p[1]);
    if (next == '[') return DecodeCsi(p, n);
    if (next == 'O') return DecodeSs3(p, n);
    s.complete = true;
    if (next >= 0x20 && next < 0x7F) {
      s.length = 2;
      s.key = Make(Kind::Other, 0, p, 2);
      AltKey(next, false, s.key);
      return s;
    }
    s.length = 1;  // Esc before a control or a non-ASCII byte: the Esc key itself
    s.key = Make(Kind::Char, 0x1B, p, 1);
    return s;
  }
  if (b >= 0x80) return utf8 ? DecodeUtf8(p, n) : DecodeByte(p);
  s.complete = true;
  s.length = 1;
  if (b == 0x7F || b == 0x08) {
    s.key = Make(Kind::Char, 0x08, p, 1);
  } else if (b == 0x0A) {
    s.key = Make(Kind::Char, 0x0D, p, 1);
  } else if (b == 0x00) {
    s.key = Make(Kind::Other, 0, p, 1);
  } else {
    s.key = Make(Kind::Char, b, p, 1);
  }
  return s;
}

// Decodes the decoder's pending bytes; when final, nothing is kept back.
void Drain(KeyDecoder& d, std::vector<DecodedKey>& out, bool final) {
  size_t at = 0;
  const std::string& buf = d.pending;
  while (at < buf.size()) {
    Step s = DecodeOne(buf.data() + at, buf.size() - at, d.utf8);
    if (!s.complete) {
      if (!final) break;
      if (buf[at] == kEsc && buf.size() - at == 2 && buf[at + 1] == 'O') {
        s.length = 2;  // ESC O alone is Alt + Shift + O
        s.key = Make(Kind::Other, 0, buf.data() + at, 2);
        AltKey('O', false, s.key);
      } else if (buf[at] == kEsc) {
        s.length = 1;
        s.key = Make(Kind::Char, 0x1B, buf.data() + at, 1);
      } else {
        s.length = buf.size() - at;
        s.key = Make(Kind::Other, 0, buf.data() + at, s.length);
      }
    }
    out.push_back(std::move(s.key));
    at += s.length;
  }
  d.pending.erase(0, at);
}

}  // namespace

void DecodeKeys(KeyDecoder& decoder, const char* bytes, size_t length,
                std::vector<DecodedKey>& out) {
  decoder.pending.append(bytes, length);
  Drain(decoder, out, false);
}

bool EightBitMetaKey(const DecodedKey& key, bool utf8, DecodedKey& alt) {
  const std::string& r = key.raw;
  uint32_t cp = 0;
  if (utf8 && r.size() == 2 && (r[0] == '\xc2' || r[0] == '\xc3'))
    cp = static_cast<uint32_t>((static_cast<unsigned char>(r[0]) & 0x1F) << 6 | (static_cast<unsigned char>(r[1]) & 0x3F));
  else if (r.size() == 1)  // one byte, also when it came as a broken UTF-8 sequence
    cp = static_cast<unsigned char>(r[0]);
  if (cp < 0xA1 || cp > 0xFE) return false;
  alt = key;
  return AltKey(cp & 0x7F, false, alt);
}

bool HasPendingKeys(const KeyDecoder& decoder) { return !decoder.pending.empty(); }

void FlushPendingKeys(KeyDecoder& decoder, std::vector<DecodedKey>& out) {
  Drain(decoder, out, true);
}

}  // namespace term
