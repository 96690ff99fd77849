#include "station/command_line.h"

#include <gtest/gtest.h>

namespace station {
namespace {

CommandLine Parsed(std::vector<std::string> args) {
  CommandLine line;
  std::string error;
  EXPECT_TRUE(ParseCommandLine(args, line, error)) << error;
  return line;
}

std::string Refused(std::vector<std::string> args) {
  CommandLine line;
  std::string error;
  EXPECT_FALSE(ParseCommandLine(args, line, error));
  return error;
}

TEST(CommandLineTest, WordsGoToStartUpAsTheyAre) {
  const CommandLine line = Parsed({"la39.5", "/LO-2.25", "-x", "XYZ"});
  EXPECT_EQ(line.action, Action::Run);
  EXPECT_EQ(CommandTail(line.words), "la39.5 /LO-2.25 -x XYZ");
  EXPECT_EQ(CommandTail(Parsed({"LA10", "--", "--help"}).words), "LA10 --help") << "-- ends the options";
}

TEST(CommandLineTest, Actions) {
  const struct {
    std::vector<std::string> args;
    Action action;
  } cases[] = {
      {{"--help"}, Action::Help},
      {{"-h"}, Action::Help},
      {{"LA10", "--version"}, Action::Version},
      {{"--status"}, Action::Status},
      {{"--remove"}, Action::Remove},
      {{"--status", "--help"}, Action::Help},
      {{"--remove", "--version", "--help"}, Action::Help},
      {{"lookup", "K4"}, Action::Lookup},
      {{"lookup", "--help"}, Action::Help},
  };
  for (const auto& c : cases) EXPECT_EQ(Parsed(c.args).action, c.action) << CommandTail(c.args);
}

TEST(CommandLineTest, OptionValuesInEitherForm) {
  EXPECT_EQ(*Parsed({"--config", "a b"}).config_path, "a b");
  EXPECT_EQ(*Parsed({"--config=x=y"}).config_path, "x=y");
  const CommandLine line = Parsed({"LA52.5", "lookup", "--json", "--date=2027-01-03", "K4", "--all", "-33.9,18.4",
                                   "--home", "JO62", "--", "--odd"});
  EXPECT_EQ(CommandTail(line.words), "LA52.5");
  EXPECT_TRUE(line.lookup.json);
  EXPECT_TRUE(line.lookup.all);
  EXPECT_EQ(*line.lookup.date, "2027-01-03");
  EXPECT_EQ(*line.lookup.home, "JO62");
  EXPECT_EQ(line.lookup.queries, (std::vector<std::string>{"K4", "-33.9,18.4", "--odd"}));
}

TEST(CommandLineTest, StationSwitchesBecomeKeysOfTheFile) {
  const CommandLine line = Parsed({"--callsigns", "lookup", "--country-file", "cty.dat", "JA1ABC"});
  EXPECT_EQ(line.settings, (std::vector<std::pair<std::string, std::string>>{
                               {"callsigns", "yes"}, {"country-file", "cty.dat"}}));
  EXPECT_EQ(Refused({"--callsigns=no"}), "--callsigns takes no value");
}

TEST(CommandLineTest, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--frobnicate"}, "unknown option --frobnicate (veltrano --help lists the options)"},
      {{"--config"}, "--config needs a value: --config FILE"},
      {{"--config="}, "--config: needs a file name"},
      {{"--status=1"}, "--status takes no value"},
      {{"--status", "--remove"}, "--remove: --status and --remove cannot be combined"},
      {{"--json"}, "--json belongs to veltrano lookup"},
      {{"lookup", "--status", "K4"}, "lookup cannot be combined with --status or --remove"},
      {{"lookup"}, "lookup needs at least one query (veltrano --help)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Refused(c.args), c.error) << CommandTail(c.args);
}

TEST(CommandLineTest, EveryOptionIsFoundByItsName) {
  for (const Option& o : Options()) EXPECT_EQ(FindOption(o.name), &o) << o.name;
  EXPECT_EQ(FindOption("-h"), FindOption("--help"));
}

}  // namespace
}  // namespace station
