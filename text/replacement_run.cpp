/*
 * Decides whether a search needs the replacement warning and turns the user's answer into go or
 * stop. ReplacementConfirmation wraps ConfirmReplacementRun, which first asks ReplacementRequested
 * and shows no box when nothing is to be replaced.
 */
#include "text/replacement_run.h"

#include "platform/desktop_port.h"
#include "resources/resource_library.h"
#include "resources/string_ids.h"
#include "results/search_run.h"

namespace vyx {
namespace {

constexpr const char* kAskedForEveryFile =
    "You are about REPLACING text in the matched files. You will be asked for every file having text to be "
    "replaced.\n Press cancel to STOP, OK to CONTINUE.\n\n!!! Make sure to have a backup of the involved files "
    "anyway !!!";
constexpr const char* kNotAsked =
    "You are about REPLACING text in the matched files.You will NOT be asked for the replacement since you "
    "specified this in the working options.\nPress cancelto STOP,OK to CONTINUE.\n\n!!! Make sure to have a backup "
    "of the involved files anyway !!!";

}  // namespace

bool ReplacementRequested(const TextSearch& strings) {
  // With the further strings off, only index 0 counts, so a replacement still set in a later
  // string raises no warning.
  const std::size_t examined = strings.more_strings_on == 1 ? kTextStringCount : 1;
  for (std::size_t i = 0; i < examined; ++i) {
    if (strings.in_use[i] == 1 && strings.replace[i] == 1) return true;
  }
  return false;
}

bool ConfirmReplacementRun(SearchRun& run) {
  if (!ReplacementRequested(run.state.text_search)) return true;
  // This option only picks the wording; the box appears either way.
  const bool ask_each_file = run.state.options.warn_on_replace_strings == 1;
  // A warning before files are changed, not a plain question.
  const Answer answer = Desktop().Ask(LoadResString(kStrTitle), ask_each_file ? kAskedForEveryFile : kNotAsked,
                                      Buttons::OkCancel, Look(BoxIcon::Warning));
  return answer == Answer::Ok;
}

// The returned function holds run by reference, so run must outlive it. The record and options are
// read at each call, not when it is made.
std::function<bool()> ReplacementConfirmation(SearchRun& run) {
  return [&run] { return ConfirmReplacementRun(run); };
}

}  // namespace vyx
