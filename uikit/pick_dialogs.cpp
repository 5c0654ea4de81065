/*
 * Runs the standard dialogs modally over the owner and turns Qt's accepted flag or result code
 * into an optional.
 */
#include "uikit/pick_dialogs.h"

#include <QFileDialog>
#include <QFontDialog>

namespace vyx {

std::optional<QFont> PickFont(QWidget& owner, const QFont& initial, const QString& title) {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, initial, &owner, title);
  // On a cancel getFont returns initial, so the font alone cannot tell a cancel from a choice.
  if (!ok) return std::nullopt;
  return font;
}

std::optional<QString> PickFileToWrite(QWidget& owner, const QString& title, const QString& ok_text,
                                       const QString& start) {
  QFileDialog dialog(&owner, title, start, QStringLiteral("*"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The caller asks before it replaces a file.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (!ok_text.isEmpty()) dialog.setLabelText(QFileDialog::Accept, ok_text);
  // constFirst needs a non-empty list, so an accept without a file counts as a cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace vyx
