/*
 * Draws prompts, hints and blanks at offsets from CurrentWindow and reads typed lines behind the
 * prompts. EntryText1 and EntryText2 go in as prompts and come back as answers, so the caller must
 * set both again before each ReadEntryFields.
 */
#include "lookup/entry_fields.h"

#include "base/upcase_text.h"
#include "console/console.h"
#include "screen/colors.h"
#include "screen/text_screen.h"
#include "screen/window_stack.h"
#include "startup/settings.h"

Text45 EntryText1;
Text45 EntryText2;

namespace {

constexpr uint8_t kHintRow = 10;
constexpr uint8_t kHintLength = 33;

// The hint line alone: the text, then blanks over whatever a longer hint left there.
void WriteHint(TextSpan hint) {
  Text45 line(hint);
  // Without this test a hint longer than 33 characters would make the blank count negative.
  if (line.Length() < kHintLength) line.AppendRepeated(' ', kHintLength - line.Length());
  WriteInWindow(kHintRow, 2, line);
}

void WriteFieldHint(TextSpan coordinateHint) {
  if (SearchMethod == 1 || SearchMethod == 2)
    WriteHint("\x11\xD9 to cancel.");
  else if (SearchMethod == 3)
    WriteHint(coordinateHint);
}

// Shows the prompt on row, reads a line behind it, and leaves it in capitals in field.
void ReadField(uint8_t row, Text45& field) {
  // The prompt is drawn and measured before Assign replaces it with the answer: "Enter DX latitude
  // : " has 21 characters, so typing starts at column 2 + 21 = 23.
  WriteInWindow(row, 2, field);
  SetCursor(static_cast<uint8_t>(CurrentWindow.top + row),
            static_cast<uint8_t>(CurrentWindow.left + 2 + field.Length()));
  Text<kConsoleLineLimit> line;
  ConsoleReadLine(line);
  field.Assign(line);  // the first 45 characters
  UpcaseText(field);
}

}  // namespace

void WriteInWindow(uint8_t row, uint8_t col, TextSpan text) {
  WriteAt(static_cast<uint8_t>(CurrentWindow.top + row),
          static_cast<uint8_t>(CurrentWindow.left + col), KeepAttr, text);
}

void ReadEntryFields() {
  if (!EntryText1.Empty()) {
    WriteFieldHint("(+North/-South), \x11\xD9 to cancel.");
    ReadField(4, EntryText1);
    // Clearing the second prompt skips its question, and the caller does not mistake it for a
    // typed longitude.
    if (EntryText1.Empty()) EntryText2.Clear();
  }
  if (!EntryText2.Empty()) {
    WriteFieldHint("(+West/-East), \x11\xD9 to cancel.");
    ReadField(5, EntryText2);
  }
}

void ClearWorkArea() {
  FillRect(static_cast<uint8_t>(CurrentWindow.top + 4), static_cast<uint8_t>(CurrentWindow.left + 1),
           static_cast<uint8_t>(MainWindowHeight - 7), static_cast<uint8_t>(MainWindowWidth - 2),
           NormalAttr, ' ');
  Text45 blanks;
  blanks.AppendRepeated(' ', kHintLength);
  WriteInWindow(kHintRow, 2, blanks);
}
