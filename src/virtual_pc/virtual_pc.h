// The emulated PC: a PC without a CPU behind the machine seam (pc/machine.h).
// One global machine, reset per test. Tests and the terminal host drive it from here.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vpc {

// Machine profiles: they decide how each BIOS service answers.
enum class Profile : uint8_t {
  Mda,             // monochrome adapter, mode 7
  Cga,             // colour graphics adapter (snow)
  PcJr,            // model FDh
  Convertible,     // model F9h with an external CRT
  ConvertibleLcd,  // model F9h with its built-in LCD (5140h)
  Pc3270,          // 3270 PC configuration table
  EgaColor,
  EgaMono,         // EGA on a monochrome display (0087h bit 3 clear, BH 1)
  Mcga,
  Vga,
};

struct Setup {
  Profile profile = Profile::Vga;
  uint8_t mode = 3;    // BIOS video mode at power-on (Mda: 7; EgaMono: 7 or 0Fh)
  uint8_t rows = 25;   // text rows (EGA, MCGA, VGA keep rows-1 at 0040:0084; others: 25)
  uint8_t cols = 0;    // 0: as the mode implies (40 for modes 0, 1, 4, 5, 0Dh, 13h; else 80)
  uint16_t year = 2026;
  uint8_t month = 6;
  uint8_t day = 21;
};

// A fresh machine: memory cleared, BIOS data area set for the profile and mode, screen
// blank (blanks in attribute 07h), cursor at the top-left, cursor type 0607h, clock at 0,
// queues, logs and the status-port script empty, idle, delay and rotator hooks cleared,
// cursor emulation off, no resident program.
//
// Model bytes (F000:FFFE): Mda FFh, Cga FEh, PcJr FDh, Convertible(Lcd) F9h, Pc3270 FEh,
// EgaColor/EgaMono FCh, Mcga FAh, Vga F8h. Int 15h C0h gives a configuration table on
// the Convertible, EGA (AT), MCGA and VGA profiles; Mda, Cga (PC, XT), PcJr and Pc3270
// answer carry set.
void Reset(const Setup& setup = {});
// The setup of the last Reset with the values the machine settled on (mode, rows, cols).
const Setup& CurrentSetup();

// Changes the BIOS video mode byte (and the columns it implies) as a program would;
// video memory, rows and cursors stay.
void SetVideoMode(uint8_t mode);

// --- Memory. ---
uint8_t* Memory();  // the 1 MB image
uint32_t Linear(uint16_t segment, uint16_t offset);

// --- Screen, page 0 at the segment of the current mode (B000h in mode 7, else B800h). ---
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};
uint16_t ScreenSegment();
uint8_t Rows();
uint8_t Cols();
Cell CellAt(uint8_t row, uint8_t col);  // 1-based
void PutCell(uint8_t row, uint8_t col, Cell cell);
// Writes code page 437 bytes from (row, col) on, in attr.
void PutText(uint8_t row, uint8_t col, const std::string& cp437, uint8_t attr = 0x07);
// Every cell of the screen, row after row.
std::vector<Cell> ScreenCells();
// Text of a rectangle, one line per row, code page 437 shown as UTF-8 glyphs; with
// attrs, each cell is followed by its attribute in hex in brackets.
std::string Dump(uint8_t row, uint8_t col, uint8_t rows, uint8_t cols, bool attrs = false);
std::string RowText(uint8_t row);  // the whole row as UTF-8
// Cursor of the active page, 1-based, and whether its type makes it visible (start line
// bit 5 clear).
uint8_t CursorRow();
uint8_t CursorCol();
bool CursorVisible();
uint16_t CursorType();

// --- Code page 437. ---
std::string Cp437ToUtf8(uint8_t ch);
// The code page 437 byte of a Unicode code point, or -1 when there is none.
int Cp437FromUnicode(uint32_t codepoint);

// --- Keyboard. ---
// A keystroke as the keyboard interrupt sees it: scan code, character code (0 for an
// extended key, whose code then follows as the second half), and the shift state.
struct Keystroke {
  uint8_t scan = 0;
  uint8_t ascii = 0;
  uint8_t extended = 0;  // the second half when ascii is 0
  uint8_t shifts = 0;    // 1 right Shift, 2 left Shift, 4 Ctrl, 8 Alt
};
void PushKey(uint8_t code);           // a plain character code (scan code of a US keyboard)
void PushExtendedKey(uint8_t code);   // 0, then code (F10 is 44h)
void PushText(const std::string& cp437);
void PushKeystroke(const Keystroke& k);
// Keystrokes not yet read whole (an extended key whose 0 has been read still counts).
size_t PendingKeys();
// Called when the program reads a key and none is waiting; it may push keys. The read
// calls it again until a key comes; after 1000 calls in a row that bring none (or 1000
// empty rounds without a hook) the process aborts with "keyboard starved" on stderr
// (a fatal test failure, never a hang). KeyPressed never calls it.
void SetIdleHook(std::function<void()> hook);

// --- Time, sound, date. ---
uint64_t NowMs();  // the virtual clock; every delay advances it instantly
struct Tone {
  uint16_t hertz;
  uint64_t start_ms;
  uint64_t length_ms;  // up to the next change or stop
};
const std::vector<Tone>& Tones();
bool ToneSounding();
void SetDate(uint16_t year, uint8_t month, uint8_t day);
// Called after every delay with its length (the terminal host renders there).
void SetDelayHook(std::function<void(uint16_t ms)> hook);

// --- The colour adapter's status port 3DAh, and interrupt masking. ---
// Values that successive reads of 3DAh return; after the script runs out, reads return
// 09h (vertical retrace) forever. Scripting also sets the read count back to 0. Other
// ports read FFh.
void ScriptStatusPort(const std::vector<uint8_t>& values);
uint64_t StatusPortReads();
struct InterruptRecord {
  uint64_t disables = 0;
  uint64_t enables = 0;
  bool disabled_now = false;
  // Video memory accesses (each byte or word read or write counts once) made with
  // interrupts enabled while SnowCheck would need them disabled are the screen writer's
  // business; the machine only counts accesses by state.
  uint64_t accesses_disabled = 0;
  uint64_t accesses_enabled = 0;
};
const InterruptRecord& Interrupts();

// --- BIOS service log. ---
// Every call of VideoBios and SystemServices, with the registers as the caller gave them.
struct BiosCall {
  uint8_t interrupt;  // 10h or 15h
  uint16_t ax, bx, cx, dx;
};
const std::vector<BiosCall>& BiosCalls();
// Whether the video BIOS's cursor-size emulation was switched on (10h AX=1200h BL=34h).
bool CursorEmulation();

// --- A country file the machine holds (pc/country_file.h). ---
// Resolves a callsign to a prefix result row (4 prefix columns, "|", a country record), or
// nothing when the file does not list it. Without a hook the machine holds no country file;
// Reset takes the hook away.
using CountryFileHook = std::function<std::optional<std::string>(const std::string& call)>;
void SetCountryFileHook(CountryFileHook hook);

// --- The station's rotator (pc/rotator.h). ---
// Called by TurnRotator with the azimuth; its answer is TurnRotator's. Without a hook (as
// after Reset) TurnRotator fails.
void SetRotatorHook(std::function<bool(uint16_t azimuth)> hook);

}  // namespace vpc
