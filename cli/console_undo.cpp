/*
 * Lists the kept runs, restores one of them, or attaches a recorder to a session before its
 * replacement run. All three find the store through StoreOf, which joins the default folder with
 * the limit from the profile. Undoing goes in steps that each can end it: find the store, pick the
 * run, ask, restore, report.
 */
#include "cli/console_undo.h"

#include <cstdio>
#include <string>

#include "platform/desktop_port.h"
#include "resources/resource_library.h"
#include "resources/string_ids.h"
#include "search/search_session.h"
#include "settings/profile_undo_limit.h"
#include "text/replacement_run.h"
#include "text/undo_restore.h"

namespace vyx {
namespace {

std::optional<UndoStore> StoreOf(const Profile& profile) {
  const std::optional<std::string> folder = UndoStore::DefaultFolder();
  if (!folder) return std::nullopt;
  return UndoStore(*folder, LoadUndoStoreLimit(profile));
}

// Status 1 means an empty list, whether the store does not exist yet or exists without a run;
// neither prints a message.
int ListUndo(const UndoStore& store) {
  auto store_fd = store.Open(false);
  if (!store_fd) return 1;  // no store yet: no run
  const std::vector<UndoRunInfo> runs = store.ListRuns(store_fd->get());
  for (const UndoRunInfo& run : runs) std::printf("%s\n", UndoRunLine(run).c_str());
  std::fflush(stdout);
  return runs.empty() ? 1 : 0;
}

}  // namespace

int RunConsoleUndo(const CliOptions& options, const Profile& profile) {
  const std::optional<UndoStore> store = StoreOf(profile);
  if (!store) {
    std::fputs("vyxcli: the undo store has no place: neither XDG_STATE_HOME nor a home directory is set\n", stderr);
    return 2;
  }
  if (options.list_undo) return ListUndo(*store);

  std::optional<UndoRunInfo> run;
  // A store that cannot be opened leaves run empty and so ends in the same message as one without
  // a matching run.
  if (auto store_fd = store->Open(false)) {
    for (const UndoRunInfo& listed : store->ListRuns(store_fd->get())) {
      // There is no break, so the last match stays. With runs a, b and c listed in that order, a
      // bare --undo takes c and --undo b takes b.
      if (options.undo->empty() || listed.id == *options.undo) run = listed;
    }
  }
  if (!run) {
    std::fprintf(stderr, "vyxcli: --undo: %s\n",
                 options.undo->empty() ? "the undo store holds no run"
                                       : ("no run " + *options.undo + " in the undo store").c_str());
    return 2;
  }
  // No is the preselected answer, and anything but Yes leaves with 1 before a file is touched.
  if (Desktop().Ask(LoadResString(kStrTitle), UndoQuestion(*run), Buttons::YesNo, Look(BoxIcon::Question, Answer::No)) !=
      Answer::Yes) {
    return 1;
  }
  const UndoOutcome outcome = UndoReplacementRun(*store, run->id);
  if (!outcome.error.empty()) {
    std::fprintf(stderr, "vyxcli: --undo: %s\n", outcome.error.c_str());
    return 2;
  }
  std::fputs(UndoReportText(outcome).c_str(), stdout);
  std::fflush(stdout);
  // The report has already gone to stdout, so files that were restored are named even when the
  // status is 2. With 5 files and 4 restored the message reads "1 file not restored".
  if (!outcome.AllRestored()) {
    std::fprintf(stderr, "vyxcli: --undo: %zu file%s not restored\n", outcome.files.size() - outcome.RestoredCount(),
                 outcome.files.size() - outcome.RestoredCount() == 1 ? "" : "s");
    return 2;
  }
  return 0;
}

std::unique_ptr<UndoRecorder> SetUpConsoleUndo(const CliOptions& options, const Profile& profile,
                                               SearchSession& session) {
  if (options.no_undo || !ReplacementRequested(session.state.text_search)) return nullptr;
  // The other answers write no file, so there is no original to keep.
  if (options.answers != ConsoleAnswers::Yes && options.answers != ConsoleAnswers::Ask) return nullptr;
  // Without a place for the store every file's original "cannot be kept":
  // the first file is refused with the reason.
  std::optional<UndoStore> store = StoreOf(profile);
  auto recorder = std::make_unique<UndoRecorder>(store ? std::move(*store) : UndoStore("", 0), WhenUndoFull::Refuse,
                                                 "Nothing is written; --no-undo replaces without keeping originals.");
  // The session gets a bare pointer while the caller owns the recorder, so the returned pointer
  // must be held until the search has ended.
  session.undo = recorder.get();
  return recorder;
}

}  // namespace vyx
