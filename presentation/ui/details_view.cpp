#include "presentation/ui/details_view.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QListView>
#include <QMenu>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include <string>
#include <utility>
#include <vector>

#include "presentation/details_records.h"
#include "presentation/ui/details_model.h"
#include "results/output_list.h"
#include "settings/common_routines.h"
#include "uikit/dialog_context.h"
#include "uikit/place_dialog.h"

namespace vyx {
namespace {

constexpr const char* kConnectionFailed =
    "Connection between listbox and container failed! This may happen to the last items when you cancel a search.";

// The text view: the names alone, without their icons.
class TextOnlyDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->features &= ~QStyleOptionViewItem::HasDecoration;
    option->icon = QIcon();
  }
};

QListView* ListView(QWidget* parent, QListView::ViewMode mode) {
  auto* view = new QListView(parent);
  view->setViewMode(mode);
  view->setResizeMode(QListView::Adjust);
  view->setUniformItemSizes(true);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  view->setTextElideMode(Qt::ElideMiddle);
  if (mode == QListView::ListMode) {
    view->setFlow(QListView::TopToBottom);
    view->setWrapping(true);
  }
  return view;
}

}  // namespace

DetailsView::DetailsView(DialogContext& m, DetailsFeed& feed, DetailsLinks links)
    : QWidget(nullptr, Qt::Window), m_(m), feed_(feed), links_(std::move(links)), model_(new DetailsModel(this)) {
  setWindowTitle(QStringLiteral("VYX V7.5c Details view"));
  setObjectName(QStringLiteral("detailsView"));
  BuildViews();
  SetView(kIconView);
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, [this] {
    if (links_.help) links_.help(kHelpPanel);
  });
  take_timer_.setInterval(kTakeMs);
  connect(&take_timer_, &QTimer::timeout, this, &DetailsView::TakeFound);
  resize(720, 420);
}

DetailsView::~DetailsView() { feed_.SetOpen(false); }

void DetailsView::BuildViews() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  layout->addWidget(stack_);

  icons_ = ListView(stack_, QListView::IconMode);
  icons_->setIconSize(QSize(32, 32));
  icons_->setGridSize(QSize(180, 72));
  icons_->setWordWrap(true);
  icons_->setMovement(QListView::Static);
  names_ = ListView(stack_, QListView::ListMode);
  names_->setIconSize(QSize(16, 16));
  texts_ = ListView(stack_, QListView::ListMode);
  texts_->setItemDelegate(new TextOnlyDelegate(texts_));
  details_ = new QTreeView(stack_);
  details_->setRootIsDecorated(false);
  details_->setUniformRowHeights(true);
  details_->setItemsExpandable(false);
  details_->setSelectionMode(QAbstractItemView::SingleSelection);
  details_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  details_->setContextMenuPolicy(Qt::CustomContextMenu);
  details_->setIconSize(QSize(16, 16));
  details_->header()->setDefaultAlignment(Qt::AlignCenter);
  details_->header()->setSectionResizeMode(QHeaderView::Interactive);

  // One model and one selection for all four views.
  for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(icons_), static_cast<QAbstractItemView*>(names_),
                                  static_cast<QAbstractItemView*>(texts_), static_cast<QAbstractItemView*>(details_)}) {
    view->setModel(model_);
    if (!selection_) {
      selection_ = view->selectionModel();
    } else {
      QItemSelectionModel* own = view->selectionModel();
      view->setSelectionModel(selection_);
      delete own;
    }
    stack_->addWidget(view);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { ShowMenu(*view, view->viewport()->mapToGlobal(at)); });
    connect(view, &QAbstractItemView::activated, this, &DetailsView::OnActivated);
  }
  connect(selection_, &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { OnCurrentChanged(current); });
}

QAbstractItemView* DetailsView::ViewFor(int command) const {
  switch (command) {
    case kNameView: return names_;
    case kTextView: return texts_;
    case kDetailsView: return details_;
    default: return icons_;
  }
}

QAbstractItemView& DetailsView::currentItemView() const { return *ViewFor(view_); }

void DetailsView::SetView(int command) {
  if (command < kIconView || command > kDetailsView) return;
  view_ = command;
  QAbstractItemView* view = ViewFor(command);
  stack_->setCurrentWidget(view);
  if (command == kDetailsView) SizeColumns();
  if (selection_->currentIndex().isValid()) view->scrollTo(selection_->currentIndex());
}

void DetailsView::ShowMenu(QAbstractItemView&, const QPoint& at) {
  QMenu menu(this);
  auto* group = new QActionGroup(&menu);
  const std::pair<int, const char*> items[] = {
      {kIconView, "&Icon view"}, {kNameView, "&Name view"}, {kTextView, "&Text view"}, {kDetailsView, "&Details view"}};
  QAction* preselected = nullptr;
  for (const auto& [command, text] : items) {
    QAction* action = menu.addAction(QString::fromLatin1(text));
    action->setCheckable(true);
    action->setChecked(command == view_);
    action->setData(command);
    group->addAction(action);
    if (command == kIconView) preselected = action;
  }
  menu.addSeparator();
  QAction* help = menu.addAction(QStringLiteral("&Help"));
  help->setEnabled(static_cast<bool>(links_.help));
  menu.setActiveAction(preselected);
  QAction* chosen = menu.exec(at);
  if (!chosen) return;
  if (chosen == help) {
    links_.help(kHelpPanel);
  } else {
    SetView(chosen->data().toInt());
  }
}

void DetailsView::Open() {
  if (!feed_.Open()) {
    // The files listed before the window opened are read from the output
    // list; the search reports those it finds from now on. A file on both
    // sides of that moment comes only once.
    feed_.SetOpen(true);
    model_->Clear();
    std::vector<DetailsRecord> listed = RecordsOfListedFiles(m_.session.output);
    listed_before_.clear();
    for (const DetailsRecord& record : listed) listed_before_.insert(record.host_path);
    model_->Append(std::move(listed));
    if (view_ == kDetailsView) SizeColumns();
  }
  take_timer_.start();
  if (!placed_) {
    PlaceDialog(*this, m_.MainWindow(), PlaceHow::CentreOnWindow);
    placed_ = true;
  }
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void DetailsView::TakeFound() {
  const bool was_empty = model_->rowCount() == 0;
  std::vector<DetailsRecord> found = feed_.Take();
  if (!listed_before_.empty()) {
    std::erase_if(found, [this](const DetailsRecord& r) { return listed_before_.contains(r.host_path); });
  }
  model_->Append(std::move(found));
  // The table's columns take the width of the first files' texts.
  if (was_empty && model_->rowCount() > 0 && view_ == kDetailsView) SizeColumns();
}

void DetailsView::SizeColumns() {
  for (int column = 0; column < DetailsModel::kColumns; ++column) details_->resizeColumnToContents(column);
}

void DetailsView::ClearContainer() {
  feed_.Clear();
  model_->Clear();
  listed_before_.clear();
}

void DetailsView::RemoveFile(std::string_view host_path) { model_->Remove(host_path); }

std::optional<std::size_t> DetailsView::ListRowOf(const QModelIndex& index) const {
  if (!index.isValid()) return std::nullopt;
  const std::string& host = model_->Record(index.row()).host_path;
  return m_.session.output.FindEntry([&host](std::string_view, std::string_view h) { return h == host; });
}

void DetailsView::OnCurrentChanged(const QModelIndex& current) {
  if (!container_to_list_sync_ || !current.isValid()) return;
  // A record made current without a selection (the view taking the focus)
  // is selected too, so that both sides show the same file.
  if (!selection_->isRowSelected(current.row())) {
    selection_->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  if (const std::optional<std::size_t> row = ListRowOf(current); row && links_.select_list_row) {
    links_.select_list_row(*row);
  }
}

void DetailsView::OnActivated(const QModelIndex& index) {
  const std::optional<std::size_t> row = ListRowOf(index);
  if (!row) return;
  if (links_.select_list_row) links_.select_list_row(*row);
  if (links_.open_list_row) links_.open_list_row(*row);
}

void DetailsView::SelectFromList(std::size_t list_row) {
  TakeFound();  // files found since the last look are here too
  std::string text;
  std::string host;
  if (!m_.session.output.ReadEntry(list_row, text, host) || host.empty()) return;
  const std::optional<int> row = model_->RowOf(host);
  if (!row) {
    ErrorBox(kConnectionFailed);
    return;
  }
  container_to_list_sync_ = false;
  const QModelIndex index = model_->index(*row, 0);
  selection_->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  currentItemView().scrollTo(index, QAbstractItemView::EnsureVisible);
  container_to_list_sync_ = true;
}

void DetailsView::closeEvent(QCloseEvent* event) {
  if (m_.state().iSearchState == 1) {
    ErrorBox("Stop current search before you close this window.");
    event->ignore();
    return;
  }
  take_timer_.stop();
  feed_.SetOpen(false);
  model_->Clear();
  listed_before_.clear();
  event->accept();
}

}  // namespace vyx
