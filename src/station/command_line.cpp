#include "station/command_line.h"

namespace station {

namespace {

constexpr std::string_view kLookupCommand = "lookup";


}  // namespace

bool SetConfigKey(const Option& option, std::string_view value, CommandLine& line, std::string&) {
  line.settings.emplace_back(std::string(option.config_key), std::string(value));
  return true;
}

const Option* FindOption(std::string_view name) {
  if (name == "-h") name = "--help";
  for (const Option& option : Options())
    if (option.name == name) return &option;
  return nullptr;
}

bool ParseCommandLine(std::span<const std::string> args, CommandLine& line, std::string& error) {
  bool lookup = false;
  bool only_operands = false;  // after "--"
  std::vector<const Option*> used;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool is_option = !only_operands && (arg == "-h" || arg.starts_with("--"));
    if (!is_option) {
      if (!lookup && !only_operands && arg == kLookupCommand) {
        lookup = true;
      } else if (lookup) {
        line.lookup.queries.push_back(arg);
      } else {
        line.words.push_back(arg);
      }
      continue;
    }
    if (arg == "--") {
      only_operands = true;
      continue;
    }
    const size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const Option* option = FindOption(name);
    if (!option) {
      error = "unknown option " + name + " (veltrano --help lists the options)";
      return false;
    }
    std::string value;
    if (option->value.empty()) {
      if (equals != std::string::npos) {
        error = std::string(option->name) + " takes no value";
        return false;
      }
    } else if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      error = std::string(option->name) + " needs a value: " + std::string(option->name) + " " +
              std::string(option->value);
      return false;
    }
    std::string why;
    if (!option->apply(*option, value, line, why)) {
      error = std::string(option->name) + (value.empty() ? "" : " " + value) + ": " + why;
      return false;
    }
    used.push_back(option);
  }
  if (line.action == Action::Help || line.action == Action::Version) return true;
  if (lookup) {
    if (line.action != Action::Run) {
      error = "lookup cannot be combined with --status or --remove";
      return false;
    }
    line.action = Action::Lookup;
    if (line.lookup.queries.empty()) {
      error = "lookup needs at least one query (veltrano --help)";
      return false;
    }
  }
  const unsigned scope = lookup ? kLookupScope : kProgramScope;
  for (const Option* option : used) {
    if (option->scope & scope) continue;
    error = std::string(option->name) + (lookup ? " is not an option of veltrano lookup" : " belongs to veltrano lookup");
    return false;
  }
  return true;
}

std::string CommandTail(const std::vector<std::string>& words) {
  std::string tail;
  for (const std::string& w : words) {
    if (!tail.empty()) tail += ' ';
    tail += w;
  }
  return tail;
}

}  // namespace station
