// The three message boxes of start-up.
#pragma once

void ShowAlreadyInstalled();
void ShowInstallFailure();
// The warning shown when no words are given; true when the user answers Y.
bool AskToInstallWithDefaults();
