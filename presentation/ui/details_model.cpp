#include "presentation/ui/details_model.h"

#include <QByteArray>

#include <algorithm>
#include <climits>

#include "uikit/display_text.h"
#include "uikit/file_icons.h"

namespace vyx {
namespace {

const char* const kTitles[DetailsModel::kColumns] = {"Name", "Last Write", "Last Access", "Creation", "Size",
                                                      "Allocated"};

const std::string& ColumnText(const DetailsRecord& r, int column) {
  switch (column) {
    case DetailsModel::kLastWrite: return r.last_write;
    case DetailsModel::kLastAccess: return r.last_access;
    case DetailsModel::kCreation: return r.creation;
    case DetailsModel::kSize: return r.size;
    case DetailsModel::kAllocated: return r.allocated;
    default: return r.name;
  }
}

}  // namespace

DetailsModel::DetailsModel(QObject* parent) : QAbstractTableModel(parent) {}

int DetailsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(std::min<std::size_t>(records_.size(), INT_MAX));
}

int DetailsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant DetailsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const DetailsRecord& record = Record(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return DisplayText(ColumnText(record, index.column()));
    case Qt::DecorationRole:
      if (index.column() == kName) return FileIcons::Shared().Icon(record.host_path);
      return {};
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case kHostPathRole:
      return QByteArray(record.host_path.data(), static_cast<qsizetype>(record.host_path.size()));
    default:
      return {};
  }
}

QVariant DetailsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) return {};
  if (role == Qt::DisplayRole) return QString::fromLatin1(kTitles[section]);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  return {};
}

void DetailsModel::Append(std::vector<DetailsRecord> records) {
  if (records.empty()) return;
  const int first = rowCount();
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(records.size()) - 1);
  records_.insert(records_.end(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
  endInsertRows();
}

void DetailsModel::Clear() {
  if (records_.empty()) return;
  beginResetModel();
  records_.clear();
  endResetModel();
}

std::optional<int> DetailsModel::RowOf(std::string_view host_path) const {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (records_[i].host_path == host_path) return static_cast<int>(i);
  }
  return std::nullopt;
}

bool DetailsModel::Remove(std::string_view host_path) {
  const std::optional<int> row = RowOf(host_path);
  if (!row) return false;
  beginRemoveRows(QModelIndex(), *row, *row);
  records_.erase(records_.begin() + *row);
  endRemoveRows();
  return true;
}

}  // namespace vyx
