// One line of a node list (results/node_list.h: the operations on such
// lists) and the bucket index of a comparison list. Records that point into
// a list (the search context) need only these.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/dos_types.h"

namespace vyx {

// The numbers and dates a node carries beside its text.
struct NodeFields {
  uint64_t valueA = 0;  // the file size in comparison lists
  uint64_t valueB = 0;  // the allocated size in comparison lists
  FDATE fdateLastWrite;
  FTIME ftimeLastWrite;
  FDATE fdateLastAccess;
  FTIME ftimeLastAccess;
  FDATE fdateCreation;
  FTIME ftimeCreation;
};

// One line of a list.
struct ListNode {
  std::string text;        // the line as bytes; empty in an end node
  std::size_t size = 0;    // bytes held for the text (length + 1); 0 without text
  NodeFields fields;
  int bucketKey = -1;      // key given by InsertIntoList with a bucket index; -1 none
  ListNode* next = nullptr;
  ListNode* prev = nullptr;
};

// Entry b is the first node of the comparison list whose bucket key is b, or
// null. Zero-filled when the list is made; an insert scan starts there.
using BucketIndex = std::array<ListNode*, 256>;

}  // namespace vyx
