/*
 * Turns the store's generation counter into as few model signals as keep a view right. Refresh
 * fetches what changed since the generation last seen, announces added rows or a reset, measures
 * the new lines and then reports the selection. data() reads a line from the store when asked, so
 * the model itself holds just a row count, the longest length and the last seen generation and
 * selection.
 */
#include "shell/output_list_model.h"

#include <QByteArray>

#include <algorithm>
#include <climits>

#include "results/output_list.h"
#include "uikit/display_text.h"

namespace vyx {
namespace {

// Lines copied at a time to measure their lengths.
constexpr std::size_t kMeasureChunk = 65'536;

}  // namespace

OutputListModel::OutputListModel(OutputList& list, QObject* parent) : QAbstractListModel(parent), list_(list) {
  seen_generation_ = UINT64_MAX;  // nothing seen yet: the first Refresh takes everything
}

int OutputListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant OutputListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_) return {};
  if (role != Qt::DisplayRole && role != kLineBytesRole) return {};
  const std::optional<std::string> line = list_.Line(static_cast<std::size_t>(index.row()));
  if (!line) return {};
  if (role == kLineBytesRole) return QByteArray(line->data(), static_cast<qsizetype>(line->size()));
  return DisplayText(*line);
}

// Works in chunks so that a long list is not copied whole: 150,000 lines come as 65,536, 65,536
// and 18,928. longest_ can only grow here.
void OutputListModel::MeasureLines(std::size_t first, std::size_t count) {
  for (std::size_t done = 0; done < count; done += kMeasureChunk) {
    for (const std::string& line : list_.LinesFrom(first + done, std::min(kMeasureChunk, count - done))) {
      longest_ = std::max(longest_, line.size());
    }
  }
}

bool OutputListModel::Refresh() {
  const uint64_t generation = list_.Generation();
  bool rows_changed = false;
  if (generation != seen_generation_) {
    const OutputChange change =
        list_.ChangeSince(seen_generation_ == UINT64_MAX ? 0 : seen_generation_);
    const std::size_t count = std::min<std::size_t>(change.count, INT_MAX);
    // A shrunken list can't be told as an insertion, so it takes the reset branch, as does the
    // first call.
    const bool append = seen_generation_ != UINT64_MAX && change.appendedOnly &&
                        count >= static_cast<std::size_t>(rows_);
    if (append) {
      if (count > static_cast<std::size_t>(rows_)) {
        const std::size_t old_rows = static_cast<std::size_t>(rows_);
        // Qt wants the last new row inclusive: going from 10 rows to 13 announces 10 to 12.
        beginInsertRows(QModelIndex(), rows_, static_cast<int>(count) - 1);
        rows_ = static_cast<int>(count);
        endInsertRows();
        MeasureLines(old_rows, count - old_rows);
        rows_changed = true;
      }
    } else {
      beginResetModel();
      rows_ = static_cast<int>(count);
      endResetModel();
      longest_ = 0;
      MeasureLines(0, count);
      rows_changed = true;
    }
    seen_generation_ = change.generation;
  }
  const std::optional<std::size_t> selected = list_.Selected();
  // A reset drops the view's own selection, so changed rows alone are reason enough to send it
  // again.
  if (rows_changed || selected != seen_selection_) {
    seen_selection_ = selected;
    emit listSelectionChanged(selected);
  }
  return rows_changed;
}

}  // namespace vyx
