// The product information dialog (template 100): the program's name over a
// rising row of twelve copies of its picture, drawn one after another with a
// pause of 200 ms the first time the dialog is painted, all at once after.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QTimer>

namespace vyx {

class ProductInfoDialog final : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kFrames = 12;
  static constexpr int kFramePauseMs = 200;
  static constexpr int kHelpPanel = 100;  // F1

  // Placed over owner.
  explicit ProductInfoDialog(QWidget& owner);
  ~ProductInfoDialog() override;

  // Copies of the picture drawn so far (the animation counter).
  int FramesShown() const { return frames_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void NextFrame();

  QPixmap picture_;
  QTimer timer_;
  int frames_ = 0;
  bool wait_pointer_ = false;
};

}  // namespace vyx
