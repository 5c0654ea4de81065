// The face and size table of the program's own text fields: four faces by
// row ("System Proportional", "Courier", "Helv", "Tms Rmn") and six sizes
// by column (8, 10, 12, 14, 18 and 24 points). Each face is mapped to a font
// installed on this machine: the system's own font, a fixed-width face for
// "Courier" (never a proportional stand-in), a sans-serif face for "Helv"
// and a serif face for "Tms Rmn".
#pragma once

#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>

namespace vyx {

inline constexpr int kFaceRows = 4;
inline constexpr int kSizeColumns = 6;

// The family the face of row stands for here; empty for a row out of range.
QString FaceFamily(int row);

// The font of the table cell (row, column) with selection flags (italic,
// bold … as in the font attributes record); nullopt when row or column is
// out of range.
std::optional<QFont> TableFont(int row, int column, uint16_t selection = 0);

// Point size of a column; 0 out of range.
int ColumnPoints(int column);

}  // namespace vyx
