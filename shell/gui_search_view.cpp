/*
 * Carries calls from the search threads over to the GUI thread, where widgets may be touched. Most
 * hooks pack their arguments into a lambda for InGui; the two state lines go through ShowLatest,
 * which drops superseded texts. AddFoundFile, DetailsViewOpen and AddToResultsFolder work directly
 * in the calling thread instead.
 */
#include "shell/gui_search_view.h"

#include <QApplication>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QThread>

#include "uikit/text_field_user.h"
#include "presentation/clipboard_state.h"
#include "presentation/ui/details_view.h"
#include "shell/control_enabling.h"
#include "shell/counters.h"
#include "uikit/display_text.h"
#include "shell/main_context.h"
#include "shell/output_list_view.h"
#include "presentation/results_folder.h"

namespace vyx {

GuiSearchView::GuiSearchView(QWidget& window, MainContext& m, ResultsFolder& folder)
    : window_(&window), m_(m), folder_(folder) {}

template <typename F>
void GuiSearchView::InGui(F f) {
  QWidget* window = window_.data();
  if (!window) return;
  if (QThread::currentThread() == window->thread()) {
    f();
  } else {
    // Queued, so a search thread never waits for the GUI, and calls from one thread run in the
    // order they were made. The lambdas must own their data, since the caller has gone on by then.
    QMetaObject::invokeMethod(window, std::move(f), Qt::QueuedConnection);
  }
}

void GuiSearchView::ShowCurrentDrive(std::string_view drive) {
  // The text is converted before queuing, because the view may no longer be valid when the lambda
  // runs.
  InGui([this, text = DisplayText(drive)] { m_.c.hwndActualDriveTextField->setText(text); });
}

void GuiSearchView::ShowLatest(StateLine& line, QLabel* label, std::string_view text) {
  {
    std::lock_guard lock(line.mutex);
    line.text.assign(text);
  }
  if (line.posted.exchange(true)) return;  // the queued update will show the latest text
  InGui([&line, label] {
    // posted is cleared before the text is read. A text stored after the read then finds it false
    // and queues a new update; clearing it afterwards could leave that last text unshown.
    line.posted = false;
    std::string latest;
    {
      std::lock_guard lock(line.mutex);
      latest = line.text;
    }
    // The lock is already released here, so a search thread never waits for the label.
    label->setText(DisplayText(latest));
  });
}

void GuiSearchView::ShowSearchMask(std::string_view mask) { ShowLatest(search_state_, m_.c.hwndSearchStateTxt, mask); }

void GuiSearchView::ShowSecondState(std::string_view text) { ShowLatest(second_state_, m_.c.hwndFileCompStateTxt, text); }

void GuiSearchView::SetCounterLabels(std::string_view third, std::string_view fourth) {
  InGui([this, a = DisplayText(third), b = DisplayText(fourth)] {
    m_.c.hwndMatchedTxt->setText(a);
    m_.c.hwndTextSearchTxt->setText(b);
  });
}

void GuiSearchView::SetMainCounterLabels(std::string_view first, std::string_view second) {
  InGui([this, a = DisplayText(first), b = DisplayText(second)] {
    m_.c.hwndSearchTxt->setText(a);
    m_.c.hwndActionTxt->setText(b);
  });
}

void GuiSearchView::DisableListOutputButtons() {
  InGui([this] {
    m_.c.hwndGeneratePushButton->setEnabled(false);
    m_.c.hwndPrintListboxPushButton->setEnabled(false);
  });
}

void GuiSearchView::AddToResultsFolder(std::string_view, std::string_view host_path) {
  // Nothing is added while the folder is being filled.
  if (m_.state().iWpsFolder == 1 && !folder_.Filling()) folder_.Add(host_path);
}

void GuiSearchView::SetCountersLook(CountersLook look) {
  InGui([this, look] { ApplyCountersLook(m_, look); });
}

void GuiSearchView::RefreshCounters() {
  InGui([this] { ShowCounters(m_); });
}

void GuiSearchView::SearchStarted() {
  InGui([this] {
    ShowExtraCounters(m_);
    EnterBusyState(m_);
    // Empties the view at the start; TakeFound in SearchEnded is the counterpart.
    if (m_.details_view) m_.details_view->ClearContainer();
    LockClipboardUse(false);
  });
}

bool GuiSearchView::DetailsViewOpen() const { return m_.details_feed.Open(); }

void GuiSearchView::AddFoundFile(const FileJob& job) { m_.details_feed.Add(job, m_.session.state.stop); }

void GuiSearchView::SearchEnded() {
  InGui([this] {
    LockClipboardUse(true);
    if (m_.details_view) m_.details_view->TakeFound();
    m_.c.hwndOutputLbox->RefreshNow();
    ShowCounters(m_);
    EnterIdleState(m_);
    // Follows EnterIdleState so that the cancel button ends up enabled whatever that call sets.
    m_.c.hwndCancelPushButton->setEnabled(true);
  });
}

void GuiSearchView::Beep(unsigned, unsigned) {
  // Pitch and length are ignored, as QApplication::beep takes neither.
  InGui([] { QApplication::beep(); });
}

}  // namespace vyx
