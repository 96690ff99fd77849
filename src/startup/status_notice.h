// The installation banner and the removal notice.
#pragma once

#include <cstdint>

// The status entry: 0 shows the banner with the pop-up key, anything else the removal notice.
void ResidentStatusNotice(uint8_t status);
// Opens the banner window with its fixed lines; leaves it open and the cursor hidden.
void ShowTitleBanner();
// The banner with the pop-up key, for six seconds.
void ShowPopUpKeyBanner();
