// build/veltrano: the options and the configuration file, then the terminal host.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "station/command_line.h"
#include "station/country_file.h"
#include "station/help_text.h"
#include "station/lookup_command.h"
#include "station/startup_report.h"
#include "station/station_start.h"
#include "terminal/host.h"
#include "terminal/resident_socket.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kRefused = 1;
constexpr char kResidentId[8] = {'V', 'E', 'L', 'T', 'R', 'A', 'N', 'O'};

int UsageError(const std::string& error) {
  std::fprintf(stderr, "veltrano: %s\n", error.c_str());
  return kUsageError;
}

// The sockets of this user's resident copies: the one this shell runs under, else every
// one in the user's socket directory.
std::vector<std::string> CopySockets() {
  const char* own = std::getenv(term::kSocketVariable);
  if (own && *own) return {own};
  std::string error;
  return term::ResidentSocketPaths(term::SocketDirectory(error));
}

// Whether the copy this shell runs under answers.
bool CopyResident() {
  const char* path = std::getenv(term::kSocketVariable);
  uint16_t number = 0;
  return term::AskResidentCopy(path ? path : "", kResidentId, number) == -1;
}

int ShowStatus() {
  bool found = false;
  for (const std::string& path : CopySockets()) {
    term::ResidentStatus s;
    if (!term::AskResidentStatus(path, kResidentId, s)) continue;
    std::printf("%s\n", station::StatusLine(s.latitude, s.longitude, s.key, s.shift, s.pid).c_str());
    found = true;
  }
  if (!found) std::printf("Veltrano is not resident\n");
  return found ? 0 : kRefused;
}

int RemoveCopy() {
  std::vector<term::ResidentStatus> copies;
  std::vector<std::string> paths;
  for (const std::string& path : CopySockets()) {
    term::ResidentStatus s;
    if (!term::AskResidentStatus(path, kResidentId, s)) continue;
    copies.push_back(s);
    paths.push_back(path);
  }
  if (copies.empty()) {
    std::fprintf(stderr, "veltrano: no resident copy to remove\n");
    return kRefused;
  }
  if (copies.size() > 1) {
    std::string pids;
    for (const term::ResidentStatus& s : copies) pids += " " + std::to_string(s.pid);
    std::fprintf(stderr, "veltrano: copies are resident in several terminals (processes%s); run veltrano --remove "
                 "in the shell of the one to remove\n", pids.c_str());
    return kRefused;
  }
  if (!term::AskResidentRemove(paths[0], kResidentId)) {
    std::fprintf(stderr, "veltrano: the resident copy did not answer\n");
    return kRefused;
  }
  std::printf("Veltrano removed (process %ld); the shell goes on without the pop-up\n", static_cast<long>(copies[0].pid));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  station::CommandLine line;
  std::string error;
  if (!station::ParseCommandLine(args, line, error)) return UsageError(error);
  switch (line.action) {
    case station::Action::Help: std::fputs(station::HelpText().c_str(), stdout); return 0;
    case station::Action::Version: std::fputs(station::VersionText().c_str(), stdout); return 0;
    case station::Action::Status: return ShowStatus();
    case station::Action::Remove: return RemoveCopy();
    case station::Action::Lookup:
    case station::Action::Run: break;
  }
  station::StationSettings settings;
  if (!station::LoadSettings(line, settings, error)) return UsageError(error);
  if (line.action == station::Action::Lookup) return station::RunLookup(line, settings, std::cout, std::cerr);
  station::ApplyToCore(settings);

  term::HostOptions options;
  if (settings.country_file) {
    auto countries = std::make_shared<station::CountryFile>();
    if (!station::LoadCountryFile(*settings.country_file, *countries, error)) return UsageError(error);
    options.country_file = [countries](const std::string& call) { return station::CountryFileRow(*countries, call); };
  }
  if (settings.rotator) {
    const station::RotatorSettings rotator{*settings.rotator, settings.rotator_range};
    options.rotator = [rotator](uint16_t azimuth) { return station::TurnRotator(rotator, azimuth).ok; };
  }
  options.command_tail = station::StartupTail(settings, line.words);
  const station::WordCheck check = station::CheckWords(station::CoreValues(), options.command_tail);
  const station::StartupValues& v = check.result;
  options.shell_screen_text = station::ConfirmationLine(v.latitude, v.longitude, v.key, v.shift) + "\r\n";
  for (const std::string& warning : check.warnings) options.shell_screen_text += "veltrano: " + warning + "\r\n";
  const bool no_words = options.command_tail.find_first_not_of(" \t") == std::string::npos;
  options.after_startup = [&](int code) {
    std::fprintf(stderr, "veltrano: %s\n", station::FailureReason(code, check, CopyResident(), no_words).c_str());
    return code == 0 ? kRefused : code;  // not resident is never success
  };
  return term::RunHost(options);
}
