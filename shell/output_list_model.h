// The output list as a list model: a view over the engine's OutputList that
// picks up its changes in batches. Refresh() compares the list's generation
// with the one last seen; lines appended at the end arrive as one row
// insertion, any other change (a report line inserted above, a reversal, a
// new search) as one model reset. Nothing is signalled per line.
#pragma once

#include <QAbstractListModel>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vyx {

class OutputList;

class OutputListModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  // list must outlive the model.
  explicit OutputListModel(OutputList& list, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // Qt::DisplayRole: the line decoded for display; kLineBytesRole: the
  // line's bytes as a QByteArray. Empty for a row the list no longer holds.
  QVariant data(const QModelIndex& index, int role) const override;

  static constexpr int kLineBytesRole = Qt::UserRole + 1;

  // Takes over what changed since the last call. True when rows changed.
  bool Refresh();

  // Bytes of the longest line seen (for the horizontal extent).
  std::size_t LongestLine() const { return longest_; }

  OutputList& list() const { return list_; }

 signals:
  // The list's own selection changed (set by the engine or another view).
  void listSelectionChanged(std::optional<std::size_t> selected);

 private:
  void MeasureLines(std::size_t first, std::size_t count);

  OutputList& list_;
  uint64_t seen_generation_ = 0;
  int rows_ = 0;
  std::size_t longest_ = 0;
  std::optional<std::size_t> seen_selection_;
};

}  // namespace vyx
