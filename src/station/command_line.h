// The program's arguments: the DOS-style words, the Linux options (one table) and the
// lookup command.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace station {

enum class Action { Run, Help, Version, Status, Remove, Lookup };

struct LookupRequest {
  std::vector<std::string> queries;
  bool json = false;
  bool all = false;
  std::optional<std::string> date;  // YYYY-MM-DD as given
  std::optional<std::string> home;  // a locator or LAT,LON as given
  std::optional<std::string> turn;  // "short" or "long": the rotator turned to that path
};

struct CommandLine {
  Action action = Action::Run;
  std::vector<std::string> words;  // the words, in order (for lookup: those before it)
  std::optional<std::string> config_path;
  // Keys of the configuration file given as options, in order; they override the file.
  std::vector<std::pair<std::string, std::string>> settings;
  LookupRequest lookup;
};

// Where an option may be given.
enum OptionScope : unsigned { kProgramScope = 1, kLookupScope = 2, kEveryScope = 3 };

struct Option;
using OptionHandler = bool (*)(const Option& option, std::string_view value, CommandLine& line, std::string& why);

// One option: "--name", "--name VALUE" or "--name=VALUE".
struct Option {
  std::string_view name;   // with its "--"
  std::string_view value;  // what the value looks like; empty for an option without one
  unsigned scope;
  OptionHandler apply;
  std::string_view help;
  std::string_view config_key;  // for SetConfigKey: the key of the file it sets
};

// Handler of an option that sets a key of the configuration file.
bool SetConfigKey(const Option& option, std::string_view value, CommandLine& line, std::string& why);

// Every option the program takes.
std::span<const Option> Options();

// The option of that name (with its "--"; "-h" is --help), or null.
const Option* FindOption(std::string_view name);

// Reads the arguments after the program's name. False, with the usage error, for an
// option that is not known, misses its value or is given where it does not belong.
bool ParseCommandLine(std::span<const std::string> args, CommandLine& line, std::string& error);

// The words joined by blanks, as the command tail the core reads.
std::string CommandTail(const std::vector<std::string>& words);

}  // namespace station
