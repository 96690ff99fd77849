// The terminal host's key decoder with random bytes, against a reading of its own: where
// each key ends, by the grammar of what terminals send (ESC [ parameters intermediates
// final, ESC O x, ESC x, UTF-8, single bytes), and what the keys of a table of known
// encodings decode to. Checked for every input:
//   - the bytes of the keys, and of what stays pending, are the input, unchanged and in order;
//   - the keys end where the grammar says, and a key in the table decodes as the table says;
//   - what stays pending is exactly an unfinished sequence at the end, and it completes
//     when its rest comes in a later read: however the input is split into reads, the keys
//     are the same;
//   - after the Esc timeout nothing stays pending, and the keys are what the grammar makes
//     of the unfinished sequence: a lone Esc, the rest as if typed on its own.
//
// Input: one byte of flags, then bytes.
//   flags bit 0  tokens: each byte after the flags picks a key of the table (its low bits)
//                or, above the table, stands for itself
//   flags bits 1-7  how the bytes are split into reads (a seed), and where the Esc timeout
//                falls between reads
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "terminal/key_decoder.h"
#include "virtual_pc/virtual_pc.h"

namespace {

using term::DecodedKey;
using Kind = DecodedKey::Kind;

[[noreturn]] void Fail(const char* what, const std::string& input) {
  std::fprintf(stderr, "key decoder: %s; input:", what);
  for (const char c : input) std::fprintf(stderr, " %02X", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\n");
  std::abort();
}

// Known encodings and the keys they are.
struct Known {
  const char* bytes;
  Kind kind;
  uint8_t code;
  char letter;
  bool shift;
};
constexpr Known kTable[] = {
    {"a", Kind::Char, 'a', 0, false},
    {"Z", Kind::Char, 'Z', 0, false},
    {"7", Kind::Char, '7', 0, false},
    {"\r", Kind::Char, 0x0D, 0, false},
    {"\n", Kind::Char, 0x0D, 0, false},
    {"\x7f", Kind::Char, 0x08, 0, false},
    {"\b", Kind::Char, 0x08, 0, false},
    {"\t", Kind::Char, 0x09, 0, false},
    {"\x03", Kind::Char, 0x03, 0, false},
    {"\xC3\xA4", Kind::Char, 0x84, 0, false},
    {"\xC3\xBC", Kind::Char, 0x81, 0, false},
    {"\xC2\xB0", Kind::Char, 0xF8, 0, false},
    {"\xE2\x94\x80", Kind::Char, 0xC4, 0, false},
    {"\x1b[A", Kind::Extended, 0x48, 0, false},
    {"\x1b[B", Kind::Extended, 0x50, 0, false},
    {"\x1b[C", Kind::Extended, 0x4D, 0, false},
    {"\x1b[D", Kind::Extended, 0x4B, 0, false},
    {"\x1bOA", Kind::Extended, 0x48, 0, false},
    {"\x1b[1;5C", Kind::Extended, 0x4D, 0, false},
    {"\x1b[H", Kind::Extended, 0x47, 0, false},
    {"\x1b[F", Kind::Extended, 0x4F, 0, false},
    {"\x1b[1~", Kind::Extended, 0x47, 0, false},
    {"\x1b[4~", Kind::Extended, 0x4F, 0, false},
    {"\x1b[2~", Kind::Extended, 0x52, 0, false},
    {"\x1b[3~", Kind::Extended, 0x53, 0, false},
    {"\x1b[5~", Kind::Extended, 0x49, 0, false},
    {"\x1b[6~", Kind::Extended, 0x51, 0, false},
    {"\x1bOP", Kind::Extended, 0x3B, 0, false},
    {"\x1bOS", Kind::Extended, 0x3E, 0, false},
    {"\x1b[11~", Kind::Extended, 0x3B, 0, false},
    {"\x1b[15~", Kind::Extended, 0x3F, 0, false},
    {"\x1b[21~", Kind::Extended, 0x44, 0, false},
    {"\x1b[23~", Kind::Extended, 0x85, 0, false},
    {"\x1b[24~", Kind::Extended, 0x86, 0, false},
    {"\x1b[[A", Kind::Extended, 0x3B, 0, false},
    {"\x1b[[E", Kind::Extended, 0x3F, 0, false},
    {"\x1b[Z", Kind::Extended, 0x0F, 0, false},
    {"\x1bOM", Kind::Char, 0x0D, 0, false},
    {"\x1bOp", Kind::Char, '0', 0, false},
    {"\x1b"
     "B",
     Kind::Alt, 0, 'B', true},
    {"\x1b"
     "b",
     Kind::Alt, 0, 'B', false},
    {"\x1b[98;4u", Kind::Alt, 0, 'B', true},
    {"\x1b[66;4u", Kind::Alt, 0, 'B', true},
    {"\x1b[98;3u", Kind::Alt, 0, 'B', false},
    {"\x1b[98:66;4u", Kind::Alt, 0, 'B', true},
    {"\x1b[27;4;98~", Kind::Alt, 0, 'B', true},
    {"\x1b[27;3;110~", Kind::Alt, 0, 'N', false},
    {"\x1b&", Kind::Alt, 0, '7', true},
    {"\x1b"
     "7",
     Kind::Alt, 0, '7', false},
    {"\x1b[13u", Kind::Char, 0x0D, 0, false},
    {"\x1b[27u", Kind::Char, 0x1B, 0, false},
    {"\x1b[127u", Kind::Char, 0x08, 0, false},
    {"\x1b[97;5u", Kind::Char, 0x01, 0, false},
    {"\x1b[97;2u", Kind::Char, 'A', 0, false},
    {"\x1b[27;5;97~", Kind::Char, 0x01, 0, false},
    {"\x1b[9;2u", Kind::Extended, 0x0F, 0, false},
    {"\x1b[228u", Kind::Char, 0x84, 0, false},
    {"\x1b[<0;10;5M", Kind::Other, 0, 0, false},
    {"\x1b[M !!", Kind::Other, 0, 0, false},
    {"\x1b[I", Kind::Other, 0, 0, false},
    {"\x1b[200~", Kind::Other, 0, 0, false},
    {"\x1b[?1;2c", Kind::Other, 0, 0, false},
    {"\x1b,", Kind::Other, 0, 0, false},
    {"\xE2\x82\xAC", Kind::Other, 0, 0, false},
    {"\xFF", Kind::Other, 0, 0, false},
};
constexpr size_t kTableSize = sizeof kTable / sizeof kTable[0];

bool Continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the UTF-8 sequence a lead byte starts (1: none).
size_t Utf8Length(unsigned char lead) {
  return lead >= 0xF0 && lead <= 0xF4   ? 4
         : lead >= 0xE0 && lead <= 0xEF ? 3
         : lead >= 0xC2 && lead <= 0xDF ? 2
                                        : 1;
}

// Where the key at p ends, by the grammar; 0 when the bytes end before it does.
size_t KeyLength(const unsigned char* p, size_t n) {
  if (p[0] == 0x1B) {
    if (n < 2) return 0;
    if (p[1] == 'O') return n < 3 ? 0 : 3;
    if (p[1] != '[') return p[1] >= 0x20 && p[1] < 0x7F ? 2 : 1;
    if (n < 3) return 0;
    if (p[2] == '[') return n < 4 ? 0 : 4;  // ESC [ [ x
    if (p[2] == 'M') return n < 6 ? 0 : 6;  // ESC [ M and three bytes
    size_t i = 2;
    while (i < n && p[i] >= 0x30 && p[i] <= 0x3F) ++i;
    while (i < n && p[i] >= 0x20 && p[i] <= 0x2F) ++i;
    if (i >= n) return 0;
    return p[i] >= 0x40 && p[i] <= 0x7E ? i + 1 : 2;  // a byte that ends nothing: ESC [ alone
  }
  const size_t need = Utf8Length(p[0]);
  for (size_t i = 1; i < need; ++i) {
    if (i >= n) return 0;
    if (!Continuation(p[i])) return 1;  // broken: the lead byte alone
  }
  return need;
}

// The code point a complete UTF-8 sequence spells, or -1 where it is no character: an
// overlong form, a surrogate, or past U+10FFFF.
long CodePoint(const unsigned char* p, size_t n) {
  if (n == 1) return p[0] < 0x80 ? p[0] : -1;
  long cp = p[0] & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) cp = (cp << 6) | (p[i] & 0x3F);
  const long least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
  if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return -1;
  return cp;
}

// What a key must be where the grammar alone decides it.
void CheckKey(const DecodedKey& k, const std::string& input) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(k.raw.data());
  const size_t n = k.raw.size();
  for (const Known& known : kTable) {
    if (k.raw != known.bytes) continue;
    if (k.kind != known.kind) Fail("a known key decoded as another kind", input);
    if ((k.kind == Kind::Char || k.kind == Kind::Extended) && k.code != known.code)
      Fail("a known key decoded to another code", input);
    if (k.kind == Kind::Alt && (k.letter != known.letter || k.shift != known.shift))
      Fail("a known Alt key decoded to another letter", input);
  }
  if (k.kind == Kind::Alt &&
      !((k.letter >= 'A' && k.letter <= 'Z') || (k.letter >= '0' && k.letter <= '9')))
    Fail("an Alt key with no letter or digit", input);
  if (n == 1 && p[0] >= 0x20 && p[0] < 0x7F && (k.kind != Kind::Char || k.code != p[0]))
    Fail("a printable character is not itself", input);
  if (n == 2 && p[0] == 0x1B && p[1] >= 0x20 && p[1] < 0x7F && p[1] != '[' && p[1] != 'O') {
    const char c = static_cast<char>(p[1]);
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (letter && (k.kind != Kind::Alt || k.letter != ((c >= 'a' && c <= 'z') ? c - 32 : c)))
      Fail("Esc and a letter is not Alt and that letter", input);
  }
  if (p[0] >= 0x80 && n >= 2 &&
      n == Utf8Length(p[0])) {  // a UTF-8 character: in code page 437, or no key
    const long cp = CodePoint(p, n);
    const int cp437 = cp >= 0x80 ? vpc::Cp437FromUnicode(static_cast<uint32_t>(cp)) : -1;
    if (cp437 >= 0x80 ? (k.kind != Kind::Char || k.code != cp437) : k.kind != Kind::Other)
      Fail("a UTF-8 character did not decode to its code page 437 character", input);
  }
  if (p[0] >= 0x80 && n == 1 && k.kind != Kind::Other)
    Fail("a byte that is no character decoded as a key", input);
}

// The keys of one stretch of input between timeouts, as the grammar reads them: complete
// keys, then the unfinished rest (pending).
void ModelKeys(const std::string& bytes, std::vector<std::string>& keys, std::string& pending) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t n = KeyLength(p + at, bytes.size() - at);
    if (n == 0) break;
    keys.emplace_back(bytes, at, n);
    at += n;
  }
  pending = bytes.substr(at);
}

// After the timeout: an unfinished ESC sequence gives the Esc key and its rest is read on
// its own (ESC O alone is Alt + Shift + O); an unfinished character is one key.
void ModelFlush(std::string pending, std::vector<std::string>& keys) {
  while (!pending.empty()) {
    if (pending[0] == 0x1B) {
      if (pending == "\x1bO") {
        keys.push_back(pending);
        return;
      }
      keys.emplace_back("\x1b");
      std::string rest;
      ModelKeys(pending.substr(1), keys, rest);
      pending = rest;
    } else {
      keys.push_back(pending);
      return;
    }
  }
}

// A small generator of read lengths and timeouts from the flags.
struct Splitter {
  uint32_t state;
  uint32_t Next() {
    state = state * 1103515245u + 12345u;
    return state >> 16;
  }
};

std::string RawOf(const std::vector<DecodedKey>& keys) {
  std::string s;
  for (const DecodedKey& k : keys) s += k.raw;
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  std::string input;
  if (flags & 1) {
    for (size_t i = 1; i < size; ++i)
      if (data[i] < kTableSize)
        input += kTable[data[i]].bytes;
      else
        input += static_cast<char>(data[i]);
  } else {
    input.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  }

  // All in one read.
  term::KeyDecoder whole;
  std::vector<DecodedKey> keys;
  term::DecodeKeys(whole, input.data(), input.size(), keys);
  if (RawOf(keys) + whole.pending != input)
    Fail("the keys and what is pending are not the input", input);
  if (term::HasPendingKeys(whole) != !whole.pending.empty())
    Fail("pending bytes not reported", input);
  std::vector<std::string> model;
  std::string model_pending;
  ModelKeys(input, model, model_pending);
  if (keys.size() != model.size()) Fail("the keys do not end where the grammar says", input);
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].raw != model[i]) Fail("a key does not end where the grammar says", input);
    CheckKey(keys[i], input);
  }
  if (whole.pending != model_pending) Fail("what stays pending is not the unfinished rest", input);

  // The same bytes in reads of random lengths: the same keys.
  Splitter split{static_cast<uint32_t>(flags >> 1) * 2654435761u + 1};
  term::KeyDecoder parts;
  std::vector<DecodedKey> part_keys;
  for (size_t at = 0; at < input.size();) {
    const size_t n = std::min<size_t>(input.size() - at, 1 + split.Next() % 7);
    term::DecodeKeys(parts, input.data() + at, n, part_keys);
    at += n;
  }
  if (!(part_keys == keys) || parts.pending != whole.pending)
    Fail("split reads decode to other keys", input);

  // The Esc timeout after every read: each read's unfinished rest is flushed.
  term::KeyDecoder timed;
  std::vector<DecodedKey> timed_keys;
  std::vector<std::string> timed_model;
  std::string carried;
  for (size_t at = 0; at < input.size();) {
    const size_t n = std::min<size_t>(input.size() - at, 1 + split.Next() % 5);
    term::DecodeKeys(timed, input.data() + at, n, timed_keys);
    std::string rest;
    ModelKeys(carried + input.substr(at, n), timed_model, rest);
    at += n;
    if (split.Next() % 3 == 0 || at == input.size()) {
      term::FlushPendingKeys(timed, timed_keys);
      if (term::HasPendingKeys(timed)) Fail("bytes stay pending after the timeout", input);
      ModelFlush(rest, timed_model);
      rest.clear();
    }
    carried = rest;
  }
  if (RawOf(timed_keys) != input) Fail("after the timeouts the keys are not the input", input);
  if (timed_keys.size() != timed_model.size())
    Fail("after a timeout the keys do not end where the grammar says", input);
  for (size_t i = 0; i < timed_keys.size(); ++i) {
    if (timed_keys[i].raw != timed_model[i])
      Fail("after a timeout a key does not end where the grammar says", input);
    if (timed_keys[i].raw == "\x1b" &&
        (timed_keys[i].kind != Kind::Char || timed_keys[i].code != 0x1B))
      Fail("a lone ESC after the timeout is not the Esc key", input);
    if (timed_keys[i].raw == "\x1bO" &&
        (timed_keys[i].kind != Kind::Alt || timed_keys[i].letter != 'O'))
      Fail("ESC O after the timeout is not Alt + O", input);
    CheckKey(timed_keys[i], input);
  }
  return 0;
}
