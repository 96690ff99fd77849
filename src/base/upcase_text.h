// Letters a to z become A to Z in place; every other character is left alone.
#pragma once

#include "base/text.h"

void UpcaseText(TextRef& text);
