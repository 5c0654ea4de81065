/*
 * Shows the product window and animates its picture copies through paintEvent and a timer, which
 * share frames_. The first paint pushes the wait pointer and starts the timer; each tick raises
 * frames_ and asks for a repaint, which draws that many copies. The last tick stops the timer and
 * takes the pointer back. Later paints find frames_ at its limit and draw the full row without
 * starting again.
 */
#include "shell/product_info_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "resources/resource_library.h"
#include "shell/control_ids.h"
#include "uikit/place_dialog.h"
#include "shell/program_images.h"

namespace vyx {
namespace {

// The first copy's lower left corner and the step between copies, in
// pixels from the lower left corner of the dialog.
constexpr int kFirstX = 110;
constexpr int kFirstY = 270;
constexpr int kStepX = 18;
constexpr int kStepY = 3;
constexpr int kPictureSize = 100;

}  // namespace

ProductInfoDialog::ProductInfoDialog(QWidget& owner)
    : QDialog(&owner), picture_(ProgramImage(2).scaled(kPictureSize, kPictureSize)) {
  setWindowTitle(QStringLiteral("VYX V7.5c Product information"));
  // Room for the last copy plus a margin: 110 + 11 * 18 + 100 + 30 = 438 wide, 270 + 11 * 3 + 100
  // + 20 = 423 high.
  setFixedSize(kFirstX + (kFrames - 1) * kStepX + kPictureSize + 30,
               kFirstY + (kFrames - 1) * kStepY + kPictureSize + 20);

  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  auto* name = new QLabel(QStringLiteral("VYX V7.5c"), this);
  QFont big = name->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  name->setFont(big);
  name->setAlignment(Qt::AlignCenter);
  layout->addWidget(name);
  const std::string title = LoadResString(614);
  auto* what = new QLabel(title.empty() ? QStringLiteral("Text+File searcher Command maker")
                                        : QString::fromStdString(title),
                          this);
  what->setAlignment(Qt::AlignCenter);
  what->setWordWrap(true);
  layout->addWidget(what);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setProperty("vyxId", ids::kDidOk);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignHCenter);

  timer_.setInterval(kFramePauseMs);
  connect(&timer_, &QTimer::timeout, this, &ProductInfoDialog::NextFrame);
  PlaceDialog(*this, owner, PlaceHow::CentreOnWindow);
}

ProductInfoDialog::~ProductInfoDialog() {
  // Override pointers stack up application-wide, so closing in mid-animation must still take back
  // the one pushed.
  if (wait_pointer_) QApplication::restoreOverrideCursor();
}

void ProductInfoDialog::NextFrame() {
  ++frames_;
  update();
  if (frames_ < kFrames) return;
  timer_.stop();
  if (wait_pointer_) {
    QApplication::restoreOverrideCursor();
    wait_pointer_ = false;
  }
}

void ProductInfoDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // frames_ stays 0 until the first tick, so the timer check keeps a second early paint from
  // pushing another pointer.
  if (frames_ == 0 && !timer_.isActive()) {
    // The first paint starts the animation, under the wait pointer.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    wait_pointer_ = true;
    timer_.start();
  }
  QPainter painter(this);
  for (int k = 0; k < frames_; ++k) {
    const int left = kFirstX + k * kStepX;
    // The offsets count up from the bottom edge, Qt's down from the top: at height 423 the first
    // copy's top is 53 and the twelfth's 20.
    const int top = height() - (kFirstY + k * kStepY) - kPictureSize;
    painter.drawPixmap(left, top, picture_);
  }
}

}  // namespace vyx
