// The scanner's reading of the shell's output: the events a terminal's parser would act on,
// whatever the reads the bytes come in.
#include "terminal/output_scanner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace term {
namespace {

// The events as text: T"..." for text (adjacent runs joined), C0d for a control,
// E(... final) for an escape sequence, S(... final) for a control sequence.
struct Recorder {
  std::string out;
  bool in_text = false;

  void Text(const char* bytes, size_t length) {
    if (!in_text) out += "T\"";
    in_text = true;
    out.append(bytes, length);
  }
  void EndText() {
    if (in_text) out += "\" ";
    in_text = false;
  }
  void Control(unsigned char c) {
    EndText();
    char hex[8];
    std::snprintf(hex, sizeof hex, "C%02x ", c);
    out += hex;
  }
  void Escape(const Sequence& s, unsigned char final) {
    EndText();
    out += "E(" + std::string(s.intermediates, s.intermediate_count) + static_cast<char>(final) + ") ";
  }
  void Csi(const Sequence& s, unsigned char final) {
    EndText();
    out += "S(";
    if (s.leader) out += s.leader;
    for (int k = 0; k < s.count; ++k) {
      if (k > 0) out += s.SubParam(k) ? ':' : ';';
      if (s.params[k] >= 0) out += std::to_string(s.params[k]);
    }
    if (s.overflow) out += "+";
    out += std::string(s.intermediates, s.intermediate_count) + static_cast<char>(final) + ") ";
  }
  std::string Done() {
    EndText();
    return out;
  }
};

std::string Events(const std::string& bytes, size_t read) {
  OutputScanner scanner;
  Recorder r;
  for (size_t at = 0; at < bytes.size(); at += read) scanner.Scan(bytes.data() + at, std::min(read, bytes.size() - at), r);
  return r.Done();
}

struct Case {
  const char* name;
  std::string bytes;
  std::string events;
};

TEST(OutputScanner, ReadsAsATerminalsParserWhateverTheReads) {
  const std::string fffd = "\xef\xbf\xbd";
  const std::vector<Case> cases = {
      {"text and controls", "ab\r\ncd\a", "T\"ab\" C0d C0a T\"cd\" C07 "},
      {"whole characters", "caf\xc3\xa9 \xe6\x97\xa5\xf0\x9f\x98\x80", "T\"caf\xc3\xa9 \xe6\x97\xa5\xf0\x9f\x98\x80\" "},
      {"a character cut short by text", "a\xe6\x97" "b", "T\"a" + fffd + "b\" "},
      {"a character cut short by a control", "a\xc3\r", "T\"a" + fffd + "\" C0d "},
      {"stray continuations and bytes that start nothing", "\x80\xff", "T\"" + fffd + fffd + "\" "},
      {"an overlong form is one character", "\xe0\x80\x80|", "T\"\xe0\x80\x80|\" "},
      {"DEL does nothing", "a\x7f" "b", "T\"ab\" "},
      {"SGR with sub-parameters and empty ones", "\x1b[38:2::10:20:30;;1m", "S(38:2::10:20:30;;1m) "},
      {"a leader and an intermediate", "\x1b[?1;2$p\x1b[>c", "S(?1;2$p) S(>c) "},
      {"no parameters", "\x1b[H", "S(H) "},
      {"a control inside acts first", "\x1b[1\r2H", "C0d S(12H) "},
      {"large numbers are capped", "\x1b[123456789C", "S(99999C) "},
      {"a private marker after a parameter: ignored whole", "\x1b[1?5hx", "T\"x\" "},
      {"a parameter after an intermediate: ignored whole", "\x1b[ 1qx", "T\"x\" "},
      {"a byte past ASCII ends a sequence and is text", "\x1b[3\xc3\xa9", "T\"\xc3\xa9\" "},
      {"CAN and SUB cancel", "\x1b[3\x18x\x1b(\x1ay", "T\"xy\" "},
      {"ESC starts again", "\x1b[3\x1b[4m", "S(4m) "},
      {"escape sequences", "\x1b" "7\x1b(0\x1b#8\x1b" "c", "E(7) E((0) E(#8) E(c) "},
      {"C1 controls coded as UTF-8 act as ESC and their 7-bit forms", "\xc2\x9b" "31m\xc2\x85",
       "S(31m) E(E) "},
      {"an OSC ended by BEL", "\x1b]0;title\ax", "T\"x\" "},
      {"an OSC ended by ST", "\x1b]0;t\x1b\\x", "T\"x\" "},
      {"BEL does not end a DCS", "\x1bPq\a#\x1b\\x", "T\"x\" "},
      {"a string ended by ST coded as UTF-8", "\x1b_apc\xc2\x9cx", "T\"x\" "},
      {"a string's controls do nothing", "\x1b]0;\x0e\r\ax", "T\"x\" "},
      {"ESC in a string starts a sequence", "\x1b]0;t\x1b[1mx", "S(1m) T\"x\" "},
      {"a string cancelled", "\x1bXsos\x18x", "T\"x\" "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Events(c.bytes, c.bytes.size()), c.events);
    for (const size_t read : {1, 2, 3}) {
      SCOPED_TRACE("reads of " + std::to_string(read));
      EXPECT_EQ(Events(c.bytes, read), c.events);
    }
  }
}

TEST(OutputScanner, ParametersPastWhatIsKeptAreDropped) {
  std::string many = "\x1b[";
  for (int i = 0; i < Sequence::kMaxParams + 6; ++i) many += "1;";
  many += "2m";
  OutputScanner scanner;
  struct Last : Recorder {
    Sequence seq;
    void Csi(const Sequence& s, unsigned char) { seq = s; }
  } r;
  scanner.Scan(many.data(), many.size(), r);
  EXPECT_EQ(r.seq.count, Sequence::kMaxParams);
  EXPECT_TRUE(r.seq.overflow);
  EXPECT_EQ(r.seq.params[Sequence::kMaxParams - 1], 1);
}

// The offsets after which the scanner is between characters and sequences.
TEST(OutputScanner, ScanTellsTheLastGroundOffset) {
  struct None {
    void Text(const char*, size_t) {}
    void Control(unsigned char) {}
    void Escape(const Sequence&, unsigned char) {}
    void Csi(const Sequence&, unsigned char) {}
  } none;
  const struct {
    std::string bytes;
    size_t last;
  } cases[] = {
      {"abc", 3},
      {"ab\x1b[3", 2},
      {"ab\xe6\x97", 2},
      {"\x1b]0;t", 0},
      {"\x1b[m\xc3", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    OutputScanner scanner;
    EXPECT_EQ(scanner.Scan(c.bytes.data(), c.bytes.size(), none), c.last);
  }
  OutputScanner inside;
  const std::string string = "\x1b]0;t";
  inside.Scan(string.data(), string.size(), none);
  EXPECT_EQ(inside.Scan("itle", 4, none), OutputScanner::kNone) << "no ground offset at all";
  OutputScanner scanner;
  const std::string two = "\x1b[1mab";
  EXPECT_EQ(scanner.ScanOne(two.data(), two.size(), none), 4u) << "one sequence";
  EXPECT_EQ(scanner.ScanOne(two.data() + 4, 2, none), 2u) << "then the text";
}

}  // namespace
}  // namespace term
