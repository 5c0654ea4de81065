// Doubly linked lists of text lines, each line with two numbers and the three
// date/time pairs of a directory entry. Occurrence lists of the text matcher,
// the comparison list of the duplicate and N-extreme modes and any lines built
// before they are shown or written are such lists.
//
// A list is held as two pointers, first and end. The end node is always an
// empty node (no text) and the last one; a new list is one empty node that is
// both first and end. Walking goes from first along next until the end node;
// the end node's text is never visited. Every node is owned by its list:
// FreeList (or a NodeList going out of scope) frees them all.
//
// The operations report their failures through Desktop().ErrorBox and return
// null or 0, as the rest of the program expects.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "platform/dos_types.h"
#include "records/list_node.h"

namespace vyx {

class OutputList;

// Where InsertIntoList puts the new node relative to the given one.
enum class InsertWhere { After = 1, Before = 2 };

// Why a node could not be made, for callers that report it themselves.
enum class NodeError { NoNode, NoText };

// Shows the message that belongs to a node failure.
void ReportNodeError(NodeError error);

// A new empty node (no text, all numbers 0), or null with the GetNode message.
ListNode* GetNode();

// Makes a new list (one empty node, both first and end). False, with the
// GetNode message, when memory runs out; first and end are then null.
bool NewList(ListNode*& first, ListNode*& end);

// The end node receives a copy of text and the fields; a new empty end node is
// linked after it and end moves there. Returns the filled node, or null with
// the message of the failure (the list is unchanged then).
ListNode* AppendToList(ListNode*& end, std::string_view text, const NodeFields& fields = {});

// AppendToList without the message: the caller decides how to report.
std::expected<ListNode*, NodeError> TryAppendToList(ListNode*& end, std::string_view text,
                                                    const NodeFields& fields = {});

// Inserts a new node holding a copy of text and the fields before or after
// node (null node: the end node). A node inserted before the first node, or
// into an empty list, becomes the first node. "After" the end node means
// before it: the end node stays last and empty. With buckets, the node records key, and it becomes the
// bucket's entry when it has no predecessor or its predecessor's key is
// smaller. Returns the new node, or null with the message of the failure.
ListNode* InsertIntoList(ListNode* node, ListNode*& first, ListNode* end, std::string_view text,
                         const NodeFields& fields, InsertWhere where, uint8_t key = 0,
                         BucketIndex* buckets = nullptr);

// Replaces the text of node by a copy of text. size is the room to keep for
// the text (0: its length + 1; never less than that). On failure shows the
// ReallocNode message and leaves the node with no text and size 0; returns 0.
int ReallocNode(ListNode* node, std::string_view text, std::size_t size = 0);

// Removes node from the list and frees it. The first node and the end node
// are never removed (returns 0); else returns 1. With buckets, an entry that
// pointed at node passes to its successor when that has the same key, else
// becomes null.
int UnlinkNode(ListNode* node, ListNode* first, ListNode* end, BucketIndex* buckets = nullptr);

// Copies the text of the node at cursor into line (empty at the end node),
// sets node to it and moves cursor to the next node. Returns true for a line
// of the list; false at the end node (line empty, node the end node, cursor
// moved past it) and after it (line empty, node null, cursor unchanged).
bool NextLine(ListNode*& cursor, const ListNode* end, ListNode*& node, std::string& line);

// The same walking backwards; a cursor on the end node first steps back to the
// node before it. Returns false, with an empty line and null node, when the
// cursor has passed the first node.
bool PreviousLine(ListNode*& cursor, const ListNode* end, ListNode*& node, std::string& line);

// AppendOutputLine for every node's text in order; stops at the first refused
// line. Returns 1 when every line was added, else 0.
int ListToOutput(OutputList& output, const ListNode* first, const ListNode* end);

// The same with InsertReportLine.
int ListToReport(OutputList& output, const ListNode* first, const ListNode* end);

// Frees every node of the list, texts included, and nulls first and end.
void FreeList(ListNode*& first, ListNode*& end);

// Writes the texts of the nodes, one after the other without separators, into
// the file named by the DOS path target, created or replaced as a whole (a
// failure leaves an existing file untouched). Returns 1, or 0 after showing
// the open error with the file name.
int WriteListToFile(const ListNode* first, const ListNode* end, std::string_view target);

// The same for the bytes of data. With private_file (its text may hold
// what others must not read) the file is its writer's alone (0600), also
// where it replaces one; otherwise a replaced file keeps its permissions.
int WriteTextToFile(std::string_view data, std::string_view target, bool private_file = false);

// Owner of one list: made empty, freed when it goes out of scope. first and
// end are null when the list could not be made (the GetNode message was shown).
class NodeList {
 public:
  NodeList() { NewList(first, end); }
  ~NodeList() { FreeList(first, end); }
  NodeList(NodeList&& other) noexcept : first(other.first), end(other.end) {
    other.first = other.end = nullptr;
  }
  NodeList& operator=(NodeList&& other) noexcept;
  NodeList(const NodeList&) = delete;
  NodeList& operator=(const NodeList&) = delete;

  bool ok() const { return first != nullptr; }

  ListNode* first = nullptr;
  ListNode* end = nullptr;
};

}  // namespace vyx
