/*
 * Runs a table of search settings through ReplacementConfirmation and checks what the user is
 * asked before text is replaced. Each case sets up a search, calls the returned function once,
 * then compares its result and the questions the desktop recorded. The result tells whether the
 * search goes on.
 */
#include "text/replacement_run.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/recording_desktop.h"
#include "results/search_run.h"

namespace vyx {
namespace {

// Compared as a whole string, so any changed space or line break in the warning fails the test.
constexpr const char* kAskedForEveryFile =
    "You are about REPLACING text in the matched files. You will be asked for every file having text to be "
    "replaced.\n Press cancel to STOP, OK to CONTINUE.\n\n!!! Make sure to have a backup of the involved files "
    "anyway !!!";
constexpr const char* kNotAsked =
    "You are about REPLACING text in the matched files.You will NOT be asked for the replacement since you "
    "specified this in the working options.\nPress cancelto STOP,OK to CONTINUE.\n\n!!! Make sure to have a backup "
    "of the involved files anyway !!!";

TEST(ReplacementRunTest, TheWarningFollowsTheRequestAndTheWorkingOption) {
  struct Case {
    const char* name;
    // Counts from 0: slot 2 is "string 3" in the case names.
    std::size_t slot;        // the string that gets a replacement
    bool replacement;
    bool more_strings_on;
    int16_t ask_each_file;   // "WarnOnReplaceStrings"
    std::optional<Answer> answer;
    const char* shown;       // nullptr: no warning
    bool go_on;
  };
  const Case cases[] = {
      {"no replacement", 0, false, false, 1, std::nullopt, nullptr, true},
      {"each file asked, OK", 0, true, false, 1, Answer::Ok, kAskedForEveryFile, true},
      {"no file asked, OK", 0, true, false, 0, Answer::Ok, kNotAsked, true},
      {"Cancel stops the search", 0, true, false, 1, Answer::Cancel, kAskedForEveryFile, false},
      {"string 3 while strings 2-5 are off", 2, true, false, 1, std::nullopt, nullptr, true},
      {"string 3 while strings 2-5 are on", 2, true, true, 0, Answer::Cancel, kNotAsked, false},
  };
  for (const Case& c : cases) {
    // New for each case, so questions recorded in one case can't count in the next.
    RecordingDesktop desktop;
    if (c.answer) desktop.QueueAnswer(*c.answer);
    SearchRun run;
    TextSearch& ts = run.state.text_search;
    ts.more_strings_on = c.more_strings_on;
    // All three strings have a search text in every case, so only the replacement and the switch
    // for strings 2-5 decide whether a warning is due.
    for (std::size_t i = 0; i < 3; ++i) ts.SetText(i, "x", '^', '$');
    if (c.replacement) ts.SetReplacement(c.slot, "y");
    run.state.options.warn_on_replace_strings = c.ask_each_file;
    const std::function<bool()> confirm = ReplacementConfirmation(run);

    // Calling an empty std::function would throw, so this stops the test first, even where no
    // warning is expected.
    ASSERT_TRUE(confirm) << c.name;
    EXPECT_EQ(confirm(), c.go_on) << c.name;
    EXPECT_EQ(desktop.questions(), c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{})
        << c.name;
    if (c.shown) {
      // A warning before files are changed; Enter keeps them unchanged.
      EXPECT_EQ(desktop.question_icons(), std::vector<BoxIcon>{BoxIcon::Warning}) << c.name;
      EXPECT_EQ(desktop.question_defaults(), std::vector<Answer>{Answer::Cancel}) << c.name;
    }
  }
}

}  // namespace
}  // namespace vyx
