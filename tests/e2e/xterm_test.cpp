// Veltrano in a real xterm under Xvfb: the hot key typed as real key events, under
// Debian's default settings (Alt sets the eighth bit) and with metaSendsEscape; the
// window's pixels before the hot key and after Esc compared exactly.
#include <gtest/gtest.h>

#include "e2e/tmux_server.h"
#include "e2e/x_terminal.h"

namespace e2e {
namespace {

constexpr const char* kColoursAndWideText =
    "printf '\\033[31mred \\033[1;38;5;208morange\\033[0m \\033[48;2;10;80;160mtrue colour\\033[0m "
    "\\033[4;7munder-rev\\033[0m e\\314\\201 \\033(0lqqk\\033(B\\n'\n"
    "i=0; while [ $i -lt 3 ]; do\n"
    "  printf '\\346\\227\\245\\346\\234\\254\\350\\252\\236%.0s' 1 2 3 4 5 6 7 8 9 10 11 12 13\n"
    "  printf '\\n \\346\\227\\245\\346\\234\\254\\350\\252\\236%.0s' 1 2 3 4 5 6 7 8 9 10 11 12 13\n"
    "  printf '\\n'; i=$((i+1))\n"
    "done\n"
    "i=0; while [ $i -lt 8 ]; do printf '\\033[38;5;%dm%02d ####################################\\033[0m\\n' "
    "$((i*20+16)) $i; i=$((i+1)); done\n"
    "printf '%079d\\346\\227\\245\\n' 0\n"
    "printf 'MARK-%s\\n' DONE\n";

constexpr const char* kColoursAndLineDrawing =
    "printf '\\033[31mred \\033[1;38;5;208morange\\033[0m \\033[48;2;10;80;160mtrue colour\\033[0m "
    "\\033[4;7munder-rev\\033[0m\\n'\n"
    "i=0; while [ $i -lt 12 ]; do printf '\\033[38;5;%dm%02d \\033(0lqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqk"
    "\\033(B x\\033[0m\\n' $((i*20+16)) $i; i=$((i+1)); done\n"
    "printf 'MARK-%s\\n' DONE\n";

struct HotKeyCase {
  const char* name;
  const char* locale;
  bool meta_sends_escape;
  const char* script;
};

void PrintTo(const HotKeyCase& c, std::ostream* os) { *os << c.name; }

const HotKeyCase kHotKeys[] = {
    {"DefaultSettingsUtf8", "C.UTF-8", false, kColoursAndWideText},
    {"DefaultSettingsCLocale", "C", false, kColoursAndLineDrawing},
    {"MetaSendsEscapeUtf8", "C.UTF-8", true, kColoursAndWideText},
    {"MetaSendsEscapeCLocale", "C", true, kColoursAndLineDrawing},
};

std::string TestName() {
  std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : name)
    if (c == '/') c = '-';
  return name;
}

// Opens the pop-up with Alt+Shift+B, checks it shows, and closes it with Esc: the
// window's picture must come back exactly.
void PopUpAndBack(XTerm& x, const Screenshot& before) {
  x.Mark();
  x.Key("alt+shift+b");
  ASSERT_TRUE(x.WaitForOutput("Heading")) << "the hot key did not open the pop-up";
  EXPECT_FALSE(x.Settled() == before) << "the pop-up is not on the screen";
  x.Key("Escape");
  if (!x.WaitForPicture(before)) {
    const Screenshot after = x.Shoot();
    ADD_FAILURE() << "the window after Esc is not as before the hot key: " << after.DifferenceFrom(before)
                  << "; pictures: " << x.Save(TestName() + "-before", before) << " "
                  << x.Save(TestName() + "-after", after);
  }
}

class XTermHotKey : public testing::TestWithParam<HotKeyCase> {};

TEST_P(XTermHotKey, OpensThePopUpAndEscGivesThePixelsBack) {
  const HotKeyCase& c = GetParam();
  XTerm x({.locale = c.locale, .meta_sends_escape = c.meta_sends_escape});
  ASSERT_EQ(x.Error(), "");
  x.Mark();
  x.RunScript(c.script);
  ASSERT_TRUE(x.WaitForOutput("MARK-DONE")) << x.Sent();
  ASSERT_TRUE(x.WaitForOutput(kPrompt)) << x.Sent();
  PopUpAndBack(x, x.Settled());
  // Later keys reach the shell.
  x.Mark();
  x.RunScript("printf 'MARK-%s\\n' AFTER\n");
  EXPECT_TRUE(x.WaitForOutput("MARK-AFTER")) << x.Sent();
}

INSTANTIATE_TEST_SUITE_P(XTerm, XTermHotKey, testing::ValuesIn(kHotKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// Below: the settings a user of Esc-prefixed Alt has, so that these hold whatever the
// default key reading does.
XTermOptions WithMeta() { return {.locale = "C.UTF-8", .meta_sends_escape = true}; }

TEST(XTermScreens, APendingWrapInTheLastColumnStaysPending) {
  XTerm x(WithMeta());
  ASSERT_EQ(x.Error(), "");
  x.Mark();
  x.RunScript("printf '\\033[H\\033[2JMARK-%s\\n' FILL; printf '%080d' 0; read x; printf 'W\\n'\n");
  ASSERT_TRUE(x.WaitForOutput("MARK-FILL")) << x.Sent();
  ASSERT_TRUE(x.WaitForOutput(std::string(80, '0'))) << x.Sent();
  const Screenshot before = x.Settled();
  PopUpAndBack(x, before);
  // The next character goes to the next line: as a twin that saw no pop-up shows it.
  x.Mark();
  x.TypeText("q");
  x.Key("Return");
  ASSERT_TRUE(x.WaitForOutput("W")) << x.Sent();
  const Screenshot after = x.Settled();
  XTerm twin(WithMeta());
  ASSERT_EQ(twin.Error(), "");
  twin.Mark();
  twin.RunScript("printf '\\033[H\\033[2JMARK-%s\\n' FILL; printf '%080d' 0; read x; printf 'W\\n'\n");
  ASSERT_TRUE(twin.WaitForOutput(std::string(80, '0'))) << twin.Sent();
  twin.Mark();
  twin.TypeText("q");
  twin.Key("Return");
  ASSERT_TRUE(twin.WaitForOutput("W")) << twin.Sent();
  const Screenshot want = twin.Settled();
  EXPECT_TRUE(after == want) << after.DifferenceFrom(want) << "; pictures: " << x.Save(TestName() + "-got", after)
                             << " " << twin.Save(TestName() + "-want", want);
}

TEST(XTermScreens, LessUnderThePopUp) {
  XTerm x(WithMeta());
  ASSERT_EQ(x.Error(), "");
  std::string text;
  for (int i = 1; i <= 30; ++i)
    text += "\x1b[3" + std::to_string(i % 8) + "mline " + std::to_string(i) + "\x1b[0m \xe6\x97\xa5\xe6\x9c\xac " +
            std::string(static_cast<size_t>(i * 2), '=') + "\n";
  WriteFile(x.Dir().File("text"), text);
  x.Mark();
  x.RunScript("less -R " + x.Dir().File("text") + "\n");
  ASSERT_TRUE(x.WaitForOutput("line 20")) << x.Sent();
  PopUpAndBack(x, x.Settled());
  x.Mark();
  x.TypeText("q");
  EXPECT_TRUE(x.WaitForOutput(kPrompt)) << x.Sent();
}

TEST(XTermScreens, APrefixLookupThenEsc) {
  XTerm x(WithMeta());
  ASSERT_EQ(x.Error(), "");
  x.Mark();
  x.RunScript(kColoursAndWideText);
  ASSERT_TRUE(x.WaitForOutput("MARK-DONE")) << x.Sent();
  ASSERT_TRUE(x.WaitForOutput(kPrompt)) << x.Sent();
  const Screenshot before = x.Settled();
  x.Mark();
  x.Key("alt+shift+b");
  ASSERT_TRUE(x.WaitForOutput("Heading")) << x.Sent();
  x.TypeText("1");
  x.Key("Return");
  ASSERT_TRUE(x.WaitForOutput("PREFIX")) << x.Sent();
  x.TypeText("K4");
  x.Key("Return");
  ASSERT_TRUE(x.WaitForOutput("ALABAMA")) << x.Sent();
  x.Key("Return");
  ASSERT_TRUE(x.WaitForOutput("702")) << x.Sent();
  x.Mark();
  x.TypeText("x");
  ASSERT_TRUE(x.WaitForOutput("PREFIX")) << x.Sent();
  x.Mark();
  x.Key("Return");
  ASSERT_TRUE(x.WaitForOutput("Choice")) << x.Sent();
  x.Key("Escape");
  EXPECT_TRUE(x.WaitForPicture(before)) << x.Shoot().DifferenceFrom(before);
}

}  // namespace
}  // namespace e2e
