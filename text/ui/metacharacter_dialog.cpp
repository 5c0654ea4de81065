/*
 * Builds a grid with one entry field per metacharacter role and takes the entries over on OK. The
 * constructor loads the set from the profile into the session and fills the fields from it.
 * accept() gathers the fields, lets AcceptMetaCharacters decide, and copies the new line anchors
 * into the dialog context only when the set was taken.
 */
#include "text/ui/metacharacter_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <string>

#include "uikit/dialog_context.h"
#include "uikit/dialog_setup.h"
#include "uikit/dialog_items.h"

namespace vyx {
namespace {

constexpr int kRolesPerColumn = 5;

}  // namespace

MetaCharacterDialog::MetaCharacterDialog(DialogContext& m, QWidget& owner) : QDialog(&owner), m_(m) {
  setWindowTitle(QStringLiteral("VYX V7.5c Metacharacters"));
  MetaCharacters& set = m_.session.metacharacters;
  // This already replaces the session's set, so Cancel drops what was typed but keeps the set
  // loaded here.
  LoadMetaCharacters(m_.profile, set);

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  // A role is one byte of the pattern text: one printable 7-bit character.
  auto* one_char = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x20-\\x7e]?")), this);
  const auto table = MetaRoleTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const MetaRoleInfo& info = table[i];
    auto* field = WithItemId(new QLineEdit(this), info.dialog_item);
    field->setMaxLength(1);
    field->setValidator(one_char);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 3);
    field->setAlignment(Qt::AlignCenter);
    const char c = set.chars[i];
    field->setText(c == '\0' ? QString() : QString(QLatin1Char(c)));
    auto* label = new QLabel(QString::fromLatin1(info.label.data(), static_cast<int>(info.label.size())), this);
    label->setBuddy(field);
    // Columns fill from the top, five roles each, with label and field side by side: role 7 gets
    // row 2, its label column 2 and its field column 3.
    const int row = static_cast<int>(i) % kRolesPerColumn;
    const int col = static_cast<int>(i) / kRolesPerColumn * 2;
    grid->addWidget(label, row, col);
    grid->addWidget(field, row, col + 1);
    // Stored by table position while Field() looks up by role value, so the table has to list the
    // roles in the order of MetaRole.
    fields_[i] = field;
  }
  grid->setHorizontalSpacing(12);
  layout->addLayout(grid);

  ButtonRow buttons(*this);
  buttons.Ok(kOkButton);
  buttons.Cancel(kCancelButton);
  layout->addWidget(buttons.Box());

  adjustSize();
  SetUpDialog(*this, m_, kHelpPanel, owner);
}

void MetaCharacterDialog::accept() {
  std::array<std::string, kMetaRoleCount> texts;
  // The views point into texts, which therefore has to live until AcceptMetaCharacters returns.
  std::array<std::string_view, kMetaRoleCount> views;
  for (std::size_t i = 0; i < kMetaRoleCount; ++i) {
    texts[i] = fields_[i]->text().toLatin1().toStdString();
    views[i] = texts[i];
  }
  MetaCharacters& set = m_.session.metacharacters;
  if (AcceptMetaCharacters(m_.profile, set, views) != 1) return;
  // Strings read from now on anchor with the new line characters.
  m_.start_of_line = set[MetaRole::StartOfLine];
  m_.end_of_line = set[MetaRole::EndOfLine];
  QDialog::accept();
}

}  // namespace vyx
