#include "dosbox_session.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#ifndef VELTRANO_DOS_DIR
#define VELTRANO_DOS_DIR "build-dos"
#endif

namespace dos_test {
namespace fs = std::filesystem;

namespace {

// A 16-byte header and 80 * 25 cells of 2 bytes: 16 + 4000. Must equal kRecordBytes in driver.h,
// or every record after the first is read from the wrong place.
constexpr size_t kRecordBytes = 4016;
// Covers the whole session, not one command, so a long script shares these seconds.
constexpr int kDosBoxSeconds = 60;

// Low byte first. The casts to uint8_t keep bytes above 7Fh from sign-extending into the other
// half: 0D 1C gives 1C0Dh.
uint16_t Word(const std::string& data, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(data[at]) | static_cast<uint8_t>(data[at + 1]) << 8);
}

}  // namespace

// The environment variable wins at run time over the directory compiled in.
std::string ProgramDir() {
  const char* dir = std::getenv("VELTRANO_DOS_DIR");
  return dir != nullptr ? dir : VELTRANO_DOS_DIR;
}

std::map<std::string, unsigned> ImageSymbols() {
  std::map<std::string, unsigned> symbols;
  const std::string command = "nm -P '" + ProgramDir() + "/VELTRANO.EXE.elf' 2>/dev/null";
  FILE* nm = popen(command.c_str(), "r");
  if (nm == nullptr) return symbols;
  char line[512];
  while (std::fgets(line, sizeof line, nm) != nullptr) {
    std::istringstream words(line);
    std::string name, type, value;
    if (words >> name >> type >> value)
      symbols[name] = static_cast<unsigned>(std::stoul(value, nullptr, 16));
  }
  pclose(nm);
  return symbols;
}

std::string Record::Row(int row) const {
  std::string text = Text(row, 1, 80);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Each cell is a character byte, then an attribute byte; row 2, column 3 is at (80 + 2) * 2 = 164.
// A count that runs past column 80 gives a shorter string, not the next row.
std::string Record::Text(int row, int col, int count) const {
  std::string text;
  for (int c = col; c < col + count && c <= 80; ++c)
    text += static_cast<char>(cells[static_cast<size_t>(((row - 1) * 80 + (c - 1)) * 2)]);
  return text;
}

uint8_t Record::Attr(int row, int col) const {
  return cells[static_cast<size_t>(((row - 1) * 80 + (col - 1)) * 2 + 1)];
}

// Kind, key, video mode and tone ticks are left out, so a B and an E record can be equal.
bool Record::SameScreen(const Record& other) const {
  return cells == other.cells && cursorRow == other.cursorRow && cursorCol == other.cursorCol &&
         cursorType == other.cursorType;
}

std::string Record::Dump() const {
  std::ostringstream out;
  out << "record " << kind << " key " << std::hex << key << std::dec << " cursor "
      << int(cursorRow) << "," << int(cursorCol) << (CursorHidden() ? " hidden" : "") << "\n";
  for (int row = 1; row <= 25; ++row) {
    std::string text = Text(row, 1, 80);
    // Control and non-ASCII characters become dots, so each row stays on one line of the message.
    for (char& c : text)
      if (static_cast<uint8_t>(c) < 32 || static_cast<uint8_t>(c) > 126) c = '.';
    out << (row < 10 ? " " : "") << row << "|" << text << "\n";
  }
  return out.str();
}

const Record& CommandResult::Begin() const { return Nth('B', 1); }
const Record& CommandResult::End() const { return Nth('E', 1); }

// A missing record fails the test but returns a blank one, so the caller's reference stays valid
// and the test runs on.
const Record& CommandResult::Nth(char kind, size_t n) const {
  static const Record none;
  size_t seen = 0;
  for (const Record& r : records)
    if (r.kind == kind && ++seen == n) return r;
  ADD_FAILURE() << "command \"" << line << "\" has no record " << kind << " #" << n;
  return none;
}

size_t CommandResult::Count(char kind) const {
  size_t n = 0;
  for (const Record& r : records) n += r.kind == kind;
  return n;
}

// stoi stops at the blank: "exit 3 ended" gives 3. A failed start logs exec-error instead, which
// gives -1.
int CommandResult::ExitCode() const {
  for (const std::string& r : results)
    if (r.rfind("exit ", 0) == 0) return std::stoi(r.substr(5));
  return -1;
}

bool CommandResult::StayedResident() const {
  for (const std::string& r : results)
    if (r.rfind("exit ", 0) == 0) return r.find("resident") != std::string::npos;
  return false;
}

int CommandResult::KeysLeft() const {
  for (const std::string& r : results)
    if (r.rfind("keys-left ", 0) == 0) return std::stoi(r.substr(10));
  return -1;
}

// The added blank makes the whole word match, so "exit" does not find "exit-code 1".
std::string CommandResult::Result(const std::string& word) const {
  for (const std::string& r : results)
    if (r.rfind(word + " ", 0) == 0) return r.substr(word.size() + 1);
  return "";
}

// Each word starts with a blank, so the result can follow "KEYS" directly: a, \r, {F1} give " 0061
// 1C0D 3B00". Plain characters carry scan code 0.
std::string KeyWords(const std::string& keys) {
  std::ostringstream out;
  auto word = [&out](unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, " %04X", value);
    out << text;
  };
  for (size_t i = 0; i < keys.size(); ++i) {
    const char c = keys[i];
    if (c == '\\' && i + 1 < keys.size()) {
      const char e = keys[++i];
      // Any other escaped character stands for itself, which is how a literal { or backslash is
      // typed.
      word(e == 'r' ? 0x1C0D : e == 'e' ? 0x011B : static_cast<uint8_t>(e));
    } else if (c == '{') {
      const size_t close = keys.find('}', i);
      const std::string name = keys.substr(i + 1, close - i - 1);
      i = close;
      // F1..F10 have the scan codes 3Bh..44h.
      if (name.size() >= 2 && name[0] == 'F') word(static_cast<unsigned>(0x3A + std::stoi(name.substr(1))) << 8);
      else ADD_FAILURE() << "unknown key {" << name << "}";
    } else {
      word(static_cast<uint8_t>(c));
    }
  }
  return out.str();
}

DosSession::DosSession(std::string machine) : machine_(std::move(machine)) {
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/veltrano-dos-XXXXXX";
  const char* made = mkdtemp(pattern);
  dir_ = made != nullptr ? made : "";
}

DosSession::~DosSession() {
  if (dir_.empty()) return;
  // A failed test keeps its script, log and screens for inspection.
  if (::testing::Test::HasFailure()) {
    std::cerr << "DOSBox files kept in " << dir_ << "\n";
    return;
  }
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

bool DosSession::Available(std::string* why) {
  if (std::system("command -v dosbox >/dev/null 2>&1") != 0) {
    *why = "dosbox is not installed";
    return false;
  }
  for (const char* name : {"VELTRANO.EXE", "VTDRIVE.EXE"})
    if (!fs::exists(fs::path(ProgramDir()) / name)) {
      *why = std::string(name) + " is not built in " + ProgramDir() + " (scripts/dos-build)";
      return false;
    }
  return true;
}

// Execute makes results_ as long as lines_, so this index fits both.
size_t DosSession::Command(const std::string& line) {
  lines_.push_back(line);
  return lines_.size() - 1;
}

size_t DosSession::Run(const std::string& words, const std::string& keys) {
  // Sent even without keys: a bare KEYS clears what an earlier command left in the driver's queue.
  // It takes an index of its own; the one returned is that of RUN.
  Command("KEYS" + KeyWords(keys));
  return Command("RUN " + words);
}

size_t DosSession::Hot(uint8_t shifts, const std::string& keys, int maxTicks) {
  char text[32];
  std::snprintf(text, sizeof text, "HOT %02X", shifts);
  Command("KEYS" + KeyWords(keys));
  std::string line = text;
  // The driver reads the shifts as hex but the ticks as decimal: 0Ah and 50 give "HOT 0A 50".
  // Without a number it applies its own limit.
  if (maxTicks > 0) line.append(" ").append(std::to_string(maxTicks));
  return Command(line);
}

size_t DosSession::Press(const std::string& keys, int maxTicks) {
  Command("KEYS" + KeyWords(keys));
  return Command("PRESS " + std::to_string(maxTicks));
}

void DosSession::Prepare() {
  const fs::path dir(dir_);
  const fs::path drive = dir / "c";
  fs::create_directories(drive);
  for (const char* name : {"VELTRANO.EXE", "VTDRIVE.EXE"})
    fs::copy_file(fs::path(ProgramDir()) / name, drive / name, fs::copy_options::overwrite_existing);
  {
    std::ofstream script(drive / "VTSCRIPT.TXT", std::ios::binary);
    for (const std::string& line : lines_) script << line << "\r\n";
    std::ofstream batch(drive / "RUN.BAT", std::ios::binary);
    batch << "VTDRIVE.EXE\r\nexit\r\n";
    std::ofstream conf(dir / "dosbox.conf");
    conf << "[sdl]\nfullscreen=false\noutput=surface\n"
            "[dosbox]\nmachine=" << machine_ << "\nmemsize=16\n"
            "[cpu]\ncore=dynamic\ncycles=fixed 30000\n"
            "[render]\nframeskip=10\n[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n"
            "[autoexec]\nmount c \"" << drive.string() << "\"\nc:\nRUN.BAT\n";
  }
}

std::string DosSession::LogSoFar() const {
  std::ifstream logFile(fs::path(dir_) / "c" / "LOG.TXT", std::ios::binary);
  std::ostringstream text;
  text << logFile.rdbuf();
  return text.str();
}

bool DosSession::Execute(std::string* error) {
  Prepare();
  const std::string command = "cd '" + dir_ + "' && HOME='" + dir_ +
                              "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout " +
                              std::to_string(kDosBoxSeconds) + " dosbox -conf dosbox.conf -exit >dosbox.out 2>&1";
  const int status = std::system(command.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    *error = "dosbox failed or timed out (status " + std::to_string(status) + ") in " + dir_;
    return false;
  }
  return Collect(error);
}

bool DosSession::Collect(std::string* error) {
  log_ = LogSoFar();
  std::ifstream snapsFile(fs::path(dir_) / "c" / "SNAPS.BIN", std::ios::binary);
  std::ostringstream snapsText;
  snapsText << snapsFile.rdbuf();
  const std::string snaps = snapsText.str();

  results_.assign(lines_.size(), CommandResult{});
  size_t nextRecord = 0;
  CommandResult* current = nullptr;
  size_t nextLine = 0;
  bool done = false;
  std::istringstream log(log_);
  std::string line;
  while (std::getline(log, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string head;
    words >> head;
    if (head == "CMD") {
      const std::string text = line.substr(4);
      while (nextLine < lines_.size() && lines_[nextLine] != text) ++nextLine;
      if (nextLine == lines_.size()) {
        *error = "the driver ran a command not in the script: " + text;
        return false;
      }
      current = &results_[nextLine++];
      current->line = text;
    } else if (head == "DONE") {
      done = true;
    } else if (current == nullptr) {
      continue;
    } else if (head == "RECORD") {
      if ((nextRecord + 1) * kRecordBytes > snaps.size()) {
        *error = "SNAPS.BIN is short";
        return false;
      }
      const std::string data = snaps.substr(nextRecord++ * kRecordBytes, kRecordBytes);
      Record r;
      r.kind = data[0];
      r.cursorCol = static_cast<uint8_t>(data[4]);
      r.cursorRow = static_cast<uint8_t>(data[5]);
      r.cursorType = Word(data, 6);
      r.videoMode = static_cast<uint8_t>(data[8]);
      r.toneTicks = Word(data, 10);
      r.key = Word(data, 12);
      std::copy(data.begin() + 16, data.end(), r.cells.begin());
      current->records.push_back(r);
    } else if (head == "RESULT") {
      current->results.push_back(line.substr(7));
    } else if (head == "MCB") {
      MemoryBlock b;
      std::string seg, owner, size;
      words >> seg >> owner >> size >> b.name;
      b.segment = static_cast<uint16_t>(std::stoul(seg, nullptr, 16));
      b.owner = static_cast<uint16_t>(std::stoul(owner, nullptr, 16));
      b.paragraphs = static_cast<uint16_t>(std::stoul(size, nullptr, 16));
      current->blocks.push_back(b);
    } else if (head == "VECTORS") {
      std::string v;
      while (words >> v) current->vectors.push_back(static_cast<uint32_t>(std::stoul(v, nullptr, 16)));
    } else if (head == "LEAKED") {
      std::string v;
      words >> v;
      current->leakedKeys.push_back(static_cast<uint16_t>(std::stoul(v, nullptr, 16)));
    } else if (head == "TONETICKS") {
      words >> current->toneTicks;
    } else if (head == "ERROR") {
      *error = "driver: " + line;
      return false;
    }
  }
  if (!done) {
    *error = "the driver did not finish; its log:\n" + log_;
    return false;
  }
  return true;
}

}  // namespace dos_test
