// The two help screens: a window over the current one that lists its keys.
#pragma once

// The keys of the main menu; returns after one key. Of an extended key only the leading
// 0 is read: its code is the caller's next key.
void ShowMainHelp();
// The keys of the match selection; returns after one key, as ShowMainHelp. With
// rotatorKeys also the result screen's S and L, which turn the rotator.
void ShowSelectHelp(bool rotatorKeys = false);
