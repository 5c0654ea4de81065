/*
 * Shows the SizeDateCriteria record in the dialog's controls and takes it back from them.
 * BuildControls makes the controls, ShowRecord fills them, and ApplyEnablingRule then enables what
 * the check boxes and the chosen relation call for. Radio button ids are the values kept in the
 * record, so no translation is needed either way. On OK the controls go into the record first,
 * CriteriaFailure judges the record, and the typed texts are converted to dates and a number after
 * it has passed. Defaults changes both the record and the controls at once.
 */
#include "presentation/ui/search_criteria_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>
#include <string>

#include "records/request_records.h"
#include "settings/common_routines.h"
#include "settings/national_dates.h"
#include "settings/typed_dates.h"
#include "uikit/dialog_context.h"
#include "uikit/dialog_items.h"
#include "uikit/dialog_setup.h"
#include "uikit/display_text.h"
#include "uikit/ud_date.h"
#include "uikit/ud_numeric.h"

namespace vyx {
namespace {

// Nine digits reach 999999999 at most, so the conversion in accept cannot overflow.
constexpr int kSizeTextMax = 9;

// The end of a range counts as not given when its eighth place is blank or
// it holds no digit at all.
bool RangeEndMissing(std::string_view text) {
  // The length is tested first so that text[7] exists: a text of seven characters already counts
  // as missing.
  if (text.size() < 8 || text[7] == ' ') return true;
  return text.find_first_of("0123456789") == std::string_view::npos;
}

// The warning of the first check of OK that fails; empty when all pass.
std::string CriteriaFailure(const SizeDateCriteria& r, const NationalSettings& s) {
  // With both searches off nothing is checked, so leftover texts in the fields cannot keep the
  // dialog open.
  if (r.size_on == 0 && r.date_on == 0) return {};
  if (r.size_on == 1 && r.size_text.empty()) {
    return std::string("Search for file size is set but no value specified. ") +
           "Correct it or deselect search for file size or press cancel";
  }
  const std::string incorrect = std::string("Search for file date is set but incorrect value specified. ") +
                                "Correct it or deselect search for file date or press cancel";
  const std::optional<FDATE> first = CompleteTypedDate(s, r.first_date_text);
  if (r.date_on == 1 && !first) return incorrect;
  if (r.date_relation == kDateBetween) {
    const std::optional<FDATE> second = CompleteTypedDate(s, r.second_date_text);
    // A missing end is told apart from a wrong one, so that the user gets the fitting message. A
    // text with its eighth place filled and some digit in it, but no valid date, falls through to
    // the general message below.
    if (!second && RangeEndMissing(r.second_date_text)) {
      return std::string("Search for file date From ... To is set but no to value specified.") +
             "Correct this and try again.";
    }
    if (!second) return incorrect;
    // Equal dates pass, so a range may cover a single day.
    if (first && *second < *first) {
      return "Search for file date from ... To is set. The from date is greater then the to date. Correct this and "
             "try again.";
    }
  }
  return {};
}

// The same number serves as item id and as group id, which lets checkedId() return the value to
// store in the record.
QRadioButton* Radio(QButtonGroup& group, const char* text, int id, QWidget* parent) {
  auto* button = WithItemId(new QRadioButton(QString::fromLatin1(text), parent), id);
  group.addButton(button, id);
  return button;
}

// An id that has no button in the group leaves the present choice alone.
void CheckId(QButtonGroup& group, int id) {
  if (QAbstractButton* button = group.button(id)) button->setChecked(true);
}

}  // namespace

SearchCriteriaDialog::SearchCriteriaDialog(DialogContext& m, QWidget& owner) : QDialog(&owner), m_(m) {
  setWindowTitle(QStringLiteral("VYX V7.5c Size, date and name criteria"));
  // The controls must exist before ShowRecord, which uses their pointers without a test, and must
  // be filled before the dialog takes its size.
  BuildControls();
  ShowRecord();
  adjustSize();
  SetUpDialog(*this, m_, kHelpPanel, owner);
}

void SearchCriteriaDialog::BuildControls() {
  auto* layout = new QVBoxLayout(this);

  auto* size_group = new QGroupBox(QStringLiteral("File size"), this);
  auto* size_layout = new QGridLayout(size_group);
  size_box_ = WithItemId(new QCheckBox(QStringLiteral("Search for file size"), size_group), kSizeBox);
  size_relation_ = new QButtonGroup(this);
  size_ = WithItemId(new UDNumeric(size_group, false), kSizeField);
  size_->setMaxLength(kSizeTextMax);
  size_layout->addWidget(size_box_, 0, 0, 1, 3);
  size_layout->addWidget(Radio(*size_relation_, "equal to", kSizeEqual, size_group), 1, 0);
  size_layout->addWidget(Radio(*size_relation_, "greater than", kSizeGreaterThan, size_group), 1, 1);
  size_layout->addWidget(Radio(*size_relation_, "less than", kSizeLessThan, size_group), 1, 2);
  size_layout->addWidget(size_, 2, 0, 1, 2);
  size_layout->addWidget(new QLabel(QStringLiteral("bytes"), size_group), 2, 2);
  layout->addWidget(size_group);

  auto* date_group = new QGroupBox(QStringLiteral("File date"), this);
  auto* date_layout = new QGridLayout(date_group);
  date_box_ = WithItemId(new QCheckBox(QStringLiteral("Search for file date"), date_group), kDateBox);
  // Relation and kind buttons share one parent box, where Qt would otherwise treat them as a
  // single exclusive set. The two groups keep them apart: choosing "last access" does not clear
  // "on".
  date_relation_ = new QButtonGroup(this);
  date_kind_ = new QButtonGroup(this);
  first_date_ = WithItemId(new UDDate(date_group), kFirstDateField);
  second_date_ = WithItemId(new UDDate(date_group), kSecondDateField);
  second_label_ = WithItemId(new QLabel(QStringLiteral("to"), date_group), kSecondDateLabel);
  const std::string hint = "Format: " + DateFormatHint(National());
  auto* hint_label = WithItemId(new QLabel(QString::fromLatin1(hint), date_group), kFormatHint);
  date_layout->addWidget(date_box_, 0, 0, 1, 4);
  date_layout->addWidget(Radio(*date_relation_, "on", kDateOn, date_group), 1, 0);
  date_layout->addWidget(Radio(*date_relation_, "after", kDateAfter, date_group), 1, 1);
  date_layout->addWidget(Radio(*date_relation_, "before", kDateBefore, date_group), 1, 2);
  date_layout->addWidget(Radio(*date_relation_, "between", kDateBetween, date_group), 1, 3);
  date_layout->addWidget(first_date_, 2, 0, 1, 2);
  date_layout->addWidget(second_label_, 2, 2, Qt::AlignCenter);
  date_layout->addWidget(second_date_, 2, 3);
  date_layout->addWidget(hint_label, 3, 0, 1, 4);
  date_layout->addWidget(Radio(*date_kind_, "last write", kDateLastWrite, date_group), 4, 0);
  date_layout->addWidget(Radio(*date_kind_, "last access", kDateLastAccess, date_group), 4, 1);
  date_layout->addWidget(Radio(*date_kind_, "creation", kDateCreation, date_group), 4, 2);
  layout->addWidget(date_group);

  not83_box_ = WithItemId(new QCheckBox(QStringLiteral("Only names that break the 8.3 convention"), this), kNot83Box);
  layout->addWidget(not83_box_);

  ButtonRow buttons(*this);
  buttons.Ok(kOkButton);
  auto* defaults = buttons.Reset(kDefaultsButton, QStringLiteral("Defaults"));
  layout->addWidget(buttons.Box());

  connect(defaults, &QPushButton::clicked, this, &SearchCriteriaDialog::Defaults);
  // The clicked signals come from the user and not from setChecked, so ShowRecord and Defaults
  // call ApplyEnablingRule themselves.
  connect(size_box_, &QCheckBox::clicked, this, &SearchCriteriaDialog::ApplyEnablingRule);
  connect(date_box_, &QCheckBox::clicked, this, &SearchCriteriaDialog::ApplyEnablingRule);
  // No test of the date box is needed here, because the relation buttons are disabled and cannot
  // be clicked while it is off.
  connect(date_relation_, &QButtonGroup::idClicked, this, [this](int id) { EnableSecondDate(id == kDateBetween); });
}

void SearchCriteriaDialog::ShowRecord() {
  const SizeDateCriteria& r = m_.state().size_date;
  date_box_->setChecked(r.date_on == 1);
  size_box_->setChecked(r.size_on == 1);
  not83_box_->setChecked(r.only_8_3 == 1);
  CheckId(*size_relation_, r.size_relation);
  CheckId(*date_relation_, r.date_relation);
  CheckId(*date_kind_, r.date_kind);
  // An empty text is skipped, which leaves the field as it was built.
  if (!r.size_text.empty()) size_->setText(FieldText(r.size_text));
  if (!r.first_date_text.empty()) first_date_->SetDateText(FieldText(r.first_date_text));
  if (!r.second_date_text.empty()) second_date_->SetDateText(FieldText(r.second_date_text));
  // Comes last because it reads the boxes and the relation set above. It also blanks the second
  // date just filled in unless the date search is on with "between".
  ApplyEnablingRule();
}

void SearchCriteriaDialog::ApplyEnablingRule() {
  const bool size = size_box_->isChecked(), date = date_box_->isChecked();
  for (QAbstractButton* button : size_relation_->buttons()) button->setEnabled(size);
  for (QAbstractButton* button : date_relation_->buttons()) button->setEnabled(date);
  for (QAbstractButton* button : date_kind_->buttons()) button->setEnabled(date);
  // With no relation chosen, checkedId() is -1 and the second date stays disabled.
  EnableSecondDate(date && date_relation_->checkedId() == kDateBetween);
}

void SearchCriteriaDialog::EnableSecondDate(bool on) {
  second_date_->setEnabled(on);
  second_label_->setEnabled(on);
  // Disabling drops the typed end date: going from "between" to "on" and back shows the blank
  // template again. Enabling leaves the text untouched.
  if (!on) second_date_->SetDateText(second_date_->Mask());
}

// Fills the record before checking it, so after a failed check the record already holds what was
// typed, while the converted dates and size still have their earlier values.
void SearchCriteriaDialog::accept() {
  SizeDateCriteria& r = m_.state().size_date;
  // checkedId() is -1 when no button of a group is checked; the record then keeps its former
  // value.
  if (size_relation_->checkedId() != -1) r.size_relation = size_relation_->checkedId();
  if (date_relation_->checkedId() != -1) r.date_relation = date_relation_->checkedId();
  if (date_kind_->checkedId() != -1) r.date_kind = date_kind_->checkedId();
  r.size_on = size_box_->isChecked() ? 1 : 0;
  r.date_on = date_box_->isChecked() ? 1 : 0;
  r.only_8_3 = not83_box_->isChecked() ? 1 : 0;
  r.size_text = FieldBytes(size_->text());
  r.first_date_text = FieldBytes(first_date_->text());
  r.second_date_text = FieldBytes(second_date_->text());

  const NationalSettings national = National();
  if (const std::string failure = CriteriaFailure(r, national); !failure.empty()) {
    ErrorBox(failure);
    return;
  }
  // The texts are converted only for a search that is on; otherwise the dates keep their old
  // values, as the size does below.
  if (r.date_on == 1) {
    r.first_date = ParseDateText(national, r.first_date_text).date;
    r.second_date = ParseDateText(national, r.second_date_text).date;
  }
  // The field takes digits only, at most nine: always a number here.
  if (r.size_on == 1) r.size_value = std::stoull(r.size_text.str());
  // Done after the record is complete, so that the menu marks are refreshed from the accepted
  // criteria.
  m_.UpdateMenuChecks();
  QDialog::accept();
}

void SearchCriteriaDialog::Defaults() {
  SizeDateCriteria& r = m_.state().size_date;
  r.size_on = 0;
  r.size_relation = kSizeGreaterThan;
  r.date_on = 0;
  r.date_relation = kDateOn;
  r.date_kind = kDateLastWrite;
  r.size_value = 0;
  r.only_8_3 = 0;
  // The blank template comes from the date field itself, so the record holds the same text that
  // the empty control shows.
  r.first_date_text = FieldBytes(first_date_->Mask());
  // With "0" instead of an empty text, ticking the size box afterwards passes the check for a
  // missing value.
  r.size_text = "0";
  size_->setText(FieldText(r.size_text));
  first_date_->SetDateText(FieldText(r.first_date_text));
  date_box_->setChecked(false);
  size_box_->setChecked(false);
  not83_box_->setChecked(false);
  CheckId(*size_relation_, r.size_relation);
  CheckId(*date_relation_, r.date_relation);
  CheckId(*date_kind_, r.date_kind);
  // Needed because the setChecked calls above do not run the click handlers. As the relation is
  // now "on", it also resets the second date field to its template.
  ApplyEnablingRule();
}

}  // namespace vyx
