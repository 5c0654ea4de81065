// The Reverse command of the output list.
#include <algorithm>
#include <new>

#include "platform/desktop_port.h"
#include "results/node_list.h"
#include "results/output_list.h"

namespace vyx {
namespace {

enum class Outcome { Reversed, Empty, HeaderOnly, NoNode, NoText, NoMemory };

int ReportOutcome(Outcome outcome) {
  switch (outcome) {
    case Outcome::Reversed: return 1;
    case Outcome::Empty: Desktop().ErrorBox("No output to reverse. Perform a search!"); return 0;
    case Outcome::HeaderOnly: Desktop().ErrorBox("Informational only. Nothing to reverse!"); return 0;
    case Outcome::NoNode: ReportNodeError(NodeError::NoNode); return 0;
    case Outcome::NoText: ReportNodeError(NodeError::NoText); return 0;
    case Outcome::NoMemory: Desktop().ErrorBox("Unable to add item to list box"); return 0;
  }
  return 0;
}

}  // namespace

OutputList::RefusalCheck OutputList::CheckReversibleLocked() const {
  if (lines_.empty()) return RefusalCheck::Empty;
  if (lines_.size() <= list_box_index_) return RefusalCheck::HeaderOnly;
  return RefusalCheck::Fine;
}

int OutputList::ReverseOutput() {
  stops_.ClearAll();
  RefusalCheck check;
  {
    std::lock_guard lock(mutex_);
    full_ = false;
    check = CheckReversibleLocked();
  }
  if (check == RefusalCheck::Empty) return ReportOutcome(Outcome::Empty);
  if (check == RefusalCheck::HeaderOnly) return ReportOutcome(Outcome::HeaderOnly);

  NodeList reversed;  // shows the GetNode message itself when it cannot be made
  if (!reversed.ok()) return 0;

  Desktop().ShowWaitPointer(true);
  Outcome outcome = Outcome::Reversed;
  {
    std::lock_guard lock(mutex_);
    check = CheckReversibleLocked();  // the list may have changed since the first look
    if (check != RefusalCheck::Fine) {
      outcome = check == RefusalCheck::Empty ? Outcome::Empty : Outcome::HeaderOnly;
    }
    // The report header in its order, then the results from the last one
    // back. Lines are copied whole, so the list stays intact until the
    // reversed copy is complete.
    const std::size_t header = std::min(list_box_index_, lines_.size());
    auto take = [&](std::size_t i) {
      if (outcome != Outcome::Reversed) return;
      auto node = TryAppendToList(reversed.end, lines_[i]);
      if (!node) outcome = node.error() == NodeError::NoNode ? Outcome::NoNode : Outcome::NoText;
    };
    for (std::size_t i = 0; i < header; ++i) take(i);
    for (std::size_t i = lines_.size(); i-- > header;) take(i);

    if (outcome == Outcome::Reversed) {
      try {
        // The reversed node list holds the texts; each keeps the host path
        // of the line it was copied from.
        LineStore fresh;
        std::size_t k = 0;
        for (ListNode* n = reversed.first; n != reversed.end; n = n->next, ++k) {
          const std::size_t from = k < header ? k : lines_.size() - 1 - (k - header);
          fresh.PushBack(n->text, lines_.Host(from));
        }
        lines_.swap(fresh);
        // The count is unchanged, so the selected index still names a line.
        reverse_state_ = reverse_state_ ? 0 : 1;
        ChangedLocked(false);
      } catch (const std::bad_alloc&) {
        outcome = Outcome::NoMemory;
      }
    }
  }
  Desktop().ShowWaitPointer(false);
  return ReportOutcome(outcome);
}

}  // namespace vyx
