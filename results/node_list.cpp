/*
 * Builds, changes, walks and frees doubly linked lists of lines that end in an empty node.
 * Appending fills that end node and links a new one behind it, while inserting links a filled node
 * next to an existing one. Both copy the text and make the node before they touch a link, so a
 * failed allocation leaves the list as it was. Nothing here takes a lock, so threads sharing a
 * list must arrange their own order.
 */
#include "results/node_list.h"

#include <algorithm>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/desktop_port.h"
#include "results/output_list.h"

namespace vyx {
namespace {

// A node without the message; null when memory runs out.
ListNode* AllocNode() { return new (std::nothrow) ListNode{}; }

// A copy of text, or nullopt when memory runs out.
std::optional<std::string> CopyText(std::string_view text) {
  try {
    return std::string(text);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  } catch (const std::length_error&) {
    return std::nullopt;
  }
}

void Fill(ListNode* node, std::string&& text, const NodeFields& fields) {
  // The size counts one byte more than the text, so "abc" gives 4. It must be read before the move
  // below empties text.
  node->size = text.size() + 1;
  node->text = std::move(text);
  node->fields = fields;
}

void LinkBefore(ListNode* fresh, ListNode* target, ListNode*& first) {
  fresh->prev = target->prev;
  fresh->next = target;
  // A target without a predecessor was the first node, so the caller's first pointer has to move
  // to the new one.
  if (target->prev) {
    target->prev->next = fresh;
  } else {
    first = fresh;
  }
  target->prev = fresh;
}

// Takes no end pointer because InsertIntoList calls it only for nodes other than the end node, so
// the last node stays the same.
void LinkAfter(ListNode* fresh, ListNode* target) {
  fresh->prev = target;
  fresh->next = target->next;
  if (target->next) target->next->prev = fresh;
  target->next = fresh;
}

}  // namespace

void ReportNodeError(NodeError error) {
  switch (error) {
    case NodeError::NoNode:
      Desktop().ErrorBox(
          "Not enough system memory to build next link in reverse list in function GetNode!");
      return;
    case NodeError::NoText:
      Desktop().ErrorBox(
          "Not enough system memory to store output listbox contents in function NextEntry!");
      return;
  }
}

ListNode* GetNode() {
  ListNode* node = AllocNode();
  if (!node) ReportNodeError(NodeError::NoNode);
  return node;
}

bool NewList(ListNode*& first, ListNode*& end) {
  first = end = GetNode();
  return first != nullptr;
}

std::expected<ListNode*, NodeError> TryAppendToList(ListNode*& end, std::string_view text,
                                                    const NodeFields& fields) {
  if (!end) return std::unexpected(NodeError::NoNode);
  std::optional<std::string> copy = CopyText(text);
  if (!copy) return std::unexpected(NodeError::NoText);
  // Last step that can fail. On failure the copy is dropped and the end node is still empty and
  // still last.
  ListNode* new_end = AllocNode();
  if (!new_end) return std::unexpected(NodeError::NoNode);
  ListNode* filled = end;
  // The old end node itself becomes the line. In a new list first therefore already points at the
  // first line, and only end has to move.
  Fill(filled, std::move(*copy), fields);
  filled->next = new_end;
  new_end->prev = filled;
  end = new_end;
  return filled;
}

ListNode* AppendToList(ListNode*& end, std::string_view text, const NodeFields& fields) {
  auto filled = TryAppendToList(end, text, fields);
  if (!filled) {
    ReportNodeError(filled.error());
    return nullptr;
  }
  return *filled;
}

ListNode* InsertIntoList(ListNode* node, ListNode*& first, ListNode* end, std::string_view text,
                         const NodeFields& fields, InsertWhere where, uint8_t key,
                         BucketIndex* buckets) {
  if (!node) node = end;
  // Both pointers are null when the list was never made; this returns without a message.
  if (!node) return nullptr;
  std::optional<std::string> copy = CopyText(text);
  if (!copy) {
    ReportNodeError(NodeError::NoText);
    return nullptr;
  }
  ListNode* fresh = GetNode();
  if (!fresh) return nullptr;
  Fill(fresh, std::move(*copy), fields);

  // In an empty list first and end are the same node, so either choice goes to LinkBefore and the
  // new node becomes first.
  if (where == InsertWhere::After && node != end) {
    LinkAfter(fresh, node);
  } else {
    LinkBefore(fresh, node, first);
  }

  if (buckets) {
    // This relies on keys ascending along the list. With keys 3, 5, 5, a new 5 right behind the 3
    // becomes the entry of bucket 5, while one between the two 5s leaves the entry alone.
    fresh->bucketKey = key;
    // The first node of its bucket becomes the bucket's entry.
    if (!fresh->prev || fresh->prev->bucketKey < fresh->bucketKey) (*buckets)[key] = fresh;
  }
  return fresh;
}

int ReallocNode(ListNode* node, std::string_view text, std::size_t size) {
  if (!node) return 0;
  // For "abc", size 0 gives room 4 and size 10 gives 10. One byte less is reserved because a
  // string adds its own terminator.
  const std::size_t room = std::max(size, text.size() + 1);
  try {
    std::string copy;
    copy.reserve(room - 1);
    copy.assign(text);
    // The copy is complete before the old text goes, so text may be a view of this node's own
    // text.
    node->text = std::move(copy);
    node->size = room;
    return 1;
  } catch (const std::exception&) {  // bad_alloc, or length_error for an absurd size
    std::string().swap(node->text);
    node->size = 0;
    Desktop().ErrorBox(
        "Not enough system memory to store output listbox contents in function ReallocNode!");
    return 0;
  }
}

int UnlinkNode(ListNode* node, ListNode* first, ListNode* end, BucketIndex* buckets) {
  // first and end come by value, so a change of either could not be passed back to the caller.
  if (!node || node == first || node == end || !node->prev || !node->next) return 0;
  if (buckets && node->bucketKey >= 0) {
    ListNode*& entry = (*buckets)[static_cast<std::size_t>(node->bucketKey)];
    // Must run while node is still linked, since its successor is looked up here. Nodes with equal
    // keys have to stand together for this to find the next one.
    if (entry == node) entry = node->next->bucketKey == node->bucketKey ? node->next : nullptr;
  }
  node->prev->next = node->next;
  node->next->prev = node->prev;
  delete node;
  return 1;
}

bool NextLine(ListNode*& cursor, const ListNode* end, ListNode*& node, std::string& line) {
  line.clear();
  node = cursor;
  if (!cursor) return false;
  const bool at_end = cursor == end;
  if (!at_end) line = cursor->text;
  cursor = cursor->next;
  return !at_end;
}

bool PreviousLine(ListNode*& cursor, const ListNode* end, ListNode*& node, std::string& line) {
  line.clear();
  // In an empty list this step makes cursor null, so the first call already returns false.
  if (cursor && cursor == end) cursor = cursor->prev;
  node = cursor;
  if (!cursor) return false;
  line = cursor->text;
  cursor = cursor->prev;
  return true;
}

int ListToOutput(OutputList& output, const ListNode* first, const ListNode* end) {
  for (const ListNode* n = first; n && n != end; n = n->next) {
    if (!output.AppendOutputLine(n->text)) return 0;
  }
  return 1;
}

int ListToReport(OutputList& output, const ListNode* first, const ListNode* end) {
  for (const ListNode* n = first; n && n != end; n = n->next) {
    if (!output.InsertReportLine(n->text)) return 0;
  }
  return 1;
}

void FreeList(ListNode*& first, ListNode*& end) {
  ListNode* node = first;
  while (node) {
    // Read before the delete, as node cannot be used after it.
    ListNode* next = node->next;
    delete node;
    node = next;
  }
  first = end = nullptr;
}

NodeList& NodeList::operator=(NodeList&& other) noexcept {
  // Without this test a self-move would free the list that is to be kept.
  if (this != &other) {
    FreeList(first, end);
    first = std::exchange(other.first, nullptr);
    end = std::exchange(other.end, nullptr);
  }
  return *this;
}

}  // namespace vyx
