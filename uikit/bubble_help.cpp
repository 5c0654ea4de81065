/*
 * Shows a text balloon at the pointer for controls of registered windows, and holds a separate
 * switch that swallows tool tips for the whole application. An event filter sees pointer moves
 * over a registered window and starts one repeating timer. With no balloon up, a tick ends the
 * wait and tries to show one; with a balloon up, each tick checks that the pointer is still over
 * the control's window. Hide() ends both uses of the timer.
 */
#include "uikit/bubble_help.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <optional>

#include "resources/resource_library.h"
#include "uikit/font_faces.h"

namespace vyx {
namespace {

constexpr int kMaskBitmap = 50;
constexpr int kBalloonBitmap = 51;
// The text's room inside the balloon: 6 pixels from the left, 12 from the
// right and the top, and the tail's height plus 6 from the bottom.
constexpr int kLeftInset = 6;
constexpr int kRightInset = 12;
constexpr int kTopInset = 12;
constexpr int kBottomInset = 6;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

QImage ImageOf(const PointerImage& image) {
  QImage out(image.width, image.height, QImage::Format_ARGB32);
  for (int y = 0; y < image.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < image.width; ++x) line[x] = image.argb[static_cast<std::size_t>(y * image.width + x)];
  }
  return out;
}

// The balloon: the picture, shaped by the mask, with the text inside.
class Balloon final : public QWidget {
 public:
  Balloon(const QImage& picture, const QImage& mask, const QString& text)
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
        picture_(QPixmap::fromImage(picture)),
        text_(text) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(picture.size());
    setMask(QBitmap::fromImage(mask.createAlphaMask()));
    setObjectName(QStringLiteral("bubbleHelpBalloon"));
    // The tail reaches from the lower left corner up to the body: the text
    // keeps to the body, which ends where the tail begins.
    int body_bottom = picture.height();
    // Climbs the middle column from the bottom while its pixels are fully transparent. With a
    // height of 100 and rows 80 to 99 transparent, body_bottom becomes 80 and the text gets 80 -
    // 12 - 6 = 62 rows, 12 to 73.
    for (int y = picture.height() - 1; y >= 0 && qAlpha(picture.pixel(picture.width() / 2, y)) == 0; --y) {
      body_bottom = y;
    }
    text_rect_ = QRect(kLeftInset, kTopInset, width() - kLeftInset - kRightInset,
                       body_bottom - kTopInset - kBottomInset);
    std::optional<QFont> helv = TableFont(2, 1);  // "Helv", 10 points
    font_ = helv ? *helv : font();
    // A long text takes a smaller size rather than leaving the balloon.
    for (int pixels = QFontInfo(font_).pixelSize(); pixels > 6; --pixels) {
      const QRect needed = QFontMetrics(font_).boundingRect(text_rect_, kTextFlags, text_);
      if (needed.height() <= text_rect_.height() && needed.width() <= text_rect_.width()) break;
      font_.setPixelSize(pixels - 1);
    }
  }

  QString Text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
    painter.setFont(font_);
    painter.setPen(Qt::black);
    painter.drawText(text_rect_, kTextFlags, text_);
  }

 private:
  QPixmap picture_;
  QString text_;
  QRect text_rect_;
  QFont font_;
};

}  // namespace

BubbleHelp::BubbleHelp() {
  timer_.setInterval(kWaitMs);
  connect(&timer_, &QTimer::timeout, this, &BubbleHelp::TimerFired);
}

BubbleHelp& BubbleHelp::Instance() {
  static BubbleHelp* instance = new BubbleHelp();  // lives as long as the program
  return *instance;
}

void BubbleHelp::Start(QWidget& window) {
  BubbleHelp& help = Instance();
  if (IsOn(window)) return;
  // Entries of destroyed windows are null and don't count. Installing the filter again after that
  // is harmless, because Qt moves an installed filter to the front instead of adding it twice.
  if (std::none_of(help.windows_.begin(), help.windows_.end(), [](const auto& w) { return !w.isNull(); })) {
    qApp->installEventFilter(&help);
  }
  help.windows_.emplace_back(&window);
}

void BubbleHelp::Stop(QWidget& window) {
  BubbleHelp& help = Instance();
  if (help.control_ && help.control_->window() == &window) help.Hide();
  std::erase_if(help.windows_, [&](const QPointer<QWidget>& w) { return w.isNull() || w == &window; });
  if (help.windows_.empty()) {
    help.Hide();
    help.timer_.stop();
    qApp->removeEventFilter(&help);
  }
}

bool BubbleHelp::IsOn(const QWidget& window) {
  const BubbleHelp& help = Instance();
  return std::any_of(help.windows_.begin(), help.windows_.end(), [&](const auto& w) { return w == &window; });
}

QWidget* BubbleHelp::Balloon() const { return balloon_.data(); }

// A dialog opened over a registered window is a window of its own and isn't covered until Start()
// is called for it.
bool BubbleHelp::Watched(const QWidget* widget) const {
  if (!widget || widget == balloon_) return false;
  const QWidget* window = widget->window();
  return std::any_of(windows_.begin(), windows_.end(), [&](const auto& w) { return w == window; });
}

QWidget* BubbleHelp::ControlOf(QWidget* widget) {
  for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
    if (w->property("vyxId").isValid()) return w;
  }
  return nullptr;
}

void BubbleHelp::Show(QWidget& control, QPoint at) {
  if (balloon_) return;
  const int id = control.property("vyxId").toInt();
  const std::string text = LoadBubbleHelpString(id);
  if (text.empty()) return;
  const std::optional<PointerImage> mask = LoadResBitmap(kMaskBitmap);
  const std::optional<PointerImage> picture = LoadResBitmap(kBalloonBitmap);
  if (!mask || !picture || mask->width != picture->width || mask->height != picture->height) return;
  // The word class is needed because the member function Balloon() hides the type's name here. The
  // widget has no parent and is deleted through close().
  auto* balloon = new class Balloon(ImageOf(*picture), ImageOf(*mask), QString::fromStdString(text));
  // The lower left corner at the pointer, kept on the screen.
  QPoint top_left(at.x(), at.y() - balloon->height() + 1);
  if (const QScreen* screen = QGuiApplication::screenAt(at) ? QGuiApplication::screenAt(at) : QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // QRect::right() is the last column inside, hence the + 1: with columns 0 to 1919 and a
    // balloon 200 wide, x goes up to 1720. The inner std::max keeps the upper limit from falling
    // below the lower one, which std::clamp doesn't allow.
    top_left.setX(std::clamp(top_left.x(), area.left(), std::max(area.left(), area.right() + 1 - balloon->width())));
    top_left.setY(std::clamp(top_left.y(), area.top(), std::max(area.top(), area.bottom() + 1 - balloon->height())));
  }
  balloon->move(top_left);
  balloon_ = balloon;
  control_ = &control;
  balloon->show();
}

void BubbleHelp::Hide() {
  timer_.stop();
  if (balloon_) balloon_->close();
  // The closed widget is deleted only later, by the event loop, so the pointer is cleared now;
  // otherwise Show() would still see a balloon and return.
  balloon_ = nullptr;
  control_ = nullptr;
}

void BubbleHelp::PointerMoved(QWidget* widget) {
  QWidget* control = ControlOf(widget);
  // Hide() also stops the timer, so the next line begins a full new wait. Moves between child
  // widgets of one control keep the balloon, as ControlOf() gives the same control for them.
  if (balloon_ && control != control_) Hide();
  if (widget->window()->isActiveWindow() && !timer_.isActive()) timer_.start();
}

void BubbleHelp::TimerFired() {
  const QPoint at = QCursor::pos();
  QWidget* under = QApplication::widgetAt(at);
  if (balloon_) {
    // Shown: it stays while the pointer is on its window.
    if (!under || !control_ || under->window() != control_->window()) Hide();
    return;
  }
  // The timer repeats by itself; stopped here, it runs again only after a further pointer move or
  // once a balloon is shown. Watched() rejects a null widget, so it must be tested before under is
  // used.
  timer_.stop();
  if (!Watched(under) || !under->window()->isActiveWindow()) return;
  if (QWidget* control = ControlOf(under)) {
    Show(*control, at);
    if (balloon_) timer_.start();  // to notice when the pointer leaves the window
  }
}

bool BubbleHelp::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || !widget->isWidgetType()) return false;
  switch (event->type()) {
    case QEvent::ToolTip:
      return Watched(widget);  // the balloon takes the tool tip's place
    case QEvent::Enter:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
      if (Watched(widget)) PointerMoved(widget);
      break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      if (Watched(widget) && (balloon_ || timer_.isActive())) Hide();
      break;
    default:
      break;
  }
  return false;
}

namespace {

// Swallows every tool tip request while bubble help is off.
class ToolTipSwitch final : public QObject {
 public:
  bool on = true;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!on && event->type() == QEvent::ToolTip) return true;
    return QObject::eventFilter(watched, event);
  }
};

// Builds and installs the filter on first use, so the QApplication must exist before
// ShowBubbleHelp() or BubbleHelpShown() is called.
ToolTipSwitch* Switch() {
  static ToolTipSwitch* filter = [] {
    auto* f = new ToolTipSwitch;
    f->setParent(qApp);  // lives as long as the application
    qApp->installEventFilter(f);
    return f;
  }();
  return filter;
}

}  // namespace

void ShowBubbleHelp(bool on) {
  Switch()->on = on;
  // The filter stops only new requests; a tip already on screen has to be hidden here.
  if (!on) QToolTip::hideText();
}

bool BubbleHelpShown() { return Switch()->on; }

}  // namespace vyx
