// Drives the whole program on the emulated PC: words in, keys and hot keys in, screen
// cells, cursor, tones, virtual time and exit codes out.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "startup/program.h"
#include "virtual_pc/tsr_model.h"
#include "virtual_pc/virtual_pc.h"

namespace testing_support {

// The main window's top-left corner with the default geometry.
inline constexpr int kTop = 5;
inline constexpr int kLeft = 20;

class ProgramTest : public ::testing::Test {
 protected:
  using Step = std::function<void()>;

  void SetUp() override { Boot({}); }

  // A fresh machine with a freshly loaded program image.
  void Boot(const vpc::Setup& setup) {
    vpc::Reset(setup);
    ResetProgramData();
    steps_.clear();
    vpc::SetIdleHook([this] {
      if (steps_.empty()) return;
      Step step = std::move(steps_.front());
      steps_.pop_front();
      step();
    });
  }

  // Each step runs when the program waits for a key that has not been typed yet.
  void AtKeyWaits(std::vector<Step> steps) {
    for (Step& s : steps) steps_.push_back(std::move(s));
  }

  int Start(const std::string& words) { return VeltranoMain(TextSpan(words.data(), static_cast<uint16_t>(words.size()))); }

  // Installs with the defaults (a word that is ignored avoids the warning box).
  void Install(const std::string& words = "XYZ") {
    ASSERT_EQ(Start(words), 0);
    ASSERT_TRUE(vpc::Resident().resident);
  }

  static vpc::Keystroke HotKey(uint8_t scan = 0x30, uint8_t shifts = 0x0A) {
    return vpc::Keystroke{scan, 0, 0, shifts};
  }

  // Presses the hot key and runs the services until the pop-up and any removal are done.
  void PopUp(const std::string& keys = "") {
    vpc::PushText(keys);
    vpc::KeyboardInterrupt(HotKey());
    vpc::RunServices();
  }

  // Types text (code page 437) as plain keys.
  static void Type(const std::string& keys) { vpc::PushText(keys); }
  static void Extended(uint8_t code) { vpc::PushExtendedKey(code); }

  // Screen text of len cells from (row, col), as UTF-8.
  static std::string At(int row, int col, int len) {
    std::string s = vpc::Dump(static_cast<uint8_t>(row), static_cast<uint8_t>(col), 1,
                              static_cast<uint8_t>(len));
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }
  // Text inside the main window: row offset r, from column offset c, len cells.
  static std::string Win(int r, int c, int len) { return At(kTop + r, kLeft + c, len); }
  // The 38 interior cells of a main-window row, trailing blanks removed.
  static std::string WinRow(int r) {
    std::string s = Win(r, 1, 38);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }

  // Fills the screen with a recognisable text in varied colours, cursor at (row, col).
  static void PaintUserScreen(uint8_t cursorRow = 3, uint8_t cursorCol = 7) {
    for (uint8_t r = 1; r <= vpc::Rows(); ++r)
      for (uint8_t c = 1; c <= vpc::Cols(); ++c)
        vpc::PutCell(r, c, vpc::Cell{static_cast<uint8_t>('A' + (r * 7 + c) % 26),
                                     static_cast<uint8_t>((r + c) % 0x7F + 1)});
    SetCursorTo(cursorRow, cursorCol);
  }
  static void SetCursorTo(uint8_t row, uint8_t col) {
    uint8_t* m = vpc::Memory();
    uint8_t page = m[0x462];
    m[0x450 + 2 * page] = static_cast<uint8_t>(col - 1);
    m[0x451 + 2 * page] = static_cast<uint8_t>(row - 1);
  }

 private:
  std::deque<Step> steps_;
};

}  // namespace testing_support
