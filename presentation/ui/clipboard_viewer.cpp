/*
 * Shows the clipboard's text in an editable window and passes a piece of it to the main window's
 * first text string. Text runs from the system clipboard into the shared ClipboardState and from
 * there into the field; edits go back into the state when the field loses focus. The state's
 * iTextKept flag decides whether a fresh clipboard read may replace what the field shows. While
 * following is on, each clipboard change clears that flag and reloads the field. Closing clears
 * the state's text, but the font and the follow setting stay for the next opening.
 */
#include "presentation/ui/clipboard_viewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextCursor>
#include <QVBoxLayout>

#include "uikit/dialog_items.h"
#include "uikit/fixed_font.h"
#include "uikit/square_button.h"
#include "presentation/clipboard_state.h"
#include "settings/common_routines.h"
#include "text/ui/string_fields.h"
#include "uikit/dialog_context.h"
#include "uikit/display_text.h"
#include "uikit/font_attrs.h"
#include "uikit/font_dialog.h"
#include "uikit/place_dialog.h"

namespace vyx {
namespace {

// A selection's paragraph breaks as the line feeds they were.
QString PlainSelection(QString text) {
  // QTextCursor::selectedText() puts U+2029 between paragraphs, so the lines "ab" and "cd" arrive
  // as one string without a line feed. toPlainText() already gives line feeds, so only the
  // selection needs this.
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

}  // namespace

ClipboardViewer::ClipboardViewer(DialogContext& m, ClipboardState& state, std::function<void(int)> help)
    : QWidget(nullptr, Qt::Dialog), m_(m), state_(state), help_(std::move(help)) {
  setWindowTitle(QStringLiteral("VYX V7.5c Clipboard"));
  setObjectName(QStringLiteral("clipboardViewer"));
  BuildControls();
  // When this changes the box, its toggled handler already starts following; the later
  // FollowClipboard call is harmless because it drops the old connection first.
  viewer_box_->setChecked(state_.iViewerOn == 1);
  // The font lives in the state, so the default is set only once and a font chosen earlier
  // survives a new window.
  if (state_.iFontSet == 0) {
    state_.fattrs = AttrsWithSize(FixedWidthFont(), ScreenFontResolution());
    state_.iFontSet = 1;
  }
  ApplyFont();
  if (state_.iTextKept == 0) ReadClipboard(false);  // else the text kept from before
  ShowClipText();
  FollowClipboard(state_.iViewerOn == 1);
  ApplyUseButtons();
  // The search and the tools lock the use buttons from their threads.
  QPointer<ClipboardViewer> self(this);
  SetClipboardUseListener([self] {
    // Queued on qApp, the update runs in the GUI thread. The window may be gone by then, so self
    // is tested there and not when the listener is called.
    QMetaObject::invokeMethod(qApp, [self] {
      if (self) self->ApplyUseButtons();
    }, Qt::QueuedConnection);
  });
  // Escape closes the window as Quit does, like every dialog.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, [this] { close(); });
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this, [this] {
    if (help_) help_(kHelpPanel);
  });
  resize(560, 360);
}

ClipboardViewer::~ClipboardViewer() { SetClipboardUseListener(nullptr); }

void ClipboardViewer::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  text_ = WithItemId(new QPlainTextEdit(this), kTextField);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->installEventFilter(this);
  layout->addWidget(text_);
  connect(text_, &QPlainTextEdit::textChanged, this, &ClipboardViewer::LimitText);

  auto* row = new QHBoxLayout();
  viewer_box_ = WithItemId(new QCheckBox(QStringLiteral("Follow the clipboard"), this), kViewerBox);
  auto* limit = WithItemId(new QLabel(QStringLiteral("1000"), this), kLimitText);
  limit->setToolTip(QStringLiteral("The most characters that can be used as the search text"));
  use_ = WithItemId(new SquareButton(QStringLiteral("Use!"), this), kUseButton);
  use_quit_ = WithItemId(new SquareButton(QStringLiteral("Use+Quit!"), this), kUseQuitButton);
  auto* font = WithItemId(new SquareButton(QStringLiteral("Font"), this), kFontButton);
  auto* quit = WithItemId(new SquareButton(QStringLiteral("Quit"), this), kQuitButton);
  row->addWidget(viewer_box_);
  row->addWidget(new QLabel(QStringLiteral("Max:"), this));
  row->addWidget(limit);
  row->addStretch(1);
  for (SquareButton* button : {use_, use_quit_, font, quit}) row->addWidget(button);
  layout->addLayout(row);

  connect(viewer_box_, &QCheckBox::toggled, this, [this](bool on) {
    state_.iViewerOn = on ? 1 : 0;
    FollowClipboard(on);
  });
  connect(use_, &QAbstractButton::clicked, this, [this] {
    // The flag is tested again because ApplyUseButtons runs queued: the button can still look
    // enabled just after another thread has locked it.
    if (state_.iUseOn != 1) return;
    KeepEditedText();
    UseClipText();
  });
  connect(use_quit_, &QAbstractButton::clicked, this, [this] {
    if (state_.iUseQuitOn != 1) return;
    UseClipText();
    // close() calls closeEvent before it returns. The flag makes closeEvent skip Quit, which would
    // clear the text string just handed over.
    closing_by_command_ = true;
    close();
    closing_by_command_ = false;
    // Reset after close(), since the field losing focus sets the flag again through
    // KeepEditedText.
    state_.iTextKept = 0;
  });
  connect(quit, &QAbstractButton::clicked, this, [this] { close(); });
  connect(font, &QAbstractButton::clicked, this, [this] {
    int32_t size = 0;
    if (SetFont(*this, state_.fattrs, &size) == 0) ApplyFont();
  });
}

void ClipboardViewer::Open() {
  // ReadClipboard overwrites the state's text even when an edited text is kept. The field is still
  // unchanged then, so the else branch copies it back into the state.
  if (ReadClipboard(true) && state_.iTextKept == 0) {
    ShowClipText();
  } else {
    KeepEditedText();
  }
  // Placed only once, so a reopened window stays where the user moved it.
  if (!placed_) {
    PlaceDialog(*this, m_.MainWindow(), PlaceHow::AlignTopLeft);
    placed_ = true;
  }
  FollowClipboard(state_.iViewerOn == 1);
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
  ApplyUseButtons();
}

// Changes only the state, and only on success; the field keeps its text until ShowClipText is
// called.
bool ClipboardViewer::ReadClipboard(bool messages) {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (!data || data->formats().isEmpty()) {
    if (messages) ErrorBox("No data in clipboard\n");
    return false;
  }
  if (!data->hasText()) {
    if (messages) ErrorBox("Contents in clipboard are not in text format !\n");
    return false;
  }
  state_.SetText(data->text().toStdString());
  state_.usClipFormat = 1;
  return true;
}

void ClipboardViewer::ShowClipText() {
  // With signals blocked LimitText does not run, so accepted_text_ has to be set here by hand.
  const QSignalBlocker quiet(text_);
  text_->setPlainText(DisplayText(state_.szClipText));
  accepted_text_ = text_->toPlainText();
}

void ClipboardViewer::KeepEditedText() {
  state_.SetText(FieldBytes(text_->toPlainText()));
  state_.iTextKept = 1;
}

void ClipboardViewer::LimitText() {
  const QString now = text_->toPlainText();
  if (static_cast<std::size_t>(now.size()) <= kClipEditLimit) {
    accepted_text_ = now;
    return;
  }
  // The change that went past the limit is taken back.
  const int position = std::min(text_->textCursor().position(), static_cast<int>(accepted_text_.size()));
  {
    // Without the blocker, restoring the text would call LimitText again from inside itself.
    const QSignalBlocker quiet(text_);
    text_->setPlainText(accepted_text_);
    QTextCursor cursor = text_->textCursor();
    cursor.setPosition(position);
    text_->setTextCursor(cursor);
  }
  ErrorBoxFormat("Textlimit %i characters reached. Keystroke not accepted.", static_cast<int>(kClipEditLimit));
}

// A selection that is too long is refused with a message, while without a selection the text is
// silently cut to kClipUseMax. Nothing reaches the main window's field until the hex mode check
// has passed.
bool ClipboardViewer::UseClipText() {
  const QTextCursor cursor = text_->textCursor();
  QString text;
  if (cursor.hasSelection()) {
    text = PlainSelection(cursor.selectedText());
    if (static_cast<std::size_t>(text.size()) > kClipUseMax) {
      ErrorBoxFormat("Only %i characters can be selected!\n", static_cast<int>(kClipUseMax));
      return false;
    }
  } else {
    text = text_->toPlainText().left(static_cast<qsizetype>(kClipUseMax));
  }
  if (m_.state().text_search.hex[0] == 1) {
    ErrorBox("To use text from the clipboard, you must switch off the hex search mode.");
    return false;
  }
  const StringFields fields = m_.String1Fields();
  if (!fields.text) return false;
  fields.text->setText(text);
  ReadTextString(m_, 0, fields);
  return true;
}

void ClipboardViewer::ApplyUseButtons() {
  use_->setEnabled(state_.iUseOn == 1);
  use_quit_->setEnabled(state_.iUseQuitOn == 1);
}

void ClipboardViewer::ApplyFont() { text_->setFont(FontWithSize(state_.fattrs, ScreenFontResolution())); }

void ClipboardViewer::FollowClipboard(bool on) {
  // Dropping the old connection first keeps at most one alive, so repeated calls do not make one
  // clipboard change load the text twice.
  if (following_) disconnect(following_);
  following_ = {};
  if (!on) return;
  following_ = connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
    // A new clipboard content wins over an edited text while following is on.
    state_.iTextKept = 0;
    if (ReadClipboard(false)) ShowClipText();
  });
}

void ClipboardViewer::Quit() {
  state_.szClipText.clear();
  state_.usClipLength = 0;
  state_.iTextKept = 0;
  // Text string 1 is cleared only while both use flags are 1, the same flags that enable the
  // buttons.
  if (state_.iUseOn == 1 && state_.iUseQuitOn == 1) {
    const StringFields fields = m_.String1Fields();
    if (fields.text) {
      fields.text->clear();
      ReadTextString(m_, 0, fields);
    }
  }
}

void ClipboardViewer::closeEvent(QCloseEvent* event) {
  // Escape, the Quit button and the window's own close control all come through here and so clear
  // the text.
  if (!closing_by_command_) Quit();
  // iViewerOn is left as it is, so Open can resume following.
  FollowClipboard(false);
  event->accept();
}

void ClipboardViewer::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) ApplyUseButtons();
  QWidget::changeEvent(event);
}

bool ClipboardViewer::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the field is enough to mark its text as kept, even if nothing was typed. The event is
  // still passed on, so the field handles its focus loss as usual.
  if (watched == text_ && event->type() == QEvent::FocusOut) KeepEditedText();
  return QWidget::eventFilter(watched, event);
}

}  // namespace vyx
