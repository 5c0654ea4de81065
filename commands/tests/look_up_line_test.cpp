// LookUpLine: which occurrence gives the editor its line and search text,
// for each kind of selected item, both modes, and the replacement display.
#include <gtest/gtest.h>

#include <string>

#include "commands/editor_launch.h"
#include "commands/tests/launch_fixture.h"
#include "results/entry_formats.h"

namespace vyx::testing {
namespace {

class LookUpLineTest : public LaunchFixture {
 protected:
  LookUpLineTest() {
    OutputList& out = session_.output;
    out.AppendFileLine("C:\\a.txt", C("a.txt"));                     // 0
    out.AppendOutputLine(OccurrenceLine(3, 10));                    // 1
    out.AppendOutputLine("=>  3  8   first found  ");                // 2
    out.AppendOutputLine(OccurrenceLine(7, 90));                    // 3
    out.AppendOutputLine("=>  3  8 second");                         // 4
    out.AppendOutputLine("+   0  0 context");                        // 5
    out.AppendFileLine("C:\\b.txt", C("b.txt"));                     // 6
    out.AppendFileLine("C:\\c.txt", C("c.txt"));                     // 7
    out.AppendOutputLine(OccurrenceLine(9, 0));                     // 8
    out.AppendOutputLine("=>  3  8 third");                          // 9
    out.AppendFileLine("C:\\d.txt", C("d.txt"));                     // 10
  }
};

TEST_F(LookUpLineTest, Cases) {
  const struct {
    std::size_t index;
    int mode;
    int16_t found_line_option;
    int32_t line;
    const char* text;
  } cases[] = {
      {0, 1, 1, 3, "first found"},  // a file line: its first occurrence
      {3, 2, 1, 7, "second"},       // an occurrence line itself
      {4, 2, 1, 7, "second"},       // a found line: the occurrence above it
      {5, 2, 1, 7, "second"},
      {3, 2, 0, 7, "second"},       // without found lines mode 1, from the item itself
      {2, 1, 1, 7, "second"},
      {6, 1, 1, 0, ""},             // a file without occurrences never takes the next file's
      {7, 1, 1, 9, "third"},
      {10, 1, 1, 0, ""},            // the last item: mode 2, and a file line stops the search
  };
  for (const auto& c : cases) {
    session_.state.options.display_found_line = c.found_line_option;
    LookUpLine(context_, c.index, c.mode);
    EXPECT_EQ(records_.editor.lLine, c.line) << "item " << c.index << " mode " << c.mode;
    EXPECT_EQ(records_.editor.szSearchText, c.text) << "item " << c.index << " mode " << c.mode;
  }
}

TEST_F(LookUpLineTest, AReplacedLineShowsTheTextAsTheFileHoldsIt) {
  SearchState& st = session_.state;
  st.iTxtSrchUpBound = 1;
  st.text_search.in_use[0] = 1;
  st.text_search.replace[0] = 1;
  session_.output.InsertReportLine("header");  // everything moves down by one
  session_.output.SetLine(6, "<=  3  8 second replaced");
  LookUpLine(context_, 4, 2);
  EXPECT_EQ(records_.editor.lLine, 7);
  EXPECT_EQ(records_.editor.szSearchText, "second replaced");
}

}  // namespace
}  // namespace vyx::testing
