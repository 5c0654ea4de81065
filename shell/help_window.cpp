/*
 * Shows one help panel at a time beside the list of titles. Row i of the list is panel i of the
 * library, and both ways in, a click on a title and ShowPanel, end in ShowRow, which records the
 * panel's id and sets the text.
 */
#include "shell/help_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QTextBrowser>

#include "uikit/display_text.h"

namespace vyx {

HelpWindow::HelpWindow(HelpLibrary library, QWidget* parent)
    : QWidget(parent, Qt::Window), library_(std::move(library)), titles_(new QListWidget(this)),
      text_(new QTextBrowser(this)) {
  setWindowTitle(QStringLiteral("VYX V7.5c help"));
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(titles_, 1);
  layout->addWidget(text_, 3);
  for (const HelpPanel& panel : library_.panels()) titles_->addItem(DisplayText(panel.title));
  connect(titles_, &QListWidget::currentRowChanged, this, &HelpWindow::ShowRow);
  resize(640, 420);
}

void HelpWindow::ShowRow(int row) {
  // Qt reports row -1 when no row is current; the text shown then stays.
  if (row < 0 || row >= static_cast<int>(library_.panels().size())) return;
  const HelpPanel& panel = library_.panels()[static_cast<std::size_t>(row)];
  current_ = panel.id;
  text_->setPlainText(DisplayText(panel.title) + QStringLiteral("\n\n") + DisplayText(panel.text));
}

QString HelpWindow::CurrentTitle() const {
  const HelpPanel* panel = library_.Find(current_);
  return panel ? DisplayText(panel->title) : QString();
}

bool HelpWindow::ShowPanel(int id) {
  const auto& panels = library_.panels();
  for (std::size_t i = 0; i < panels.size(); ++i) {
    if (panels[i].id != id) continue;
    titles_->setCurrentRow(static_cast<int>(i));
    // Called directly as well, because currentRowChanged is not sent when the row is already the
    // current one.
    ShowRow(static_cast<int>(i));
    show();
    raise();
    activateWindow();
    return true;
  }
  return false;
}

}  // namespace vyx
