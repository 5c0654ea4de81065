// The undo store in the console front end: --list-undo, --undo [RUN], and
// the recorder that keeps the originals of a replacement run (refusing,
// with exit status 2, a file whose original cannot be kept, unless
// --no-undo).
#pragma once

#include <memory>

#include "cli/cli_options.h"
#include "settings/profile_file.h"
#include "text/undo_recorder.h"

namespace vyx {

class SearchSession;

// Runs --list-undo or --undo (the report on stdout, failures on stderr)
// and returns the exit status.
int RunConsoleUndo(const CliOptions& options, const Profile& profile);

// The recorder for a run that replaces text (nothing without --no-undo
// being absent, a replacement and --yes or --ask), installed as
// session.undo; null when none is needed. The caller keeps it for the run.
std::unique_ptr<UndoRecorder> SetUpConsoleUndo(const CliOptions& options, const Profile& profile,
                                               SearchSession& session);

}  // namespace vyx
