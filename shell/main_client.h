// The client area of the main window: holds the controls and keeps each at
// its place in layout units, counted from the lower left corner of the
// designed client area. When the window is made larger than designed, the
// controls follow their growth rule (the output list takes the extra room,
// the button column follows the right edge, the request controls stay
// where they are); at the designed size nothing moves. Tab and Backtab do
// not move the focus here: the main window's focus ring does that
// (focus_ring.h).
#pragma once

#include <QWidget>

#include <utility>
#include <vector>

#include "shell/layout_units.h"
#include "shell/main_controls.h"

namespace vyx {

// What a control does when the client area is larger than designed.
struct ControlGrowth {
  enum class X { Stay, FollowRight, Widen } x = X::Stay;
  enum class Y { Stay, FollowBottom, Heighten } y = Y::Stay;
};

class MainClient final : public QWidget {
  Q_OBJECT
 public:
  // How a control fills its rectangle.
  enum class Fit {
    Exact,      // exactly the rectangle
    OwnHeight,  // its own height, centred on the rectangle
    WholeText,  // as OwnHeight, and wide enough for the control's whole text
    TopLine,    // a drop-down combo box: its own height, at the top of the rectangle (which holds its list)
  };

  using Growth = ControlGrowth;

  MainClient(const LayoutUnits& units, QWidget* parent = nullptr);

  const LayoutUnits& units() const { return units_; }
  MainControls& controls() { return controls_; }
  const MainControls& controls() const { return controls_; }

  // Places control at r and keeps it there.
  void Place(QWidget* control, const UnitRect& r, Fit fit, Growth growth = {});
  // Moves a placed control to r, keeping its fit and growth (a control not
  // placed before is placed exactly, without growth).
  void Place(QWidget* control, const UnitRect& r);
  // The rectangle control was last placed at (all zero when never placed).
  UnitRect PlaceOf(const QWidget* control) const;

  // The client area's designed size: 380 layout units wide, and high enough
  // for the topmost controls (212 units); its pixels follow the units.
  static constexpr int kDesignWidthUnits = 380;
  static constexpr int kDesignHeightUnits = 212;
  QSize DesignSize() const;

  // Enlarges the layout units, if need be, until no two controls overlap at
  // the designed size: every text then fits the font the controls use.
  void FitUnitsToControls();

  // Pairs of shown controls whose rectangles intersect.
  std::vector<std::pair<QWidget*, QWidget*>> Overlaps() const;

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
    Growth growth;
  };
  QRect Geometry(const Placement& placement, QSize client) const;
  void Apply(const Placement& placement);

  LayoutUnits units_;
  MainControls controls_;
  std::vector<Placement> placements_;
};

}  // namespace vyx
