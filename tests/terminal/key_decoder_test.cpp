#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace term {
namespace {

using Kind = DecodedKey::Kind;

// What a test wants of one key. Only the fields that matter for its kind are compared, so the
// others can keep their defaults.
struct Expect {
  Kind kind;
  uint8_t code = 0;
  char letter = 0;
  bool shift = false;
};

Expect Ch(uint8_t c) { return {Kind::Char, c, 0, false}; }
Expect Ext(uint8_t c) { return {Kind::Extended, c, 0, false}; }
// The letter is upper case whether or not Shift is held: ESC b is Alt('B', false) and ESC B is
// Alt('B', true).
Expect Alt(char letter, bool shift) { return {Kind::Alt, 0, letter, shift}; }
Expect Oth() { return {Kind::Other, 0, 0, false}; }

// For complete input only: bytes still pending at the end fail the test, though the keys decoded
// so far are still returned.
std::vector<DecodedKey> Decode(const std::string& bytes) {
  KeyDecoder d;
  std::vector<DecodedKey> out;
  DecodeKeys(d, bytes.data(), bytes.size(), out);
  EXPECT_FALSE(HasPendingKeys(d)) << "bytes left pending";
  return out;
}

void ExpectKeys(const std::string& input, const std::vector<DecodedKey>& got,
                const std::vector<Expect>& want) {
  // Stops before the loop, which indexes both lists by the same i. It leaves only this function,
  // so the caller goes on with its next case.
  ASSERT_EQ(got.size(), want.size()) << "input " << testing::PrintToString(input);
  std::string raw;
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(testing::PrintToString(input) + " key " + std::to_string(i));
    EXPECT_EQ(got[i].kind, want[i].kind);
    if (want[i].kind == Kind::Char || want[i].kind == Kind::Extended) {
      EXPECT_EQ(got[i].code, want[i].code);
    }
    if (want[i].kind == Kind::Alt) {
      EXPECT_EQ(got[i].letter, want[i].letter);
      EXPECT_EQ(got[i].shift, want[i].shift);
    }
    // Gathered for keys of kind Other too, so input that maps to no key must still keep its bytes.
    raw += got[i].raw;
  }
  EXPECT_EQ(raw, input) << "the raw bytes must add up to the input, unchanged";
}

struct Case {
  std::string input;
  std::vector<Expect> keys;
};

// In the CSI u and modifyOtherKeys cases the modifier is one plus a bit sum: Shift 1, Alt 2, Ctrl
// 4. So 98;4 is b with Shift and Alt, and 97;5 is a with Ctrl, code 0x01. Some literals are split
// after \x1b because a C++ hex escape would take a following B or 7 as another digit.
TEST(KeyDecoder, DecodesWholeInputs) {
  const std::vector<Case> cases = {
      {"a", {Ch('a')}},
      {"K4\r", {Ch('K'), Ch('4'), Ch(0x0D)}},
      {"\n", {Ch(0x0D)}},
      {"\x7f", {Ch(0x08)}},
      {"\b", {Ch(0x08)}},
      {"\t", {Ch(0x09)}},
      {"\x03", {Ch(0x03)}},
      {"\xC3\xA4", {Ch(0x84)}},               // ä stays ä
      {"\xC2\xB0", {Ch(0xF8)}},               // degree sign
      {"\xE2\x82\xAC", {Oth()}},              // euro: not in code page 437
      {"\xE2\x98\xBA", {Oth()}},              // a lower-half glyph is no control code
      {"\xFF", {Oth()}},                      // not UTF-8
      // Overlong forms, surrogates and codes past U+10FFFF are no characters.
      {"\xE0\x80\x80", {Oth()}},
      {"\xE0\x80\x9B", {Oth()}},  // would spell Esc
      {"\xE0\x81\x81", {Oth()}},
      {"\xF0\x80\x80\x8D", {Oth()}},
      {"\xED\xA0\x80", {Oth()}},
      {"\xF4\x90\x80\x80", {Oth()}},
      {"\x1b[A", {Ext(0x48)}},
      {"\x1bOB", {Ext(0x50)}},
      {"\x1b[1;5C", {Ext(0x4D)}},
      {"\x1b[D", {Ext(0x4B)}},
      {"\x1b[H", {Ext(0x47)}},
      {"\x1b[4~", {Ext(0x4F)}},
      {"\x1b[5~", {Ext(0x49)}},
      {"\x1b[6~", {Ext(0x51)}},
      {"\x1b[2~", {Ext(0x52)}},
      {"\x1b[3~", {Ext(0x53)}},
      {"\x1bOP", {Ext(0x3B)}},
      {"\x1bOS", {Ext(0x3E)}},
      {"\x1b[15~", {Ext(0x3F)}},
      {"\x1b[21~", {Ext(0x44)}},  // F10
      {"\x1b[23~", {Ext(0x85)}},
      {"\x1b[24~", {Ext(0x86)}},
      {"\x1b[[A", {Ext(0x3B)}},
      {"\x1b[[J", {Oth()}},
      {"\x1b[Z", {Ext(0x0F)}},
      {"\x1bOM", {Ch(0x0D)}},
      // The hot key in the encodings terminals send.
      {"\x1b" "B", {Alt('B', true)}},
      {"\x1b" "b", {Alt('B', false)}},
      {"\x1b[98;4u", {Alt('B', true)}},
      {"\x1b[66;4u", {Alt('B', true)}},
      {"\x1b[98;3u", {Alt('B', false)}},
      {"\x1b[98:66;4u", {Alt('B', true)}},
      {"\x1b[27;4;98~", {Alt('B', true)}},
      {"\x1b[27;3;98~", {Alt('B', false)}},
      {"\x1b&", {Alt('7', true)}},
      {"\x1b" "7", {Alt('7', false)}},
      {"\x1b[55;4u", {Alt('7', true)}},
      {"\x1b,", {Oth()}},
      // CSI u and modifyOtherKeys for other keys.
      {"\x1b[13u", {Ch(0x0D)}},
      {"\x1b[27u", {Ch(0x1B)}},
      {"\x1b[127u", {Ch(0x08)}},
      {"\x1b[97;5u", {Ch(0x01)}},
      {"\x1b[97;2u", {Ch('A')}},
      {"\x1b[27;5;97~", {Ch(0x01)}},
      {"\x1b[228u", {Ch(0x84)}},
      // Reports that are no keys.
      {"\x1b[<0;10;5M", {Oth()}},
      {"\x1b[M !!", {Oth()}},
      {"\x1b[I", {Oth()}},
      {"\x1b[200~", {Oth()}},
      {"\x1b[?1;2c", {Oth()}},
      // Esc before a control or a non-ASCII byte is the Esc key.
      {"\x1b\x1b[A", {Ch(0x1B), Ext(0x48)}},
      {"\x1b\r", {Ch(0x1B), Ch(0x0D)}},
      {"ab\x1b[Ac", {Ch('a'), Ch('b'), Ext(0x48), Ch('c')}},
  };
  for (const Case& c : cases) ExpectKeys(c.input, Decode(c.input), c.keys);
}

// The first part alone must give no key and stay pending; the second must complete exactly one
// key. The cuts fall inside parameters, UTF-8 characters and a mouse report, whose three bytes
// after ESC [ M may arrive separately.
TEST(KeyDecoder, KeepsIncompleteSequencesUntilTheyComplete) {
  const std::vector<std::pair<std::string, std::string>> splits = {
      {"\x1b", "[A"}, {"\x1b[1;", "5A"}, {"\x1b[2", "1~"}, {"\xC3", "\xA4"},
      {"\xE2\x94", "\x80"}, {"\x1b[98;", "4u"}, {"\x1b[M ", "!!"}, {"\x1bO", "P"},
  };
  for (const auto& [first, second] : splits) {
    KeyDecoder d;
    std::vector<DecodedKey> out;
    DecodeKeys(d, first.data(), first.size(), out);
    EXPECT_TRUE(out.empty()) << testing::PrintToString(first);
    EXPECT_TRUE(HasPendingKeys(d));
    DecodeKeys(d, second.data(), second.size(), out);
    EXPECT_FALSE(HasPendingKeys(d));
    ASSERT_EQ(out.size(), 1u) << testing::PrintToString(first + second);
    EXPECT_EQ(out[0].raw, first + second);
    // Beyond the raw bytes, the key must equal the one decoded from the same bytes in a single
    // call.
    EXPECT_EQ(out, Decode(first + second));
  }
}

// No time passes here: FlushPendingKeys is called directly, as when no more bytes come. ESC [ 1 ;
// then falls apart into four keys, Esc and three characters, while ESC O becomes one key,
// Alt+Shift+O.
TEST(KeyDecoder, TimeoutTellsEscFromSequences) {
  const std::vector<Case> cases = {
      {"\x1b", {Ch(0x1B)}},
      {"\x1b[", {Ch(0x1B), Ch('[')}},
      {"\x1b[1;", {Ch(0x1B), Ch('['), Ch('1'), Ch(';')}},
      {"\x1bO", {Alt('O', true)}},
      {"\xC3", {Oth()}},
  };
  for (const Case& c : cases) {
    KeyDecoder d;
    std::vector<DecodedKey> out;
    DecodeKeys(d, c.input.data(), c.input.size(), out);
    EXPECT_TRUE(out.empty());
    FlushPendingKeys(d, out);
    EXPECT_FALSE(HasPendingKeys(d));
    ExpectKeys(c.input, out, c.keys);
  }
}

// Alt as the eighth bit: the character's ASCII half gives the Alt key; characters that
// are no Alt key stay characters.
TEST(KeyDecoder, EightBitMetaGivesTheAltKeyOfACharacter) {
  struct MetaCase {
    std::string bytes;
    bool utf8;
    bool is_alt;
    char letter;
    bool shift;
  };
  const std::vector<MetaCase> cases = {
      {"\xc3\x82", true, true, 'B', true},    // U+00C2: Alt + Shift + B, UTF-8
      {"\xc2", false, true, 'B', true},        // the same as one byte of an 8-bit locale
      {"\xc2", true, true, 'B', true},         // one byte in a UTF-8 locale too
      {"\xc3\xa2", true, true, 'B', false},   // U+00E2: Alt + b
      {"\xc2\xb1", true, true, '1', false},   // U+00B1: Alt + 1
      {"\xc2\xa1", true, true, '1', true},    // U+00A1: Alt + ! (Shift + 1)
      {"\xc2\xa0", true, false, 0, false},    // U+00A0: Alt + Space, no Alt key here
      {"B", true, false, 0, false},
      {"\xe6\x97\xa5", true, false, 0, false},  // a character past Latin-1
      {"\xc4\x80", true, false, 0, false},       // U+0100
  };
  for (const MetaCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes) + (c.utf8 ? " UTF-8" : " 8-bit"));
    KeyDecoder d;
    d.utf8 = c.utf8;
    std::vector<DecodedKey> keys;
    DecodeKeys(d, c.bytes.data(), c.bytes.size(), keys);
    FlushPendingKeys(d, keys);
    ASSERT_EQ(keys.size(), 1u);
    DecodedKey alt;
    ASSERT_EQ(EightBitMetaKey(keys[0], c.utf8, alt), c.is_alt);
    if (!c.is_alt) continue;
    EXPECT_EQ(alt.kind, Kind::Alt);
    EXPECT_EQ(alt.letter, c.letter);
    EXPECT_EQ(alt.shift, c.shift);
    EXPECT_EQ(alt.raw, c.bytes);  // relayed unchanged when it is not the hot key
  }
}

// In an 8-bit locale a byte of the upper half is a character at once, not the start of a
// UTF-8 sequence that waits.
TEST(KeyDecoder, EightBitLocaleTakesEachByteAsACharacter) {
  KeyDecoder d;
  d.utf8 = false;
  std::vector<DecodedKey> keys;
  DecodeKeys(d, "\xe9x", 2, keys);  // Latin-1 e acute
  EXPECT_FALSE(HasPendingKeys(d));
  ExpectKeys("\xe9x", keys, {Ch(0x82), Ch('x')});
}

// How the broken part is divided into keys is left open. What is fixed is that the final x comes
// out as a key of its own and that no byte is lost.
TEST(KeyDecoder, MalformedControlSequenceDoesNotSwallowWhatFollows) {
  const std::string input = "\x1b[1\x01x";  // a control byte inside the parameters
  const std::vector<DecodedKey> keys = Decode(input);
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys.back().kind, Kind::Char);
  EXPECT_EQ(keys.back().code, 'x');
  std::string raw;
  for (const DecodedKey& k : keys) raw += k.raw;
  EXPECT_EQ(raw, input);
}

}  // namespace
}  // namespace term
