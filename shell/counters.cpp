/*
 * Copies the counts of the search record into the four counter fields and sets their colours. The
 * record holds the true values: ShowCounters reads them, and ResetCounters is the function here
 * that changes them. The third and fourth field have two meanings, text search or duplicates, and
 * ShowExtraCounters hides them when neither applies.
 */
#include "shell/counters.h"

#include <QColor>
#include <QLabel>

#include "uikit/text_field_user.h"
#include "shell/main_context.h"

namespace vyx {
namespace {

const QColor kRunningFirst(0x8B, 0x00, 0x00);   // dark red
const QColor kRunningSecond(0x00, 0x64, 0x00);  // dark green

void ShowNumber(TextFieldUser* field, uint64_t value) { field->setText(QString::number(value)); }

}  // namespace

// String 1 counts by itself, the others need the switch: with just string 3 in use the result is
// false while more_strings_on is 0 and true when it is 1.
bool TextStringsActive(const TextSearch& ts) {
  if (ts.in_use[0] == 1) return true;
  if (ts.more_strings_on != 1) return false;
  for (int32_t used : ts.in_use) {
    if (used == 1) return true;
  }
  return false;
}

void ShowCounters(MainContext& m) {
  const SearchState& st = m.state();
  ShowNumber(m.c.hwndSearchCnt, st.ulSearchCnt);
  ShowNumber(m.c.hwndActionCnt, st.ulActionCnt);
  if (st.iSearchFilesGlobal != 0) {
    ShowNumber(m.c.hwndMatchedCnt, st.ulMatchedCnt);
    ShowNumber(m.c.hwndTextSearchCnt, st.ulTextSearchCnt);
  } else if (m.session.duplicates.on != 0) {
    ShowNumber(m.c.hwndMatchedCnt, st.ulTotalFilesCnt);
    ShowNumber(m.c.hwndTextSearchCnt, st.ulSameFilesCnt);
  }
}

void ResetCounters(MainContext& m) {
  // Written directly, because ShowCounters leaves the third and fourth field alone when neither a
  // text search nor the duplicate mode is on.
  for (TextFieldUser* field : {m.c.hwndSearchCnt, m.c.hwndActionCnt, m.c.hwndMatchedCnt, m.c.hwndTextSearchCnt}) {
    field->setText(QStringLiteral("0"));
  }
  SearchState& st = m.state();
  st.ulSearchCnt = 0;
  st.ulActionCnt = 0;
  st.ulMatchedCnt = 0;
  st.ulTextSearchCnt = 0;
  st.ulTotalFilesCnt = 0;
  st.ulSameFilesCnt = 0;
  st.ulInPathFilesCnt = 0;
  st.ulNotInPathFilesCnt = 0;
  ShowExtraCounters(m);
}

void ShowExtraCounters(MainContext& m) {
  const SearchState& st = m.state();
  const bool visible =
      st.iBigListBox == 0 && (TextStringsActive(st.text_search) || m.session.duplicates.on != 0);
  for (QWidget* w : std::initializer_list<QWidget*>{m.c.hwndMatchedTxt, m.c.hwndMatchedCnt, m.c.hwndTextSearchTxt,
                                                    m.c.hwndTextSearchCnt}) {
    w->setVisible(visible);
  }
}

void ApplyCountersLook(MainContext& m, CountersLook look) {
  const bool running = look == CountersLook::Running;
  m.c.hwndSearchCnt->SetTextColour(running ? kRunningFirst : QColor());
  m.c.hwndMatchedCnt->SetTextColour(running ? kRunningFirst : QColor());
  m.c.hwndActionCnt->SetTextColour(running ? kRunningSecond : QColor());
  m.c.hwndTextSearchCnt->SetTextColour(running ? kRunningSecond : QColor());
  if (running) m.c.hwndActionCnt->setText(QStringLiteral("0"));
  ShowCounters(m);
}

}  // namespace vyx
