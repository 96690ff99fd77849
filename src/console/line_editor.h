// The line editor's own buffer, shared between the calls of ConsoleReadLine.
#pragma once

#include "base/text.h"

// Empties the buffer: afterwards Ctrl-D and Ctrl-F have nothing to bring back.
void ClearLineBuffer();
// Leaves `text` (at most 126 characters) as the earlier text of the buffer: at the next line
// read Ctrl-D and Ctrl-F bring it back as they would the line typed before.
void OfferEarlierText(TextSpan text);
