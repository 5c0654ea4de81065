/*
 * Runs the print dialog over the caller's print settings and reports whether to print. The
 * constructor lists the queues, selects one and fills the controls. From then on a new queue or
 * font goes into the shared settings at once, while the title, left margin and tab width are taken
 * over by OK; Cancel therefore does not undo a queue or font change.
 */
#include "print/ui/print_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "uikit/dialog_items.h"
#include "platform/desktop_port.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "print/print_profile.h"
#include "print/print_settings.h"
#include "print/qt/qt_print_backend.h"
#include "print/ui/job_properties_dialog.h"
#include "settings/common_routines.h"
#include "settings/profile_access.h"
#include "uikit/dialog_context.h"
#include "uikit/dialog_setup.h"
#include "uikit/display_text.h"
#include "uikit/file_picker.h"
#include "uikit/font_dialog.h"

namespace vyx {
namespace {

constexpr int kTitleLimit = 260;

}  // namespace

PrintDialog::PrintDialog(DialogContext& m, QWidget& owner, PrintBackend& backend, PrintSettings& settings)
    : QDialog(&owner), m_(m), backend_(backend), settings_(settings) {
  setWindowTitle(QStringLiteral("VYX V7.5c Print"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Printer queues:"), this));
  queues_ = WithItemId(new QListWidget(this), kQueueList);
  layout->addWidget(queues_);
  auto* form = new QFormLayout;
  queue_description_ = WithItemId(new QLabel(this), kQueueDescriptionText);
  queue_name_ = WithItemId(new QLabel(this), kQueueNameText);
  font_ = WithItemId(new QLabel(this), kFontText);
  title_ = WithItemId(new QLineEdit(this), kTitleField);
  tab_width_ = WithItemId(new QSpinBox(this), kTabWidthSpin);
  left_margin_ = WithItemId(new QSpinBox(this), kLeftMarginSpin);
  form->addRow(QStringLiteral("Printer:"), queue_description_);
  form->addRow(QStringLiteral("Queue:"), queue_name_);
  form->addRow(QStringLiteral("Font:"), font_);
  form->addRow(QStringLiteral("Title:"), title_);
  form->addRow(QStringLiteral("Tab width:"), tab_width_);
  form->addRow(QStringLiteral("Left margin:"), left_margin_);
  layout->addLayout(form);

  ButtonRow buttons(*this);
  buttons.Ok(kOkButton);
  buttons.Cancel(kCancelButton);
  auto* font = buttons.Action(kFontButton, QStringLiteral("Font..."));
  auto* job = buttons.Action(kJobPropertiesButton, QStringLiteral("Job properties..."));
  connect(font, &QPushButton::clicked, this, &PrintDialog::ChooseFont);
  connect(job, &QPushButton::clicked, this, &PrintDialog::EditJobProperties);
  layout->addWidget(buttons.Box());

  title_->setMaxLength(kTitleLimit);
  title_->setMinimumWidth(title_->fontMetrics().averageCharWidth() * 60);
  for (QSpinBox* spin : {tab_width_, left_margin_}) spin->setMaximumWidth(spin->fontMetrics().averageCharWidth() * 10);
  // The ranges come before the values because a spin box forces a value into the range it has at
  // that moment. The clamp brings stored settings into the same range: a tab width of -3 shows as
  // 0.
  tab_width_->setRange(0, kMaxTabWidth);
  left_margin_->setRange(0, kMaxLeftMargin);
  tab_width_->setValue(std::clamp(settings_.tab_width, 0, kMaxTabWidth));
  left_margin_->setValue(std::clamp(settings_.left_margin, 0, kMaxLeftMargin));
  if (!settings_.page_title.empty()) title_->setText(FieldText(settings_.page_title));

  // On failure the constructor stops here with ready_ still false. The queue list is empty and its
  // signals are not connected, so the dialog must not be run.
  if (EnumQueuesAndDevices(backend_, settings_.enumeration) != 1) return;
  ready_ = true;
  if (SelectQueue(backend_, settings_, 1) == 1) {
    MapQueue(settings_, kNameToDescription, 1);
    // Makes the default queue the current choice, which gives the switch below a name to return
    // to.
    settings_.queue_name = settings_.print_queue;
    settings_.queue_description = settings_.default_queue_description;
  }
  settings_.saved_queues = settings_.enumeration.queues;
  settings_.saved_devices = settings_.enumeration.devices;
  // The queue chosen last time, while it exists.
  const std::string chosen = ReadString(m_.profile, print_keys::kPrintQueue);
  // The remembered queue is tried only if it differs from the one just selected and is still
  // listed.
  if (!chosen.empty() && chosen != settings_.print_queue &&
      std::ranges::any_of(settings_.saved_queues, [&](const PrintQueueInfo& q) { return q.name == chosen; })) {
    const std::string previous = settings_.queue_name;
    settings_.queue_name = chosen;
    if (SelectQueue(backend_, settings_, 2) == 1) {
      MapQueue(settings_, kNameToDescription, 2);
    } else {
      // Puts the name back so that queue_name does not keep a queue that could not be selected.
      settings_.queue_name = previous;
    }
  }
  font_->setText(DisplayText(LoadPrinterFont(m_.profile, settings_)));

  // Rows follow the order of saved_queues, so row n stands for saved_queues[n]; ChooseQueue relies
  // on this.
  for (const PrintQueueInfo& q : settings_.saved_queues) queues_->addItem(DisplayText(q.comment));
  const auto shown = std::ranges::find_if(settings_.saved_queues, [&](const PrintQueueInfo& q) {
    return q.name == settings_.print_queue;
  });
  if (shown != settings_.saved_queues.end()) {
    // Done before the list's signals are connected, so it does not run ChooseQueue and select the
    // same queue again.
    queues_->setCurrentRow(static_cast<int>(shown - settings_.saved_queues.begin()));
  }
  ShowQueue();
  adjustSize();
  SetUpDialog(*this, m_, kHelpPanel, owner);
  // A queue is chosen by selecting it (with the keyboard or the mouse) or by
  // activating it (Enter, double click).
  connect(queues_, &QListWidget::currentRowChanged, this, &PrintDialog::ChooseQueue);
  // Activating the row that is already current emits no currentRowChanged, so this signal needs
  // its own connection.
  connect(queues_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { ChooseQueue(queues_->row(item)); });
}

// The settings outlive the dialog, so the lists it put there are removed here. The chosen queue
// stays for the print that follows.
PrintDialog::~PrintDialog() {
  FreeQueuesAndDevices(settings_.enumeration);
  settings_.saved_queues.clear();
  settings_.saved_devices.clear();
}

void PrintDialog::ShowQueue() {
  queue_description_->setText(DisplayText(settings_.queue_description));
  queue_name_->setText(DisplayText(settings_.print_queue));
}

// Goes from the row to the queue's comment, from the comment to its name, and then selects by
// name. Row -1, which Qt sends when no item is current, is ignored.
void PrintDialog::ChooseQueue(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= settings_.saved_queues.size()) return;
  settings_.queue_description = settings_.saved_queues[static_cast<std::size_t>(row)].comment;
  MapQueue(settings_, kDescriptionToName, 2);
  SelectQueue(backend_, settings_, 2);
  ShowQueue();
}

void PrintDialog::ChooseFont() {
  settings_.font_dialog_open = 1;
  // A copy is edited, so the stored attributes change only when SetFont returns 0.
  FontAttrs font = settings_.font_attributes;
  if (settings_.use_face_name == 1) font.face_name = settings_.face_name;
  int32_t size = 0;
  if (SetFont(*this, font, &size) == 0) {
    const std::string size_text = FormatPointSize(size);
    settings_.font_attributes = font;
    settings_.point_size = size;
    // The chosen face is now in font_attributes. Left at 1, the flag would make the next call
    // start from the old face_name.
    settings_.use_face_name = 0;
    font_->setText(DisplayText(font.face_name + " Pointsize " + size_text));
    SavePrinterFont(m_.profile, font, size_text);
  }
  settings_.font_dialog_open = 0;
}

void PrintDialog::EditJobProperties() {
  if (settings_.queue_name.empty()) settings_.queue_name = settings_.print_queue;
  if (SelectQueue(backend_, settings_, 2) != 1) return;
  const auto queue = std::ranges::find_if(settings_.enumeration.queues, [&](const PrintQueueInfo& q) {
    return q.name == settings_.print_queue;
  });
  // The setup dialog needs a QPrinter, which it gets from the Qt backend; with another backend the
  // cast gives null and the message below appears.
  auto* qt_backend = dynamic_cast<QtPrintBackend*>(&backend_);
  // The driver's job properties must be the ones the queue's record carries.
  std::expected<std::string, DeviceError> current = std::unexpected(DeviceError{});
  if (queue != settings_.enumeration.queues.end()) current = backend_.QueryJobProperties(*queue);
  // The order of the tests matters: if the queue was not found, current still holds its error, so
  // the test stops before queue is dereferenced at the end of the list.
  if (!qt_backend || !current || *current != queue->driver_data) {
    ErrorBox("Wrong printer parameters.");
    return;
  }
  if (RunJobPropertiesDialog(*this, *qt_backend, settings_.print_queue) == 1) {
    SelectQueue(backend_, settings_, 2);  // the open data with the new job properties
  }
}

// Returns true only once output_file is set. The user sees the DOS name, while the existence check
// and the settings use the host path.
bool PrintDialog::ChoosePdfFile() {
  PickStart start;
  start.pattern = "*.pdf";
  const std::optional<std::string> chosen =
      PickFile(*this, "VYX V7.5c Print to PDF file - File selection", "Use File!", start);
  if (!chosen || chosen->back() == '\\') return false;  // a directory without a file name
  const std::string& dos = *chosen;
  const std::optional<std::string> host = DosToHost(dos);
  if (!host) {
    ErrorBox("The path is not valid.");
    return false;
  }
  if (QueryPathInfo(*host)) {
    const std::string question = "The file " + dos + " already exists. Do you want to replace it?";
    if (Desktop().Ask("VYX V7.5c Print", question, Buttons::YesNo) != Answer::Yes) return false;
  }
  // Reached after all checks, so a refused replacement leaves the earlier output_file as it was.
  settings_.output_file = *host;
  return true;
}

// The PDF file is asked for first: if that is given up, the dialog stays open and the title,
// margin and tab width are not yet stored.
void PrintDialog::accept() {
  if (settings_.print_queue == QtPrintBackend::kPdfQueueName && !ChoosePdfFile()) return;
  std::string title = FieldBytes(title_->text());
  // The field limits characters, this line bytes: 200 characters of two bytes each pass the field
  // but make 400 bytes, cut here to 260.
  if (title.size() > static_cast<std::size_t>(kTitleLimit)) title.resize(kTitleLimit);
  settings_.page_title = title;
  settings_.left_margin = left_margin_->value();
  settings_.tab_width = tab_width_->value();
  SavePrintChoices(m_.profile, settings_);
  QDialog::accept();
}

int RunPrintDialog(DialogContext& m, QWidget& owner, PrintBackend& backend, PrintSettings& settings) {
  PrintDialog dialog(m, owner, backend, settings);
  if (!dialog.ready()) return 0;
  return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

}  // namespace vyx
