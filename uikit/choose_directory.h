// Choosing a directory with the standard directory dialog, in DOS form: the
// browse buttons of the dialogs that take a directory.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace vyx {

// Shows the directory dialog titled `title` (its accept button reads
// ok_text when given), starting at the DOS directory `start` when that
// exists, else at the current drive's root. Returns the chosen directory
// in DOS form; nullopt when cancelled or when no drive holds it.
std::optional<std::string> ChooseDosDirectory(QWidget& parent, const QString& title, std::string_view start,
                                              const QString& ok_text = {});

}  // namespace vyx
