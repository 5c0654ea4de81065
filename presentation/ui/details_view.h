// The details view: a window beside the output list that shows the found
// files in four views of one model (icons, names, text, and a details
// table with dates and sizes): on opening the files the output list holds,
// then those a search finds while it is open. Selecting a
// file in it selects the file's line in the output list, Enter opens it
// through the list, and a file line selected in the list is selected here
// (found by the file's exact host path, never by reading the shown text
// back). The window is made once and shown again; closing it is refused
// while a search runs.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QStackedWidget;
class QTreeView;

namespace vyx {

class DetailsFeed;
class DetailsModel;
class DialogContext;

// What the view asks of the main window.
struct DetailsLinks {
  // Selects the output list's line at row, without the list selecting back here.
  std::function<void(std::size_t row)> select_list_row;
  // Opens the output list's line at row (the list's Enter).
  std::function<void(std::size_t row)> open_list_row;
  // Shows a help panel.
  std::function<void(int panel)> help;
};

class DetailsView final : public QWidget {
  Q_OBJECT
 public:
  // The view commands of its menu.
  static constexpr int kIconView = 526;
  static constexpr int kNameView = 527;
  static constexpr int kTextView = 528;
  static constexpr int kDetailsView = 529;
  static constexpr int kHelpPanel = 122;
  static constexpr int kTakeMs = 100;  // how often found files are taken from the feed

  DetailsView(DialogContext& m, DetailsFeed& feed, DetailsLinks links);
  ~DetailsView() override;

  // Opens the window (placed over the main window the first time) and
  // brings it to the front. A window that was not open shows the files of
  // the output list (their details read from the files now) and takes
  // found files from now on.
  void Open();

  // Selects and shows the record of the output list's file line at
  // list_row; a file line without a record gives the connection warning,
  // any other line is left alone.
  void SelectFromList(std::size_t list_row);

  // Removes every record (a new search starts).
  void ClearContainer();
  // Removes the record of a file that was deleted.
  void RemoveFile(std::string_view host_path);

  // Takes the found files waiting in the feed now (the timer does it every kTakeMs).
  void TakeFound();

  // One of the view commands (kIconView … kDetailsView).
  void SetView(int command);
  int CurrentView() const { return view_; }

  DetailsModel& model() const { return *model_; }
  QAbstractItemView& currentItemView() const;
  QItemSelectionModel& selection() const { return *selection_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildViews();
  void SizeColumns();
  QAbstractItemView* ViewFor(int command) const;
  void ShowMenu(QAbstractItemView& view, const QPoint& at);
  void OnCurrentChanged(const QModelIndex& current);
  void OnActivated(const QModelIndex& index);
  std::optional<std::size_t> ListRowOf(const QModelIndex& index) const;

  DialogContext& m_;
  DetailsFeed& feed_;
  DetailsLinks links_;
  DetailsModel* model_;
  QStackedWidget* stack_ = nullptr;
  QListView* icons_ = nullptr;
  QListView* names_ = nullptr;
  QListView* texts_ = nullptr;
  QTreeView* details_ = nullptr;
  QItemSelectionModel* selection_ = nullptr;
  QTimer take_timer_;
  int view_ = kIconView;
  bool placed_ = false;
  bool container_to_list_sync_ = true;  // off while the list drives the selection here
  // The files read from the output list on opening: the search may still
  // report some of them (until the next search starts).
  std::unordered_set<std::string> listed_before_;
};

}  // namespace vyx
