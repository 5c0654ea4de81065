// The client area of the main window: holds the controls and keeps each at
// its place in layout units, counted from the lower left corner, whenever
// the window is resized. Tab and Backtab do not move the focus here: the
// main window's focus ring does that (focus_ring.h).
#pragma once

#include <QWidget>

#include <vector>

#include "shell/layout_units.h"
#include "shell/main_controls.h"

namespace vyx {

class MainClient final : public QWidget {
  Q_OBJECT
 public:
  // How a control fills its rectangle.
  enum class Fit {
    Exact,       // exactly the rectangle
    AtLeastHint, // at least the control's own height, centred on the rectangle
    WholeText,   // as AtLeastHint, and wide enough for the control's whole text
    TopLine,     // a drop-down combo box: its own height, at the top of the rectangle (which holds its list)
  };

  MainClient(const LayoutUnits& units, QWidget* parent = nullptr);

  const LayoutUnits& units() const { return units_; }
  MainControls& controls() { return controls_; }
  const MainControls& controls() const { return controls_; }

  // Places control at r and keeps it there; a control placed again moves.
  void Place(QWidget* control, const UnitRect& r, Fit fit = Fit::Exact);
  // The rectangle control was last placed at (all zero when never placed).
  UnitRect PlaceOf(const QWidget* control) const;

  // Puts every control at its place for the current size.
  void LayoutControls();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  struct Placement {
    QWidget* control;
    UnitRect rect;
    Fit fit;
  };
  void Apply(const Placement& placement);

  LayoutUnits units_;
  MainControls controls_;
  std::vector<Placement> placements_;
};

}  // namespace vyx
