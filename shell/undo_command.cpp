/*
 * Connects a window's search session to the store of replaced originals and carries out the undo
 * command on it. The recorder installed in the session is the shared state: the availability test
 * and the command both reach the store through it, and both accept a session that has none. The
 * command closes the current run, asks, restores, reports, then sets the menu item again.
 */
#include "shell/undo_command.h"

#include <optional>
#include <string>

#include "platform/desktop_port.h"
#include "resources/resource_library.h"
#include "resources/string_ids.h"
#include "search/search_session.h"
#include "settings/profile_undo_limit.h"
#include "shell/control_ids.h"
#include "shell/main_context.h"
#include "text/undo_recorder.h"
#include "text/undo_restore.h"

namespace vyx {

std::unique_ptr<UndoRecorder> InstallWindowUndo(SearchSession& session, const Profile& profile) {
  // Without a state directory no original can be kept: every run asks
  // whether to go on without undo.
  const std::optional<std::string> folder = UndoStore::DefaultFolder();
  auto recorder = std::make_unique<UndoRecorder>(UndoStore(folder.value_or(""), LoadUndoStoreLimit(profile)),
                                                 WhenUndoFull::Ask);
  // The session gets only a plain pointer; the caller owns the recorder and must keep it alive
  // while session.undo points to it.
  session.undo = recorder.get();
  return recorder;
}

bool UndoAvailable(const SearchSession& session) {
  return session.undo != nullptr && session.undo->store().LastRun().has_value();
}

void UndoLastReplacement(MainContext& m) {
  if (m.busy || m.session.undo == nullptr) return;
  UndoRecorder& recorder = *m.session.undo;
  recorder.EndRun();  // the last run is complete: nothing more goes into it
  const std::optional<UndoRunInfo> run = recorder.store().LastRun();
  const std::string title = LoadResString(kStrTitle);
  if (!run) {
    Desktop().ErrorBox("There is no replacement run to undo.");
  } else if (Desktop().Ask(title, UndoQuestion(*run), Buttons::YesNo, Look(BoxIcon::Question, Answer::No)) ==
             Answer::Yes) {
    Desktop().ShowWaitPointer(true);
    // Restores by the id of the run named in the question, so the answer applies to exactly that
    // run.
    const UndoOutcome outcome = UndoReplacementRun(recorder.store(), run->id);
    Desktop().ShowWaitPointer(false);
    Desktop().Ask(title, UndoReportText(outcome), Buttons::Ok,
                  Look(outcome.AllRestored() ? BoxIcon::Information : BoxIcon::Warning));
  }
  // Reached after a refusal or an empty store too, so the item follows what the store holds now.
  m.menu.Enable(ids::kMenuUndoReplacement, !m.busy && UndoAvailable(m.session));
}

}  // namespace vyx
