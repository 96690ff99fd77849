// The built-in country table: name | latitude (N+) | longitude (E+) | CQ zone.
#include "geo/country_table.h"

namespace {

// clang-format off
constexpr char kRows[][kCountryRecordLength + 1] = {
    "ABU AIL             | 16.00|  42.00|37",  // 1
    "AFGHANISTAN         |  0.00|   0.00|0 ",  // 2
    "AGALEGA             |  0.00|   0.00|0 ",  // 3
    "ALABAMA             |  0.00|   0.00|0 ",  // 4
    "ALAND IS            |  0.00|   0.00|0 ",  // 5
    "ALASKA              | 61.20|-149.80|1 ",  // 6
    "ALBANIA             |  0.00|   0.00|0 ",  // 7
    "ALBERTA             |  0.00|   0.00|0 ",  // 8
    "ALGERIA             |  0.00|   0.00|0 ",  // 9
    "AMERICAN SAMOA      |  0.00|   0.00|0 ",  // 10
    "AMSTERDAM IS        |  0.00|   0.00|0 ",  // 11
    "ANDAMAN/NICOBAR IS  |  0.00|   0.00|0 ",  // 12
    "ANDORRA             |  0.00|   0.00|0 ",  // 13
    "ANGOLA              |  0.00|   0.00|0 ",  // 14
    "ANGUILLA            |  0.00|   0.00|0 ",  // 15
    "ANNOBON (PAGALU IS) |  0.00|   0.00|0 ",  // 16
    "ANTARCTICA          |-90.00| -90.00|13",  // 17
    "ANTIGUA             |  0.00|   0.00|0 ",  // 18
    "ARGENTINA           |  0.00|   0.00|0 ",  // 19
    "ARIZONA             |  0.00|   0.00|0 ",  // 20
    "ARKANSAS            |  0.00|   0.00|0 ",  // 21
    "ARMENIAN S.S.R.     |  0.00|   0.00|0 ",  // 22
    "ASCENSION IS        |  0.00|   0.00|0 ",  // 23
    "AUSTRALIA - SYDNEY  |  0.00|   0.00|0 ",  // 24
    "AUSTRIA             |  0.00|   0.00|0 ",  // 25
    "AVES IS             |  0.00|   0.00|0 ",  // 26
    "AZERBADZHAN S.S.R.  |  0.00|   0.00|0 ",  // 27
    "AZORES IS           |  0.00|   0.00|0 ",  // 28
    "BAHAMA IS           |  0.00|   0.00|0 ",  // 29
    "BAHRAIN             |  0.00|   0.00|0 ",  // 30
    "BAKER/HOWLAND/PHONX |  0.00|   0.00|0 ",  // 31
    "BALEARIC IS         |  0.00|   0.00|0 ",  // 32
    "BANGLADESH          |  0.00|   0.00|0 ",  // 33
    "BARBADOS            |  0.00|   0.00|0 ",  // 34
    "BELGIUM             |  0.00|   0.00|0 ",  // 35
    "BELIZE              |  0.00|   0.00|0 ",  // 36
    "BERMUDA IS          |  0.00|   0.00|0 ",  // 37
    "BHUTAN              |  0.00|   0.00|0 ",  // 38
    "BOLIVIA             |  0.00|   0.00|0 ",  // 39
    "BOPHUTHATSWANA      |  0.00|   0.00|0 ",  // 40
    "BOTSWANA            |  0.00|   0.00|0 ",  // 41
    "BOUVET              |  0.00|   0.00|0 ",  // 42
    "BRAZIL              |  0.00|   0.00|0 ",  // 43
    "BRITISH COLUMBIA    |  0.00|   0.00|0 ",  // 44
    "BRITISH VIRGIN IS   |  0.00|   0.00|0 ",  // 45
    "BRUNEI              |  0.00|   0.00|0 ",  // 46
    "BULGARIA            |  0.00|   0.00|0 ",  // 47
    "BURMA               |  0.00|   0.00|0 ",  // 48
    "BURUNDI             |  0.00|   0.00|0 ",  // 49
    "BYELORUSSIAN S.S.R. |  0.00|   0.00|0 ",  // 50
    "C KIRIBATE(BR PHNX) |  0.00|   0.00|0 ",  // 51
    "CALIFORNIA          |  0.00|   0.00|0 ",  // 52
    "CAMBODIA            |  0.00|   0.00|0 ",  // 53
    "CAMEROUN            |  0.00|   0.00|0 ",  // 54
    "CAMPBELL IS         |  0.00|   0.00|0 ",  // 55
    "CANADA              |  0.00|   0.00|0 ",  // 56
    "CANARY IS           |  0.00|   0.00|0 ",  // 57
    "CAPE VERDE IS       |  0.00|   0.00|0 ",  // 58
    "CAYMAN IS           |  0.00|   0.00|0 ",  // 59
    "CENTRAL AFRICAN REP.|  4.46|  18.58|36",  // 60
    "CHAD REP.           |  0.00|   0.00|0 ",  // 61
    "CHAGOS IS           |  0.00|   0.00|0 ",  // 62
    "CHATHAM IS          |  0.00|   0.00|0 ",  // 63
    "CHILE               |  0.00|   0.00|0 ",  // 64
    "CHINA               |  0.00|   0.00|0 ",  // 65
    "CHRISTMAS IS        |  0.00|   0.00|0 ",  // 66
    "CISKI               |  0.00|   0.00|0 ",  // 67
    "CLIPPERTON          |  0.00|   0.00|0 ",  // 68
    "COCOS IS            |  0.00|   0.00|0 ",  // 69
    "COCOS KEELING IS    |  0.00|   0.00|0 ",  // 70
    "COLOMBIA            |  0.00|   0.00|0 ",  // 71
    "COLORADO            |  0.00|   0.00|0 ",  // 72
    "COMORO IS           |  0.00|   0.00|0 ",  // 73
    "CONGO REP.          |  0.00|   0.00|0 ",  // 74
    "CONNECTICUT         |  0.00|   0.00|0 ",  // 75
    "CORSICA             |  0.00|   0.00|0 ",  // 76
    "COSTA RICA          |  0.00|   0.00|0 ",  // 77
    "CRETE               |  0.00|   0.00|0 ",  // 78
    "CROZET IS           |  0.00|   0.00|0 ",  // 79
    "CUBA                |  0.00|   0.00|0 ",  // 80
    "CYPRUS              |  0.00|   0.00|0 ",  // 81
    "CZECHOSLOVAKIA      |  0.00|   0.00|0 ",  // 82
    "DAHOMEY REP.        |  0.00|   0.00|0 ",  // 83
    "DELAWARE            |  0.00|   0.00|0 ",  // 84
    "DENMARK             |  0.00|   0.00|0 ",  // 85
    "DESECHEO            |  0.00|   0.00|0 ",  // 86
    "DJIBOUTI            |  0.00|   0.00|0 ",  // 87
    "DODECANESE          |  0.00|   0.00|0 ",  // 88
    "DOMINICA            |  0.00|   0.00|0 ",  // 89
    "DOMINICAN REP.      |  0.00|   0.00|0 ",  // 90
    "E KIRIBATI(LINE)    |  0.00|   0.00|0 ",  // 91
    "E MALAYSIA (SABAH)  |  0.00|   0.00|0 ",  // 92
    "E MALAYSIA (SARAWAK)|  0.00|   0.00|0 ",  // 93
    "EAST GERMANY        |  0.00|   0.00|0 ",  // 94
    "EASTER IS           |  0.00|   0.00|0 ",  // 95
    "EASTERN CAROLINE IS |  0.00|   0.00|0 ",  // 96
    "ECUADOR             |   .28| -78.53|10",  // 97
    "EGYPT               |  0.00|   0.00|0 ",  // 98
    "EL SALVADOR         |  0.00|   0.00|0 ",  // 99
    "ENGLAND             |  0.00|   0.00|0 ",  // 100
    "EQUATORIAL GUINEA   |  0.00|   0.00|0 ",  // 101
    "ESTONIAN S.S.R.     |  0.00|   0.00|0 ",  // 102
    "ETHIOPIA            |  0.00|   0.00|0 ",  // 103
    "FALKLAND IS         |  0.00|   0.00|0 ",  // 104
    "FAROE IS            |  0.00|   0.00|0 ",  // 105
    "FERNANDO DE NORONHA |  0.00|   0.00|0 ",  // 106
    "FIJI IS             |  0.00|   0.00|0 ",  // 107
    "FINLAND             |  0.00|   0.00|0 ",  // 108
    "FLORIDA             |  0.00|   0.00|0 ",  // 109
    "FRANCE              |  0.00|   0.00|0 ",  // 110
    "FRANZ JOSEF LAND    |  0.00|   0.00|0 ",  // 111
    "FRENCH GUIANA       |  0.00|   0.00|0 ",  // 112
    "FRENCH POLYNESIA    |  0.00|   0.00|0 ",  // 113
    "FRENCH ST. MARTIN   |  0.00|   0.00|0 ",  // 114
    "GABON REP.          |  0.00|   0.00|0 ",  // 115
    "GALAPAGOS IS        |  0.00|   0.00|0 ",  // 116
    "GAMBIA              |  0.00|   0.00|0 ",  // 117
    "GEORGIA             |  0.00|   0.00|0 ",  // 118
    "GEORGIAN S.S.R.     |  0.00|   0.00|0 ",  // 119
    "GHANA               |  0.00|   0.00|0 ",  // 120
    "GIBRALTAR           |  0.00|   0.00|0 ",  // 121
    "GLORIOSO IS         |  0.00|   0.00|0 ",  // 122
    "GREECE              |  0.00|   0.00|0 ",  // 123
    "GREENLAND           | 64.16| -51.53|40",  // 124
    "GRENADA             |  0.00|   0.00|0 ",  // 125
    "GUADELOUPE          |  0.00|   0.00|0 ",  // 126
    "GUAM                |  0.00|   0.00|0 ",  // 127
    "GUANTANAMO BAY CUBA |  0.00|   0.00|0 ",  // 128
    "GUATEMALA           |  0.00|   0.00|0 ",  // 129
    "GUERNSEY            |  0.00|   0.00|0 ",  // 130
    "GUINEA BISSAU       |  0.00|   0.00|0 ",  // 131
    "GUYANA              |  0.00|   0.00|0 ",  // 132
    "HAITI               |  0.00|   0.00|0 ",  // 133
    "HAWAIIAN IS         |  0.00|   0.00|0 ",  // 134
    "HEARD IS            |  0.00|   0.00|0 ",  // 135
    "HONDURAS            |  0.00|   0.00|0 ",  // 136
    "HONG KONG           |  0.00|   0.00|0 ",  // 137
    "HUNGARY             |  0.00|   0.00|0 ",  // 138
    "ICELAND             |  0.00|   0.00|0 ",  // 139
    "IDAHO               |  0.00|   0.00|0 ",  // 140
    "ILLINOIS            |  0.00|   0.00|0 ",  // 141
    "INDIA               |  0.00|   0.00|0 ",  // 142
    "INDIANA             |  0.00|   0.00|0 ",  // 143
    "INDONESIA           |  0.00|   0.00|0 ",  // 144
    "IOWA                |  0.00|   0.00|0 ",  // 145
    "IRAN                |  0.00|   0.00|0 ",  // 146
    "IRAQ                |  0.00|   0.00|0 ",  // 147
    "IRELAND             |  0.00|   0.00|0 ",  // 148
    "ISLE OF MAN         |  0.00|   0.00|0 ",  // 149
    "ISRAEL              |  0.00|   0.00|0 ",  // 150
    "ITALY               |  0.00|   0.00|0 ",  // 151
    "ITU GENEVA          |  0.00|   0.00|0 ",  // 152
    "IVORY COAST         |  0.00|   0.00|0 ",  // 153
    "JAMAICA             |  0.00|   0.00|0 ",  // 154
    "JAN MAYEN IS        |  0.00|   0.00|0 ",  // 155
    "JAPAN               |  0.00|   0.00|0 ",  // 156
    "JERSEY              |  0.00|   0.00|0 ",  // 157
    "JOHNSTON IS         |  0.00|   0.00|0 ",  // 158
    "JORDAN              |  0.00|   0.00|0 ",  // 159
    "JUAN DE NOVA/EUROPA |  0.00|   0.00|0 ",  // 160
    "JUAN FERNANDEZ IS   |  0.00|   0.00|0 ",  // 161
    "KANSAS              |  0.00|   0.00|0 ",  // 162
    "KAZAKH-KARAGANDA    |  0.00|   0.00|0 ",  // 163
    "KENTUCKY            |  0.00|   0.00|0 ",  // 164
    "KENYA               |  0.00|   0.00|0 ",  // 165
    "KERGUELEN IS        |  0.00|   0.00|0 ",  // 166
    "KERMADEC IS         |  0.00|   0.00|0 ",  // 167
    "KIEV CITY           |  0.00|   0.00|0 ",  // 168
    "KINGMAN REEF        |  0.00|   0.00|0 ",  // 169
    "KIRGHIZ S.S.R.      |  0.00|   0.00|0 ",  // 170
    "KURE IS             |  0.00|   0.00|0 ",  // 171
    "KUWAIT              |  0.00|   0.00|0 ",  // 172
    "LABRADOR            |  0.00|   0.00|0 ",  // 173
    "LACCADIVE IS        |  0.00|   0.00|0 ",  // 174
    "LAOS                |  0.00|   0.00|0 ",  // 175
    "LATVIA S.S.R.       |  0.00|   0.00|0 ",  // 176
    "LEBANON             |  0.00|   0.00|0 ",  // 177
    "LESOTHO             |  0.00|   0.00|0 ",  // 178
    "LIBERIA             |  0.00|   0.00|0 ",  // 179
    "LIBYA               |  0.00|   0.00|0 ",  // 180
    "LIECHTENSTEIN       |  0.00|   0.00|0 ",  // 181
    "LITHUANIA S.S.R.    |  0.00|   0.00|0 ",  // 182
    "LORD HOWE IS        |  0.00|   0.00|0 ",  // 183
    "LOUISIANA           |  0.00|   0.00|0 ",  // 184
    "LUXEMBOURG          |  0.00|   0.00|0 ",  // 185
    "MACAO               |  0.00|   0.00|0 ",  // 186
    "MACQUARIE IS        |  0.00|   0.00|0 ",  // 187
    "MADAGASCAR          | -20.0|  47.00|39",  // 188
    "MADEIRA IS          |  0.00|   0.00|0 ",  // 189
    "MAINE               |  0.00|   0.00|0 ",  // 190
    "MALAGASY REP.       |  0.00|   0.00|0 ",  // 191
    "MALAWI              |  0.00|   0.00|0 ",  // 192
    "MALDIVE IS          |  0.00|   0.00|0 ",  // 193
    "MALI REP.           |  0.00|   0.00|0 ",  // 194
    "MALPELO IS          |  0.00|   0.00|0 ",  // 195
    "MALTA               |  0.00|   0.00|0 ",  // 196
    "MANITOBA            |  0.00|   0.00|0 ",  // 197
    "MARIANA IS          |  0.00|   0.00|0 ",  // 198
    "MARKET IS           |  0.00|   0.00|0 ",  // 199
    "MARSHALL IS         |  0.00|   0.00|0 ",  // 200
    "MARTINQUE           |  0.00|   0.00|0 ",  // 201
    "MARYLAND            |  0.00|   0.00|0 ",  // 202
    "MASSACHUSETTS       |  0.00|   0.00|0 ",  // 203
    "MAURITANIA          |  0.00|   0.00|0 ",  // 204
    "MAURITIUS           |  0.00|   0.00|0 ",  // 205
    "MAYOTTE             |  0.00|   0.00|0 ",  // 206
    "MELILLA             |  0.00|   0.00|0 ",  // 207
    "MELLISH REEF        |  0.00|   0.00|0 ",  // 208
    "MEXICO              |  0.00|   0.00|0 ",  // 209
    "MICHIGAN            |  0.00|   0.00|0 ",  // 210
    "MIDWAY              |  0.00|   0.00|0 ",  // 211
    "MINAMI-TORI-SHIMA   |  0.00|   0.00|0 ",  // 212
    "MINNESOTA           |  0.00|   0.00|0 ",  // 213
    "MISSISSIPPI         |  0.00|   0.00|0 ",  // 214
    "MISSOURI            |  0.00|   0.00|0 ",  // 215
    "MOLDAVIAN S.S.R.    |  0.00|   0.00|0 ",  // 216
    "MONACO              |  0.00|   0.00|0 ",  // 217
    "MONGOLIA            |  0.00|   0.00|0 ",  // 218
    "MONTANA             |  0.00|   0.00|0 ",  // 219
    "MONTSERRAT          |  0.00|   0.00|0 ",  // 220
    "MOROCCO             |  0.00|   0.00|0 ",  // 221
    "MOZAMBIQUE          |  0.00|   0.00|0 ",  // 222
    "MT. ATHOS           |  0.00|   0.00|0 ",  // 223
    "N.COOK IS MANIHIKI  |  0.00|   0.00|0 ",  // 224
    "NAURU               |  0.00|   0.00|0 ",  // 225
    "NAVASSA IS          |  0.00|   0.00|0 ",  // 226
    "NEBRASKA            |  0.00|   0.00|0 ",  // 227
    "NEPAL               |  0.00|   0.00|0 ",  // 228
    "NETHERLAND ANTILLES |  0.00|   0.00|0 ",  // 229
    "NETHERLANDS         |  0.00|   0.00|0 ",  // 230
    "NEVADA              |  0.00|   0.00|0 ",  // 231
    "NEW CALEDONIA       |  0.00|   0.00|0 ",  // 232
    "NEW HAMPSHIRE       |  0.00|   0.00|0 ",  // 233
    "NEW JERSEY          |  0.00|   0.00|0 ",  // 234
    "NEW MEXICO          |  0.00|   0.00|0 ",  // 235
    "NEW YORK            |  0.00|   0.00|0 ",  // 236
    "NEW YORK LONG ISLAND|  0.00|   0.00|0 ",  // 237
    "NEW ZEALAND         |  0.00|   0.00|0 ",  // 238
    "NEWFOUNDLAND        |  0.00|   0.00|0 ",  // 239
    "NICARAGUA           |  0.00|   0.00|0 ",  // 240
    "NIGER REP.          |  0.00|   0.00|0 ",  // 241
    "NIGERIA             |  0.00|   0.00|0 ",  // 242
    "NIUE                |  0.00|   0.00|0 ",  // 243
    "NORFOLK IS          |  0.00|   0.00|0 ",  // 244
    "NORTH CAROLINA      |  0.00|   0.00|0 ",  // 245
    "NORTH DAKOTA        |  0.00|   0.00|0 ",  // 246
    "NORTH KOREA         |  0.00|   0.00|0 ",  // 247
    "NORTHERN IRELAND    |  0.00|   0.00|0 ",  // 248
    "NORTHWEST TERR.     |  0.00|   0.00|0 ",  // 249
    "NORWAY              |  0.00|   0.00|0 ",  // 250
    "NOVA SCOTIA         |  0.00|   0.00|0 ",  // 251
    "OGASAWARA-GUNTO     |  0.00|   0.00|0 ",  // 252
    "OHIO                |  0.00|   0.00|0 ",  // 253
    "OKLAHOMA            |  0.00|   0.00|0 ",  // 254
    "OMAN                |  0.00|   0.00|0 ",  // 255
    "ONTARIO             |  0.00|   0.00|0 ",  // 256
    "OREGON              |  0.00|   0.00|0 ",  // 257
    "P. EDWARD/MARION IS |  0.00|   0.00|0 ",  // 258
    "PAKISTAN            |  0.00|   0.00|0 ",  // 259
    "PALMYRA IS          |  0.00|   0.00|0 ",  // 260
    "PANAMA              |  0.00|   0.00|0 ",  // 261
    "PAPUA NEW GUINEA    |  0.00|   0.00|0 ",  // 262
    "PARAGUAY            |  0.00|   0.00|0 ",  // 263
    "PENNSYLVANIA        |  0.00|   0.00|0 ",  // 264
    "PERU                |  0.00|   0.00|0 ",  // 265
    "PETER I IS          |  0.00|   0.00|0 ",  // 266
    "PHILIPPINES         |  0.00|   0.00|0 ",  // 267
    "PITCAIRN IS         |  0.00|   0.00|0 ",  // 268
    "POLAND              |  0.00|   0.00|0 ",  // 269
    "PORTUGAL            |  0.00|   0.00|0 ",  // 270
    "PUERTO RICO         |  0.00|   0.00|0 ",  // 271
    "QATAR               |  0.00|   0.00|0 ",  // 272
    "QUEBEC PROV.        |  0.00|   0.00|0 ",  // 273
    "REP. OF GUINEA      |  0.00|   0.00|0 ",  // 274
    "REP. OF ZAIRE       |  0.00|   0.00|0 ",  // 275
    "REUNION IS          |  0.00|   0.00|0 ",  // 276
    "REVILLA GIGEDO      |  0.00|   0.00|0 ",  // 277
    "RHODE ISLAND        |  0.00|   0.00|0 ",  // 278
    "RODRIGUEZ IS        |  0.00|   0.00|0 ",  // 279
    "ROMANIA             |  0.00|   0.00|0 ",  // 280
    "RSFSR-KALININGRAD   |  0.00|   0.00|0 ",  // 281
    "RWANDA              |  0.00|   0.00|0 ",  // 282
    "S. COOK IS          |  0.00|   0.00|0 ",  // 283
    "S. GEORGIA IS       |  0.00|   0.00|0 ",  // 284
    "S. ORKNEY IS        |  0.00|   0.00|0 ",  // 285
    "S. SANDWICH IS      |  0.00|   0.00|0 ",  // 286
    "S. SHETLAND IS      |  0.00|   0.00|0 ",  // 287
    "SABLE IS            |  0.00|   0.00|0 ",  // 288
    "SAN ANDRES IS       |  0.00|   0.00|0 ",  // 289
    "SAN FELIX IS        |  0.00|   0.00|0 ",  // 290
    "SAN MARINO          |  0.00|   0.00|0 ",  // 291
    "SAO THOME           |  0.00|   0.00|0 ",  // 292
    "SARDINIA            |  0.00|   0.00|0 ",  // 293
    "SASKATCHEWAN        |  0.00|   0.00|0 ",  // 294
    "SAUDI ARABIA        |  0.00|   0.00|0 ",  // 295
    "SAUDI/IRAQ NEUT ZN  |  0.00|   0.00|0 ",  // 296
    "SCOTLAND            |  0.00|   0.00|0 ",  // 297
    "SENEGAL REP.        |  0.00|   0.00|0 ",  // 298
    "SEVASTOPOL CITY     |  0.00|   0.00|0 ",  // 299
    "SEYCHELLES          |  0.00|   0.00|0 ",  // 300
    "SIERRA LEONE        |  0.00|   0.00|0 ",  // 301
    "SINGAPORE           |  0.00|   0.00|0 ",  // 302
    "SO. BOPHUTHATSWANA  |  0.00|   0.00|0 ",  // 303
    "SOLOMON IS          |  0.00|   0.00|0 ",  // 304
    "SOMALI REP.         |  0.00|   0.00|0 ",  // 305
    "SOUTH AFRICA        |  0.00|   0.00|0 ",  // 306
    "SOUTH CAROLINA      |  0.00|   0.00|0 ",  // 307
    "SOUTH DAKOTA        |  0.00|   0.00|0 ",  // 308
    "SOUTH KOREA         |  0.00|   0.00|0 ",  // 309
    "SOUTH SHETLAND IS   |  0.00|   0.00|0 ",  // 310
    "SOUTH YEMEN         |  0.00|   0.00|0 ",  // 311
    "SOUTHERN SUDAN      |  0.00|   0.00|0 ",  // 312
    "SOV.MIL.ORDER MALTA |  0.00|   0.00|0 ",  // 313
    "SPAIN               |  0.00|   0.00|0 ",  // 314
    "SPRATLY             |  0.00|   0.00|0 ",  // 315
    "SRI LANKA (CEYLON)  |  0.00|   0.00|0 ",  // 316
    "ST BRANDON IS       |  0.00|   0.00|0 ",  // 317
    "ST PAUL IS          |  0.00|   0.00|0 ",  // 318
    "ST. HELENA          |  0.00|   0.00|0 ",  // 319
    "ST. KITTS/NEVIS     |  0.00|   0.00|0 ",  // 320
    "ST. LUCIA           |  0.00|   0.00|0 ",  // 321
    "ST. MAARTEN/SABA    |  0.00|   0.00|0 ",  // 322
    "ST. PAUL IS         |  0.00|   0.00|0 ",  // 323
    "ST. PETER & PAUL RK |  0.00|   0.00|0 ",  // 324
    "ST. PIERRE          |  0.00|   0.00|0 ",  // 325
    "ST. VINCENT         |  0.00|   0.00|0 ",  // 326
    "SUDAN               |  0.00|   0.00|0 ",  // 327
    "SURINAM             |  0.00|   0.00|0 ",  // 328
    "SVALBARD IS         |  0.00|   0.00|0 ",  // 329
    "SW AFRICA (NAMIBIA) |  0.00|   0.00|0 ",  // 330
    "SWAZILAND           |  0.00|   0.00|0 ",  // 331
    "SWEDEN              |  0.00|   0.00|0 ",  // 332
    "SWITZERLAND         |  0.00|   0.00|0 ",  // 333
    "SYRIA               |  0.00|   0.00|0 ",  // 334
    "TADZHIK S.S.R.      |  0.00|   0.00|0 ",  // 335
    "TAIWAN              |  0.00|   0.00|0 ",  // 336
    "TANZANIA            |  0.00|   0.00|0 ",  // 337
    "TENNESSEE           |  0.00|   0.00|0 ",  // 338
    "TEXAS               |  0.00|   0.00|0 ",  // 339
    "THAILAND            |  0.00|   0.00|0 ",  // 340
    "TOGO REP.           |  0.00|   0.00|0 ",  // 341
    "TOKELAUS            |  0.00|   0.00|0 ",  // 342
    "TONGA               |  0.00|   0.00|0 ",  // 343
    "TRANSKEI            |  0.00|   0.00|0 ",  // 344
    "TRINIDAD/TOBAGO     |  0.00|   0.00|0 ",  // 345
    "TRINIDADE           |  0.00|   0.00|0 ",  // 346
    "TRISTAN DE CUNHA    |  0.00|   0.00|0 ",  // 347
    "TROMELIN            |  0.00|   0.00|0 ",  // 348
    "TUNISIA             |  0.00|   0.00|0 ",  // 349
    "TURKEY              |  0.00|   0.00|0 ",  // 350
    "TURKOMEN S.S.R.     |  0.00|   0.00|0 ",  // 351
    "TURKS & CAICOS IS   |  0.00|   0.00|0 ",  // 352
    "TUVALU IS           |  0.00|   0.00|0 ",  // 353
    "U.K. SOV. BASES     |  0.00|   0.00|0 ",  // 354
    "U.S.A.              | 40.82| -96.72|4 ",  // 355
    "U.S.A.              | 40.82| -96.72|5 ",  // 356
    "UGANDA              |  0.00|   0.00|0 ",  // 357
    "UKRAINIAN-KIEV      |  0.00|   0.00|0 ",  // 358
    "UKRAINIAN-ODESSA    |  0.00|   0.00|0 ",  // 359
    "UNITED ARAB EMRTS   |  0.00|   0.00|0 ",  // 360
    "UNITED NATIONS NYC  |  0.00|   0.00|0 ",  // 361
    "URUGUAY             |  0.00|   0.00|0 ",  // 362
    "USSR-AGINSKY        |  0.00|   0.00|0 ",  // 363
    "USSR-ARKANGEL       |  0.00|   0.00|0 ",  // 364
    "USSR-ASTRAKHAN      |  0.00|   0.00|0 ",  // 365
    "USSR-GORKI          |  0.00|   0.00|0 ",  // 366
    "USSR-IRKUTSK        |  0.00|   0.00|0 ",  // 367
    "USSR-KIROV          |  0.00|   0.00|0 ",  // 368
    "USSR-KRASNODAR      |  0.00|   0.00|0 ",  // 369
    "USSR-LENINGRAD      |  0.00|   0.00|0 ",  // 370
    "USSR-MOSCOW         |  0.00|   0.00|0 ",  // 371
    "USSR-MURMANSK       |  0.00|   0.00|0 ",  // 372
    "USSR-NOVOSIBIRSK    |  0.00|   0.00|0 ",  // 373
    "USSR-ROSTOV         |  0.00|   0.00|0 ",  // 374
    "USSR-SAKHALIN       |  0.00|   0.00|0 ",  // 375
    "USSR-YAKUTSK        |  0.00|   0.00|0 ",  // 376
    "USSR-YAROSLAVI      |  0.00|   0.00|0 ",  // 377
    "UTAH                |  0.00|   0.00|0 ",  // 378
    "UZBEK-TASHKENT      |  0.00|   0.00|0 ",  // 379
    "VANUATU             |  0.00|   0.00|0 ",  // 380
    "VATICAN CITY        |  0.00|   0.00|0 ",  // 381
    "VENDA               |  0.00|   0.00|0 ",  // 382
    "VENEZUELA           |  0.00|   0.00|0 ",  // 383
    "VERMONT             |  0.00|   0.00|0 ",  // 384
    "VIETNAM             |  0.00|   0.00|0 ",  // 385
    "VIRGIN IS           |  0.00|   0.00|0 ",  // 386
    "VIRGINIA            |  0.00|   0.00|0 ",  // 387
    "VOLTAIC REP.        |  0.00|   0.00|0 ",  // 388
    "W KIRIBATI(GIL/OCN) |  0.00|   0.00|0 ",  // 389
    "WAKE IS             |  0.00|   0.00|0 ",  // 390
    "WALES               |  0.00|   0.00|0 ",  // 391
    "WALLIS IS           |  0.00|   0.00|0 ",  // 392
    "WALVIS BAY S.W.A.   |  0.00|   0.00|0 ",  // 393
    "WASHINGTON          |  0.00|   0.00|0 ",  // 394
    "WEST GERMANY        |  0.00|   0.00|0 ",  // 395
    "WEST MALAYSIA       |  0.00|   0.00|0 ",  // 396
    "WEST VIRGINIA       |  0.00|   0.00|0 ",  // 397
    "WESTERN CAROLINE IS |  0.00|   0.00|0 ",  // 398
    "WESTERN SAMOA       |  0.00|   0.00|0 ",  // 399
    "WHITE-MINSK         |  0.00|   0.00|0 ",  // 400
    "WILLIS IS           |  0.00|   0.00|0 ",  // 401
    "WISCONSIN           |  0.00|   0.00|0 ",  // 402
    "WORLD METEOROLOGICAL|  0.00|   0.00|0 ",  // 403
    "WYOMING             |  0.00|   0.00|0 ",  // 404
    "YEMEN               |  0.00|   0.00|0 ",  // 405
    "YUGOSLAVIA          |  0.00|   0.00|0 ",  // 406
    "YUKON TERRITORY     |  0.00|   0.00|0 ",  // 407
    "ZAMBIA              |  0.00|   0.00|0 ",  // 408
    "ZIMBABWE            |-17.82|  30.86|38",  // 409
};
// clang-format on

}  // namespace

// The count is worked out from the array, total size divided by the size of one row, so it follows
// when rows are added or removed; with the rows above it is 409, and the numbers beside them are
// only comments. kRows is private to this file, so other code reaches the rows through this
// object. Each row keeps fixed columns: 20 characters of name, 6 of latitude, 7 of longitude and 2
// of zone, with a bar between them, 38 in all. A literal longer than kCountryRecordLength does not
// compile, but a shorter one is silently filled with zero bytes. Names are not unique: U.S.A.
// stands twice, with zones 4 and 5.
const CountryTableData CountryTable = {sizeof(kRows) / sizeof(kRows[0]), kRows};
