// The pop-up main menu: the procedure the services call on the hot key.
#pragma once

#include <cstdint>

void MainMenuPopUp();
// Moves the highlight bar to the row of method and the cursor to the choice field.
void HighlightMethod(uint8_t method);
