// The standard font and file dialogs in one small function each, so that
// every caller picks a font or a file the same way.
#pragma once

#include <QFont>
#include <QString>

#include <optional>

class QWidget;

namespace vyx {

// The font dialog titled title, opened at initial; the chosen font, or
// nullopt when the user cancelled.
std::optional<QFont> PickFont(QWidget& owner, const QFont& initial, const QString& title);

// The file dialog for a file to write, titled title with ok_text on its
// accept button, opened at start (a host path: a directory or a file); the
// chosen host path, or nullopt when the user cancelled.
std::optional<QString> PickFileToWrite(QWidget& owner, const QString& title, const QString& ok_text,
                                       const QString& start);

}  // namespace vyx
