// A user text field: a one-line, read-only text on a sunken field whose text
// colour the program sets (the counters, the current-drive field).
#pragma once

#include <QColor>
#include <QLabel>

namespace vyx {

class TextFieldUser final : public QLabel {
  Q_OBJECT
 public:
  explicit TextFieldUser(QWidget* parent = nullptr);

  // The text colour; an invalid colour goes back to the palette's own.
  void SetTextColour(const QColor& colour);
  QColor TextColour() const { return colour_; }

 private:
  QColor colour_;
};

}  // namespace vyx
