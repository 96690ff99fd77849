// Veltrano in a real xterm under Xvfb: the hot key typed as real key events, under
// Debian's default settings (Alt sets the eighth bit) and with metaSendsEscape; the
// window's pixels before the hot key and after Esc compared exactly.
#include <gtest/gtest.h>

#include "e2e/x_scenarios.h"

namespace e2e {
namespace {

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

class XTermHotKey : public testing::TestWithParam<HotKeyCase> {};

TEST_P(XTermHotKey, OpensThePopUpAndEscGivesThePixelsBack) {
  const HotKeyCase& c = GetParam();
  XTerminal x(XTerminalOptions::XTerm(c.locale, c.meta_sends_escape));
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
XTerminalOptions WithMeta() { return XTerminalOptions::XTerm("C.UTF-8", true); }

TEST(XTermScreens, APendingWrapInTheLastColumnStaysPending) {
  XTerminal x(WithMeta());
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
  XTerminal twin(WithMeta());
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
  XTerminal x(WithMeta());
  ASSERT_EQ(x.Error(), "");
  LessUnderThePopUp(x);
}

TEST(XTermScreens, APrefixLookupThenEsc) {
  XTerminal x(WithMeta());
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
