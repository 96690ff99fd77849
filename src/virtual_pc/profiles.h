// What each machine profile is: model bytes, which BIOS services answer, and how.
#pragma once

#include <cstdint>

#include "virtual_pc/virtual_pc.h"

namespace vpc {

struct ProfileInfo {
  Profile profile;
  const char* name;
  uint8_t model;             // byte at F000:FFFE and byte 2 of the configuration table
  uint8_t submodel;          // byte 3 of the configuration table
  bool config_table;         // int 15h AH=C0h answers (carry clear)
  bool rows_in_bios_data;    // keeps rows-1 at 0040:0084 (EGA, MCGA, VGA)
  bool ega_info;             // answers int 10h AH=12h BL=10h (EGA, VGA)
  bool display_combination;  // answers int 10h AX=1A00h (VGA, MCGA)
  bool monochrome;           // only mode 7 exists (MDA, EGA on a monochrome display)
  uint16_t display_model;    // int 10h AH=15h: first word of the block (0: no service)
  bool pc3270;               // int 10h AX=3000h points to a 3270 PC table
};

const ProfileInfo& InfoOf(Profile profile);
const ProfileInfo& CurrentProfile();

// Columns that the BIOS sets at 0040:004A for a video mode.
uint8_t ColumnsOfMode(uint8_t mode);

}  // namespace vpc
