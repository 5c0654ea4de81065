// The output list (control 1001): a list view over the OutputList store,
// drawn line by line by the list's own painter (output_line_painter.h) in
// the list font, with file icons when they are switched on. A timer picks
// up new lines in batches; the selection is kept in the store, where the
// commands read it; Enter and double click report the line to open. Rows
// all have one height, and a row is painted straight from the store, so the
// view stays fast with millions of lines.
#pragma once

#include <QListView>
#include <QTimer>

#include <memory>

#include <cstddef>
#include <optional>

namespace vyx {

class OutputList;
class OutputListModel;
class OutputLinePainter;

class OutputListView final : public QListView {
  Q_OBJECT
 public:
  // list must outlive the view.
  explicit OutputListView(OutputList& list, QWidget* parent = nullptr);
  ~OutputListView() override;

  OutputListModel& outputModel() const { return *model_; }

  // Picks up the store's changes now (the timer does it every refresh_ms).
  void RefreshNow();
  static constexpr int kRefreshMs = 100;

  // Rows shown.
  int ItemCount() const;

  // Selects row (scrolling to it), or clears the selection; the store follows.
  void SelectRow(std::optional<std::size_t> row);

  // The font of the lines; rows take its line height plus 2.
  void SetListFont(const QFont& font);
  const QFont& ListFont() const;

  // File lines with (true) or without their icons.
  void SetShowIcons(bool on);
  bool ShowIcons() const { return show_icons_; }

  OutputLinePainter& linePainter() const { return *painter_; }

 signals:
  // The user selected a line (click, keys) or the store's selection moved.
  void lineSelected(std::optional<std::size_t> row);
  // Enter or a double click on a line.
  void lineEntered(std::size_t row);

 private:
  void ApplyListSelection(std::optional<std::size_t> row);
  void OnCurrentChanged(const QModelIndex& current);

  void UpdateRowSize();

  OutputListModel* model_;
  std::unique_ptr<OutputLinePainter> painter_;
  bool show_icons_ = false;
  QTimer refresh_timer_;
  std::size_t measured_longest_ = 0;
  bool applying_ = false;  // true while the view follows the store
};

}  // namespace vyx
