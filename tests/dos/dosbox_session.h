// Runs the real VELTRANO.EXE in DOSBox under the DOS test driver (tests/dos/driver) and
// reads back what the driver recorded: one list of records per driver command, each a
// copy of the text screen with its cursor, taken when the command began (B), at each key
// wait (W, with the key it was given), when the screen settled with no key asked for (S,
// the timed boxes), when a key was asked for beyond the script (X), and at the end (E).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dos_test {

struct Record {
  char kind = 0;
  uint16_t key = 0;
  uint8_t cursorRow = 0, cursorCol = 0;  // 1-based
  uint16_t cursorType = 0;               // 0040:0060; bit 13 hides the cursor
  uint8_t videoMode = 0;
  uint16_t toneTicks = 0;  // ticks the speaker was on since the command began
  std::array<uint8_t, 4000> cells{};

  // Row (1-based) as text, trailing blanks dropped.
  std::string Row(int row) const;
  // Characters of a row from a column on (1-based).
  std::string Text(int row, int col, int count) const;
  uint8_t Attr(int row, int col) const;
  bool CursorHidden() const { return (cursorType & 0x2000) != 0; }
  // Cells, cursor position and cursor shape all equal.
  bool SameScreen(const Record& other) const;
  // The screen as text, for failure messages.
  std::string Dump() const;
};

struct MemoryBlock {
  uint16_t segment = 0, owner = 0, paragraphs = 0;
  std::string name;
};

struct CommandResult {
  std::string line;
  std::vector<Record> records;
  std::vector<std::string> results;
  std::vector<MemoryBlock> blocks;  // MCB
  std::vector<uint32_t> vectors;    // VECTORS: 08h 09h 16h 1Ch 28h 2Fh
  std::vector<uint16_t> leakedKeys; // keys the BIOS got after the command
  int toneTicks = 0;

  const Record& Begin() const;
  const Record& End() const;
  // The n-th (1-based) record of a kind.
  const Record& Nth(char kind, size_t n) const;
  size_t Count(char kind) const;
  // From RESULT lines.
  int ExitCode() const;      // -1 when there was none
  bool StayedResident() const;
  int KeysLeft() const;      // -1 when there was none
  // The RESULT line that begins with `word`, without it ("" when there was none).
  std::string Result(const std::string& word) const;
};

// The folder of the DOS programs: VELTRANO_DOS_DIR from the environment, else the build's.
std::string ProgramDir();
// The symbols of VELTRANO.EXE's image, from the ELF file the build leaves beside it.
std::map<std::string, unsigned> ImageSymbols();

// The key words the driver feeds: characters as themselves, \r Enter, \e Esc, and
// extended keys by name in braces: {F1} {F10}.
std::string KeyWords(const std::string& keys);

class DosSession {
 public:
  // machine: DOSBox's machine type (svga_s3, vgaonly, ega, cga, hercules).
  explicit DosSession(std::string machine = "svga_s3");
  ~DosSession();
  DosSession(const DosSession&) = delete;
  DosSession& operator=(const DosSession&) = delete;

  // Whether DOSBox and the two DOS programs are there; the reason when not.
  static bool Available(std::string* why);

  // Adds one driver command; returns its index.
  size_t Command(const std::string& line);
  // RUN with these words, keys queued first.
  size_t Run(const std::string& words, const std::string& keys = "");
  // HOT with these shift bits (Alt + left Shift = 0A), keys queued first; with
  // maxTicks, waits no longer than that for the pop-up.
  size_t Hot(uint8_t shifts, const std::string& keys = "", int maxTicks = 0);

  // PRESS: keys queued first, then a wait of at most maxTicks for keys typed into DOSBox's
  // window (see dosbox_window.h).
  size_t Press(const std::string& keys, int maxTicks);

  // Runs DOSBox once over all commands and reads the results; false with a message.
  bool Execute(std::string* error);
  // The two halves of Execute around running DOSBox: the drive C, the script and the
  // configuration written; and, once DOSBox has ended, what the driver wrote read back.
  void Prepare();
  bool Collect(std::string* error);
  const std::string& Dir() const { return dir_; }
  // What the driver has logged so far (LOG.TXT), while DOSBox runs.
  std::string LogSoFar() const;
  const CommandResult& operator[](size_t index) const { return results_.at(index); }
  const std::string& Log() const { return log_; }

 private:
  std::string machine_;
  std::string dir_;
  std::vector<std::string> lines_;
  std::vector<size_t> indexOfLine_;  // result index of each line that is a command
  std::vector<CommandResult> results_;
  std::string log_;
};

}  // namespace dos_test
