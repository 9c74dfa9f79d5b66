#pragma once
// The program-wide nation table: up to 20 nations with name, side and colour,
// filled once at start-up from the installed title's nation rows. Nation -1
// stands for "no nation".

#include <cstdint>
#include <string>

inline constexpr int kMaxNations = 20;
// A nation's name fits the 256-byte slot of the data files: 255 bytes.
inline constexpr std::size_t kMaxNationNameLength = 255;

// Adds a nation in the next slot; false (and nothing added) when all 20 are
// taken. A longer name is cut to 255 bytes.
bool AddNation(int32_t side, const std::string& name);
// Empties the table (start-up of another title, tests).
void ClearNations();

int NationCount();
// The name; "Unknown" for -1 and any index outside the table.
const std::string& NationName(int nation);
// The side; -1 for -1 and any index outside the table.
int32_t NationSide(int nation);

void SetNationRed(int nation, int value);
void SetNationGreen(int nation, int value);
void SetNationBlue(int nation, int value);
// Colour components 0..255; 0 outside the table.
int NationRed(int nation);
int NationGreen(int nation);
int NationBlue(int nation);

// The name as one word: every blank becomes '_' (the order-of-battle text).
std::string NationFileName(int nation);
// The nation whose name equals the text with every '_' read as a blank
// (exact, case-sensitive); -1 when there is none.
int NationIndex(const std::string& text);
