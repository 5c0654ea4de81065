// Whether a file satisfies the condition that joins the text strings.
#pragma once

#include <cstdint>

#include "records/text_search.h"

namespace vyx {

// 1 when the condition holds for found (found[i] 1: string i occurred in the
// file), else 0. The terms are the in-use slots below bound (iTxtSrchUpBound),
// in ascending order; a term is found[i], inverted when strings.negate[i] is
// 1. They are combined strictly from left to right, without precedence: a
// term whose join_operator is kJoinAnd is ANDed to the result so far, any
// other is ORed; an AND that gives 0 ends the evaluation with 0 at once, so
// "A AND B OR C" with B false is false. No term in use gives 0.
int EvaluateCondition(const TextSearch& strings, int32_t bound, const PerString<int32_t>& found);

}  // namespace vyx
