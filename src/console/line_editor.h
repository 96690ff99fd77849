// The line editor's own buffer, shared between the calls of ConsoleReadLine.
#pragma once

// Empties the buffer: afterwards Ctrl-D and Ctrl-F have nothing to bring back.
void ClearLineBuffer();
