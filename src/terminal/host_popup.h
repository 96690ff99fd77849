// The pop-up on the hot key: the shell's screen into video memory, the resident program's
// window drawn over it, and the screen given back.
#pragma once

#include "terminal/host_state.h"
#include "terminal/key_decoder.h"
#include "terminal/overlay.h"

namespace term {

// The emulated PC's screen and cursor now.
PcScreen CurrentPcScreen();
// The frame the terminal shows now, or null when it is not known.
const Frame* LastFrame(const Host& h);
// Gives back the frames that only the pop-up and the start-up boxes draw with: at large
// sizes they are a good part of what the resident program holds.
void ReleaseFrames(Host& h);
// Sends the terminal the cells that changed since the last frame, over the shell's screen
// through the pop-up's drawing.
void Render(Host& h);
// The alert and the error bar ring the terminal's bell once each; other tones are silent.
void RingBells(Host& h);
// After a size change while a box or the pop-up shows: the screen under it at the new size,
// drawn again whole.
void RedrawAfterResize(Host& h);
// The shell's screen drawn again whole from the tracked copy, over its cells.
void RedrawShellScreen(Host& h);
// Whether a decoded key is the resident copy's hot key.
bool IsHotKey(const DecodedKey& k);
// The hot key: the pop-up, and the screen back when it closes.
void PopUp(Host& h, const DecodedKey& key);
// A remove request from another copy of this user: the program unloads as after F10, with
// its removal notice over the shell's screen.
void RemoveOverShell(Host& h);

}  // namespace term
