// A user text field: a text on a sunken field in colours and a font of the
// program's face table (font_faces.h), centred and broken at word ends.
// The counters and the current-drive field of the main window are such
// fields. A text too large for the field is drawn in a smaller size of its
// font, so that no digit of a counter is ever cut off.
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

#include <cstdint>

namespace vyx {

// What the field draws with: colours, the face table's row (face) and
// column (size), and the font's selection flags (bold 0x20, italic 1 …).
struct TextFieldData {
  QColor foreground;  // invalid: the palette's text colour
  QColor background;  // invalid: the palette's base colour
  int face_row = 0;
  int size_column = 0;
  uint16_t selection = 0;
};

class TextFieldUser final : public QFrame {
  Q_OBJECT
 public:
  explicit TextFieldUser(QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const { return text_; }

  void SetControlData(const TextFieldData& data);
  const TextFieldData& ControlData() const { return data_; }

  // The text colour; an invalid colour goes back to the palette's own.
  void SetTextColour(const QColor& colour);
  QColor TextColour() const { return data_.foreground; }

  // The font of the field's table cell (the widget's font when the cell is
  // out of range), and the same made small enough for the text to fit.
  QFont FieldFont() const;
  QFont FittingFont() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QString text_;
  TextFieldData data_;
};

}  // namespace vyx
