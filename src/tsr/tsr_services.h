// The TSR services as the program sees them: the resident platform of the machine.
#pragma once

#include <cstdint>

#include "pc/machine.h"

inline constexpr uint8_t PopUpEntrySlot = 2;
inline constexpr uint8_t StatusEntrySlot = 5;
inline constexpr uint16_t PopUpOnHotKeyOnly = 16;  // ServiceFlags
inline constexpr uint8_t AltShiftBit = 8;
inline constexpr int16_t CopyIsResident = -1;

using pc::FindResidentCopy;
using pc::InitServices;
using pc::ReleaseMultiplexStub;
using pc::RequestUnload;
using pc::SetServiceEntry;
using pc::SetServiceStacks;
using pc::SoundServiceAlert;
using pc::StayResident;
