// A small script language for whole-program scenarios on the emulated PC, one command a
// line; a failed check names its line.
//
//   WORDS la39.5 /LO-2.25    start the program with these words (exit code kept)
//   HOTKEY                   press the hot key and run the services until all is done
//   KEY 1\rK4\r              type keys (\r Enter, \e Esc, \xNN any code)
//   KEY F10                  an extended key by name: F1..F12 UP DOWN LEFT RIGHT
//   TICK 3                   timer ticks of the services
//   ?win 5 = " Prefix  = K4" a main-window row's interior, trailing blanks dropped
//   ?row 13 = "..."          a screen row, trailing blanks dropped
//   ?attr 9,41 = 70          a cell's attribute in hex
//   ?cursor = 13,38          the cursor position
//   ?exit = 1                the exit code of the last WORDS
//   ?resident = yes
//
// While the program runs (WORDS, HOTKEY), the lines after it are carried out each time it
// waits for a key, up to the next KEY line; so checks between keys see the screen as the
// user does.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "startup/program.h"
#include "virtual_pc/tsr_model.h"
#include "virtual_pc/virtual_pc.h"

namespace testing_support {

class Scenario {
 public:
  explicit Scenario(const std::string& script) {
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) lines_.push_back(line);
  }

  // Runs every line on a fresh machine and program image.
  void Run(const vpc::Setup& setup = {}) {
    vpc::Reset(setup);
    ResetProgramData();
    vpc::SetIdleHook([this] { RunUntilKeys(); });
    while (next_ < lines_.size()) Step();
  }

 private:
  // Carries out lines until one of them types keys (or the script ends).
  void RunUntilKeys() {
    size_t pending = vpc::PendingKeys();
    while (next_ < lines_.size() && vpc::PendingKeys() == pending) Step();
  }

  void Step() {
    const size_t number = next_ + 1;
    std::string line = lines_[next_++];
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return;
    line = line.substr(first);
    SCOPED_TRACE("scenario line " + std::to_string(number) + ": " + line);
    std::string word = line.substr(0, line.find(' '));
    std::string rest = line.size() > word.size() ? line.substr(word.size() + 1) : "";
    if (word == "WORDS") {
      exit_code_ = VeltranoMain(TextSpan(rest.data(), static_cast<uint16_t>(rest.size())));
    } else if (word == "HOTKEY") {
      vpc::KeyboardInterrupt(vpc::Keystroke{0x30, 0, 0, 0x0A});
      vpc::RunServices();
    } else if (word == "KEY") {
      Keys(rest);
    } else if (word == "TICK") {
      for (int i = std::stoi(rest); i > 0; --i) vpc::ServiceTick();
    } else if (word[0] == '?') {
      Check(word.substr(1), rest);
    } else {
      ADD_FAILURE() << "unknown command";
    }
  }

  static void Keys(const std::string& text) {
    static const std::pair<const char*, uint8_t> kNamed[] = {
        {"F1", 0x3B}, {"F2", 0x3C}, {"F3", 0x3D},  {"F4", 0x3E},   {"F5", 0x3F},   {"F6", 0x40},
        {"F7", 0x41}, {"F8", 0x42}, {"F9", 0x43},  {"F10", 0x44},  {"F11", 0x85},  {"F12", 0x86},
        {"UP", 0x48}, {"DOWN", 0x50}, {"LEFT", 0x4B}, {"RIGHT", 0x4D}};
    for (const auto& [name, code] : kNamed)
      if (text == name) return vpc::PushExtendedKey(code);
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\\' || i + 1 == text.size()) {
        bytes += text[i];
        continue;
      }
      char c = text[++i];
      if (c == 'r') bytes += '\r';
      else if (c == 'e') bytes += '\x1B';
      else if (c == 'x' && i + 2 < text.size()) {
        bytes += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else bytes += c;
    }
    vpc::PushText(bytes);
  }

  static std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.pop_back();
    return s;
  }

  // "lhs = rhs", rhs optionally in double quotes.
  void Check(const std::string& what, const std::string& args) {
    size_t eq = args.find(" = ");
    std::string lhs = eq == std::string::npos ? "" : args.substr(0, eq);
    std::string want = args.substr(eq == std::string::npos ? args.find("= ") + 2 : eq + 3);
    if (want.size() >= 2 && want.front() == '"' && want.back() == '"')
      want = want.substr(1, want.size() - 2);
    if (what == "win") {
      int r = std::stoi(lhs);
      EXPECT_EQ(Trimmed(vpc::Dump(static_cast<uint8_t>(5 + r), 21, 1, 38)), want);
    } else if (what == "row") {
      EXPECT_EQ(Trimmed(vpc::RowText(static_cast<uint8_t>(std::stoi(lhs)))), want);
    } else if (what == "attr") {
      int r = std::stoi(lhs), c = std::stoi(lhs.substr(lhs.find(',') + 1));
      EXPECT_EQ(vpc::CellAt(static_cast<uint8_t>(r), static_cast<uint8_t>(c)).attr,
                std::stoi(want, nullptr, 16));
    } else if (what == "cursor") {
      std::string got = std::to_string(vpc::CursorRow()) + "," + std::to_string(vpc::CursorCol());
      EXPECT_EQ(got, want);
    } else if (what == "exit") {
      EXPECT_EQ(exit_code_, std::stoi(want));
    } else if (what == "resident") {
      EXPECT_EQ(vpc::Resident().resident ? "yes" : "no", want);
    } else {
      ADD_FAILURE() << "unknown check";
    }
  }

  std::vector<std::string> lines_;
  size_t next_ = 0;
  int exit_code_ = -1;
};

}  // namespace testing_support
