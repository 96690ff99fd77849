// The prefix table's rows as text: columns 1-4 the prefix (left-justified, blank-padded),
// then the country number; the comment names the country row it points at.
#pragma once

#include "geo/prefix_table.h"

// clang-format off
inline constexpr char kPrefixRows[][kPrefixEntryCapacity + 1] = {
    "/A  1",    // 1 ABU AIL
    "AA  356",  // 2 U.S.A.
    "AA1 75",   // 3 CONNECTICUT
    "AA1 190",  // 4 MAINE
    "AA1 203",  // 5 MASSACHUSETTS
    "AA1 233",  // 6 NEW HAMPSHIRE
    "AA1 278",  // 7 RHODE ISLAND
    "AA1 384",  // 8 VERMONT
    "AA2 234",  // 9 NEW JERSEY
    "AA2 236",  // 10 NEW YORK
    "AA2 237",  // 11 NEW YORK LONG ISLAND
    "AA3 84",   // 12 DELAWARE
    "AA3 202",  // 13 MARYLAND
    "AA3 264",  // 14 PENNSYLVANIA
    "AA4 4",    // 15 ALABAMA
    "AA4 109",  // 16 FLORIDA
    "AA4 118",  // 17 GEORGIA
    "AA4 164",  // 18 KENTUCKY
    "AA4 245",  // 19 NORTH CAROLINA
    "AA4 307",  // 20 SOUTH CAROLINA
    "AA4 338",  // 21 TENNESSEE
    "AA4 387",  // 22 VIRGINIA
    "AA5 21",   // 23 ARKANSAS
    "AA5 184",  // 24 LOUISIANA
    "AA5 214",  // 25 MISSISSIPPI
    "AA5 235",  // 26 NEW MEXICO
    "AA5 254",  // 27 OKLAHOMA
    "AA5 339",  // 28 TEXAS
    "AA6 52",   // 29 CALIFORNIA
    "AA7 20",   // 30 ARIZONA
    "AA7 140",  // 31 IDAHO
    "AA7 219",  // 32 MONTANA
    "AA7 231",  // 33 NEVADA
    "AA7 257",  // 34 OREGON
    "AA7 378",  // 35 UTAH
    "AA7 394",  // 36 WASHINGTON
    "AA7 404",  // 37 WYOMING
    "AA8 210",  // 38 MICHIGAN
    "AA8 253",  // 39 OHIO
    "AA8 397",  // 40 WEST VIRGINIA
    "AA9 141",  // 41 ILLINOIS
    "AA9 143",  // 42 INDIANA
    "AA9 402",  // 43 WISCONSIN
    "AA0 72",   // 44 COLORADO
    "AA0 145",  // 45 IOWA
    "AA0 162",  // 46 KANSAS
    "AA0 213",  // 47 MINNESOTA
    "AA0 215",  // 48 MISSOURI
    "AA0 227",  // 49 NEBRASKA
    "AA0 246",  // 50 NORTH DAKOTA
    "AA0 308",  // 51 SOUTH DAKOTA
    "AB  356",  // 52 U.S.A.
    "AC  356",  // 53 U.S.A.
    "AD  356",  // 54 U.S.A.
    "AE  356",  // 55 U.S.A.
    "AF  356",  // 56 U.S.A.
    "AG  356",  // 57 U.S.A.
    "AH  356",  // 58 U.S.A.
    "AI  356",  // 59 U.S.A.
    "AJ  356",  // 60 U.S.A.
    "AK  356",  // 61 U.S.A.
    "AL  6",    // 62 ALASKA
    "AM  314",  // 63 SPAIN
    "AN  314",  // 64 SPAIN
    "AO  314",  // 65 SPAIN
    "AP  259",  // 66 PAKISTAN
    "AQ  259",  // 67 PAKISTAN
    "AR  259",  // 68 PAKISTAN
    "AS  259",  // 69 PAKISTAN
    "AT  142",  // 70 INDIA
    "AU  142",  // 71 INDIA
    "AV  142",  // 72 INDIA
    "AW  142",  // 73 INDIA
    "AX  24",   // 74 AUSTRALIA - SYDNEY
    "AY  19",   // 75 ARGENTINA
    "AZ  19",   // 76 ARGENTINA
    "A2  41",   // 77 BOTSWANA
    "A35 343",  // 78 TONGA
    "A4  255",  // 79 OMAN
    "A51 38",   // 80 BHUTAN
    "A6  360",  // 81 UNITED ARAB EMRTS
    "A7  272",  // 82 QATAR
    "A8  179",  // 83 LIBERIA
    "A9  30",   // 84 BAHRAIN
    "BA  65",   // 85 CHINA
    "BB  65",   // 86 CHINA
    "BC  65",   // 87 CHINA
    "BD  65",   // 88 CHINA
    "BE  65",   // 89 CHINA
    "BF  65",   // 90 CHINA
    "BG  65",   // 91 CHINA
    "BH  65",   // 92 CHINA
    "BI  65",   // 93 CHINA
    "BJ  65",   // 94 CHINA
    "BK  65",   // 95 CHINA
    "BL  65",   // 96 CHINA
    "BM  65",   // 97 CHINA
    "BN  65",   // 98 CHINA
    "BO  65",   // 99 CHINA
    "BP  65",   // 100 CHINA
    "BQ  65",   // 101 CHINA
    "BR  65",   // 102 CHINA
    "BS  65",   // 103 CHINA
    "BT  65",   // 104 CHINA
    "BU  65",   // 105 CHINA
    "BV  336",  // 106 TAIWAN
    "BW  65",   // 107 CHINA
    "BX  65",   // 108 CHINA
    "BY  65",   // 109 CHINA
    "BZ  65",   // 110 CHINA
    "CA  64",   // 111 CHILE
    "CB  64",   // 112 CHILE
    "CC  64",   // 113 CHILE
    "CD  64",   // 114 CHILE
    "CE  64",   // 115 CHILE
    "CE9A17",   // 116 ANTARCTICA
    "CE9A310",  // 117 SOUTH SHETLAND IS
    "CE0A95",   // 118 EASTER IS
    "CE0X290",  // 119 SAN FELIX IS
    "CE0Z161",  // 120 JUAN FERNANDEZ IS
    "CF  56",   // 121 CANADA
    "CG  56",   // 122 CANADA
    "CH  56",   // 123 CANADA
    "CI  56",   // 124 CANADA
    "CJ  56",   // 125 CANADA
    "CK  56",   // 126 CANADA
    "CL  80",   // 127 CUBA
    "CM  80",   // 128 CUBA
    "CN  221",  // 129 MOROCCO
    "CO  80",   // 130 CUBA
    "CP  39",   // 131 BOLIVIA
    "CQ  270",  // 132 PORTUGAL
    "CR  270",  // 133 PORTUGAL
    "CR4 58",   // 134 CAPE VERDE IS
    "CR5 292",  // 135 SAO THOME
    "CR6 14",   // 136 ANGOLA
    "CR7 222",  // 137 MOZAMBIQUE
    "CR9 186",  // 138 MACAO
    "CS  270",  // 139 PORTUGAL
    "CT1 270",  // 140 PORTUGAL
    "CT2 28",   // 141 AZORES IS
    "CT3 189",  // 142 MADEIRA IS
    "CU  28",   // 143 AZORES IS
    "CV  362",  // 144 URUGUAY
    "CW  362",  // 145 URUGUAY
    "CX  362",  // 146 URUGUAY
    "CY  56",   // 147 CANADA
    "CY0 288",  // 148 SABLE IS
    "CY0 323",  // 149 ST. PAUL IS
    "CZ  56",   // 150 CANADA
    "C21 225",  // 151 NAURU
    "C31 13",   // 152 ANDORRA
    "C4  81",   // 153 CYPRUS
    "C5A 117",  // 154 GAMBIA
    "C6A 29",   // 155 BAHAMA IS
    "C7  403",  // 156 WORLD METEOROLOGICAL
    "C8  222",  // 157 MOZAMBIQUE
    "C9M 222",  // 158 MOZAMBIQUE
    "DA  395",  // 159 WEST GERMANY
    "DB  395",  // 160 WEST GERMANY
    "DC  395",  // 161 WEST GERMANY
    "DD  395",  // 162 WEST GERMANY
    "DE  395",  // 163 WEST GERMANY
    "DF  395",  // 164 WEST GERMANY
    "DG  395",  // 165 WEST GERMANY
    "DH  395",  // 166 WEST GERMANY
    "DI  395",  // 167 WEST GERMANY
    "DJ  395",  // 168 WEST GERMANY
    "DK  395",  // 169 WEST GERMANY
    "DL  395",  // 170 WEST GERMANY
    "DM  94",   // 171 EAST GERMANY
    "DN  395",  // 172 WEST GERMANY
    "DO  395",  // 173 WEST GERMANY
    "DP0 17",   // 174 ANTARCTICA
    "DQ  395",  // 175 WEST GERMANY
    "DR  395",  // 176 WEST GERMANY
    "DS  309",  // 177 SOUTH KOREA
    "DT  94",   // 178 EAST GERMANY
    "DU  267",  // 179 PHILIPPINES
    "DV  267",  // 180 PHILIPPINES
    "DW  267",  // 181 PHILIPPINES
    "DX  267",  // 182 PHILIPPINES
    "DY  267",  // 183 PHILIPPINES
    "DZ  267",  // 184 PHILIPPINES
    "D2  14",   // 185 ANGOLA
    "D3  14",   // 186 ANGOLA
    "D4  58",   // 187 CAPE VERDE IS
    "D5  179",  // 188 LIBERIA
    "D6  73",   // 189 COMORO IS
    "D7  309",  // 190 SOUTH KOREA
    "D8  309",  // 191 SOUTH KOREA
    "D9  309",  // 192 SOUTH KOREA
    "EA  314",  // 193 SPAIN
    "EA6 32",   // 194 BALEARIC IS
    "EA8 57",   // 195 CANARY IS
    "EA9 207",  // 196 MELILLA
    "EA0 314",  // 197 SPAIN
    "EB  314",  // 198 SPAIN
    "EC  314",  // 199 SPAIN
    "ED  314",  // 200 SPAIN
    "EE  314",  // 201 SPAIN
    "EF  314",  // 202 SPAIN
    "EG  314",  // 203 SPAIN
    "EH  314",  // 204 SPAIN
    "EI  148",  // 205 IRELAND
    "EJ  148",  // 206 IRELAND
    "EK  371",  // 207 USSR-MOSCOW
    "EL  179",  // 208 LIBERIA
    "EM  371",  // 209 USSR-MOSCOW
    "EN  371",  // 210 USSR-MOSCOW
    "EO  371",  // 211 USSR-MOSCOW
    "EP  146",  // 212 IRAN
    "EQ  146",  // 213 IRAN
    "ER  371",  // 214 USSR-MOSCOW
    "ES  102",  // 215 ESTONIAN S.S.R.
    "ET  103",  // 216 ETHIOPIA
    "EU  50",   // 217 BYELORUSSIAN S.S.R.
    "EV  50",   // 218 BYELORUSSIAN S.S.R.
    "EW  50",   // 219 BYELORUSSIAN S.S.R.
    "EX  371",  // 220 USSR-MOSCOW
    "EY  371",  // 221 USSR-MOSCOW
    "EZ  371",  // 222 USSR-MOSCOW
    "FA  9",    // 223 ALGERIA
    "FA  110",  // 224 FRANCE
    "FB8W79",   // 225 CROZET IS
    "FB8X166",  // 226 KERGUELEN IS
    "FB8Z11",   // 227 AMSTERDAM IS
    "FC  76",   // 228 CORSICA
    "FD  110",  // 229 FRANCE
    "FE  110",  // 230 FRANCE
    "FF  110",  // 231 FRANCE
    "FF7 194",  // 232 MALI REP.
    "FF8 204",  // 233 MAURITANIA
    "FF8 298",  // 234 SENEGAL REP.
    "FF8 388",  // 235 VOLTAIC REP.
    "FG7 126",  // 236 GUADELOUPE
    "FG  126",  // 237 GUADELOUPE
    "FH8 206",  // 238 MAYOTTE
    "FI  110",  // 239 FRANCE
    "FJ  126",  // 240 GUADELOUPE
    "FK  232",  // 241 NEW CALEDONIA
    "FL  87",   // 242 DJIBOUTI
    "FM  201",  // 243 MARTINQUE
    "FN  110",  // 244 FRANCE
    "FO  113",  // 245 FRENCH POLYNESIA
    "FO/C68",   // 246 CLIPPERTON
    "FP  325",  // 247 ST. PIERRE
    "FQ8 60",   // 248 CENTRAL AFRICAN REP.
    "FQ8 61",   // 249 CHAD REP.
    "FQ8 74",   // 250 CONGO REP.
    "FR/E160",  // 251 JUAN DE NOVA/EUROPA
    "FR/G122",  // 252 GLORIOSO IS
    "FR/J160",  // 253 JUAN DE NOVA/EUROPA
    "FR  276",  // 254 REUNION IS
    "FR/T348",  // 255 TROMELIN
    "FS  114",  // 256 FRENCH ST. MARTIN
    "FT8W79",   // 257 CROZET IS
    "FT8X166",  // 258 KERGUELEN IS
    "FT8Y17",   // 259 ANTARCTICA
    "FT8Z318",  // 260 ST PAUL IS
    "FU  380",  // 261 VANUATU
    "FV  110",  // 262 FRANCE
    "FW  392",  // 263 WALLIS IS
    "FY  112",  // 264 FRENCH GUIANA
    "F1  110",  // 265 FRANCE
    "F2  110",  // 266 FRANCE
    "F3  110",  // 267 FRANCE
    "F4  110",  // 268 FRANCE
    "F5  110",  // 269 FRANCE
    "F6  110",  // 270 FRANCE
    "F7  110",  // 271 FRANCE
    "F8  110",  // 272 FRANCE
    "F9  110",  // 273 FRANCE
    "GA  100",  // 274 ENGLAND
    "GB  100",  // 275 ENGLAND
    "GC  391",  // 276 WALES
    "GD  149",  // 277 ISLE OF MAN
    "GE  100",  // 278 ENGLAND
    "GF  100",  // 279 ENGLAND
    "GG  100",  // 280 ENGLAND
    "GH  157",  // 281 JERSEY
    "GI  248",  // 282 NORTHERN IRELAND
    "GJ  157",  // 283 JERSEY
    "GK  100",  // 284 ENGLAND
    "GL  100",  // 285 ENGLAND
    "GM  297",  // 286 SCOTLAND
    "GN  248",  // 287 NORTHERN IRELAND
    "GO  100",  // 288 ENGLAND
    "GP  130",  // 289 GUERNSEY
    "GQ  100",  // 290 ENGLAND
    "GR  100",  // 291 ENGLAND
    "GS  297",  // 292 SCOTLAND
    "GT  149",  // 293 ISLE OF MAN
    "GU  130",  // 294 GUERNSEY
    "GV  100",  // 295 ENGLAND
    "GW  391",  // 296 WALES
    "GX  100",  // 297 ENGLAND
    "GY  100",  // 298 ENGLAND
    "GZ  100",  // 299 ENGLAND
    "G1  100",  // 300 ENGLAND
    "G2  100",  // 301 ENGLAND
    "G3  100",  // 302 ENGLAND
    "G4  100",  // 303 ENGLAND
    "G5  100",  // 304 ENGLAND
    "G6  100",  // 305 ENGLAND
    "G7  100",  // 306 ENGLAND
    "G8  100",  // 307 ENGLAND
    "G9  100",  // 308 ENGLAND
    "G0  100",  // 309 ENGLAND
    "HA  138",  // 310 HUNGARY
    "HB  333",  // 311 SWITZERLAND
    "HB0 181",  // 312 LIECHTENSTEIN
    "HC  97",   // 313 ECUADOR
    "HC8 116",  // 314 GALAPAGOS IS
    "HD  97",   // 315 ECUADOR
    "HE  333",  // 316 SWITZERLAND
    "HF  269",  // 317 POLAND
    "HG  138",  // 318 HUNGARY
    "HH  133",  // 319 HAITI
    "HI  90",   // 320 DOMINICAN REP.
    "HJ  71",   // 321 COLOMBIA
    "HK  71",   // 322 COLOMBIA
    "HK0M195",  // 323 MALPELO IS
    "HK0S289",  // 324 SAN ANDRES IS
    "HL  309",  // 325 SOUTH KOREA
    "HM  247",  // 326 NORTH KOREA
    "HN  147",  // 327 IRAQ
    "HP  261",  // 328 PANAMA
    "HQ  136",  // 329 HONDURAS
    "HR  136",  // 330 HONDURAS
    "HS  340",  // 331 THAILAND
    "HT  240",  // 332 NICARAGUA
    "HU  99",   // 333 EL SALVADOR
    "HV  381",  // 334 VATICAN CITY
    "HW  110",  // 335 FRANCE
    "HX  110",  // 336 FRANCE
    "HY  110",  // 337 FRANCE
    "HZ  295",  // 338 SAUDI ARABIA
    "H2  81",   // 339 CYPRUS
    "H3  261",  // 340 PANAMA
    "H44 304",  // 341 SOLOMON IS
    "H5  40",   // 342 BOPHUTHATSWANA
    "H5S 303",  // 343 SO. BOPHUTHATSWANA
    "H6  240",  // 344 NICARAGUA
    "H7  240",  // 345 NICARAGUA
    "H8  261",  // 346 PANAMA
    "H9  261",  // 347 PANAMA
    "IA  151",  // 348 ITALY
    "IB  151",  // 349 ITALY
    "IC  151",  // 350 ITALY
    "ID  151",  // 351 ITALY
    "IE  151",  // 352 ITALY
    "IF  151",  // 353 ITALY
    "IG  151",  // 354 ITALY
    "IH  151",  // 355 ITALY
    "II  151",  // 356 ITALY
    "IJ  151",  // 357 ITALY
    "IK  151",  // 358 ITALY
    "IL  151",  // 359 ITALY
    "IM  293",  // 360 SARDINIA
    "IN  151",  // 361 ITALY
    "IO  151",  // 362 ITALY
    "IP  151",  // 363 ITALY
    "IQ  151",  // 364 ITALY
    "IR  151",  // 365 ITALY
    "IS  293",  // 366 SARDINIA
    "IT  151",  // 367 ITALY
    "IU  151",  // 368 ITALY
    "IV  151",  // 369 ITALY
    "IW  151",  // 370 ITALY
    "IX  151",  // 371 ITALY
    "IY  151",  // 372 ITALY
    "IZ  151",  // 373 ITALY
    "I1  151",  // 374 ITALY
    "I2  151",  // 375 ITALY
    "I3  151",  // 376 ITALY
    "I4  151",  // 377 ITALY
    "I5  151",  // 378 ITALY
    "I6  151",  // 379 ITALY
    "I7  151",  // 380 ITALY
    "I8  151",  // 381 ITALY
    "I9  151",  // 382 ITALY
    "I0  151",  // 383 ITALY
    "JA  156",  // 384 JAPAN
    "JB  156",  // 385 JAPAN
    "JC  156",  // 386 JAPAN
    "JD/M212",  // 387 MINAMI-TORI-SHIMA
    "JD/O252",  // 388 OGASAWARA-GUNTO
    "JE  156",  // 389 JAPAN
    "JF  156",  // 390 JAPAN
    "JG  156",  // 391 JAPAN
    "JH  156",  // 392 JAPAN
    "JI  156",  // 393 JAPAN
    "JJ  156",  // 394 JAPAN
    "JK  156",  // 395 JAPAN
    "JL  156",  // 396 JAPAN
    "JM  156",  // 397 JAPAN
    "JN  156",  // 398 JAPAN
    "JO  156",  // 399 JAPAN
    "JP  156",  // 400 JAPAN
    "JQ  156",  // 401 JAPAN
    "JR  156",  // 402 JAPAN
    "JS  156",  // 403 JAPAN
    "JT  218",  // 404 MONGOLIA
    "JU  218",  // 405 MONGOLIA
    "JV  218",  // 406 MONGOLIA
    "JW  329",  // 407 SVALBARD IS
    "JX  155",  // 408 JAN MAYEN IS
    "JY  159",  // 409 JORDAN
    "JZ  144",  // 410 INDONESIA
    "J28 87",   // 411 DJIBOUTI
    "J3  125",  // 412 GRENADA
    "J4  123",  // 413 GREECE
    "J5  131",  // 414 GUINEA BISSAU
    "J6  321",  // 415 ST. LUCIA
    "J7  89",   // 416 DOMINICA
    "J8  326",  // 417 ST. VINCENT
    "KA  156",  // 418 JAPAN
    "KA  356",  // 419 U.S.A.
    "KA1 75",   // 420 CONNECTICUT
    "KA1 156",  // 421 JAPAN
    "KA1 190",  // 422 MAINE
    "KA1 203",  // 423 MASSACHUSETTS
    "KA1 233",  // 424 NEW HAMPSHIRE
    "KA1 278",  // 425 RHODE ISLAND
    "KA1 356",  // 426 U.S.A.
    "KA1 384",  // 427 VERMONT
    "KA2 234",  // 428 NEW JERSEY
    "KA2 236",  // 429 NEW YORK
    "KA2 237",  // 430 NEW YORK LONG ISLAND
    "KA3 84",   // 431 DELAWARE
    "KA3 202",  // 432 MARYLAND
    "KA3 264",  // 433 PENNSYLVANIA
    "KA4 4",    // 434 ALABAMA
    "KA4 109",  // 435 FLORIDA
    "KA4 118",  // 436 GEORGIA
    "KA4 164",  // 437 KENTUCKY
    "KA4 245",  // 438 NORTH CAROLINA
    "KA4 307",  // 439 SOUTH CAROLINA
    "KA4 338",  // 440 TENNESSEE
    "KA4 387",  // 441 VIRGINIA
    "KA5 21",   // 442 ARKANSAS
    "KA5 184",  // 443 LOUISIANA
    "KA5 214",  // 444 MISSISSIPPI
    "KA5 235",  // 445 NEW MEXICO
    "KA5 254",  // 446 OKLAHOMA
    "KA5 339",  // 447 TEXAS
    "KA6 52",   // 448 CALIFORNIA
    "KA7 20",   // 449 ARIZONA
    "KA7 140",  // 450 IDAHO
    "KA7 219",  // 451 MONTANA
    "KA7 231",  // 452 NEVADA
    "KA7 257",  // 453 OREGON
    "KA7 378",  // 454 UTAH
    "KA7 394",  // 455 WASHINGTON
    "KA7 404",  // 456 WYOMING
    "KA8 210",  // 457 MICHIGAN
    "KA8 253",  // 458 OHIO
    "KA8 397",  // 459 WEST VIRGINIA
    "KA9 141",  // 460 ILLINOIS
    "KA9 143",  // 461 INDIANA
    "KA9 402",  // 462 WISCONSIN
    "KA0 72",   // 463 COLORADO
    "KA0 145",  // 464 IOWA
    "KA0 162",  // 465 KANSAS
    "KA0 213",  // 466 MINNESOTA
    "KA0 215",  // 467 MISSOURI
    "KA0 227",  // 468 NEBRASKA
    "KA0 246",  // 469 NORTH DAKOTA
    "KA0 308",  // 470 SOUTH DAKOTA
    "KC4 17",   // 471 ANTARCTICA
    "KC4 226",  // 472 NAVASSA IS
    "KC6E96",   // 473 EASTERN CAROLINE IS
    "KC6W398",  // 474 WESTERN CAROLINE IS
    "KG4 128",  // 475 GUANTANAMO BAY CUBA
    "KG6 127",  // 476 GUAM
    "KH0 198",  // 477 MARIANA IS
    "KH1 31",   // 478 BAKER/HOWLAND/PHONX
    "KH2 127",  // 479 GUAM
    "KH3 158",  // 480 JOHNSTON IS
    "KH4 211",  // 481 MIDWAY
    "KH5 260",  // 482 PALMYRA IS
    "KH5K169",  // 483 KINGMAN REEF
    "KH6 134",  // 484 HAWAIIAN IS
    "KH7 171",  // 485 KURE IS
    "KH8 10",   // 486 AMERICAN SAMOA
    "KH9 390",  // 487 WAKE IS
    "KJ  158",  // 488 JOHNSTON IS
    "KL7 6",    // 489 ALASKA
    "KM  211",  // 490 MIDWAY
    "KP1 226",  // 491 NAVASSA IS
    "KP2 386",  // 492 VIRGIN IS
    "KP4 271",  // 493 PUERTO RICO
    "KP4D86",   // 494 DESECHEO
    "KP6 169",  // 495 KINGMAN REEF
    "KP6 260",  // 496 PALMYRA IS
    "KP5 86",   // 497 DESECHEO
    "KX6 200",  // 498 MARSHALL IS
    "K1  75",   // 499 CONNECTICUT
    "K1  190",  // 500 MAINE
    "K1  203",  // 501 MASSACHUSETTS
    "K1  233",  // 502 NEW HAMPSHIRE
    "K1  278",  // 503 RHODE ISLAND
    "K1  384",  // 504 VERMONT
    "K2  234",  // 505 NEW JERSEY
    "K2  236",  // 506 NEW YORK
    "K2  237",  // 507 NEW YORK LONG ISLAND
    "K3  84",   // 508 DELAWARE
    "K3  202",  // 509 MARYLAND
    "K3  264",  // 510 PENNSYLVANIA
    "K4  4",    // 511 ALABAMA
    "K4  109",  // 512 FLORIDA
    "K4  118",  // 513 GEORGIA
    "K4  164",  // 514 KENTUCKY
    "K4  245",  // 515 NORTH CAROLINA
    "K4  307",  // 516 SOUTH CAROLINA
    "K4  338",  // 517 TENNESSEE
    "K4  387",  // 518 VIRGINIA
    "K5  21",   // 519 ARKANSAS
    "K5  184",  // 520 LOUISIANA
    "K5  214",  // 521 MISSISSIPPI
    "K5  235",  // 522 NEW MEXICO
    "K5  254",  // 523 OKLAHOMA
    "K5  339",  // 524 TEXAS
    "K6  52",   // 525 CALIFORNIA
    "K7  20",   // 526 ARIZONA
    "K7  140",  // 527 IDAHO
    "K7  219",  // 528 MONTANA
    "K7  231",  // 529 NEVADA
    "K7  257",  // 530 OREGON
    "K7  378",  // 531 UTAH
    "K7  394",  // 532 WASHINGTON
    "K7  404",  // 533 WYOMING
    "K8  210",  // 534 MICHIGAN
    "K8  253",  // 535 OHIO
    "K8  397",  // 536 WEST VIRGINIA
    "K9  141",  // 537 ILLINOIS
    "K9  143",  // 538 INDIANA
    "K9  402",  // 539 WISCONSIN
    "K0  72",   // 540 COLORADO
    "K0  145",  // 541 IOWA
    "K0  162",  // 542 KANSAS
    "K0  213",  // 543 MINNESOTA
    "K0  215",  // 544 MISSOURI
    "K0  227",  // 545 NEBRASKA
    "K0  246",  // 546 NORTH DAKOTA
    "K0  308",  // 547 SOUTH DAKOTA
    "LA  250",  // 548 NORWAY
    "LA  329",  // 549 SVALBARD IS
    "LB  250",  // 550 NORWAY
    "LC  250",  // 551 NORWAY
    "LD  250",  // 552 NORWAY
    "LE  250",  // 553 NORWAY
    "LF  250",  // 554 NORWAY
    "LG  250",  // 555 NORWAY
    "LH  250",  // 556 NORWAY
    "LI  250",  // 557 NORWAY
    "LJ  250",  // 558 NORWAY
    "LK  250",  // 559 NORWAY
    "LL  250",  // 560 NORWAY
    "LM  250",  // 561 NORWAY
    "LN  250",  // 562 NORWAY
    "LO  19",   // 563 ARGENTINA
    "LP  19",   // 564 ARGENTINA
    "LQ  19",   // 565 ARGENTINA
    "LR  19",   // 566 ARGENTINA
    "LS  19",   // 567 ARGENTINA
    "LT  19",   // 568 ARGENTINA
    "LU  17",   // 569 ANTARCTICA
    "LU  19",   // 570 ARGENTINA
    "LV  19",   // 571 ARGENTINA
    "LW  19",   // 572 ARGENTINA
    "LX  185",  // 573 LUXEMBOURG
    "LY  182",  // 574 LITHUANIA S.S.R.
    "LZ  47",   // 575 BULGARIA
    "L2  19",   // 576 ARGENTINA
    "L3  19",   // 577 ARGENTINA
    "L4  19",   // 578 ARGENTINA
    "L5  19",   // 579 ARGENTINA
    "L6  19",   // 580 ARGENTINA
    "L7  19",   // 581 ARGENTINA
    "L8  19",   // 582 ARGENTINA
    "L9  19",   // 583 ARGENTINA
    "MA  100",  // 584 ENGLAND
    "MP4B30",   // 585 BAHRAIN
    "MP4M255",  // 586 OMAN
    "MP4T360",  // 587 UNITED ARAB EMRTS
    "MP4Q272",  // 588 QATAR
    "M1  291",  // 589 SAN MARINO
    "NANZ356",  // 590 U.S.A.
    "N1  75",   // 591 CONNECTICUT
    "N1  190",  // 592 MAINE
    "N1  203",  // 593 MASSACHUSETTS
    "N1  233",  // 594 NEW HAMPSHIRE
    "N1  278",  // 595 RHODE ISLAND
    "N1  384",  // 596 VERMONT
    "N2  234",  // 597 NEW JERSEY
    "N2  236",  // 598 NEW YORK
    "N2  237",  // 599 NEW YORK LONG ISLAND
    "N3  84",   // 600 DELAWARE
    "N3  202",  // 601 MARYLAND
    "N3  264",  // 602 PENNSYLVANIA
    "N4  4",    // 603 ALABAMA
    "N4  109",  // 604 FLORIDA
    "N4  118",  // 605 GEORGIA
    "N4  164",  // 606 KENTUCKY
    "N4  245",  // 607 NORTH CAROLINA
    "N4  307",  // 608 SOUTH CAROLINA
    "N4  338",  // 609 TENNESSEE
    "N4  387",  // 610 VIRGINIA
    "N5  21",   // 611 ARKANSAS
    "N5  184",  // 612 LOUISIANA
    "N5  214",  // 613 MISSISSIPPI
    "N5  235",  // 614 NEW MEXICO
    "N5  254",  // 615 OKLAHOMA
    "N5  339",  // 616 TEXAS
    "N6  52",   // 617 CALIFORNIA
    "N7  20",   // 618 ARIZONA
    "N7  140",  // 619 IDAHO
    "N7  219",  // 620 MONTANA
    "N7  231",  // 621 NEVADA
    "N7  257",  // 622 OREGON
    "N7  378",  // 623 UTAH
    "N7  394",  // 624 WASHINGTON
    "N7  404",  // 625 WYOMING
    "N8  210",  // 626 MICHIGAN
    "N8  253",  // 627 OHIO
    "N8  397",  // 628 WEST VIRGINIA
    "N9  141",  // 629 ILLINOIS
    "N9  143",  // 630 INDIANA
    "N9  402",  // 631 WISCONSIN
    "N0  72",   // 632 COLORADO
    "N0  145",  // 633 IOWA
    "N0  162",  // 634 KANSAS
    "N0  213",  // 635 MINNESOTA
    "N0  215",  // 636 MISSOURI
    "N0  227",  // 637 NEBRASKA
    "N0  246",  // 638 NORTH DAKOTA
    "N0  308",  // 639 SOUTH DAKOTA
    "NC4 17",   // 640 ANTARCTICA
    "NC4 226",  // 641 NAVASSA IS
    "NC6E96",   // 642 EASTERN CAROLINE IS
    "NC6W398",  // 643 WESTERN CAROLINE IS
    "NG4 128",  // 644 GUANTANAMO BAY CUBA
    "NG6 127",  // 645 GUAM
    "NH0 198",  // 646 MARIANA IS
    "NH1 31",   // 647 BAKER/HOWLAND/PHONX
    "NH2 127",  // 648 GUAM
    "NH3 158",  // 649 JOHNSTON IS
    "NH4 211",  // 650 MIDWAY
    "NH5 260",  // 651 PALMYRA IS
    "NH5K169",  // 652 KINGMAN REEF
    "NH6 134",  // 653 HAWAIIAN IS
    "NH7 171",  // 654 KURE IS
    "NH8 10",   // 655 AMERICAN SAMOA
    "NH9 390",  // 656 WAKE IS
    "NJ  158",  // 657 JOHNSTON IS
    "NL7 6",    // 658 ALASKA
    "NM  211",  // 659 MIDWAY
    "NP1 226",  // 660 NAVASSA IS
    "NP2 386",  // 661 VIRGIN IS
    "NP4 271",  // 662 PUERTO RICO
    "NP4D86",   // 663 DESECHEO
    "NP6 169",  // 664 KINGMAN REEF
    "NP6 260",  // 665 PALMYRA IS
    "NP5 86",   // 666 DESECHEO
    "NX6 200",  // 667 MARSHALL IS
    "OA  265",  // 668 PERU
    "OB  265",  // 669 PERU
    "OC  265",  // 670 PERU
    "OD5 177",  // 671 LEBANON
    "OE  25",   // 672 AUSTRIA
    "OF  108",  // 673 FINLAND
    "OG  108",  // 674 FINLAND
    "OH  108",  // 675 FINLAND
    "OH0 5",    // 676 ALAND IS
    "OI  108",  // 677 FINLAND
    "OJ0 199",  // 678 MARKET IS
    "OK  82",   // 679 CZECHOSLOVAKIA
    "OL  82",   // 680 CZECHOSLOVAKIA
    "OM  82",   // 681 CZECHOSLOVAKIA
    "ON  35",   // 682 BELGIUM
    "OO  35",   // 683 BELGIUM
    "OP  35",   // 684 BELGIUM
    "OQ5 275",  // 685 REP. OF ZAIRE
    "OR4 17",   // 686 ANTARCTICA
    "OS  35",   // 687 BELGIUM
    "OT  35",   // 688 BELGIUM
    "OU  85",   // 689 DENMARK
    "OV  85",   // 690 DENMARK
    "OW  85",   // 691 DENMARK
    "OX  124",  // 692 GREENLAND
    "OY  105",  // 693 FAROE IS
    "OZ  85",   // 694 DENMARK
    "PA  230",  // 695 NETHERLANDS
    "PB  230",  // 696 NETHERLANDS
    "PC  230",  // 697 NETHERLANDS
    "PD  230",  // 698 NETHERLANDS
    "PE  230",  // 699 NETHERLANDS
    "PF  230",  // 700 NETHERLANDS
    "PG  230",  // 701 NETHERLANDS
    "PH  230",  // 702 NETHERLANDS
    "PI  230",  // 703 NETHERLANDS
    "PJ2 229",  // 704 NETHERLAND ANTILLES
    "PJ4 229",  // 705 NETHERLAND ANTILLES
    "PJ5 322",  // 706 ST. MAARTEN/SABA
    "PJ8 322",  // 707 ST. MAARTEN/SABA
    "PK  144",  // 708 INDONESIA
    "PL  144",  // 709 INDONESIA
    "PM  144",  // 710 INDONESIA
    "PN  144",  // 711 INDONESIA
    "PO  144",  // 712 INDONESIA
    "PP  43",   // 713 BRAZIL
    "PQ  43",   // 714 BRAZIL
    "PR  43",   // 715 BRAZIL
    "PS  43",   // 716 BRAZIL
    "PT  43",   // 717 BRAZIL
    "PU  43",   // 718 BRAZIL
    "PV  43",   // 719 BRAZIL
    "PW  43",   // 720 BRAZIL
    "PX  43",   // 721 BRAZIL
    "PY  43",   // 722 BRAZIL
    "PY0F106",  // 723 FERNANDO DE NORONHA
    "PY0S324",  // 724 ST. PETER & PAUL RK
    "PY0T346",  // 725 TRINIDADE
    "PZ  328",  // 726 SURINAM
    "P29 262",  // 727 PAPUA NEW GUINEA
    "P3  81",   // 728 CYPRUS
    "P4  229",  // 729 NETHERLAND ANTILLES
    "P5  247",  // 730 NORTH KOREA
    "P6  247",  // 731 NORTH KOREA
    "P7  247",  // 732 NORTH KOREA
    "P8  247",  // 733 NORTH KOREA
    "P9  247",  // 734 NORTH KOREA
    "RARZ371",  // 735 USSR-MOSCOW
    "SA  332",  // 736 SWEDEN
    "SB  332",  // 737 SWEDEN
    "SC  332",  // 738 SWEDEN
    "SD  332",  // 739 SWEDEN
    "SE  332",  // 740 SWEDEN
    "SF  332",  // 741 SWEDEN
    "SG  332",  // 742 SWEDEN
    "SH  332",  // 743 SWEDEN
    "SI  332",  // 744 SWEDEN
    "SJ  332",  // 745 SWEDEN
    "SK  332",  // 746 SWEDEN
    "SL  332",  // 747 SWEDEN
    "SM  332",  // 748 SWEDEN
    "SN  269",  // 749 POLAND
    "SO  269",  // 750 POLAND
    "SP  269",  // 751 POLAND
    "SQ  269",  // 752 POLAND
    "SR  269",  // 753 POLAND
    "SS  98",   // 754 EGYPT
    "ST  327",  // 755 SUDAN
    "ST0 312",  // 756 SOUTHERN SUDAN
    "SU  98",   // 757 EGYPT
    "SV  123",  // 758 GREECE
    "SV/A223",  // 759 MT. ATHOS
    "SV5 88",   // 760 DODECANESE
    "SV9 78",   // 761 CRETE
    "SV  123",  // 762 GREECE
    "SW  123",  // 763 GREECE
    "SX  123",  // 764 GREECE
    "SY  123",  // 765 GREECE
    "SZ  123",  // 766 GREECE
    "S2  33",   // 767 BANGLADESH
    "S3  33",   // 768 BANGLADESH
    "S4  67",   // 769 CISKI
    "S6  302",  // 770 SINGAPORE
    "S7  300",  // 771 SEYCHELLES
    "S8  344",  // 772 TRANSKEI
    "S9  292",  // 773 SAO THOME
    "TA  350",  // 774 TURKEY
    "TB  350",  // 775 TURKEY
    "TC  350",  // 776 TURKEY
    "TD  129",  // 777 GUATEMALA
    "TE  77",   // 778 COSTA RICA
    "TF  139",  // 779 ICELAND
    "TG  129",  // 780 GUATEMALA
    "TH  110",  // 781 FRANCE
    "TI  77",   // 782 COSTA RICA
    "TI9 69",   // 783 COCOS IS
    "TJ  54",   // 784 CAMEROUN
    "TK  76",   // 785 CORSICA
    "TL8 60",   // 786 CENTRAL AFRICAN REP.
    "TM  110",  // 787 FRANCE
    "TN  74",   // 788 CONGO REP.
    "TO  110",  // 789 FRANCE
    "TP  110",  // 790 FRANCE
    "TQ  110",  // 791 FRANCE
    "TR  115",  // 792 GABON REP.
    "TS  349",  // 793 TUNISIA
    "TT  61",   // 794 CHAD REP.
    "TU  153",  // 795 IVORY COAST
    "TV  110",  // 796 FRANCE
    "TW  110",  // 797 FRANCE
    "TX  110",  // 798 FRANCE
    "TY  83",   // 799 DAHOMEY REP.
    "TZ  194",  // 800 MALI REP.
    "T2  353",  // 801 TUVALU IS
    "T30 389",  // 802 W KIRIBATI(GIL/OCN)
    "T31 51",   // 803 C KIRIBATE(BR PHNX)
    "T32 91",   // 804 E KIRIBATI(LINE)
    "T4  80",   // 805 CUBA
    "T5  305",  // 806 SOMALI REP.
    "T6  2",    // 807 AFGHANISTAN
    "T77 291",  // 808 SAN MARINO
    "UA1 370",  // 809 USSR-LENINGRAD
    "UA1A370",  // 810 USSR-LENINGRAD
    "UA1O364",  // 811 USSR-ARKANGEL
    "UA1Z372",  // 812 USSR-MURMANSK
    "UA2 281",  // 813 RSFSR-KALININGRAD
    "UA3A371",  // 814 USSR-MOSCOW
    "UA3M377",  // 815 USSR-YAROSLAVI
    "UA3T366",  // 816 USSR-GORKI
    "UA4N368",  // 817 USSR-KIROV
    "UA6A369",  // 818 USSR-KRASNODAR
    "UA6L374",  // 819 USSR-ROSTOV
    "UA6U365",  // 820 USSR-ASTRAKHAN
    "UA8V363",  // 821 USSR-AGINSKY
    "UA9O373",  // 822 USSR-NOVOSIBIRSK
    "UA0F375",  // 823 USSR-SAKHALIN
    "UA0Q376",  // 824 USSR-YAKUTSK
    "UA0S367",  // 825 USSR-IRKUTSK
    "UB/F359",  // 826 UKRAINIAN-ODESSA
    "UB/U358",  // 827 UKRAINIAN-KIEV
    "UC/A400",  // 828 WHITE-MINSK
    "UD/D27",   // 829 AZERBADZHAN S.S.R.
    "UF/F119",  // 830 GEORGIAN S.S.R.
    "UG/G22",   // 831 ARMENIAN S.S.R.
    "UH/H351",  // 832 TURKOMEN S.S.R.
    "UI/A379",  // 833 UZBEK-TASHKENT
    "UJ/J335",  // 834 TADZHIK S.S.R.
    "UK1 370",  // 835 USSR-LENINGRAD
    "UK1P111",  // 836 FRANZ JOSEF LAND
    "UL/P163",  // 837 KAZAKH-KARAGANDA
    "UM/M170",  // 838 KIRGHIZ S.S.R.
    "UO/O216",  // 839 MOLDAVIAN S.S.R.
    "UP/B182",  // 840 LITHUANIA S.S.R.
    "UQ/G176",  // 841 LATVIA S.S.R.
    "UR/R102",  // 842 ESTONIAN S.S.R.
    "UT/J299",  // 843 SEVASTOPOL CITY
    "UT/U168",  // 844 KIEV CITY
    "VAVG56",   // 845 CANADA
    "VE1 251",  // 846 NOVA SCOTIA
    "VE1 288",  // 847 SABLE IS
    "VE1 323",  // 848 ST. PAUL IS
    "VE2 273",  // 849 QUEBEC PROV.
    "VE3 256",  // 850 ONTARIO
    "VE4 197",  // 851 MANITOBA
    "VE5 294",  // 852 SASKATCHEWAN
    "VE6 8",    // 853 ALBERTA
    "VE7 44",   // 854 BRITISH COLUMBIA
    "VE8 249",  // 855 NORTHWEST TERR.
    "VHVN24",   // 856 AUSTRALIA - SYDNEY
    "VK  24",   // 857 AUSTRALIA - SYDNEY
    "VKLH183",  // 858 LORD HOWE IS
    "VK0 17",   // 859 ANTARCTICA
    "VK0H135",  // 860 HEARD IS
    "VK0M187",  // 861 MACQUARIE IS
    "VK9C70",   // 862 COCOS KEELING IS
    "VK9M208",  // 863 MELLISH REEF
    "VK9N244",  // 864 NORFOLK IS
    "VK9W401",  // 865 WILLIS IS
    "VK9X66",   // 866 CHRISTMAS IS
    "VO  239",  // 867 NEWFOUNDLAND
    "VO1 239",  // 868 NEWFOUNDLAND
    "VO2 173",  // 869 LABRADOR
    "VP2E15",   // 870 ANGUILLA
    "VP2G125",  // 871 GRENADA
    "VP2K320",  // 872 ST. KITTS/NEVIS
    "VP2M220",  // 873 MONTSERRAT
    "VP2V45",   // 874 BRITISH VIRGIN IS
    "VP3 132",  // 875 GUYANA
    "VP5 154",  // 876 JAMAICA
    "VP5 352",  // 877 TURKS & CAICOS IS
    "VP6 34",   // 878 BARBADOS
    "VP7 29",   // 879 BAHAMA IS
    "VP8 104",  // 880 FALKLAND IS
    "VP8 286",  // 881 S. SANDWICH IS
    "VP8A17",   // 882 ANTARCTICA
    "VP8G284",  // 883 S. GEORGIA IS
    "VP8H287",  // 884 S. SHETLAND IS
    "VP80285",  // 885 S. ORKNEY IS
    "VP9 37",   // 886 BERMUDA IS
    "VQ1 337",  // 887 TANZANIA
    "VQ2 408",  // 888 ZAMBIA
    "VQ4 165",  // 889 KENYA
    "VQ5 357",  // 890 UGANDA
    "VQ8 3",    // 891 AGALEGA
    "VQ8 205",  // 892 MAURITIUS
    "VQ8 279",  // 893 RODRIGUEZ IS
    "VQ8 317",  // 894 ST BRANDON IS
    "VQ9 62",   // 895 CHAGOS IS
    "VQ9 300",  // 896 SEYCHELLES
    "VR2 107",  // 897 FIJI IS
    "VR4 304",  // 898 SOLOMON IS
    "VR5 343",  // 899 TONGA
    "VR6 268",  // 900 PITCAIRN IS
    "VS1 302",  // 901 SINGAPORE
    "VS1 396",  // 902 WEST MALAYSIA
    "VS5 46",   // 903 BRUNEI
    "VS6 137",  // 904 HONG KONG
    "VS9 193",  // 905 MALDIVE IS
    "VS9 311",  // 906 SOUTH YEMEN
    "VT  142",  // 907 INDIA
    "VU  142",  // 908 INDIA
    "VU/A12",   // 909 ANDAMAN/NICOBAR IS
    "VU/L174",  // 910 LACCADIVE IS
    "VV  142",  // 911 INDIA
    "VW  142",  // 912 INDIA
    "VX  56",   // 913 CANADA
    "VY7 407",  // 914 YUKON TERRITORY
    "VZ  24",   // 915 AUSTRALIA - SYDNEY
    "V2  18",   // 916 ANTIGUA
    "V3  36",   // 917 BELIZE
    "V4  320",  // 918 ST. KITTS/NEVIS
    "V8  46",   // 919 BRUNEI
    "V9  382",  // 920 VENDA
    "WAWZ356",  // 921 U.S.A.
    "W1  75",   // 922 CONNECTICUT
    "W1  190",  // 923 MAINE
    "W1  203",  // 924 MASSACHUSETTS
    "W1  233",  // 925 NEW HAMPSHIRE
    "W1  278",  // 926 RHODE ISLAND
    "W1  384",  // 927 VERMONT
    "W2  234",  // 928 NEW JERSEY
    "W2  236",  // 929 NEW YORK
    "W2  237",  // 930 NEW YORK LONG ISLAND
    "W3  84",   // 931 DELAWARE
    "W3  202",  // 932 MARYLAND
    "W3  264",  // 933 PENNSYLVANIA
    "W4  4",    // 934 ALABAMA
    "W4  109",  // 935 FLORIDA
    "W4  118",  // 936 GEORGIA
    "W4  164",  // 937 KENTUCKY
    "W4  245",  // 938 NORTH CAROLINA
    "W4  307",  // 939 SOUTH CAROLINA
    "W4  338",  // 940 TENNESSEE
    "W4  387",  // 941 VIRGINIA
    "W5  21",   // 942 ARKANSAS
    "W5  184",  // 943 LOUISIANA
    "W5  214",  // 944 MISSISSIPPI
    "W5  235",  // 945 NEW MEXICO
    "W5  254",  // 946 OKLAHOMA
    "W5  339",  // 947 TEXAS
    "W6  52",   // 948 CALIFORNIA
    "W7  20",   // 949 ARIZONA
    "W7  140",  // 950 IDAHO
    "W7  219",  // 951 MONTANA
    "W7  231",  // 952 NEVADA
    "W7  257",  // 953 OREGON
    "W7  378",  // 954 UTAH
    "W7  394",  // 955 WASHINGTON
    "W7  404",  // 956 WYOMING
    "W8  210",  // 957 MICHIGAN
    "W8  253",  // 958 OHIO
    "W8  397",  // 959 WEST VIRGINIA
    "W9  141",  // 960 ILLINOIS
    "W9  143",  // 961 INDIANA
    "W9  402",  // 962 WISCONSIN
    "W0  72",   // 963 COLORADO
    "W0  145",  // 964 IOWA
    "W0  162",  // 965 KANSAS
    "W0  213",  // 966 MINNESOTA
    "W0  215",  // 967 MISSOURI
    "W0  227",  // 968 NEBRASKA
    "W0  246",  // 969 NORTH DAKOTA
    "W0  308",  // 970 SOUTH DAKOTA
    "WC4 17",   // 971 ANTARCTICA
    "WC4 226",  // 972 NAVASSA IS
    "WC6E96",   // 973 EASTERN CAROLINE IS
    "WC6W398",  // 974 WESTERN CAROLINE IS
    "WG4 128",  // 975 GUANTANAMO BAY CUBA
    "WG6 127",  // 976 GUAM
    "WH0 198",  // 977 MARIANA IS
    "WH1 31",   // 978 BAKER/HOWLAND/PHONX
    "WH2 127",  // 979 GUAM
    "WH3 158",  // 980 JOHNSTON IS
    "WH4 211",  // 981 MIDWAY
    "WH5 260",  // 982 PALMYRA IS
    "WH5K169",  // 983 KINGMAN REEF
    "WH6 134",  // 984 HAWAIIAN IS
    "WH7 171",  // 985 KURE IS
    "WH8 10",   // 986 AMERICAN SAMOA
    "WH9 390",  // 987 WAKE IS
    "WJ  158",  // 988 JOHNSTON IS
    "WL7 6",    // 989 ALASKA
    "WM  211",  // 990 MIDWAY
    "WP1 226",  // 991 NAVASSA IS
    "WP2 386",  // 992 VIRGIN IS
    "WP4 271",  // 993 PUERTO RICO
    "WP4D86",   // 994 DESECHEO
    "WP6 169",  // 995 KINGMAN REEF
    "WP6 260",  // 996 PALMYRA IS
    "WP5 86",   // 997 DESECHEO
    "WX6 200",  // 998 MARSHALL IS
    "XA  209",  // 999 MEXICO
    "XB  209",  // 1000 MEXICO
    "XC  209",  // 1001 MEXICO
    "XD  209",  // 1002 MEXICO
    "XE  209",  // 1003 MEXICO
    "XF  209",  // 1004 MEXICO
    "XF4 277",  // 1005 REVILLA GIGEDO
    "XG  209",  // 1006 MEXICO
    "XH  209",  // 1007 MEXICO
    "XI  209",  // 1008 MEXICO
    "XJ  56",   // 1009 CANADA
    "XK  56",   // 1010 CANADA
    "XL  56",   // 1011 CANADA
    "XM  56",   // 1012 CANADA
    "XN  56",   // 1013 CANADA
    "XO  56",   // 1014 CANADA
    "XP  124",  // 1015 GREENLAND
    "XQ  64",   // 1016 CHILE
    "XR  64",   // 1017 CHILE
    "XS  65",   // 1018 CHINA
    "XT2 388",  // 1019 VOLTAIC REP.
    "XU  53",   // 1020 CAMBODIA
    "XV  385",  // 1021 VIETNAM
    "XW8 175",  // 1022 LAOS
    "XX  186",  // 1023 MACAO
    "XY  48",   // 1024 BURMA
    "XZ  48",   // 1025 BURMA
    "YA  2",    // 1026 AFGHANISTAN
    "YB  144",  // 1027 INDONESIA
    "YC  144",  // 1028 INDONESIA
    "YD  144",  // 1029 INDONESIA
    "YE  144",  // 1030 INDONESIA
    "YF  144",  // 1031 INDONESIA
    "YG  144",  // 1032 INDONESIA
    "YH  144",  // 1033 INDONESIA
    "YI  147",  // 1034 IRAQ
    "YJ  380",  // 1035 VANUATU
    "YK  334",  // 1036 SYRIA
    "YL  176",  // 1037 LATVIA S.S.R.
    "YM  350",  // 1038 TURKEY
    "YN  240",  // 1039 NICARAGUA
    "YO  280",  // 1040 ROMANIA
    "YP  280",  // 1041 ROMANIA
    "YQ  280",  // 1042 ROMANIA
    "YR  280",  // 1043 ROMANIA
    "YS  99",   // 1044 EL SALVADOR
    "YT  406",  // 1045 YUGOSLAVIA
    "YU  406",  // 1046 YUGOSLAVIA
    "YV  383",  // 1047 VENEZUELA
    "YV0 26",   // 1048 AVES IS
    "YW  383",  // 1049 VENEZUELA
    "YX  383",  // 1050 VENEZUELA
    "YY  383",  // 1051 VENEZUELA
    "YZ  406",  // 1052 YUGOSLAVIA
    "Y2  94",   // 1053 EAST GERMANY
    "Y3  94",   // 1054 EAST GERMANY
    "Y4  94",   // 1055 EAST GERMANY
    "Y5  94",   // 1056 EAST GERMANY
    "Y6  94",   // 1057 EAST GERMANY
    "Y7  94",   // 1058 EAST GERMANY
    "Y8  94",   // 1059 EAST GERMANY
    "Y9  94",   // 1060 EAST GERMANY
    "ZA  7",    // 1061 ALBANIA
    "ZB  121",  // 1062 GIBRALTAR
    "ZB1 196",  // 1063 MALTA
    "ZC  100",  // 1064 ENGLAND
    "ZC4 354",  // 1065 U.K. SOV. BASES
    "ZD1 301",  // 1066 SIERRA LEONE
    "ZD2 242",  // 1067 NIGERIA
    "ZD3 117",  // 1068 GAMBIA
    "ZD4 120",  // 1069 GHANA
    "ZD5 331",  // 1070 SWAZILAND
    "ZD6 192",  // 1071 MALAWI
    "ZD7 319",  // 1072 ST. HELENA
    "ZD8 23",   // 1073 ASCENSION IS
    "ZD9 347",  // 1074 TRISTAN DE CUNHA
    "ZF  59",   // 1075 CAYMAN IS
    "ZK1 283",  // 1076 S. COOK IS
    "ZK1M224",  // 1077 N.COOK IS MANIHIKI
    "ZK2 243",  // 1078 NIUE
    "ZL  238",  // 1079 NEW ZEALAND
    "ZL/A55",   // 1080 CAMPBELL IS
    "ZL/C63",   // 1081 CHATHAM IS
    "ZL/K167",  // 1082 KERMADEC IS
    "ZL5 17",   // 1083 ANTARCTICA
    "ZM6 399",  // 1084 WESTERN SAMOA
    "ZM7 342",  // 1085 TOKELAUS
    "ZP  263",  // 1086 PARAGUAY
    "ZR1 306",  // 1087 SOUTH AFRICA
    "ZS1 17",   // 1088 ANTARCTICA
    "ZS1 306",  // 1089 SOUTH AFRICA
    "ZS8 178",  // 1090 LESOTHO
    "ZS2 258",  // 1091 P. EDWARD/MARION IS
    "ZS3 330",  // 1092 SW AFRICA (NAMIBIA)
    "ZS3W393",  // 1093 WALVIS BAY S.W.A.
    "ZS8 258",  // 1094 P. EDWARD/MARION IS
    "ZS9 393",  // 1095 WALVIS BAY S.W.A.
    "ZT  306",  // 1096 SOUTH AFRICA
    "ZU  306",  // 1097 SOUTH AFRICA
    "ZV  43",   // 1098 BRAZIL
    "ZW  43",   // 1099 BRAZIL
    "ZX  43",   // 1100 BRAZIL
    "ZY  43",   // 1101 BRAZIL
    "ZZ  43",   // 1102 BRAZIL
    "Z2  409",  // 1103 ZIMBABWE
    "1A0 313",  // 1104 SOV.MIL.ORDER MALTA
    "1S  315",  // 1105 SPRATLY
    "2A  100",  // 1106 ENGLAND
    "2B  100",  // 1107 ENGLAND
    "2C  100",  // 1108 ENGLAND
    "2D  100",  // 1109 ENGLAND
    "2E  100",  // 1110 ENGLAND
    "2F  100",  // 1111 ENGLAND
    "2G  100",  // 1112 ENGLAND
    "2H  100",  // 1113 ENGLAND
    "2I  100",  // 1114 ENGLAND
    "2J  100",  // 1115 ENGLAND
    "2K  100",  // 1116 ENGLAND
    "2L  100",  // 1117 ENGLAND
    "2M  100",  // 1118 ENGLAND
    "2N  100",  // 1119 ENGLAND
    "2O  100",  // 1120 ENGLAND
    "2P  100",  // 1121 ENGLAND
    "2Q  100",  // 1122 ENGLAND
    "2R  100",  // 1123 ENGLAND
    "2S  100",  // 1124 ENGLAND
    "2T  100",  // 1125 ENGLAND
    "2U  100",  // 1126 ENGLAND
    "2V  100",  // 1127 ENGLAND
    "2W  100",  // 1128 ENGLAND
    "2X  100",  // 1129 ENGLAND
    "2Y  100",  // 1130 ENGLAND
    "2Z  100",  // 1131 ENGLAND
    "3A  217",  // 1132 MONACO
    "3B6 3",    // 1133 AGALEGA
    "3B7 317",  // 1134 ST BRANDON IS
    "3B8 205",  // 1135 MAURITIUS
    "3B9 279",  // 1136 RODRIGUEZ IS
    "3C  101",  // 1137 EQUATORIAL GUINEA
    "3C0 16",   // 1138 ANNOBON (PAGALU IS)
    "3D2 107",  // 1139 FIJI IS
    "3D6 331",  // 1140 SWAZILAND
    "3E  261",  // 1141 PANAMA
    "3F  261",  // 1142 PANAMA
    "3G  64",   // 1143 CHILE
    "3H  65",   // 1144 CHINA
    "3I  65",   // 1145 CHINA
    "3J  65",   // 1146 CHINA
    "3K  65",   // 1147 CHINA
    "3L  65",   // 1148 CHINA
    "3M  65",   // 1149 CHINA
    "3N  65",   // 1150 CHINA
    "3O  65",   // 1151 CHINA
    "3P  65",   // 1152 CHINA
    "3Q  65",   // 1153 CHINA
    "3R  65",   // 1154 CHINA
    "3S  65",   // 1155 CHINA
    "3T  65",   // 1156 CHINA
    "3U  65",   // 1157 CHINA
    "3V8 349",  // 1158 TUNISIA
    "3W  385",  // 1159 VIETNAM
    "3X  274",  // 1160 REP. OF GUINEA
    "3Y  17",   // 1161 ANTARCTICA
    "3Y  42",   // 1162 BOUVET
    "3Y  266",  // 1163 PETER I IS
    "3Z  269",  // 1164 POLAND
    "4A  209",  // 1165 MEXICO
    "4B  209",  // 1166 MEXICO
    "4C  209",  // 1167 MEXICO
    "4D  267",  // 1168 PHILIPPINES
    "4E  267",  // 1169 PHILIPPINES
    "4F  267",  // 1170 PHILIPPINES
    "4G  267",  // 1171 PHILIPPINES
    "4H  267",  // 1172 PHILIPPINES
    "4I  267",  // 1173 PHILIPPINES
    "4J  371",  // 1174 USSR-MOSCOW
    "4K1 17",   // 1175 ANTARCTICA
    "4K  371",  // 1176 USSR-MOSCOW
    "4L  371",  // 1177 USSR-MOSCOW
    "4M  383",  // 1178 VENEZUELA
    "4N  406",  // 1179 YUGOSLAVIA
    "4O  406",  // 1180 YUGOSLAVIA
    "4P  316",  // 1181 SRI LANKA (CEYLON)
    "4Q  316",  // 1182 SRI LANKA (CEYLON)
    "4R  316",  // 1183 SRI LANKA (CEYLON)
    "4S7 316",  // 1184 SRI LANKA (CEYLON)
    "4T  265",  // 1185 PERU
    "4U1I152",  // 1186 ITU GENEVA
    "4U1U361",  // 1187 UNITED NATIONS NYC
    "4V  133",  // 1188 HAITI
    "4W  405",  // 1189 YEMEN
    "4X  150",  // 1190 ISRAEL
    "4Z  150",  // 1191 ISRAEL
    "5A  180",  // 1192 LIBYA
    "5B4 81",   // 1193 CYPRUS
    "5C  221",  // 1194 MOROCCO
    "5D  221",  // 1195 MOROCCO
    "5E  221",  // 1196 MOROCCO
    "5F  221",  // 1197 MOROCCO
    "5G  221",  // 1198 MOROCCO
    "5H  337",  // 1199 TANZANIA
    "5I  337",  // 1200 TANZANIA
    "5J  71",   // 1201 COLOMBIA
    "5K  71",   // 1202 COLOMBIA
    "5L  179",  // 1203 LIBERIA
    "5M  179",  // 1204 LIBERIA
    "5N2 242",  // 1205 NIGERIA
    "5O  242",  // 1206 NIGERIA
    "5P  85",   // 1207 DENMARK
    "5Q  85",   // 1208 DENMARK
    "5R8 188",  // 1209 MADAGASCAR
    "5S  191",  // 1210 MALAGASY REP.
    "5T5 204",  // 1211 MAURITANIA
    "5U7 241",  // 1212 NIGER REP.
    "5V  341",  // 1213 TOGO REP.
    "5W1 399",  // 1214 WESTERN SAMOA
    "5X5 357",  // 1215 UGANDA
    "5Y  165",  // 1216 KENYA
    "5Z4 165",  // 1217 KENYA
    "6A  98",   // 1218 EGYPT
    "6B  98",   // 1219 EGYPT
    "6C  334",  // 1220 SYRIA
    "6D  209",  // 1221 MEXICO
    "6E  209",  // 1222 MEXICO
    "6F  209",  // 1223 MEXICO
    "6G  209",  // 1224 MEXICO
    "6H  209",  // 1225 MEXICO
    "6I  209",  // 1226 MEXICO
    "6J  209",  // 1227 MEXICO
    "6K  309",  // 1228 SOUTH KOREA
    "6L  309",  // 1229 SOUTH KOREA
    "6M  309",  // 1230 SOUTH KOREA
    "6N  309",  // 1231 SOUTH KOREA
    "6O1 305",  // 1232 SOMALI REP.
    "6P  259",  // 1233 PAKISTAN
    "6Q  259",  // 1234 PAKISTAN
    "6R  259",  // 1235 PAKISTAN
    "6S  259",  // 1236 PAKISTAN
    "6T  327",  // 1237 SUDAN
    "6U  327",  // 1238 SUDAN
    "6V  298",  // 1239 SENEGAL REP.
    "6W8 298",  // 1240 SENEGAL REP.
    "6X  188",  // 1241 MADAGASCAR
    "6Y5 154",  // 1242 JAMAICA
    "6Z  179",  // 1243 LIBERIA
    "7A  144",  // 1244 INDONESIA
    "7B  144",  // 1245 INDONESIA
    "7C  144",  // 1246 INDONESIA
    "7D  144",  // 1247 INDONESIA
    "7E  144",  // 1248 INDONESIA
    "7F  144",  // 1249 INDONESIA
    "7G  144",  // 1250 INDONESIA
    "7H  144",  // 1251 INDONESIA
    "7I  144",  // 1252 INDONESIA
    "7J  156",  // 1253 JAPAN
    "7K  156",  // 1254 JAPAN
    "7L  156",  // 1255 JAPAN
    "7M  156",  // 1256 JAPAN
    "7N  156",  // 1257 JAPAN
    "7O  311",  // 1258 SOUTH YEMEN
    "7P8 178",  // 1259 LESOTHO
    "7Q7 192",  // 1260 MALAWI
    "7R  9",    // 1261 ALGERIA
    "7S  332",  // 1262 SWEDEN
    "7T  9",    // 1263 ALGERIA
    "7U  9",    // 1264 ALGERIA
    "7V  9",    // 1265 ALGERIA
    "7W  9",    // 1266 ALGERIA
    "7Z  295",  // 1267 SAUDI ARABIA
    "7Y  9",    // 1268 ALGERIA
    "7Z  295",  // 1269 SAUDI ARABIA
    "8A  144",  // 1270 INDONESIA
    "8B  144",  // 1271 INDONESIA
    "8C  144",  // 1272 INDONESIA
    "8D  144",  // 1273 INDONESIA
    "8E  144",  // 1274 INDONESIA
    "8F  144",  // 1275 INDONESIA
    "8G  144",  // 1276 INDONESIA
    "8H  144",  // 1277 INDONESIA
    "8I  144",  // 1278 INDONESIA
    "8J  17",   // 1279 ANTARCTICA
    "8J  156",  // 1280 JAPAN
    "8K  156",  // 1281 JAPAN
    "8L  156",  // 1282 JAPAN
    "8M  156",  // 1283 JAPAN
    "8N  156",  // 1284 JAPAN
    "8O  41",   // 1285 BOTSWANA
    "8P6 34",   // 1286 BARBADOS
    "8Q  193",  // 1287 MALDIVE IS
    "8R1 132",  // 1288 GUYANA
    "8S  332",  // 1289 SWEDEN
    "8T  142",  // 1290 INDIA
    "8U  142",  // 1291 INDIA
    "8V  142",  // 1292 INDIA
    "8W  142",  // 1293 INDIA
    "8X  142",  // 1294 INDIA
    "8Y  142",  // 1295 INDIA
    "8Z4 296",  // 1296 SAUDI/IRAQ NEUT ZN
    "8Z5 295",  // 1297 SAUDI ARABIA
    "9A  291",  // 1298 SAN MARINO
    "9B  146",  // 1299 IRAN
    "9C  146",  // 1300 IRAN
    "9D  146",  // 1301 IRAN
    "9E  103",  // 1302 ETHIOPIA
    "9F  103",  // 1303 ETHIOPIA
    "9G1 120",  // 1304 GHANA
    "9H  196",  // 1305 MALTA
    "9I  408",  // 1306 ZAMBIA
    "9J  408",  // 1307 ZAMBIA
    "9K2 172",  // 1308 KUWAIT
    "9L  301",  // 1309 SIERRA LEONE
    "9M2 396",  // 1310 WEST MALAYSIA
    "9M6 92",   // 1311 E MALAYSIA (SABAH)
    "9M8 93",   // 1312 E MALAYSIA (SARAWAK)
    "9N1 228",  // 1313 NEPAL
    "9O  275",  // 1314 REP. OF ZAIRE
    "9P  275",  // 1315 REP. OF ZAIRE
    "9Q5 275",  // 1316 REP. OF ZAIRE
    "9R  275",  // 1317 REP. OF ZAIRE
    "9S  275",  // 1318 REP. OF ZAIRE
    "9T  275",  // 1319 REP. OF ZAIRE
    "9U5 49",   // 1320 BURUNDI
    "9V1 302",  // 1321 SINGAPORE
    "9W  396",  // 1322 WEST MALAYSIA
    "9X5 282",  // 1323 RWANDA
    "9Y4 345",  // 1324 TRINIDAD/TOBAGO
    "9Z  345",  // 1325 TRINIDAD/TOBAGO
};
// clang-format on
