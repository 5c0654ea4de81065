/*
 * Checks EvaluateCondition against a table of small conditions, each given as slots with their
 * found flags, a bound and the result wanted. The cases fix the order of evaluation, the early end
 * after a failed AND, and which slots count as terms.
 */
#include "text/text_condition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyx {
namespace {

// One slot of a case: in use, negated, how it joins, found.
struct Slot {
  bool in_use;
  bool negate;
  int32_t join;
  int32_t found;
};

constexpr int32_t A = kJoinAnd;
constexpr int32_t O = kJoinOr;

// An AND that gives 0 is final, which plain left-to-right evaluation would not give: for 1 AND 0
// OR 1 the result is 0, though going on with OR 1 would make it 1.
TEST(EvaluateConditionTest, StrictlyLeftToRight) {
  struct Case {
    const char* name;
    std::vector<Slot> slots;
    int32_t bound;
    int want;
  };
  const Case cases[] = {
      {"one string found", {{true, false, O, 1}}, 1, 1},
      {"one string missing", {{true, false, O, 0}}, 1, 0},
      {"NOT alone, absent", {{true, true, O, 0}}, 1, 1},
      {"NOT alone, present", {{true, true, O, 1}}, 1, 0},
      {"the first string's operator is not looked at", {{true, false, A, 1}}, 1, 1},
      {"1 AND 2 OR 3: the failed AND ends it", {{true, false, O, 1}, {true, false, A, 0}, {true, false, O, 1}}, 3, 0},
      {"1 OR 2 AND 3, no precedence", {{true, false, O, 1}, {true, false, O, 0}, {true, false, A, 1}}, 3, 1},
      {"0 OR 1 AND 0 OR 1: AND to 0 ends it",
       {{true, false, O, 0}, {true, false, O, 1}, {true, false, A, 0}, {true, false, O, 1}}, 4, 0},
      {"0 OR 0 OR 1", {{true, false, O, 0}, {true, false, O, 0}, {true, false, O, 1}}, 3, 1},
      {"1 AND NOT 2, 2 absent", {{true, false, O, 1}, {true, true, A, 0}}, 2, 1},
      {"1 AND NOT 2, 2 present", {{true, false, O, 1}, {true, true, A, 1}}, 2, 0},
      {"a slot not in use is skipped with its operator",
       {{true, false, O, 1}, {false, false, A, 0}, {true, false, O, 0}}, 3, 1},
      {"slots from the bound on are not looked at", {{true, false, O, 1}, {true, false, A, 0}}, 1, 1},
      {"any other operator value is OR", {{true, false, O, 0}, {true, false, 0, 1}}, 2, 1},
      {"nothing in use", {{false, false, O, 1}}, 1, 0},
  };
  for (const Case& c : cases) {
    TextSearch strings;
    // Starts as all zeros, so slots that a case does not give count as not found.
    PerString<int32_t> found{};
    for (std::size_t i = 0; i < c.slots.size(); ++i) {
      strings.in_use[i] = c.slots[i].in_use;
      strings.negate[i] = c.slots[i].negate;
      strings.join_operator[i] = c.slots[i].join;
      found[i] = c.slots[i].found;
    }
    EXPECT_EQ(EvaluateCondition(strings, c.bound, found), c.want) << c.name;
  }
}

}  // namespace
}  // namespace vyx
