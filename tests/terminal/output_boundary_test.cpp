// The relay's cut of the shell's output: what the terminal gets at once, what is held
// until the character or sequence is whole, and the way out when it never is.
#include "terminal/output_boundary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_printer.h"
#include "pty_session.h"
#include "terminal/screen_tracker.h"

namespace term {
namespace {

// Takes bytes; returns what the terminal gets now.
std::string Written(OutputBoundary& b, const std::string& bytes) {
  const OutputBoundary::Release r = b.Take(bytes.data(), bytes.size());
  return std::string(r.held) + std::string(r.now);
}

struct OneRead {
  const char* name;
  std::string bytes;
  std::string written;  // the rest is held
};

TEST(OutputBoundary, OneReadIsWrittenUpToItsLastWholeCharacterOrSequence) {
  const std::vector<OneRead> cases = {
      {"plain text", "vsh$ ls\r\n", "vsh$ ls\r\n"},
      {"whole characters", "caf\xc3\xa9 \xe6\x97\xa5\xf0\x9f\x98\x80", "caf\xc3\xa9 \xe6\x97\xa5\xf0\x9f\x98\x80"},
      {"two-byte character cut", "caf\xc3", "caf"},
      {"three-byte character cut after two", "box \xe2\x94", "box "},
      {"four-byte character cut after one", "x\xf0", "x"},
      {"stray continuations and invalid bytes", "a\x80\xbf\xff\xfe", "a\x80\xbf\xff\xfe"},
      {"broken character before a sequence", "\xe2\x1b[m", "\xe2\x1b[m"},
      // Regression, once a fault (output_boundary.cpp, Follow): a character is cut short only by a byte the
      // terminal sees; one cut short by what is held left the terminal waiting inside it,
      // and the pop-up's drawing showed its U+FFFD.
      {"leads cut short by a lead held", "a\xe7\xe7\xe7", "a"},
      {"lead and continuation cut short by a lead held", "a\xe7\x80\xe7", "a"},
      {"lead before a sequence held", "a\xdb\x1b[", "a"},
      {"lead before a C1 control held", "a\xe7\xc2\x9b" "3", "a"},
      {"ESC alone", "a\x1b", "a"},
      {"CSI cut in its parameters", "vsh$ \x1b[3", "vsh$ "},
      {"CSI with a control inside", "a\x1b[3\r", "a"},
      {"whole CSIs", "\x1b[31mred\x1b[0m", "\x1b[31mred\x1b[0m"},
      {"charset designation cut", "a\x1b(", "a"},
      {"charset designations", "\x1b(0q\x1b(B", "\x1b(0q\x1b(B"},
      {"OSC cut", "t\x1b]0;title", "t"},
      {"OSC ended by BEL", "\x1b]0;title\a$ ", "\x1b]0;title\a$ "},
      {"OSC cut inside its ST", "\x1b]0;t\x1b", ""},
      {"OSC ended by ST", "\x1b]0;t\x1b\\$ ", "\x1b]0;t\x1b\\$ "},
      {"OSC holding a quote whose last byte is 0x9C", "\x1b]0;\xe2\x80\x9cq\xe2\x80\x9d", ""},
      {"DCS not ended by BEL", "\x1bP+q544e\ax", ""},
      {"DCS ended by ST", "\x1bP+q544e\x1b\\x", "\x1bP+q544e\x1b\\x"},
      {"string ended by ST coded as UTF-8", "\x1b]0;t\xc2\x9cz", "\x1b]0;t\xc2\x9cz"},
      {"CSI coded as UTF-8, cut", "a\xc2\x9b" "3", "a"},
      {"OSC coded as UTF-8, cut", "a\xc2\x9d" "0;t", "a"},
      {"0xC2 at the end", "a\xc2", "a"},
      {"character after 0xC2", "\xc2\xb0" "C", "\xc2\xb0" "C"},
      {"CAN ends a sequence", "\x1b[3\x18x", "\x1b[3\x18x"},
      {"SUB ends a string", "\x1b]0;t\x1ax", "\x1b]0;t\x1ax"},
      {"ESC in a string starts a sequence", "\x1b]0;t\x1b[3", ""},
      {"ESC in a string starts a whole sequence", "\x1b]0;t\x1b[3mX", "\x1b]0;t\x1b[3mX"},
  };
  for (const OneRead& c : cases) {
    SCOPED_TRACE(c.name);
    OutputBoundary b;
    EXPECT_EQ(Written(b, c.bytes), c.written);
    EXPECT_EQ(b.Holding(), c.written.size() < c.bytes.size());
    EXPECT_FALSE(b.Unfinished());
    EXPECT_EQ(std::string(b.Flush()), c.bytes.substr(c.written.size()));
  }
}

struct Reads {
  const char* name;
  std::vector<std::string> reads;
  std::vector<std::string> written;  // after each read
};

TEST(OutputBoundary, HeldTailGoesFirstWhenTheNextReadEndsIt) {
  const std::vector<Reads> cases = {
      {"character", {"caf\xc3", "\xa9!"}, {"caf", "\xc3\xa9!"}},
      {"four bytes in three reads", {"\xf0", "\x9f", "\x98\x80x"}, {"", "", "\xf0\x9f\x98\x80x"}},
      {"character broken off", {"\xe2\x94", "A"}, {"", "\xe2\x94" "A"}},
      {"CSI", {"vsh$ \x1b[3", "1mred"}, {"vsh$ ", "\x1b[31mred"}},
      {"C1 CSI after 0xC2", {"a\xc2", "\x9b" "3", "1m"}, {"a", "", "\xc2\x9b" "31m"}},
      {"character after 0xC2", {"a\xc2", "\xa9"}, {"a", "\xc2\xa9"}},
      {"OSC", {"\x1b]0;ti", "tle\a", "$ "}, {"", "\x1b]0;title\a", "$ "}},
      {"ST", {"\x1b]0;t\x1b", "\\$ "}, {"", "\x1b]0;t\x1b\\$ "}},
      {"ESC after ESC", {"\x1b", "\x1b", "[m"}, {"", "", "\x1b\x1b[m"}},
      {"a new tail after the old one", {"\x1b[3", "1m\x1b[4"}, {"", "\x1b[31m"}},
      {"lead cut short by a sequence held", {"a\xdb", "\x1b["}, {"a", ""}},
      {"0xC2 cut short by a lead held", {"a\xc2", "\xe7"}, {"a", ""}},
  };
  for (const Reads& c : cases) {
    SCOPED_TRACE(c.name);
    OutputBoundary b;
    for (size_t i = 0; i < c.reads.size(); ++i) EXPECT_EQ(Written(b, c.reads[i]), c.written[i]) << "read " << i;
  }
}

// However a stream is cut into reads, the terminal gets the same bytes by the end of each,
// and every byte once, in order.
TEST(OutputBoundary, CutDoesNotDependOnHowTheReadsFell) {
  const std::string stream =
      "vsh$ \x1b[1;31mcaf\xc3\xa9\x1b[0m \x1b]0;t\xe2\x80\x9c\a\xf0\x9f\x98\x80\x1b[3\r4m"
      "\x1bP+q\a\x1b\\\xc2\x9b" "2J\xc2\xb0\x1b(0q\x1b(B\x1b]8;;u\xc2\x9cx\xe2\x1b[m\x1b\x1b[K"
      "\x1b\x1b\x1b\x1b\x1b\x1b[1mX\x1b]0;\x1b\x1b[m\xe7\xe7\x80\xe7\xdb\x1b[2m\xc2\xe7x";
  for (size_t cut = 0; cut <= stream.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    OutputBoundary whole, bytewise;
    const std::string got = Written(whole, stream.substr(0, cut));
    std::string got_bytewise;
    for (size_t i = 0; i < cut; ++i) got_bytewise += Written(bytewise, stream.substr(i, 1));
    ASSERT_EQ(got, got_bytewise);
    const std::string rest = Written(whole, stream.substr(cut));
    ASSERT_EQ(got + rest + std::string(whole.Flush()), stream);
  }
}

// The boundary reads text that holds no escape from its last ASCII byte on: it must cut
// where a scanner reading every byte from the start cuts.
TEST(OutputBoundary, TextIsCutWhereAWholeReadingCutsIt) {
  struct NoEvents {
    void Text(const char*, size_t) {}
    void Control(unsigned char) {}
    void Escape(const Sequence&, unsigned char) {}
    void Csi(const Sequence&, unsigned char) {}
  };
  std::string cjk_run;
  for (int i = 0; i < 40; ++i) cjk_run += "\xe6\x97\xa5";
  const std::vector<std::pair<const char*, std::string>> streams = {
      {"mixed UTF-8 lines", "CQ DX de K4ABC Gr\xc3\xbc\xc3\x9f" "e \xd0\x9a\xd0\xb8\r\n\xe2\x94\x80\xe2\x94\xbc 73\n"},
      {"degree sign and no-break space", "12\xc2\xb0" "C\xc2\xa0km \xc2\xa9\n"},
      {"C1 coded as UTF-8 in text", "ab \xc2\x9b" "31mred \xc2\x9d" "0;t\xc2\x9cz\n"},
      {"broken characters", "a\xe7\xe7\x80\xe7 \xff\xfe\x80 b\xf0\x9f\x98 c\xc2\xe7x\n"},
      {"controls, CAN, SUB and DEL", "a\x18\xe2\x94\x1a b\x7f\xc3\x07\xa9\t\n"},
      {"non-ASCII longer than the look back", "x" + cjk_run + "\xe6\x97"},
  };
  for (const auto& [name, stream] : streams) {
    for (size_t first = 0; first <= stream.size(); ++first) {
      for (size_t second = first; second <= stream.size(); second += 5) {
        SCOPED_TRACE(std::string(name) + ", reads end at " + std::to_string(first) + " and " + std::to_string(second));
        const std::string reads[] = {stream.substr(0, first), stream.substr(first, second - first), stream.substr(second)};
        OutputBoundary boundary;
        OutputScanner whole;
        std::string held;
        for (const std::string& read : reads) {
          NoEvents none;
          const size_t last = whole.Scan(read.data(), read.size(), none);
          std::string expected;
          if (last == OutputScanner::kNone) {
            held += read;
          } else {
            expected = held + read.substr(0, last);
            held = read.substr(last);
          }
          ASSERT_EQ(Written(boundary, read), expected);
        }
      }
    }
  }
}

TEST(OutputBoundary, FlushedTailLeavesTheTerminalInsideIt) {
  OutputBoundary b;
  EXPECT_EQ(Written(b, "t\x1b]0;ti"), "t");
  EXPECT_TRUE(b.EndUnfinished().empty()) << "a held tail never reached the terminal";
  EXPECT_EQ(std::string(b.Flush()), "\x1b]0;ti");
  EXPECT_TRUE(b.Unfinished());
  // More of the same string goes at once: holding it would keep nothing out of it.
  EXPECT_EQ(Written(b, "tle"), "tle");
  EXPECT_EQ(Written(b, "\a$ \x1b["), "\a$ ");
  EXPECT_FALSE(b.Unfinished());
  EXPECT_TRUE(b.Holding());
}

TEST(OutputBoundary, UnfinishedSequenceIsEndedOnceForTheDrawing) {
  OutputBoundary b;
  Written(b, "\x1b[3");
  b.Flush();
  EXPECT_EQ(std::string(b.EndUnfinished()), "\x18");
  EXPECT_TRUE(b.EndUnfinished().empty());
  EXPECT_EQ(Written(b, "1mred"), "1mred") << "the rest is text now, as the terminal takes it";
}

TEST(OutputBoundary, StringTooLongToHoldGoesOnUnfinished) {
  const std::string start = "\x1bPq" + std::string(OutputBoundary::kMaxHeld / 2 + 1, '#');
  const std::string more(OutputBoundary::kMaxHeld / 2 + 1, '#');
  OutputBoundary b;
  EXPECT_EQ(Written(b, start), "");
  EXPECT_EQ(Written(b, more), start + more);
  EXPECT_TRUE(b.Unfinished());
  EXPECT_FALSE(b.Holding());
  OutputBoundary one_read;
  const std::string longer = "x" + start + more;
  EXPECT_EQ(Written(one_read, longer), longer);
  EXPECT_TRUE(one_read.Unfinished());
}

// The host's way with a tail flushed before the hot key: the terminal (played by libvterm)
// and the tracker get the same end of the sequence, so that after the pop-up they still
// show the same screen.
TEST(OutputBoundary, EndingTheUnfinishedSequenceKeepsTerminalAndTrackerAlike) {
  ScreenTracker terminal(5, 20), tracker(5, 20);
  OutputBoundary b;
  auto shell = [&](const std::string& bytes) {
    tracker.Feed(bytes.data(), bytes.size());
    const std::string now = Written(b, bytes);
    terminal.Feed(now.data(), now.size());
  };
  auto to_terminal = [&](std::string_view bytes) { terminal.Feed(bytes.data(), bytes.size()); };
  shell("vsh$ \x1b[3");
  to_terminal(b.Flush());  // the shell went quiet
  const std::string_view end = b.EndUnfinished();
  to_terminal(end);
  tracker.Feed(end.data(), end.size());
  to_terminal("\x1b[3;3HX\x1b[3;3H \x1b[1;6H");  // the pop-up, drawn and taken away
  shell("1mred");
  const Frame shown = terminal.Snapshot(), tracked = tracker.Snapshot();
  EXPECT_EQ(FrameText(shown), FrameText(tracked));
  EXPECT_EQ(shown.cells, tracked.cells);
}

}  // namespace
}  // namespace term
