#include "station/config_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace station {

namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The line without a comment: "#" at its start or after a blank.
std::string_view WithoutComment(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  return line;
}

}  // namespace

const ConfigKey* FindConfigKey(std::string_view name) {
  for (const ConfigKey& key : ConfigKeys())
    if (key.name == name) return &key;
  return nullptr;
}

bool ReadConfigText(std::string_view text, const std::string& file, StationSettings& settings,
                    std::string& error) {
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trimmed(WithoutComment(text.substr(0, end)));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.empty()) continue;
    const std::string where = file + ":" + std::to_string(number) + ": ";
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      error = where + "\"" + std::string(line) + "\" is not \"key = value\"";
      return false;
    }
    const std::string_view name = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    const ConfigKey* key = FindConfigKey(name);
    if (!key) {
      error = where + "unknown key \"" + std::string(name) + "\" (veltrano --help lists the keys)";
      return false;
    }
    std::string why;
    if (value.empty()) why = "no value";
    if (!why.empty() || !key->apply(value, settings, why)) {
      error = where + std::string(key->name) + " = " + std::string(value) + ": " + why;
      return false;
    }
  }
  return true;
}

std::string DefaultConfigPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return std::string(config) + "/veltrano/config";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/veltrano/config";
  return "";
}

bool LoadConfigFile(const std::string& path, bool required, StationSettings& settings, std::string& error) {
  if (path.empty()) return true;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": is a directory, not a configuration file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (!required && errno == ENOENT) return true;
    error = path + ": cannot read the configuration file: " + std::strerror(errno);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = path + ": cannot read the configuration file";
    return false;
  }
  return ReadConfigText(text.str(), path, settings, error);
}

}  // namespace station
