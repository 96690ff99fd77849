// The line editor: typed keys become one line, echoed and edited at the cursor.
#include "console/line_editor.h"

#include "console/console.h"
#include "pc/machine.h"
#include "screen/text_screen.h"

namespace {

// The typed characters and, after Enter, CR LF: 126 + 2. What lies past the current
// length is the earlier text that Ctrl-D and Ctrl-F bring back.
char lineBuffer[kConsoleLineLimit + 2];
uint8_t lineLength = 0;

constexpr uint8_t kCtrlA = 1;
constexpr uint8_t kCtrlD = 4;
constexpr uint8_t kCtrlF = 6;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kCtrlS = 19;
constexpr uint8_t kEsc = 27;

// Codes 32 to 255 are characters; the rest are controls.
bool Printable(uint8_t code) { return code >= 32; }

// Appends one character to the line and echoes it.
void Append(char ch) {
  lineBuffer[lineLength++] = ch;
  ConsoleWrite(TextSpan(&ch, 1));
}

// Removes the last character: the cursor goes one cell back (to the end of the row above
// when the line had wrapped there) and that cell is blanked.
void RemoveLast() {
  if (lineLength == 0) return;
  --lineLength;
  uint8_t row = CursorRow();
  uint8_t col = CursorCol();
  if (col > ConsoleWindowLeft()) {
    --col;
  } else if (row > ConsoleWindowTop()) {
    --row;
    col = ConsoleWindowRight();
  }
  const bool screenSnow = SnowCheck;
  SnowCheck = ConsoleSnowCheck();
  WriteAt(row, col, ConsoleAttr(), " ");
  SnowCheck = screenSnow;
  SetCursor(row, col);
}

// Brings back the earlier character at the end of the line, if there is a printable one.
bool Recall() {
  if (lineLength >= kConsoleLineLimit) return false;
  const char ch = lineBuffer[lineLength];
  if (!Printable(static_cast<uint8_t>(ch))) return false;
  Append(ch);
  return true;
}

// Ends the line: CR LF behind it, the cursor to the first column of the next row.
void EndLine() {
  lineBuffer[lineLength] = '\r';
  lineBuffer[lineLength + 1] = '\n';
  uint8_t row = CursorRow();
  if (row < ConsoleWindowBottom()) ++row;
  SetCursor(row, ConsoleWindowLeft());
}

}  // namespace

// Empties the buffer so that nothing can be brought back.
void ClearLineBuffer() {
  for (char& ch : lineBuffer) ch = 0;
  lineLength = 0;
}

// The text, then the line end that stops Ctrl-F.
void OfferEarlierText(TextSpan text) {
  const uint16_t length = text.length < kConsoleLineLimit ? text.length : kConsoleLineLimit;
  for (uint16_t i = 0; i < length; ++i) lineBuffer[i] = text[i];
  lineBuffer[length] = '\r';
  lineBuffer[length + 1] = '\n';
  lineLength = 0;
}

// Reads keys until Enter and hands back the line typed.
void ConsoleReadLine(Text<kConsoleLineLimit>& line) {
  lineLength = 0;
  for (;;) {
    const uint8_t key = pc::ReadKey();
    if (key == 0) {
      pc::ReadKey();  // the second half of a function or cursor key
      continue;
    }
    if (key == kEnter) break;
    if (Printable(key)) {
      if (lineLength < kConsoleLineLimit) Append(static_cast<char>(key));
    } else if (key == kBackspace || key == kCtrlS) {
      RemoveLast();
    } else if (key == kEsc || key == kCtrlA) {
      while (lineLength > 0) RemoveLast();
    } else if (key == kCtrlD) {
      Recall();
    } else if (key == kCtrlF) {
      while (Recall()) {
      }
    }
  }
  EndLine();
  line.Assign(TextSpan(lineBuffer, lineLength));
}
