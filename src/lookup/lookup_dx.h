// The search dialog: a query, then the matches one at a time, then the result.
#pragma once

#include "base/text.h"

void LookupDx();
// Writes three texts, each cut or padded to 37 characters, at rows 5, 6 and 10.
void ShowMatchLines(TextSpan first, TextSpan second, TextSpan options);
