// A lookup dialog walked through the whole program: the state the user reads at every key
// wait while keys are pressed one at a time.
#pragma once

#include <string>
#include <vector>

#include "support/program_fixture.h"

namespace testing_support {

// One state of the dialog as the user reads it: the two match lines and the options line.
struct Shown {
  std::string first, second, options;
};

inline const char* const kFullOptions = " Options =  N, P, S, ◄┘, ESC, ?";
inline const char* const kNoForward = " Options = P, S, ◄┘, ESC, ?";
inline const char* const kNoBackward = " Options = N, S, ◄┘, ESC, ?";

class DialogWalkTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    Install();
  }
  static Shown Read() { return {WinRow(5), WinRow(6), WinRow(10)}; }
  // Starts a lookup with method and query, and records the state at every key wait after
  // it, pressing the keys one at a time; then leaves the dialog and the menu.
  std::vector<Shown> Walk(const std::string& method, const std::string& query,
                          const std::string& keys) {
    std::vector<Shown> seen;
    std::vector<Step> steps;
    steps.push_back([&seen] { seen.push_back(Read()); });
    for (char k : keys) {
      steps.push_back([k] { Type(std::string(1, k)); });
      steps.push_back([&seen] { seen.push_back(Read()); });
    }
    steps.push_back([] { Type("\x1B\x1B"); });
    AtKeyWaits(std::move(steps));
    PopUp(method + "\r" + query + "\r");
    return seen;
  }
};

}  // namespace testing_support
