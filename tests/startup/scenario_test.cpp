// Whole-program walks written as scenarios.
#include "support/scenario.h"

namespace {

using testing_support::Scenario;

// The two result lines describe opposite ways round one great circle: the headings differ by 180
// degrees (140 and 320), and 702 + 24173 miles make the full 24875. F1 here serves as the "any
// key".
TEST(Scenario, K4FromTheHotKeyToTheResultAndBack) {
  Scenario(R"(
    WORDS LA39 LO94.66
    ?exit = 0
    ?resident = yes
    HOTKEY
      ?win 4 = " Search Heading by:  1. Prefix"
      ?attr 9,41 = 70
      ?cursor = 13,38
    KEY 1\rk4\r
      ?win 5 = " Prefix  = K4"
      ?win 6 = " Country = ALABAMA"
      ?win 10 = " Options =  N, P, S, ◄┘, ESC, ?"
    KEY n
      ?win 6 = " Country = FLORIDA"
    KEY p
      ?win 6 = " Country = ALABAMA"
    KEY \r
      ?win 4 = " Prefix: K4       ALABAMA"
      ?win 5 = " Short : 140 Deg. 702 Miles."
      ?win 6 = " Long  : 320 Deg. 24173 Miles."
      ?win 10 = " Press ANY Key :"
    KEY F1
      ?win 4 = " Enter PREFIX to find :"
    KEY \r
      ?win 4 = " Search Heading by:  1. Prefix"
    KEY \e
    ?row 5 = ""
    ?cursor = 1,1
    ?resident = yes
  )").Run();
}

// XYZ is an ignored word, so the program installs without asking. The blank row 11 shows the
// notice box was cleared.
TEST(Scenario, F10RemovesTheProgram) {
  Scenario(R"(
    WORDS XYZ
    HOTKEY
    KEY F10
    ?resident = no
    ?row 11 = ""
  )").Run();
}

}  // namespace
