/*
 * Shows the store's rows and keeps the view's selection and the store's in step. A timer calls
 * RefreshNow, which lets the model pull changes; the delegate paints rows from the store itself,
 * not through the model's data(). A click or key runs OnCurrentChanged, which writes to the store,
 * while a selection coming from the store or SelectRow runs ApplyListSelection under the applying_
 * flag, so that it isn't written back. Both ways end in lineSelected.
 */
#include "shell/output_list_view.h"

#include <QAbstractItemDelegate>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <string>

#include "uikit/fixed_font.h"
#include "results/output_list.h"
#include "shell/output_line_painter.h"
#include "shell/output_list_model.h"
#include "uikit/file_icons.h"

namespace vyx {
namespace {

// Paints every row with the view's line painter straight from the store,
// reading the line and its host path into buffers it keeps; every row has
// the same size.
class OutputLineDelegate final : public QAbstractItemDelegate {
 public:
  OutputLineDelegate(const OutputListView& view, const OutputList& list) : QAbstractItemDelegate(nullptr), view_(view), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The buffers still hold the row painted before, so a failed read must empty them or that
    // row's text would appear again.
    if (!index.isValid() || !list_.ReadEntry(static_cast<std::size_t>(index.row()), text_, host_)) {
      text_.clear();
      host_.clear();
    }
    OutputLinePainter& line_painter = view_.linePainter();
    const bool selected = option.state & QStyle::State_Selected;
    const QPixmap* icon = nullptr;
    if (view_.ShowIcons() && !host_.empty()) {
      icon = &FileIcons::Shared().Pixmap(host_, OutputLinePainter::IconSide(option.rect.height()) - 2);
    }
    // The row reaches across the whole viewport so that no gap is left unpainted.
    QRect row = option.rect;
    // QRect::right() is the last pixel inside, hence the 1 taken off: a viewport 800 wide ends at
    // 799.
    row.setRight(std::max(row.right(), view_.viewport()->width() - 1));
    line_painter.Paint(*painter, row, text_, selected, icon);
  }

  // The width follows the longest line in the list, not the index, which is what lets the view ask
  // for one size and use it for all rows.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    const OutputLinePainter& line_painter = view_.linePainter();
    return QSize(line_painter.RowWidth(view_.outputModel().LongestLine(), view_.ShowIcons()), line_painter.RowHeight());
  }

 private:
  const OutputListView& view_;
  const OutputList& list_;
  mutable std::string text_;
  mutable std::string host_;
};

}  // namespace

OutputListView::OutputListView(OutputList& list, QWidget* parent)
    : QListView(parent),
      model_(new OutputListModel(list, this)),
      painter_(std::make_unique<OutputLinePainter>(FixedWidthFont())) {
  setModel(model_);
  auto* delegate = new OutputLineDelegate(*this, list);
  // setItemDelegate takes no ownership; the parent makes the view delete the delegate.
  delegate->setParent(this);
  setItemDelegate(delegate);
  setFont(painter_->font());
  viewport()->setAutoFillBackground(true);
  QPalette colours = viewport()->palette();
  colours.setColor(QPalette::Base, list_colours::kPaleGrey);
  viewport()->setPalette(colours);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setTextElideMode(Qt::ElideNone);
  setWordWrap(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

  // setModel creates the selection model, so this connection has to come after it.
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

// Defined here, where OutputLinePainter is complete, because the unique_ptr must be able to delete
// it.
OutputListView::~OutputListView() = default;

void OutputListView::SetListFont(const QFont& font) {
  painter_->SetFont(font);
  setFont(font);
  UpdateRowSize();
}

const QFont& OutputListView::ListFont() const { return painter_->font(); }

void OutputListView::SetShowIcons(bool on) {
  if (show_icons_ == on) return;
  show_icons_ = on;
  UpdateRowSize();
}

void OutputListView::UpdateRowSize() {
  scheduleDelayedItemsLayout();  // every row's size changed
  viewport()->update();
}

int OutputListView::ItemCount() const { return model_->rowCount(); }

void OutputListView::SelectRow(std::optional<std::size_t> row) {
  model_->list().Select(row);
  // Reads the selection back, so that the view shows what the store holds after the call.
  // ApplyListSelection mutes OnCurrentChanged, so the signal is sent here.
  ApplyListSelection(model_->list().Selected());
  emit lineSelected(model_->list().Selected());
}

void OutputListView::ApplyListSelection(std::optional<std::size_t> row) {
  applying_ = true;
  // The store can be ahead of the model until the next refresh; a row the model doesn't have yet
  // clears the selection.
  if (row && static_cast<int>(*row) < model_->rowCount()) {
    const QModelIndex index = model_->index(static_cast<int>(*row));
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
  } else {
    selectionModel()->clearSelection();
    // clearSelection leaves the current index in place; it is reset too, so that a click on the
    // same row counts as a change again.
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
