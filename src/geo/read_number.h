// The one conversion from text to real number: table fields, typed coordinates, LA/LO words.
#pragma once

#include "base/text.h"

// Accepted text: leading blanks (' '), an optional '+' or '-', digits with an optional
// '.' that needs a digit after it (the digits before it may be missing), an optional
// exponent 'E' or 'e' with an optional sign and decimal digits below 64 in magnitude, and
// nothing after. Every other text, an exponent of 64 or more among them, gives 0.
// A value beyond the range of double (only texts of some 300 digits reach it) also gives 0,
// so the result is always finite. Up to 15 significant digits with a net power of ten of at
// most 22 either way are rounded correctly; longer texts may in rare cases be one bit off.
double ReadNumber(TextSpan text);
