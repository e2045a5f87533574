/*
 * Holds the window's controls as one constant table and answers questions about it: a row's number
 * by name, the rows a panel holds, and the caption each row shows at start. The Index of holders
 * and children is built from the table on first use and kept. childrenOf and the cells' start
 * captions therefore rely on each panel's children being listed in order after it. Memory cells
 * take their start text from the bench's initial image, chosen by their place under their panel,
 * rather than from the table's empty captions.
 */
#include "window/controltable.h"

#include "bench/memsystem.h"

#include <vector>

// The window's controls, one row each. Row order is creation order: the
// window's labels, shapes and speed button in drawing order first, so that
// each lies over those before it, then the windowed controls in stacking
// order, every panel followed by its children (cells in cell order, score
// dots in dot order: the window finds a cell or a dot as the panel's n-th
// child). Texts are UTF-8 and shown exactly as written, typos included.

namespace window {
namespace {

using enum ControlKind;
using enum Colour;
using enum Face;
using enum Handler;

// Window text unless a colour is named; the memory chips' texts are drawn in
// the window colour on navy, the memory cells in white on navy.
constexpr FontStyle defaultFont{Default, 0, false, WindowText};
// Each font gives face, size, bold and text colour in that order. The bus titles "Bus d'adresse"
// and "Bus de données" use this one.
constexpr FontStyle comic12{Comic, 12, false, WindowText};
// The address bit names and the R, / and W labels.
constexpr FontStyle comic12Bold{Comic, 12, true, WindowText};
// The CS and R/W labels on the chip tops. They inherit their panel's navy, so colours.cpp tests
// this Window text against navy.
constexpr FontStyle comic12BoldOnNavy{Comic, 12, true, Window};
// The question label and the answer box.
constexpr FontStyle comic15{Comic, 15, false, WindowText};
// The "Mem1" and "Mem2" captions on the navy chip-top panels.
constexpr FontStyle comic15BoldOnNavy{Comic, 15, true, Window};
// The validation button's caption.
constexpr FontStyle comic16{Comic, 16, false, WindowText};
// The data bus bit names D0 to D7, on white.
constexpr FontStyle sans12Bold{Sans, 12, true, WindowText};
// Cell numbers and cell bytes. Fixed white on fixed navy is never tested by colours.cpp, since no
// system colour is involved.
constexpr FontStyle sans12BoldWhite{Sans, 12, true, White};
// The address, R/W and chip-select levels.
constexpr FontStyle sans15Bold{Sans, 15, true, WindowText};
// The data bus levels, one point larger than the address levels.
constexpr FontStyle sans16Bold{Sans, 16, true, WindowText};

// Columns: name, kind, parent, left, top, width, height, caption, font,
// colour (label or panel background, shape fill), shape outline, hint,
// flags, click handler, handler argument (bit number).
// clang-format off
constexpr ControlRow controls[] = {
    // The window's own labels, shapes and speed button, each drawn over the ones before it.
    {"dec2",        Label,       "", 336,  42,  11,  16, "1",              sans15Bold,  Inherit, Black, "bit de validation de la mémoire 2 (actif au niveau bas)", FixedSize | Centred | Transparent, Blink,      0},
    {"dec1",        Label,       "", 144,  42,  11,  16, "0",              sans15Bold,  Red,     Black, "bit de validation de la mémoire 1 (actif au niveau bas)", FixedSize | Centred | Transparent, Blink,      0},
    {"Label111",    Label,       "", 288, 118,  16,  16, "A4",             comic12Bold, Inherit, Black, "",                                      NoFlags,              None,       0},
    {"Label110",    Label,       "", 288,  54,  16,  16, "A0",             comic12Bold, Inherit, Black, "",                                      NoFlags,              None,       0},
    {"Label108",    Label,       "", 124,  38,  16,  16, "A5",             comic12Bold, Inherit, Black, "",                                      NoFlags,              None,       0},
    {"Label42",     Label,       "",  96,  54,  16,  16, "A0",             comic12Bold, Inherit, Black, "",                                      NoFlags,              None,       0},
    {"Label43",     Label,       "",  96, 118,  16,  16, "A4",             comic12Bold, Inherit, Black, "",                                      NoFlags,              None,       0},
    {"a4",          Label,       "",  32, 110,   9,  16, "0",              sans15Bold,  Inherit, Black, "niveau logique de A4",                  NoFlags,              None,       0},
    {"Label7",      Label,       "",   8, 110,  16,  16, "A4",             comic12Bold, White,   Black, "bit 4 du bus d'adresse",                NoFlags,              AddressBit, 4},
    {"a3",          Label,       "",  32,  90,   9,  16, "0",              sans15Bold,  Inherit, Black, "niveau logique de A3",                  NoFlags,              None,       0},
    {"a2",          Label,       "",  32,  70,   9,  16, "0",              sans15Bold,  Inherit, Black, "niveau logique de A2",                  NoFlags,              None,       0},
    {"a1",          Label,       "",  32,  50,   9,  16, "0",              sans15Bold,  Inherit, Black, "niveau logique de A1",                  NoFlags,              None,       0},
    {"Label6",      Label,       "",   8,  90,  16,  16, "A3",             comic12Bold, White,   Black, "bit 3 du bus d'adresse",                NoFlags,              AddressBit, 3},
    {"Label5",      Label,       "",   8,  70,  16,  16, "A2",             comic12Bold, White,   Black, "bit 2 du bus d'adresse",                NoFlags,              AddressBit, 2},
    {"Label4",      Label,       "",   8,  50,  16,  16, "A1",             comic12Bold, White,   Black, "bit 1 du bus d'adresse",                NoFlags,              AddressBit, 1},
    {"Shape1",      Shape,       "",  88,  70,  25,   1, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape2",      Shape,       "",  84,  82,  29,   1, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape3",      Shape,       "",  80,  94,  33,   1, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape4",      Shape,       "",  76, 106,  37,   1, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape5",      Shape,       "",  12, 526,   1,  21, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape6",      Shape,       "",  32, 526,   1,  21, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape7",      Shape,       "",  52, 526,   1,  21, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape8",      Shape,       "",  72, 526,   1,  21, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape9",      Shape,       "",  92, 526,   1,  21, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape10",     Shape,       "", 112, 526,   1,  21, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape11",     Shape,       "", 132, 526,   1,  21, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape12",     Shape,       "", 152, 526,   1,  21, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Label1",      Label,       "",  64,  18,  77,  17, "Bus d'adresse",  comic12,     Inherit, Black, "",                                      NoFlags,              None,       0},
    {"Label2",      Label,       "", 252, 534,  82,  17, "Bus de données", comic12,     Inherit, Black, "",                                      NoFlags,              None,       0},
    {"Label3",      Label,       "",   8,  30,  16,  16, "A0",             comic12Bold, White,   Black, "bit 0 du bus d'adresse",                NoFlags,              AddressBit, 0},
    {"a0",          Label,       "",  32,  30,   9,  16, "0",              sans15Bold,  Inherit, Black, "niveau logique de A0",                  NoFlags,              None,       0},
    {"d0",          Label,       "", 148, 538,  11,  20, "0",              sans16Bold,  Inherit, Black, "",                                      NoFlags,              DataBit,    0},
    {"d1",          Label,       "", 128, 538,  11,  20, "0",              sans16Bold,  Inherit, Black, "",                                      NoFlags,              DataBit,    1},
    {"d2",          Label,       "", 108, 538,  11,  20, "0",              sans16Bold,  Inherit, Black, "",                                      NoFlags,              DataBit,    2},
    {"d3",          Label,       "",  88, 538,  11,  20, "0",              sans16Bold,  Inherit, Black, "",                                      NoFlags,              DataBit,    3},
    {"d4",          Label,       "",  68, 538,  11,  20, "0",              sans16Bold,  Inherit, Black, "",                                      NoFlags,              DataBit,    4},
    {"d5",          Label,       "",  48, 538,  11,  20, "0",              sans16Bold,  Inherit, Black, "",                                      NoFlags,              DataBit,    5},
    {"d6",          Label,       "",  28, 538,  11,  20, "0",              sans16Bold,  Inherit, Black, "",                                      NoFlags,              DataBit,    6},
    {"d7",          Label,       "",   8, 538,  11,  20, "0",              sans16Bold,  Inherit, Black, "",                                      NoFlags,              DataBit,    7},
    {"Shape13",     Shape,       "",  72, 118,  41,   1, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape14",     Shape,       "",  72,  10, 341,   1, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"r",           Label,       "",   8,   2,  17,  17, "R",              comic12Bold, Red,     Black, "Bit de sélection lecture écriture. R=Read (lecture)", FixedSize | Centred,  Read,       0},
    {"Label41",     Label,       "",  24,   2,   6,  16, "/",              comic12Bold, Inherit, Black, "",                                      NoFlags,              None,       0},
    {"w",           Label,       "",  32,   2,  21,  17, "W",              comic12Bold, Inherit, Black, "Bit de sélection lecture écriture. W=Write (écriture)", FixedSize | Centred,  Write,      0},
    {"Shape15",     Shape,       "",  36,   2,  13,   2, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"questionLbl", Label,       "", 472, 138, 313, 149, "Indiquer, ci-dessous,  le nombre de bits d'adresse que possède la mémoire Mem1.", comic15,     Inherit, Black, "",                                      FixedSize | WordWrap, None,       0},
    {"rw",          Label,       "",  60,   2,   9,  16, "1",              sans15Bold,  Inherit, Black, "niveau logique de la commande R/W",     NoFlags,              None,       0},
    {"Shape16",     Shape,       "",  56,  34, 225,   5, "",               defaultFont, Black,   Black, "bus d'adresse",                         NoFlags,              None,       0},
    {"Shape17",     Shape,       "",  12, 526, 421,   5, "",               defaultFont, Black,   Black, "bus de données",                        NoFlags,              None,       0},
    {"Label40",     Label,       "",   8, 130,  16,  16, "A5",             comic12Bold, White,   Black, "bit 5 du bus d'adresse",                NoFlags,              AddressBit, 5},
    {"a5",          Label,       "",  32, 130,   9,  16, "0",              sans15Bold,  Inherit, Black, "niveau logique de A5",                  NoFlags,              None,       0},
    {"Shape18",     Shape,       "",  88,  38,   1,  33, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape19",     Shape,       "",  84,  38,   1,  45, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape20",     Shape,       "",  80,  38,   1,  57, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape21",     Shape,       "",  76,  38,   1,  69, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape22",     Shape,       "",  72,  38,   1,  81, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape23",     Shape,       "",  56,  38,   5, 101, "",               defaultFont, Black,   Black, "bus d'adresse",                         NoFlags,              None,       0},
    {"Shape24",     Shape,       "", 280,  70,  25,   1, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape25",     Shape,       "", 276,  82,  29,   1, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape26",     Shape,       "", 272,  94,  33,   1, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape27",     Shape,       "", 268, 106,  37,   1, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape28",     Shape,       "", 264, 118,  41,   1, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape29",     Shape,       "", 280,  38,   1,  33, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape30",     Shape,       "", 276,  38,   1,  45, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape31",     Shape,       "", 272,  38,   1,  57, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape32",     Shape,       "", 268,  38,   1,  69, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape33",     Shape,       "", 264,  38,   1,  81, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape34",     Shape,       "", 300,  22,  21,  25, "",               defaultFont, Cream,   Black, "inverseur logique (NON)",               NoFlags,              None,       0},
    {"Shape35",     Shape,       "", 320,  30,   9,   9, "",               defaultFont, White,   Black, "",                                      Circle,               None,       0},
    {"Shape36",     Shape,       "",  44, 138,  13,   1, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape37",     Shape,       "",  44, 118,  13,   1, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape38",     Shape,       "",  44,  98,  13,   1, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape39",     Shape,       "",  44,  78,  13,   1, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape40",     Shape,       "",  44,  58,  13,   1, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape41",     Shape,       "",  44,  38,  13,   1, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape42",     Shape,       "", 140,  38,   1,  25, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape43",     Shape,       "", 220,  42,   1,  21, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape44",     Shape,       "", 220,  10,   1,  21, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Label109",    Label,       "", 280,  18,  16,  16, "A5",             comic12Bold, Inherit, Black, "",                                      NoFlags,              None,       0},
    {"Shape45",     Shape,       "", 280,  34,  21,   1, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape46",     Shape,       "", 332,  34,   1,  29, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape47",     Shape,       "", 328,  34,   5,   1, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape48",     Shape,       "", 412,  10,   1,  53, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape49",     Shape,       "", 156, 514,   1,  13, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape50",     Shape,       "", 168, 514,   1,  13, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape51",     Shape,       "", 180, 514,   1,  13, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape52",     Shape,       "", 192, 514,   1,  13, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape53",     Shape,       "", 204, 514,   1,  13, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape54",     Shape,       "", 216, 514,   1,  13, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape55",     Shape,       "", 228, 514,   1,  13, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape56",     Shape,       "", 240, 514,   1,  13, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape57",     Shape,       "", 348, 514,   1,  13, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape58",     Shape,       "", 360, 514,   1,  13, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape59",     Shape,       "", 372, 514,   1,  13, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape60",     Shape,       "", 384, 514,   1,  13, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape61",     Shape,       "", 396, 514,   1,  13, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape62",     Shape,       "", 408, 514,   1,  13, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape63",     Shape,       "", 420, 514,   1,  13, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape64",     Shape,       "", 432, 514,   1,  13, "",               defaultFont, White,   Black, "",                                      NoFlags,              None,       0},
    {"Shape65",     Shape,       "", 136,  54,   9,   9, "",               defaultFont, White,   Black, "",                                      Circle,               None,       0},
    {"Shape66",     Shape,       "", 328,  54,   9,   9, "",               defaultFont, White,   Black, "",                                      Circle,               None,       0},
    {"Label116",    Label,       "", 144, 558,  17,  13, "D0",             sans12Bold,  White,   Black, "bit 0 du bus de données",               NoFlags,              DataBit,    0},
    {"Label117",    Label,       "", 124, 558,  17,  13, "D1",             sans12Bold,  White,   Black, "bit 1 du bus de données",               NoFlags,              DataBit,    1},
    {"Label118",    Label,       "", 104, 558,  17,  13, "D2",             sans12Bold,  White,   Black, "bit 2 du bus de données",               NoFlags,              DataBit,    2},
    {"Label119",    Label,       "",  84, 558,  17,  13, "D3",             sans12Bold,  White,   Black, "bit 3 du bus de données",               NoFlags,              DataBit,    3},
    {"Label120",    Label,       "",  64, 558,  17,  13, "D4",             sans12Bold,  White,   Black, "bit4 du bus de données",                NoFlags,              DataBit,    4},
    {"Label121",    Label,       "",  44, 558,  17,  13, "D5",             sans12Bold,  White,   Black, "bit 5 du bus de données",               NoFlags,              DataBit,    5},
    {"Label122",    Label,       "",  24, 558,  17,  13, "D6",             sans12Bold,  White,   Black, "bit 6 du bus de données",               NoFlags,              DataBit,    6},
    {"Label123",    Label,       "",   4, 558,  17,  13, "D7",             sans12Bold,  White,   Black, "bit 7 du bus de donnée",                NoFlags,              DataBit,    7},
    {"textBtn",     SpeedButton, "",  16, 242,  54,  24, "",               defaultFont, Inherit, Black, "cacher les bulles de texte explicatif", NoFlags,              TextButton, 0},

    // Windowed controls in stacking order, each panel followed by its children.
    {"mem1ad",   Panel, "",       112, 122, 33, 393, "",   defaultFont,     Navy, Black, "numéros de cases mémoire de Mem1", NoFlags, None, 0},
    {"ad101Lbl", Label, "mem1ad",   8,   4, 17,  13, "00", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"ad111Lbl", Label, "mem1ad",   8,  16, 17,  13, "01", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"ad100Lbl", Label, "mem1ad",   8,  28, 17,  13, "02", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"ad102Lbl", Label, "mem1ad",   8,  40, 17,  13, "03", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"ad103Lbl", Label, "mem1ad",   8,  52, 17,  13, "04", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"ad104Lbl", Label, "mem1ad",   8,  64, 17,  13, "05", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"ad105Lbl", Label, "mem1ad",   8,  76, 17,  13, "06", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"ad106Lbl", Label, "mem1ad",   8,  88, 17,  13, "07", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"ad107Lbl", Label, "mem1ad",   8, 100, 17,  13, "08", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"ad108Lbl", Label, "mem1ad",   8, 112, 17,  13, "09", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"ad109Lbl", Label, "mem1ad",   8, 124, 17,  13, "0A", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"ad110Lbl", Label, "mem1ad",   8, 136, 17,  13, "0B", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"ad112Lbl", Label, "mem1ad",   8, 148, 17,  13, "0C", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"ad113Lbl", Label, "mem1ad",   8, 160, 17,  13, "0D", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"ad114Lbl", Label, "mem1ad",   8, 172, 17,  13, "0E", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"ad115Lbl", Label, "mem1ad",   8, 184, 17,  13, "0F", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label24",  Label, "mem1ad",   8, 196, 17,  13, "10", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label25",  Label, "mem1ad",   8, 208, 17,  13, "11", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label26",  Label, "mem1ad",   8, 220, 17,  13, "12", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label27",  Label, "mem1ad",   8, 232, 17,  13, "13", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label28",  Label, "mem1ad",   8, 244, 17,  13, "14", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label29",  Label, "mem1ad",   8, 256, 17,  13, "15", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label30",  Label, "mem1ad",   8, 268, 17,  13, "16", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label31",  Label, "mem1ad",   8, 280, 17,  13, "17", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label32",  Label, "mem1ad",   8, 292, 17,  13, "18", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label33",  Label, "mem1ad",   8, 304, 17,  13, "19", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label34",  Label, "mem1ad",   8, 316, 17,  13, "1A", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label35",  Label, "mem1ad",   8, 328, 17,  13, "1B", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label36",  Label, "mem1ad",   8, 340, 17,  13, "1C", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label37",  Label, "mem1ad",   8, 352, 17,  13, "1D", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label38",  Label, "mem1ad",   8, 364, 17,  13, "1E", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label39",  Label, "mem1ad",   8, 376, 17,  13, "1F", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},

    {"mem1data",   Panel, "",         144, 122, 105, 393, "",                 defaultFont,     Navy, Black, "", NoFlags, None, 0},
    {"data100Lbl", Label, "mem1data",   8,   4,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"data101Lbl", Label, "mem1data",   8,  16,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"data102Lbl", Label, "mem1data",   8,  28,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"data103Lbl", Label, "mem1data",   8,  40,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"data104Lbl", Label, "mem1data",   8,  52,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"data105Lbl", Label, "mem1data",   8,  64,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"data106Lbl", Label, "mem1data",   8,  76,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"data107Lbl", Label, "mem1data",   8,  88,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"data108Lbl", Label, "mem1data",   8, 100,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"data109Lbl", Label, "mem1data",   8, 112,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"data110Lbl", Label, "mem1data",   8, 124,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"data111Lbl", Label, "mem1data",   8, 136,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"data112Lbl", Label, "mem1data",   8, 148,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"data113Lbl", Label, "mem1data",   8, 160,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"data114Lbl", Label, "mem1data",   8, 172,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"data115Lbl", Label, "mem1data",   8, 184,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label8",     Label, "mem1data",   8, 196,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label9",     Label, "mem1data",   8, 208,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label10",    Label, "mem1data",   8, 220,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label11",    Label, "mem1data",   8, 232,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label12",    Label, "mem1data",   8, 244,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label13",    Label, "mem1data",   8, 256,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label14",    Label, "mem1data",   8, 268,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label15",    Label, "mem1data",   8, 280,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label16",    Label, "mem1data",   8, 292,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label17",    Label, "mem1data",   8, 304,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label18",    Label, "mem1data",   8, 316,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label19",    Label, "mem1data",   8, 328,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label20",    Label, "mem1data",   8, 340,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label21",    Label, "mem1data",   8, 352,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label22",    Label, "mem1data",   8, 364,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label23",    Label, "mem1data",   8, 376,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},

    {"mem1top",  Panel, "",        112, 62, 137, 61, "Mem1", comic15BoldOnNavy, Navy,    Black, "",                         NoFlags, None, 0},
    {"Label112", Label, "mem1top",  20,  8,  15, 16, "CS",   comic12BoldOnNavy, Inherit, Black, "Chip Select (validation)", NoFlags, None, 0},
    {"Label114", Label, "mem1top", 100,  8,  26, 16, "R/W",  comic12BoldOnNavy, Inherit, Black, "",                         NoFlags, None, 0},
    {"Shape67",  Shape, "mem1top",  20,  8,  17,  2, "",     defaultFont,       White,   White, "",                         NoFlags, None, 0},
    {"Shape68",  Shape, "mem1top", 112,  8,  17,  2, "",     defaultFont,       White,   White, "",                         NoFlags, None, 0},

    {"repEdt",       Edit,        "", 472, 302, 309, 28, "",        comic15,     Inherit, Black, "",                                         NoFlags, None,          0},
    {"validBtn",     Button,      "", 636, 494, 109, 29, "valider", comic16,     Inherit, Black, "",                                         NoFlags, Validate,      0},
    {"ProgressBar2", ProgressBar, "", 452,  50, 340, 13, "",        defaultFont, Inherit, Black, "Barre de progression des bonnes réponses", NoFlags, ProgressPress, 0},

    {"mem2top",  Panel, "",        304, 62, 137, 61, "Mem2", comic15BoldOnNavy, Navy,    Black, "",                         NoFlags, None, 0},
    {"Label113", Label, "mem2top",  20,  8,  15, 16, "CS",   comic12BoldOnNavy, Inherit, Black, "Chip Select (validation)", NoFlags, None, 0},
    {"Label115", Label, "mem2top", 100,  8,  26, 16, "R/W",  comic12BoldOnNavy, Inherit, Black, "",                         NoFlags, None, 0},
    {"Shape69",  Shape, "mem2top",  20,  8,  17,  2, "",     defaultFont,       White,   White, "",                         NoFlags, None, 0},
    {"Shape70",  Shape, "mem2top", 112,  8,  17,  2, "",     defaultFont,       White,   White, "",                         NoFlags, None, 0},

    {"mem2ad",  Panel, "",       304, 122, 33, 393, "",   defaultFont,     Navy, Black, "numéros de cases mémoire de Mem2", NoFlags, None, 0},
    {"Label44", Label, "mem2ad",   8,   4, 17,  13, "00", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label45", Label, "mem2ad",   8,  16, 17,  13, "01", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label46", Label, "mem2ad",   8,  28, 17,  13, "02", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label47", Label, "mem2ad",   8,  40, 17,  13, "03", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label48", Label, "mem2ad",   8,  52, 17,  13, "04", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label49", Label, "mem2ad",   8,  64, 17,  13, "05", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label50", Label, "mem2ad",   8,  76, 17,  13, "06", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label51", Label, "mem2ad",   8,  88, 17,  13, "07", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label52", Label, "mem2ad",   8, 100, 17,  13, "08", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label53", Label, "mem2ad",   8, 112, 17,  13, "09", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label54", Label, "mem2ad",   8, 124, 17,  13, "0A", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label55", Label, "mem2ad",   8, 136, 17,  13, "0B", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label56", Label, "mem2ad",   8, 148, 17,  13, "0C", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label57", Label, "mem2ad",   8, 160, 17,  13, "0D", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label58", Label, "mem2ad",   8, 172, 17,  13, "0E", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label59", Label, "mem2ad",   8, 184, 17,  13, "0F", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label60", Label, "mem2ad",   8, 196, 17,  13, "10", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label61", Label, "mem2ad",   8, 208, 17,  13, "11", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label62", Label, "mem2ad",   8, 220, 17,  13, "12", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label63", Label, "mem2ad",   8, 232, 17,  13, "13", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label64", Label, "mem2ad",   8, 244, 17,  13, "14", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label65", Label, "mem2ad",   8, 256, 17,  13, "15", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label66", Label, "mem2ad",   8, 268, 17,  13, "16", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label67", Label, "mem2ad",   8, 280, 17,  13, "17", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label68", Label, "mem2ad",   8, 292, 17,  13, "18", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label69", Label, "mem2ad",   8, 304, 17,  13, "19", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label70", Label, "mem2ad",   8, 316, 17,  13, "1A", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label71", Label, "mem2ad",   8, 328, 17,  13, "1B", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label72", Label, "mem2ad",   8, 340, 17,  13, "1C", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label73", Label, "mem2ad",   8, 352, 17,  13, "1D", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label74", Label, "mem2ad",   8, 364, 17,  13, "1E", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},
    {"Label75", Label, "mem2ad",   8, 376, 17,  13, "1F", sans12BoldWhite, Navy, Black, "",                                 NoFlags, None, 0},

    {"mem2data", Panel, "",         336, 122, 105, 393, "",                 defaultFont,     Navy, Black, "", NoFlags, None, 0},
    {"Label76",  Label, "mem2data",   8,   4,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label77",  Label, "mem2data",   8,  16,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label78",  Label, "mem2data",   8,  28,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label79",  Label, "mem2data",   8,  40,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label80",  Label, "mem2data",   8,  52,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label81",  Label, "mem2data",   8,  64,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label82",  Label, "mem2data",   8,  76,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label83",  Label, "mem2data",   8,  88,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label84",  Label, "mem2data",   8, 100,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label85",  Label, "mem2data",   8, 112,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label86",  Label, "mem2data",   8, 124,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label87",  Label, "mem2data",   8, 136,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label88",  Label, "mem2data",   8, 148,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label89",  Label, "mem2data",   8, 160,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label90",  Label, "mem2data",   8, 172,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label91",  Label, "mem2data",   8, 184,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label92",  Label, "mem2data",   8, 196,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label93",  Label, "mem2data",   8, 208,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label94",  Label, "mem2data",   8, 220,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label95",  Label, "mem2data",   8, 232,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label96",  Label, "mem2data",   8, 244,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label97",  Label, "mem2data",   8, 256,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label98",  Label, "mem2data",   8, 268,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label99",  Label, "mem2data",   8, 280,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label100", Label, "mem2data",   8, 292,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label101", Label, "mem2data",   8, 304,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label102", Label, "mem2data",   8, 316,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label103", Label, "mem2data",   8, 328,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label104", Label, "mem2data",   8, 340,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label105", Label, "mem2data",   8, 352,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label106", Label, "mem2data",   8, 364,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},
    {"Label107", Label, "mem2data",   8, 376,  89,  13, "",               sans12BoldWhite, Navy, Black, "", NoFlags, None, 0},

    {"scorePanl", Panel, "",          452, 30, 340, 17, "", defaultFont, BtnFace, Black, "Bare de progression du questionnaire", NoFlags, None, 0},
    {"Shape73",   Shape, "scorePanl",   0,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape74",   Shape, "scorePanl",   8,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape75",   Shape, "scorePanl",  16,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape76",   Shape, "scorePanl",  24,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape77",   Shape, "scorePanl",  32,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape78",   Shape, "scorePanl",  40,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape79",   Shape, "scorePanl",  48,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape80",   Shape, "scorePanl",  56,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape81",   Shape, "scorePanl",  64,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape82",   Shape, "scorePanl",  72,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape83",   Shape, "scorePanl",  80,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape84",   Shape, "scorePanl",  88,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape85",   Shape, "scorePanl",  96,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape86",   Shape, "scorePanl", 104,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape87",   Shape, "scorePanl", 112,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape88",   Shape, "scorePanl", 120,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape71",   Shape, "scorePanl", 128,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape72",   Shape, "scorePanl", 136,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape89",   Shape, "scorePanl", 144,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape90",   Shape, "scorePanl", 152,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape91",   Shape, "scorePanl", 160,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape92",   Shape, "scorePanl", 168,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape93",   Shape, "scorePanl", 176,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape94",   Shape, "scorePanl", 184,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape95",   Shape, "scorePanl", 192,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape96",   Shape, "scorePanl", 200,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape97",   Shape, "scorePanl", 208,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape98",   Shape, "scorePanl", 216,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape99",   Shape, "scorePanl", 224,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape100",  Shape, "scorePanl", 232,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape101",  Shape, "scorePanl", 240,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape102",  Shape, "scorePanl", 248,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape103",  Shape, "scorePanl", 256,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape104",  Shape, "scorePanl", 264,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape105",  Shape, "scorePanl", 272,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape106",  Shape, "scorePanl", 280,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape107",  Shape, "scorePanl", 288,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape108",  Shape, "scorePanl", 296,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape109",  Shape, "scorePanl", 304,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape110",  Shape, "scorePanl", 312,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape111",  Shape, "scorePanl", 320,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
    {"Shape112",  Shape, "scorePanl", 328,  4,   9,  9, "", defaultFont, Cream,   Black, "",                                     Circle,  Dot,  0},
};
// clang-format on

// Who holds whom, worked out once from the rows.
struct Index {
    // Indexed by row. Each entry lists, in table order, the rows whose parent names that row; a
    // row that holds nothing has an empty list.
    std::vector<std::vector<int>> children; // by row: the rows it holds
    // The child's 0-based place among its holder's children. It is also 0 for a row with no
    // holder, so 0 alone does not mean a first child.
    std::vector<int> childNumber;           // by row: its place among its siblings

    // Both vectors are sized to the whole table first, so every row has an entry whether or not it
    // is a panel.
    Index() : children(std::size(controls)), childNumber(std::size(controls), 0) {
        for (int row = 0; row < static_cast<int>(std::size(controls)); ++row) {
            // rowOf searches the table by name for each row. Building costs about the square of
            // the row count, but it happens once.
            if (const auto holder = rowOf(controls[row].parent)) {
                // The number is taken before the row is appended, so the first child gets 0 and
                // the next 1. Since cells and dots are listed in order, this number is the cell's
                // address or the dot's index. Label23 is child 31 of mem1data, and Shape71 is
                // child 16 of scorePanl because it follows Shape73 to Shape88.
                childNumber[row] = static_cast<int>(children[*holder].size());
                children[*holder].push_back(row);
            }
        }
    }
};

// Built on first use and kept for the program's life. As a function-local static it is initialised
// once, on the first call.
const Index& index() {
    static const Index built;
    return built;
}

} // namespace

// A view of the whole constant array, valid for the program's life; its order is the creation
// order the rest of the window relies on.
std::span<const ControlRow> controlTable() {
    return controls;
}

std::optional<int> rowOf(std::string_view name) {
    // Top-level rows carry an empty parent, which returns no row at once instead of scanning the
    // table.
    if (name.empty()) {
        return std::nullopt;
    }
    // Names are compared in table order and the first match wins, so if two rows shared a name
    // only the earlier could be found.
    for (int row = 0; row < static_cast<int>(std::size(controls)); ++row) {
        if (controls[row].name == name) {
            return row;
        }
    }
    // An unknown name gives no row. holderColour and the Index treat that as having no holder.
    return std::nullopt;
}

// Through at(), a row outside the table throws std::out_of_range. A row that holds nothing gives
// an empty span, which points into the static index and stays valid.
std::span<const int> childrenOf(int panelRow) {
    return index().children.at(static_cast<std::size_t>(panelRow));
}

std::string startCaption(int row) {
    // row must be a valid table index; it is not range-checked here.
    const ControlRow& control = controls[row];
    const bool mem1 = control.parent == "mem1data";
    // Cells of either data panel start with the byte that their chip's initial image holds at the
    // cell's place, as cellText writes it.
    if (mem1 || control.parent == "mem2data") {
        const auto& image =
            bench::MemSystem::initialImage(mem1 ? bench::Chip::Mem1 : bench::Chip::Mem2);
        // The child number is the cell's address. Label8, the seventeenth child of mem1data, shows
        // byte 16 of Mem1's image. at() throws if the image is shorter than the panel's list of
        // cells.
        return bench::cellText(image.at(static_cast<std::size_t>(index().childNumber[row])));
    }
    // Every other row starts with its table caption exactly as written, including the address
    // labels, the levels and the question.
    return std::string(control.caption);
}

} // namespace window
