/*
 * Positions child controls from a list of placements, each pairing a control with a unit
 * rectangle, a fit and a growth rule. Placing, resizing and unit fitting all go through Geometry,
 * which turns one placement and a client size into pixels. FitUnitsToControls changes the units
 * that all placements share, so the controls must be placed before it runs; later placements use
 * the enlarged units.
 */
#include "shell/main_client.h"

#include <algorithm>

namespace vyx {
namespace {

// Most steps FitUnitsToControls takes; each makes a unit a little larger.
constexpr int kMaxFitSteps = 60;

// The ranges are half open, so controls that merely touch do not meet: 0 with size 10 and 10 with
// size 5 give false.
bool UnitRangesMeet(int a, int a_size, int b, int b_size) { return a < b + b_size && b < a + a_size; }

}  // namespace

MainClient::MainClient(const LayoutUnits& units, QWidget* parent) : QWidget(parent), units_(units) {
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);
}

// A control placed again has its entry replaced, so the list holds one entry per control and Apply
// is not run with outdated rules.
void MainClient::Place(QWidget* control, const UnitRect& r, Fit fit, Growth growth) {
  for (Placement& p : placements_) {
    if (p.control == control) {
      p = {control, r, fit, growth};
      Apply(p);
      return;
    }
  }
  placements_.push_back({control, r, fit, growth});
  Apply(placements_.back());
}

void MainClient::Place(QWidget* control, const UnitRect& r) {
  for (Placement& p : placements_) {
    if (p.control == control) {
      p.rect = r;
      Apply(p);
      return;
    }
  }
  Place(control, r, Fit::Exact);
}

UnitRect MainClient::PlaceOf(const QWidget* control) const {
  for (const Placement& p : placements_) {
    if (p.control == control) return p.rect;
  }
  return {};
}

QSize MainClient::DesignSize() const {
  return QSize(units_.Width(kDesignWidthUnits), units_.Height(kDesignHeightUnits));
}

void MainClient::LayoutControls() {
  for (const Placement& p : placements_) Apply(p);
}

QRect MainClient::Geometry(const Placement& p, QSize client) const {
  const QSize design = DesignSize();
  // The place at the designed size, then the growth beyond it.
  QRect r = units_.ToPixels(p.rect, design.height());
  // Growth stops at zero: a client smaller than designed leaves the controls at their designed
  // places instead of squeezing them.
  const int dx = std::max(0, client.width() - design.width());
  const int dy = std::max(0, client.height() - design.height());
  switch (p.growth.x) {
    case Growth::X::Stay: break;
    case Growth::X::FollowRight: r.translate(dx, 0); break;
    case Growth::X::Widen: r.setWidth(r.width() + dx); break;
  }
  switch (p.growth.y) {
    case Growth::Y::Stay: break;
    case Growth::Y::FollowBottom: r.translate(0, dy); break;
    case Growth::Y::Heighten: r.setHeight(r.height() + dy); break;
  }
  const QSize own = p.control->sizeHint();
  switch (p.fit) {
    case Fit::Exact:
      break;
    case Fit::OwnHeight:
      // The control may stick out of its rectangle evenly: top 100 and height 20 have their centre
      // at 109, so an own height of 30 starts at 94.
      r = QRect(r.x(), r.center().y() - own.height() / 2, r.width(), own.height());
      break;
    case Fit::WholeText:
      r = QRect(r.x(), r.center().y() - own.height() / 2, std::max(r.width(), own.width()), own.height());
      break;
    case Fit::TopLine:
      r.setHeight(own.height());
      break;
  }
  return r;
}

void MainClient::Apply(const Placement& p) { p.control->setGeometry(Geometry(p, size())); }

std::vector<std::pair<QWidget*, QWidget*>> MainClient::Overlaps() const {
  std::vector<std::pair<QWidget*, QWidget*>> found;
  for (std::size_t i = 0; i < placements_.size(); ++i) {
    const QWidget* a = placements_[i].control;
    // isHidden is true only for an explicitly hidden child, so the check also works before the
    // window is shown.
    if (a->isHidden()) continue;
    for (std::size_t j = i + 1; j < placements_.size(); ++j) {
      const QWidget* b = placements_[j].control;
      if (!b->isHidden() && a->geometry().intersects(b->geometry())) {
        found.emplace_back(placements_[i].control, placements_[j].control);
      }
    }
  }
  return found;
}

void MainClient::FitUnitsToControls() {
  const int width = units_.average_char_width();
  const int height = units_.char_height();
  int extra_x = 0;
  int extra_y = 0;
  for (int step = 0; step < kMaxFitSteps; ++step) {
    // Each step adds to the starting measures, so the two directions grow independently, one pixel
    // at a time.
    units_ = LayoutUnits(width + extra_x, height + extra_y);
    bool wider = false;
    bool taller = false;
    const QSize design = DesignSize();
    std::vector<QRect> rects;
    rects.reserve(placements_.size());
    // Measuring at the design size makes the growth zero, whatever size the widget has now. Hidden
    // controls count too, as they may be shown later.
    for (const Placement& p : placements_) rects.push_back(Geometry(p, design));
    for (std::size_t i = 0; i < placements_.size(); ++i) {
      for (std::size_t j = i + 1; j < placements_.size(); ++j) {
        if (!rects[i].intersects(rects[j])) continue;
        // Controls side by side need wider units, controls above each
        // other taller ones.
        const UnitRect& ua = placements_[i].rect;
        const UnitRect& ub = placements_[j].rect;
        // A shared horizontal range means one control lies above the other: x 0 to 50 and 20 to 80
        // ask for taller units, while 0 to 50 and 50 to 80 ask for wider ones.
        if (UnitRangesMeet(ua.x, ua.cx, ub.x, ub.cx)) {
          taller = true;
        } else {
          wider = true;
        }
      }
    }
    if (!wider && !taller) break;
    if (wider) ++extra_x;
    if (taller) ++extra_y;
  }
  LayoutControls();
}

void MainClient::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutControls();
}

// A child's request to move the focus climbs through its parents and ends here; returning true
// reports it as handled, so Qt leaves the focus alone.
bool MainClient::focusNextPrevChild(bool) { return true; }

}  // namespace vyx
