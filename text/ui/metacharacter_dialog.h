// The metacharacter settings dialog (template 116): one entry field of one
// character per role of the pattern language. OK takes the set into force
// and into the profile, unless two roles would share a character.
#pragma once

#include <QDialog>

#include <array>

#include "settings/metacharacters.h"

class QLineEdit;

namespace vyx {

class DialogContext;

class MetaCharacterDialog final : public QDialog {
  Q_OBJECT
 public:
  // Item ids; each role's entry field has the id of its row in MetaRoleTable().
  static constexpr int kOkButton = 18012;
  static constexpr int kCancelButton = 18013;
  static constexpr int kHelpPanel = 116;  // F1

  // Loads the set from the profile and shows it; m must outlive the dialog.
  // Centred over owner.
  MetaCharacterDialog(DialogContext& m, QWidget& owner);

  // OK: when the fifteen characters are pairwise different they become the
  // set in force and are written to the profile, and the dialog closes
  // (Accepted). Otherwise a message, nothing changes and the dialog stays open.
  void accept() override;

  // The entry field of a role.
  QLineEdit* Field(MetaRole role) const { return fields_[static_cast<std::size_t>(role)]; }

 private:
  DialogContext& m_;
  std::array<QLineEdit*, kMetaRoleCount> fields_{};
};

}  // namespace vyx
