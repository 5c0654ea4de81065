#include "shell/output_list_view.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "results/output_list.h"
#include "shell/output_list_model.h"

namespace vyx {
namespace {

// Every row: as wide as the longest line (so the horizontal scroll bar
// reaches it), as high as the font's line plus one.
class OutputLineDelegate final : public QStyledItemDelegate {
 public:
  OutputLineDelegate(const OutputListModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    const QFontMetrics metrics(option.font);
    const auto chars = static_cast<int>(std::min<std::size_t>(model_.LongestLine(), 1 << 20));
    return QSize(chars * metrics.averageCharWidth() + 2 * metrics.averageCharWidth(), metrics.height() + 1);
  }

 private:
  const OutputListModel& model_;
};

}  // namespace

OutputListView::OutputListView(OutputList& list, QWidget* parent)
    : QListView(parent), model_(new OutputListModel(list, this)) {
  setModel(model_);
  setItemDelegate(new OutputLineDelegate(*model_, this));
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setTextElideMode(Qt::ElideNone);
  setWordWrap(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { OnCurrentChanged(current); });
  connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit lineEntered(static_cast<std::size_t>(index.row()));
  });
  connect(model_, &OutputListModel::listSelectionChanged, this,
          [this](std::optional<std::size_t> row) {
            ApplyListSelection(row);
            emit lineSelected(row);
          });

  refresh_timer_.setInterval(kRefreshMs);
  connect(&refresh_timer_, &QTimer::timeout, this, &OutputListView::RefreshNow);
  refresh_timer_.start();
}

void OutputListView::RefreshNow() {
  model_->Refresh();
  if (model_->LongestLine() != measured_longest_) {
    measured_longest_ = model_->LongestLine();
    scheduleDelayedItemsLayout();  // the rows' width changed
  }
}

int OutputListView::ItemCount() const { return model_->rowCount(); }

void OutputListView::SelectRow(std::optional<std::size_t> row) {
  model_->list().Select(row);
  ApplyListSelection(model_->list().Selected());
  emit lineSelected(model_->list().Selected());
}

void OutputListView::ApplyListSelection(std::optional<std::size_t> row) {
  applying_ = true;
  if (row && static_cast<int>(*row) < model_->rowCount()) {
    const QModelIndex index = model_->index(static_cast<int>(*row));
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
  } else {
    selectionModel()->clearSelection();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  applying_ = false;
}

void OutputListView::OnCurrentChanged(const QModelIndex& current) {
  if (applying_) return;
  const std::optional<std::size_t> row =
      current.isValid() ? std::optional<std::size_t>(static_cast<std::size_t>(current.row())) : std::nullopt;
  model_->list().Select(row);
  emit lineSelected(row);
}

}  // namespace vyx
