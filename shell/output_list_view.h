// The output list (control 1001): a plain list view over the OutputList
// store. A timer picks up new lines in batches; the selection is kept in the
// store, where the commands read it; Enter and double click report the
// line to open. Rows all have the font's line height plus one pixel, so the
// view stays fast with millions of lines.
#pragma once

#include <QListView>
#include <QTimer>

#include <cstddef>
#include <optional>

namespace vyx {

class OutputList;
class OutputListModel;

class OutputListView final : public QListView {
  Q_OBJECT
 public:
  // list must outlive the view.
  explicit OutputListView(OutputList& list, QWidget* parent = nullptr);

  OutputListModel& outputModel() const { return *model_; }

  // Picks up the store's changes now (the timer does it every refresh_ms).
  void RefreshNow();
  static constexpr int kRefreshMs = 100;

  // Rows shown.
  int ItemCount() const;

  // Selects row (scrolling to it), or clears the selection; the store follows.
  void SelectRow(std::optional<std::size_t> row);

 signals:
  // The user selected a line (click, keys) or the store's selection moved.
  void lineSelected(std::optional<std::size_t> row);
  // Enter or a double click on a line.
  void lineEntered(std::size_t row);

 private:
  void ApplyListSelection(std::optional<std::size_t> row);
  void OnCurrentChanged(const QModelIndex& current);

  OutputListModel* model_;
  QTimer refresh_timer_;
  std::size_t measured_longest_ = 0;
  bool applying_ = false;  // true while the view follows the store
};

}  // namespace vyx
