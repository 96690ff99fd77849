// build/veltrano's options, exit codes and configuration errors, without a terminal; its
// manual page and help against the options it takes; an install into a new prefix.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "program_run.h"
#include "station/command_line.h"
#include "station/config_file.h"

namespace station {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class TempTree {
 public:
  TempTree() {
    char name[] = "/tmp/veltrano-program-test-XXXXXX";
    path_ = mkdtemp(name) ? name : "";
  }
  ~TempTree() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }
  std::string Write(const std::string& name, const std::string& text) const {
    const fs::path p = path_ / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
    return p.string();
  }

 private:
  fs::path path_;
};

TEST(ProgramOptionsTest, PrintAndExitWithoutATerminal) {
  const struct {
    std::vector<std::string> args;
    int code;
    const char* out;  // part of stdout ("" : nothing)
    const char* err;  // part of stderr ("" : nothing)
  } cases[] = {
      {{"--help"}, 0, "Usage: veltrano", ""},
      {{"-h"}, 0, "Configuration file", ""},
      {{"LA10", "--help"}, 0, "Exit codes:", ""},
      {{"--version"}, 0, "veltrano 1.0\n", ""},
      {{"--frobnicate"}, 2, "", "veltrano: unknown option --frobnicate (veltrano --help lists the options)\n"},
      {{"LA52.5", "--config"}, 2, "", "veltrano: --config needs a value: --config FILE\n"},
      {{"--json"}, 2, "", "veltrano: --json belongs to veltrano lookup\n"},
      {{"--config", "/nonexistent/veltrano.conf"}, 2, "", "/nonexistent/veltrano.conf: cannot read"},
      {{"lookup"}, 2, "", "lookup needs at least one query"},
      {{"LA52.5", "LO-13.4"}, 1, "", "veltrano: needs a terminal\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunVeltrano(c.args, {{"XDG_CONFIG_HOME", "/nonexistent"}});
    const std::string what = CommandTail(c.args);
    EXPECT_EQ(run.code, c.code) << what;
    if (*c.out) {
      EXPECT_NE(run.out.find(c.out), std::string::npos) << what << "\n" << run.out;
    } else {
      EXPECT_EQ(run.out, "") << what;
    }
    if (*c.err) {
      EXPECT_NE(run.err.find(c.err), std::string::npos) << what << "\n" << run.err;
    } else {
      EXPECT_EQ(run.err, "") << what;
    }
  }
}

TEST(ProgramOptionsTest, AMalformedConfigurationFileStartsNothing) {
  TempTree tree;
  const std::string path = tree.Write("veltrano/config", "latitude = 52.5N\nlongitude = 13.4\n");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"LA10", "LO10"}, {"lookup", "K4"}, {"--config", path}}) {
    const ProgramRun run = RunVeltrano(args, {{"XDG_CONFIG_HOME", tree.Path().string()}});
    EXPECT_EQ(run.code, 2) << CommandTail(args);
    EXPECT_EQ(run.err, "veltrano: " + path + ":2: longitude = 13.4: needs a hemisphere letter after the degrees, E or W\n");
    EXPECT_EQ(run.out, "");
  }
}

TEST(ProgramOptionsTest, LookupTakesItsHomeFromTheFile) {
  TempTree tree;
  tree.Write("veltrano/config", "locator = JO62QM\n");
  const std::vector<std::pair<std::string, std::string>> env = {{"XDG_CONFIG_HOME", tree.Path().string()}};
  const ProgramRun run = RunVeltrano({"lookup", "--json", "--date", "2027-01-03", "K4", "country:JAPAN"}, env);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
  EXPECT_NE(run.out.find("\"home\":{\"latitude\":52.5208,\"longitude\":13.375}"), std::string::npos) << run.out;
  const ProgramRun words = RunVeltrano({"LA39", "LO94.66", "lookup", "K4"}, env);
  EXPECT_NE(words.out.find("short 140 deg 702 mi"), std::string::npos) << "words override the file\n" << words.out;
  EXPECT_EQ(RunVeltrano({"lookup", "XQQ"}, env).code, 1);
}

// Every option and key named in --help and the manual page, and nothing else.
TEST(ProgramOptionsTest, HelpAndManualPageNameTheOptionsTheProgramTakes) {
  const std::string help = RunVeltrano({"--help"}).out;
  const std::string page = ReadFile(fs::path(VELTRANO_SOURCE_DIR) / "doc/veltrano.1");
  ASSERT_FALSE(page.empty());
  std::set<std::string> in_help, in_page;
  const std::regex option(R"((^|[^\w-])--([a-z][a-z-]*))");
  for (std::sregex_iterator i(help.begin(), help.end(), option), end; i != end; ++i) in_help.insert("--" + (*i)[2].str());
  const std::regex page_option(R"(\\-\\-([a-z][a-z\\-]*))");
  for (std::sregex_iterator i(page.begin(), page.end(), page_option), end; i != end; ++i) {
    std::string name = std::regex_replace((*i)[1].str(), std::regex(R"(\\-)"), "-");
    in_page.insert("--" + name);
  }
  std::set<std::string> taken;
  for (const Option& o : Options()) taken.insert(std::string(o.name));
  EXPECT_EQ(in_help, taken);
  EXPECT_EQ(in_page, taken);
  for (const std::string& name : taken) {
    CommandLine line;
    std::string error;
    const Option* o = FindOption(name);
    std::vector<std::string> args = {name};
    if (!o->value.empty()) args.push_back("x");
    if (o->scope == kLookupScope) args.insert(args.begin(), {"lookup", "K4"});
    EXPECT_TRUE(ParseCommandLine(args, line, error)) << name << ": " << error;
  }
  for (const ConfigKey& k : ConfigKeys()) {
    const std::string name(k.name);
    EXPECT_NE(help.find("  " + name + " = "), std::string::npos) << name;
    const std::string in_roff = std::regex_replace(name, std::regex("-"), "\\-");
    EXPECT_NE(page.find(".BI " + in_roff + " \""), std::string::npos) << name;
  }
}

TEST(ProgramOptionsTest, TheExampleConfigurationReads) {
  StationSettings s;
  std::string error;
  const std::string example = (fs::path(VELTRANO_SOURCE_DIR) / "doc/config.example").string();
  EXPECT_TRUE(LoadConfigFile(example, true, s, error)) << error;
  EXPECT_TRUE(s.latitude && s.longitude);
}

TEST(ProgramOptionsTest, InstallsIntoAPrefixWithAManualPageThatRendersCleanly) {
  TempTree prefix;
  const ProgramRun install =
      RunProgram({CMAKE_COMMAND, "--install", BuildDir(), "--prefix", prefix.Path().string()});
  ASSERT_EQ(install.code, 0) << install.out << install.err;
  const fs::path page = prefix.Path() / "share/man/man1/veltrano.1";
  EXPECT_TRUE(fs::exists(prefix.Path() / "share/doc/veltrano/README.md"));
  EXPECT_EQ(RunProgram({(prefix.Path() / "bin/veltrano").string(), "--version"}).out, "veltrano 1.0\n");
  const ProgramRun man = RunProgram({"man", "--warnings", "-l", page.string()}, {{"MANWIDTH", "80"}, {"MANPAGER", "cat"}});
  EXPECT_EQ(man.code, 0) << man.err;
  EXPECT_EQ(man.err, "") << "warnings from man -l";
  EXPECT_NE(man.out.find("CONFIGURATION FILE"), std::string::npos);
  const ProgramRun lint = RunProgram({"mandoc", "-T", "lint", "-W", "style", page.string()});
  EXPECT_EQ(lint.code, 0) << lint.out << lint.err;
  EXPECT_EQ(lint.out + lint.err, "");
}

}  // namespace
}  // namespace station
