// The records of the details view as one table model that its four views
// (icons, names, text, details) share: one row per found file, the columns
// "Name", "Last Write", "Last Access", "Creation", "Size" and "Allocated";
// the name column carries the file's icon.
#pragma once

#include <QAbstractTableModel>

#include <optional>
#include <string_view>
#include <vector>

#include "presentation/details_records.h"

namespace vyx {

class DetailsModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kName, kLastWrite, kLastAccess, kCreation, kSize, kAllocated, kColumns };
  // The file's host path, as a QByteArray.
  static constexpr int kHostPathRole = Qt::UserRole + 1;

  explicit DetailsModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Adds records at the end, in one insertion.
  void Append(std::vector<DetailsRecord> records);
  // Removes every record.
  void Clear();
  // Removes the record of the file at host_path; false when there is none.
  bool Remove(std::string_view host_path);
  // The row of the file at host_path.
  std::optional<int> RowOf(std::string_view host_path) const;

  const DetailsRecord& Record(int row) const { return records_[static_cast<std::size_t>(row)]; }

 private:
  std::vector<DetailsRecord> records_;
};

}  // namespace vyx
