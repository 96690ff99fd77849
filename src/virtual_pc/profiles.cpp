#include "virtual_pc/profiles.h"

#include "virtual_pc/machine_state.h"

namespace vpc {

namespace {

// Model bytes: FFh PC, FEh XT (and the XT-based 3270 PC), FDh PCjr, F9h Convertible,
// FCh AT, FAh PS/2 model 30 (MCGA), F8h PS/2 model 80 (VGA). The configuration service
// (int 15h C0h) arrived with the AT, the Convertible and the PS/2 line; the PC, the XT,
// the PCjr and the 3270 PC leave carry set.
constexpr ProfileInfo kProfiles[] = {
    // profile, name, model, sub, C0h, 0084h, 12h/10h, 1Ah, mono, 15h, 3270
    {Profile::Mda, "MDA", 0xFF, 0x00, false, false, false, false, true, 0, false},
    {Profile::Cga, "CGA", 0xFE, 0x00, false, false, false, false, false, 0, false},
    {Profile::PcJr, "PCjr", 0xFD, 0x00, false, false, false, false, false, 0, false},
    {Profile::Convertible, "Convertible", 0xF9, 0x00, true, false, false, false, false, 0x5153,
     false},
    {Profile::ConvertibleLcd, "ConvertibleLcd", 0xF9, 0x00, true, false, false, false, false,
     0x5140, false},
    {Profile::Pc3270, "Pc3270", 0xFE, 0x00, false, false, false, false, false, 0, true},
    {Profile::EgaColor, "EgaColor", 0xFC, 0x01, true, true, true, false, false, 0, false},
    {Profile::EgaMono, "EgaMono", 0xFC, 0x01, true, true, true, false, true, 0, false},
    {Profile::Mcga, "MCGA", 0xFA, 0x00, true, true, false, true, false, 0, false},
    {Profile::Vga, "VGA", 0xF8, 0x00, true, true, true, true, false, 0, false},
};

}  // namespace

// The description of a profile.
const ProfileInfo& InfoOf(Profile profile) {
  for (const ProfileInfo& info : kProfiles)
    if (info.profile == profile) return info;
  return kProfiles[0];
}

// The description of the profile the machine was reset with.
const ProfileInfo& CurrentProfile() { return InfoOf(Machine().setup.profile); }

// Columns per BIOS video mode: 40 for modes 0, 1, 4, 5, 0Dh and 13h, 80 for the rest.
uint8_t ColumnsOfMode(uint8_t mode) {
  switch (mode) {
    case 0x00:
    case 0x01:
    case 0x04:
    case 0x05:
    case 0x0D:
    case 0x13:
      return 40;
    default:
      return 80;
  }
}

}  // namespace vpc
