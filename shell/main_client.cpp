#include "shell/main_client.h"

#include <algorithm>

namespace vyx {

MainClient::MainClient(const LayoutUnits& units, QWidget* parent) : QWidget(parent), units_(units) {
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);
}

void MainClient::Place(QWidget* control, const UnitRect& r, Fit fit) {
  for (Placement& p : placements_) {
    if (p.control == control) {
      p.rect = r;
      p.fit = fit;
      Apply(p);
      return;
    }
  }
  placements_.push_back({control, r, fit});
  Apply(placements_.back());
}

UnitRect MainClient::PlaceOf(const QWidget* control) const {
  for (const Placement& p : placements_) {
    if (p.control == control) return p.rect;
  }
  return {};
}

void MainClient::LayoutControls() {
  for (const Placement& p : placements_) Apply(p);
}

void MainClient::Apply(const Placement& p) {
  QRect r = units_.ToPixels(p.rect, height());
  const QSize own = p.control->sizeHint();
  const int own_height = own.height();
  switch (p.fit) {
    case Fit::Exact:
      break;
    case Fit::AtLeastHint:
      if (own_height > r.height()) r = QRect(r.x(), r.center().y() - own_height / 2, r.width(), own_height);
      break;
    case Fit::WholeText:
      if (own_height > r.height()) r = QRect(r.x(), r.center().y() - own_height / 2, r.width(), own_height);
      r.setWidth(std::max(r.width(), own.width()));
      break;
    case Fit::TopLine:
      r.setHeight(own_height);
      break;
  }
  p.control->setGeometry(r);
}

void MainClient::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutControls();
}

bool MainClient::focusNextPrevChild(bool) { return true; }

}  // namespace vyx
