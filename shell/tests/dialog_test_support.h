// Helpers of the dialog tests: file dates for fixture trees, a search run
// through the main window, and the same search run by vyxcli.
#pragma once

#include <QStringList>

#include <string>
#include <vector>

#include "shell/tests/window_fixture.h"

namespace vyx::testing {

// Sets the last write (and access) time of a fixture file to noon, local
// time, of the given day.
void SetFileDate(const std::string& host_path, int year, int month, int day);

// Clicks Search in the window, waits until the search has ended and returns
// the output list from its fourth line on (after the report's title and
// its two run times, which differ from run to run).
std::vector<std::string> SearchThroughWindow(WindowFixture& f);

// Runs vyxcli with the fixture's VYX.INI and these options; the output list
// from its fourth line on. Fails the test when vyxcli does not run or exits
// with an error.
std::vector<std::string> SearchThroughVyxcli(WindowFixture& f, const QStringList& options);

}  // namespace vyx::testing
