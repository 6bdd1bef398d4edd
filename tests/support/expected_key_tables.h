// The key tables as documented, row by row: each key's name and its code in every modifier column, and each
// scheme's aliases in their order. Written out in full so that a slip in one code of one row of the plugin's
// tables shows as that row and column.
#pragma once

#include "support/expected_listings.h"

#include <cstdint>

namespace expected {

// The text before a key name in each column, from none to Ctrl-Alt-Shift (the keystroke-name scheme's own).
inline constexpr const wchar_t* modifierPrefixes[7] = {
    L"", L"Shift-", L"Ctrl-", L"Alt-", L"Ctrl-Shift-", L"Ctrl-Alt-", L"Ctrl-Alt-Shift-",
};
// The legacy scheme stops before Ctrl-Alt-Shift-, so its rows use the first six of
// modifierPrefixes. A column number therefore means the same modifiers in both schemes, but code
// that walks the prefixes for a legacy row must stop at this count: codes[6] would lie past the
// end of the row.
inline constexpr int legacyColumns = 6;
// Equals the number of entries in modifierPrefixes, though nothing ties the two together: a
// further column needs a prefix there, a code in each keystroke row and an entry in
// keystrokeColumnOfSet that leads to it.
inline constexpr int keystrokeColumns = 7;

// The column each set of modifiers (Shift 1, Ctrl 2, Alt 4) selects; -1 where the scheme has none: Alt-Shift
// in both, Ctrl-Alt-Shift in the legacy one.
inline constexpr int legacyColumnOfSet[8] = {0, 1, 2, 4, 3, -1, 5, -1};
// Indexed by the sum of the modifiers held, so three modifiers make eight entries. The columns do
// not follow the order of the sums: Ctrl with Shift is 2 + 1 = 3 and selects column 4, while Alt
// alone is 4 and selects column 3; for F1 these hold 0x30054 and 0x10068. All three modifiers make
// 7, which is column 6 here (0x7005E for F1) and -1 in the legacy array. Check for -1 before using
// the result as an index.
inline constexpr int keystrokeColumnOfSet[8] = {0, 1, 2, 4, 3, -1, 5, 6};

// One key of either scheme. The column count is a template parameter, so legacy and keystroke rows
// are different types: a function that takes both has to be a template as well, and can use
// Columns as its loop bound. A row with too many codes does not compile, but one with too few
// does: its last columns silently become 0, a value that no row here lists.
template <int Columns> struct KeyRow {
    // The bare key name, without modifiers; the text for a column is its prefix followed by this.
    // A name may itself be or end in a dash: in the legacy table Alt- and the key "-" make
    // "Alt--", whose code is 0x10082, and Ctrl- and "Num-" make "Ctrl-Num-". Such a text cannot be
    // taken apart at its last dash. Compare names by their characters, since equal literals need
    // not share an address.
    const wchar_t* name;
    // In the order of modifierPrefixes. One column cannot be worked out from another, which is why
    // each code is written out. Ctrl-Shift-Home (0x300CA) is Shift-Home (0x100CA) plus 0x20000,
    // but Ctrl-Shift-Left is 0x300CC where Shift-Left is 0x100C8. Del has a code with Ctrl and
    // none with Ctrl-Alt, and Ins has it the other way round.
    std::int32_t codes[Columns];
};
// A second spelling of a key, which holds no codes of its own: the key it names has to be looked
// up in the KeyRow table of the same scheme. One step is enough, as no alias here leads to another
// alias.
struct Alias {
    // Occurs once within its scheme and is never also a key name there, so the order in which
    // names and aliases are searched does not change the result. Several aliases may lead to one
    // key, as Semicolon and Semi do.
    const wchar_t* alias;
    // Must match the name of a row in the same scheme exactly; the compiler does not check this.
    // The schemes differ here: Equals leads to "=" in the legacy one and to "Plus" in the other,
    // and BkSp and Backspace swap the roles of name and alias.
    const wchar_t* key;
};

// Stands where a column exists but the key has no code in it, as for Alt-Home. That is a different
// case from -1 in the column arrays, where the scheme has no column for the modifiers at all,
// whatever the key. The three-letter names keep the columns of the tables aligned.
inline constexpr std::int32_t INV = invalidHotkey;
// Stands mostly in the plain and Shift- columns of the character keys. The legacy rows Num- and
// Num+ have it under Alt- too. It is not a rule for both columns at once: Backspace has it plain,
// but with Shift it is INV in the legacy table and 0x87F in the keystroke one.
inline constexpr std::int32_t CHR = keyNotAllowed;

// clang-format off
inline constexpr KeyRow<legacyColumns> legacyKeys[] = {
    // name, then its codes: plain, Shift-, Ctrl-, Alt-, Ctrl-Shift-, Ctrl-Alt-
    {L"F1",    {0x1003B, 0x10054, 0x1005E, 0x10068, 0x30054, 0x5005E}}, // 0
    {L"F2",    {0x1003C, 0x10055, 0x1005F, 0x10069, 0x30055, 0x5005F}}, // 1
    {L"F3",    {0x1003D, 0x10056, 0x10060, 0x1006A, 0x30056, 0x50060}}, // 2
    {L"F4",    {0x1003E, 0x10057, 0x10061, 0x1006B, 0x30057, 0x50061}}, // 3
    {L"F5",    {0x1003F, 0x10058, 0x10062, 0x1006C, 0x30058, 0x50062}}, // 4
    {L"F6",    {0x10040, 0x10059, 0x10063, 0x1006D, 0x30059, 0x50063}}, // 5
    {L"F7",    {0x10041, 0x1005A, 0x10064, 0x1006E, 0x3005A, 0x50064}}, // 6
    {L"F8",    {0x10042, 0x1005B, 0x10065, 0x1006F, 0x3005B, 0x50065}}, // 7
    {L"F9",    {0x10043, 0x1005C, 0x10066, 0x10070, 0x3005C, 0x50066}}, // 8
    {L"F10",   {0x10044, 0x1005D, 0x10067, 0x10071, 0x3005D, 0x50067}}, // 9
    {L"F11",   {0x10085, 0x10087, 0x10089, 0x1008B, 0x30087, 0x50089}}, // 10
    {L"F12",   {0x10086, 0x10088, 0x1008A, 0x1008C, 0x30088, 0x5008A}}, // 11
    {L"Home",  {0x10047, 0x100CA, 0x10077,     INV, 0x300CA, 0x50077}}, // 12
    {L"End",   {0x1004F, 0x100CB, 0x10075,     INV, 0x300CB, 0x50075}}, // 13
    {L"PgUp",  {0x10049,     INV, 0x10084,     INV, 0x30049, 0x50084}}, // 14
    {L"PgDn",  {0x10051,     INV, 0x10076,     INV, 0x30051, 0x50076}}, // 15
    {L"Ins",   {0x10052,     INV,     INV,     INV, 0x30052, 0x50092}}, // 16
    {L"Del",   {0x10053,     INV, 0x10093,     INV, 0x30053,     INV}}, // 17
    {L"Up",    {0x10048,     INV, 0x1008D,     INV, 0x30048, 0x5008D}}, // 18
    {L"Down",  {0x10050,     INV, 0x10091,     INV, 0x30050, 0x50091}}, // 19
    {L"Left",  {0x1004B, 0x100C8, 0x10073, 0x100F4, 0x300CC, 0x50073}}, // 20
    {L"Right", {0x1004D, 0x100C9, 0x10074, 0x100F6, 0x300CD, 0x50074}}, // 21
    {L"A",     {    CHR,     CHR,     0x1, 0x1001E, 0x20001, 0x5001E}}, // 22
    {L"B",     {    CHR,     CHR,     0x2, 0x10030, 0x20002, 0x50030}}, // 23
    {L"C",     {    CHR,     CHR,     INV, 0x1002E,     INV, 0x5002E}}, // 24
    {L"D",     {    CHR,     CHR,     0x4, 0x10020, 0x20004, 0x50020}}, // 25
    {L"E",     {    CHR,     CHR,     0x5, 0x10012, 0x20005, 0x50012}}, // 26
    {L"F",     {    CHR,     CHR,     0x6, 0x10021, 0x20006, 0x50021}}, // 27
    {L"G",     {    CHR,     CHR,     0x7, 0x10022, 0x20007, 0x50022}}, // 28
    {L"H",     {    CHR,     CHR,     0x8, 0x10023, 0x20008, 0x50023}}, // 29
    {L"I",     {    CHR,     CHR,     0x9, 0x10017,     INV, 0x50017}}, // 30
    {L"J",     {    CHR,     CHR,     0xA, 0x10024, 0x2000A, 0x50024}}, // 31
    {L"K",     {    CHR,     CHR,     0xB, 0x10025, 0x2000B, 0x50025}}, // 32
    {L"L",     {    CHR,     CHR,     0xC, 0x10026, 0x2000C, 0x50026}}, // 33
    {L"M",     {    CHR,     CHR,     INV, 0x10032, 0x2000D, 0x50032}}, // 34
    {L"N",     {    CHR,     CHR,     0xE, 0x10031, 0x2000E, 0x50031}}, // 35
    {L"O",     {    CHR,     CHR,     0xF, 0x10018, 0x2000F, 0x50018}}, // 36
    {L"P",     {    CHR,     CHR,    0x10, 0x10019, 0x20010, 0x50019}}, // 37
    {L"Q",     {    CHR,     CHR,    0x11, 0x10010, 0x20011, 0x50010}}, // 38
    {L"R",     {    CHR,     CHR,    0x12, 0x10013, 0x20012, 0x50013}}, // 39
    {L"S",     {    CHR,     CHR,     INV, 0x1001F,     INV, 0x5001F}}, // 40
    {L"T",     {    CHR,     CHR,    0x14, 0x10014, 0x20014, 0x50014}}, // 41
    {L"U",     {    CHR,     CHR,    0x15, 0x10016, 0x20015, 0x50016}}, // 42
    {L"V",     {    CHR,     CHR,    0x16, 0x1002F, 0x20016, 0x5002F}}, // 43
    {L"W",     {    CHR,     CHR,    0x17, 0x10011, 0x20017, 0x50011}}, // 44
    {L"X",     {    CHR,     CHR,    0x18, 0x1002D, 0x20018, 0x5002D}}, // 45
    {L"Y",     {    CHR,     CHR,    0x19, 0x10015, 0x20019, 0x50015}}, // 46
    {L"Z",     {    CHR,     CHR,    0x1A, 0x1002C, 0x2001A, 0x5002C}}, // 47
    {L"1",     {    CHR,     CHR,     INV, 0x100E2,     INV,     INV}}, // 48
    {L"2",     {    CHR,     CHR,     INV, 0x100E3,     INV,     INV}}, // 49
    {L"3",     {    CHR,     CHR,     INV, 0x100E4,     INV,     INV}}, // 50
    {L"4",     {    CHR,     CHR,     INV, 0x100E5,     INV,     INV}}, // 51
    {L"5",     {    CHR,     CHR,     INV, 0x100E6,     INV,     INV}}, // 52
    {L"6",     {    CHR,     CHR,     INV, 0x100E7,     INV,     INV}}, // 53
    {L"7",     {    CHR,     CHR,     INV, 0x100E8,     INV,     INV}}, // 54
    {L"8",     {    CHR,     CHR,     INV, 0x100E9,     INV,     INV}}, // 55
    {L"9",     {    CHR,     CHR,     INV, 0x100EA,     INV,     INV}}, // 56
    {L"0",     {    CHR,     CHR,     INV, 0x100EB,     INV,     INV}}, // 57
    {L"BkSp",  {    CHR,     INV,    0x7F, 0x1000E, 0x3000E, 0x5000E}}, // 58
    {L"Grave", {    CHR,     CHR,     INV, 0x10029, 0x30029, 0x50029}}, // 59
    {L"-",     {    CHR,     CHR,     INV, 0x10082,     INV,     INV}}, // 60
    {L"=",     {    CHR,     CHR,     INV, 0x10083,     INV,     INV}}, // 61
    {L"[",     {    CHR,     CHR,     INV, 0x1001A,     INV, 0x5001A}}, // 62
    {L"]",     {    CHR,     CHR,     INV, 0x1001B,     INV, 0x5001B}}, // 63
    {L"\\",    {    CHR,     CHR,    0x1C, 0x1002B,     INV, 0x5002B}}, // 64
    {L";",     {    CHR,     CHR,     INV, 0x10027,     INV, 0x50027}}, // 65
    {L"'",     {    CHR,     CHR,     INV, 0x10028,     INV, 0x50028}}, // 66
    {L",",     {    CHR,     CHR,     INV, 0x10033,     INV, 0x50033}}, // 67
    {L".",     {    CHR,     CHR,     INV, 0x10034,     INV, 0x50034}}, // 68
    {L"/",     {    CHR,     CHR,     INV, 0x10035,     INV, 0x50035}}, // 69
    {L"Num/",  {    CHR,     CHR,     INV,     INV, 0x30035,     INV}}, // 70
    {L"Num*",  {    CHR,     CHR, 0x10037, 0x1002A, 0x30037, 0x50037}}, // 71
    {L"Num-",  {    CHR,     CHR, 0x1004A,     CHR, 0x3004A, 0x5004A}}, // 72
    {L"Num+",  {    CHR,     CHR, 0x1004E,     CHR, 0x3004E, 0x5004E}}, // 73
};

// Ctrl-Backspace, for example, goes to BkSp, row 58, and there to column 2: 0x7F. None of these
// leads to a row whose name starts with Num. Slash means the "/" row, so Ctrl-Shift-Slash is INV
// although Ctrl-Shift-Num/ is 0x30035.
inline constexpr Alias legacyAliases[] = {
    {L"PageUp",     L"PgUp"},
    {L"PageDown",   L"PgDn"},
    {L"Insert",     L"Ins"},
    {L"Delete",     L"Del"},
    {L"Backspace",  L"BkSp"},
    {L"Backquote",  L"Grave"},
    {L"Minus",      L"-"},
    {L"Equals",     L"="},
    {L"Backslash",  L"\\"},
    {L"Semicolon",  L";"},
    {L"Semi",       L";"},
    {L"Apostrophe", L"'"},
    {L"Apos",       L"'"},
    {L"Comma",      L","},
    {L"Period",     L"."},
    {L"Dot",        L"."},
    {L"Slash",      L"/"},
};

// Not the legacy table with a column added, so a change to one must not be copied blindly to the
// other. Ctrl-M is 0xD here and INV there, and Ctrl-1 is 0xE2 here and INV there. Enter, row 62,
// exists here alone and moves the rows after it, so from there on a row number means different
// keys in the two tables. In the last column each code is the Ctrl-Alt- one plus 0x20000, except
// for Del, which has no Ctrl-Alt- code but has 0x70093 here.
inline constexpr KeyRow<keystrokeColumns> keystrokeKeys[] = {
    // name, then its codes: plain, Shift-, Ctrl-, Alt-, Ctrl-Shift-, Ctrl-Alt-, Ctrl-Alt-Shift-
    {L"F1",        {0x1003B, 0x10054, 0x1005E, 0x10068, 0x30054, 0x5005E, 0x7005E}}, // 0
    {L"F2",        {0x1003C, 0x10055, 0x1005F, 0x10069, 0x30055, 0x5005F, 0x7005F}}, // 1
    {L"F3",        {0x1003D, 0x10056, 0x10060, 0x1006A, 0x30056, 0x50060, 0x70060}}, // 2
    {L"F4",        {0x1003E, 0x10057, 0x10061, 0x1006B, 0x30057, 0x50061, 0x70061}}, // 3
    {L"F5",        {0x1003F, 0x10058, 0x10062, 0x1006C, 0x30058, 0x50062, 0x70062}}, // 4
    {L"F6",        {0x10040, 0x10059, 0x10063, 0x1006D, 0x30059, 0x50063, 0x70063}}, // 5
    {L"F7",        {0x10041, 0x1005A, 0x10064, 0x1006E, 0x3005A, 0x50064, 0x70064}}, // 6
    {L"F8",        {0x10042, 0x1005B, 0x10065, 0x1006F, 0x3005B, 0x50065, 0x70065}}, // 7
    {L"F9",        {0x10043, 0x1005C, 0x10066, 0x10070, 0x3005C, 0x50066, 0x70066}}, // 8
    {L"F10",       {0x10044, 0x1005D, 0x10067, 0x10071, 0x3005D, 0x50067, 0x70067}}, // 9
    {L"F11",       {0x10085, 0x10087, 0x10089, 0x1008B, 0x30087, 0x50089, 0x70089}}, // 10
    {L"F12",       {0x10086, 0x10088, 0x1008A, 0x1008C, 0x30088, 0x5008A, 0x7008A}}, // 11
    {L"Home",      {0x10047, 0x100CA, 0x10077,     INV, 0x300CA, 0x50077, 0x70077}}, // 12
    {L"End",       {0x1004F, 0x100CB, 0x10075,     INV, 0x300CB, 0x50075, 0x70075}}, // 13
    {L"PgUp",      {0x10049,     INV, 0x10084,     INV, 0x30049, 0x50084, 0x70084}}, // 14
    {L"PgDn",      {0x10051,     INV, 0x10076,     INV, 0x30051, 0x50076, 0x70076}}, // 15
    {L"Ins",       {0x10052,     INV,     INV,     INV, 0x30052, 0x50092, 0x70092}}, // 16
    {L"Del",       {0x10053,     INV, 0x10093,     INV, 0x30053,     INV, 0x70093}}, // 17
    {L"Up",        {0x10048,     INV, 0x1008D,     INV, 0x30048, 0x5008D, 0x7008D}}, // 18
    {L"Down",      {0x10050,     INV, 0x10091,     INV, 0x30050, 0x50091, 0x70091}}, // 19
    {L"Left",      {0x1004B, 0x100C8, 0x10073, 0x100F4, 0x300CC, 0x50073, 0x70073}}, // 20
    {L"Right",     {0x1004D, 0x100C9, 0x10074, 0x100F6, 0x300CD, 0x50074, 0x70074}}, // 21
    {L"A",         {    CHR,     CHR,     0x1, 0x1001E, 0x20001, 0x5001E, 0x7001E}}, // 22
    {L"B",         {    CHR,     CHR,     0x2, 0x10030, 0x20002, 0x50030, 0x70030}}, // 23
    {L"C",         {    CHR,     CHR,     INV, 0x1002E,     INV, 0x5002E, 0x7002E}}, // 24
    {L"D",         {    CHR,     CHR,     0x4, 0x10020, 0x20004, 0x50020, 0x70020}}, // 25
    {L"E",         {    CHR,     CHR,     0x5, 0x10012, 0x20005, 0x50012, 0x70012}}, // 26
    {L"F",         {    CHR,     CHR,     0x6, 0x10021, 0x20006, 0x50021, 0x70021}}, // 27
    {L"G",         {    CHR,     CHR,     0x7, 0x10022, 0x20007, 0x50022, 0x70022}}, // 28
    {L"H",         {    CHR,     CHR,     0x8, 0x10023, 0x20008, 0x50023, 0x70023}}, // 29
    {L"I",         {    CHR,     CHR,     0x9, 0x10017,     INV, 0x50017, 0x70017}}, // 30
    {L"J",         {    CHR,     CHR,     0xA, 0x10024, 0x2000A, 0x50024, 0x70024}}, // 31
    {L"K",         {    CHR,     CHR,     0xB, 0x10025, 0x2000B, 0x50025, 0x70025}}, // 32
    {L"L",         {    CHR,     CHR,     0xC, 0x10026, 0x2000C, 0x50026, 0x70026}}, // 33
    {L"M",         {    CHR,     CHR,     0xD, 0x10032, 0x2000D, 0x50032, 0x70032}}, // 34
    {L"N",         {    CHR,     CHR,     0xE, 0x10031, 0x2000E, 0x50031, 0x70031}}, // 35
    {L"O",         {    CHR,     CHR,     0xF, 0x10018, 0x2000F, 0x50018, 0x70018}}, // 36
    {L"P",         {    CHR,     CHR,    0x10, 0x10019, 0x20010, 0x50019, 0x70019}}, // 37
    {L"Q",         {    CHR,     CHR,    0x11, 0x10010, 0x20011, 0x50010, 0x70010}}, // 38
    {L"R",         {    CHR,     CHR,    0x12, 0x10013, 0x20012, 0x50013, 0x70013}}, // 39
    {L"S",         {    CHR,     CHR,     INV, 0x1001F,     INV, 0x5001F, 0x7001F}}, // 40
    {L"T",         {    CHR,     CHR,    0x14, 0x10014, 0x20014, 0x50014, 0x70014}}, // 41
    {L"U",         {    CHR,     CHR,    0x15, 0x10016, 0x20015, 0x50016, 0x70016}}, // 42
    {L"V",         {    CHR,     CHR,    0x16, 0x1002F, 0x20016, 0x5002F, 0x7002F}}, // 43
    {L"W",         {    CHR,     CHR,    0x17, 0x10011, 0x20017, 0x50011, 0x70011}}, // 44
    {L"X",         {    CHR,     CHR,    0x18, 0x1002D, 0x20018, 0x5002D, 0x7002D}}, // 45
    {L"Y",         {    CHR,     CHR,    0x19, 0x10015, 0x20019, 0x50015, 0x70015}}, // 46
    {L"Z",         {    CHR,     CHR,    0x1A, 0x1002C, 0x2001A, 0x5002C, 0x7002C}}, // 47
    {L"1",         {    CHR,     CHR,    0xE2, 0x100E2, 0x200E2, 0x500E2, 0x700E2}}, // 48
    {L"2",         {    CHR,     CHR,    0xE3, 0x100E3, 0x200E3, 0x500E3, 0x700E3}}, // 49
    {L"3",         {    CHR,     CHR,    0xE4, 0x100E4, 0x200E4, 0x500E4, 0x700E4}}, // 50
    {L"4",         {    CHR,     CHR,    0xE5, 0x100E5, 0x200E5, 0x500E5, 0x700E5}}, // 51
    {L"5",         {    CHR,     CHR,    0xE6, 0x100E6, 0x200E6, 0x500E6, 0x700E6}}, // 52
    {L"6",         {    CHR,     CHR,    0xE7, 0x100E7, 0x200E7, 0x500E7, 0x700E7}}, // 53
    {L"7",         {    CHR,     CHR,    0xE8, 0x100E8, 0x200E8, 0x500E8, 0x700E8}}, // 54
    {L"8",         {    CHR,     CHR,    0xE9, 0x100E9, 0x200E9, 0x500E9, 0x700E9}}, // 55
    {L"9",         {    CHR,     CHR,    0xEA, 0x100EA, 0x200EA, 0x500EA, 0x700EA}}, // 56
    {L"0",         {    CHR,     CHR,    0xEB, 0x100EB, 0x200EB, 0x500EB, 0x700EB}}, // 57
    {L"Backspace", {    CHR,   0x87F,    0x7F, 0x1000E, 0x3000E, 0x5000E, 0x7000E}}, // 58
    {L"`",         {    CHR,     CHR,   0x860, 0x10860, 0x20860, 0x50860, 0x70860}}, // 59
    {L"Minus",     {    CHR,     CHR,   0x8BD, 0x108BD, 0x208BD, 0x508BD, 0x708BD}}, // 60
    {L"Plus",      {    CHR,     CHR,   0x8BB, 0x10083, 0x208BB, 0x508BB, 0x708BB}}, // 61
    {L"Enter",     {    CHR,   0x80D,   0xC0D,     INV, 0x2080D, 0x5080D, 0x7080D}}, // 62
    {L"[",         {    CHR,     CHR,   0x8DB, 0x1001A, 0x208DB, 0x5001A, 0x7001A}}, // 63
    {L"]",         {    CHR,     CHR,   0x8DD, 0x1001B, 0x208DD, 0x5001B, 0x7001B}}, // 64
    {L"\\",        {    CHR,     CHR,   0x8DC, 0x1002B, 0x208DC, 0x5002B, 0x7002B}}, // 65
    {L"Divide",    {    CHR,     CHR,   0x835, 0x10035, 0x20035, 0x50035, 0x70035}}, // 66
    {L"*",         {    CHR,     CHR, 0x10037, 0x1002A, 0x30037, 0x50037, 0x70037}}, // 67
    {L";",         {    CHR,     CHR,   0x827, 0x10027, 0x20027, 0x50027, 0x70027}}, // 68
    {L"'",         {    CHR,     CHR,   0x828, 0x10028, 0x20028, 0x50028, 0x70028}}, // 69
    {L",",         {    CHR,     CHR,   0x833, 0x10033, 0x20033, 0x50033, 0x70033}}, // 70
    {L"Decimal",   {    CHR,     CHR,   0x834, 0x10034, 0x20034, 0x50034, 0x70034}}, // 71
};

// Four are single Latin-1 letters or signs: U+00BD, U+00DB, U+00DD and U+00DC.
inline constexpr Alias keystrokeAliases[] = {
    {L"PageUp",     L"PgUp"},
    {L"PageDown",   L"PgDn"},
    {L"Insert",     L"Ins"},
    {L"Delete",     L"Del"},
    {L"BkSp",       L"Backspace"},
    {L"Grave",      L"`"},
    {L"-",          L"Minus"},
    {L"\u00BD",     L"Minus"},
    {L"+",          L"Plus"},
    {L"Equals",     L"Plus"},
    {L"=",          L"Plus"},
    {L"Backslash",  L"\\"},
    {L"\u00DB",     L"["},
    {L"\u00DD",     L"]"},
    {L"\u00DC",     L"\\"},
    {L"/",          L"Divide"},
    {L"Multiply",   L"*"},
    {L"Semicolon",  L";"},
    {L"Semi",       L";"},
    {L"Apostrophe", L"'"},
    {L"Apos",       L"'"},
    {L"Comma",      L","},
    {L".",          L"Decimal"},
    {L"Period",     L"Decimal"},
    {L"Dot",        L"Decimal"},
};
// clang-format on

} // namespace expected
