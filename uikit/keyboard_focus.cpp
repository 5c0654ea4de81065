#include "uikit/keyboard_focus.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <memory>

namespace vyx {
namespace {

// The frame of a focused check box, radio button or push button.
void DrawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette) {
  if (!rect.isValid()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(palette.color(QPalette::Highlight), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  painter.restore();
}

// The option with "the focus came from the keyboard" added, so that the
// style draws its focus whenever the control has the focus.
template <typename Option>
Option WithKeyboardFocus(const Option& option) {
  Option copy(option);
  copy.state |= QStyle::State_KeyboardFocusChange;
  return copy;
}

}  // namespace

KeyboardFocusStyle::KeyboardFocusStyle(QStyle* base) : QProxyStyle(base) {}

void KeyboardFocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
  const bool focused = option && (option->state & State_HasFocus);
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (focused && button && painter &&
      (element == CE_CheckBox || element == CE_RadioButton || element == CE_PushButton)) {
    // The control as the style draws it without focus, then the frame,
    // which stands for the style's own focus drawing.
    QStyleOptionButton plain(*button);
    plain.state &= ~State_HasFocus;
    QProxyStyle::drawControl(element, &plain, painter, widget);
    const SubElement sub = element == CE_CheckBox      ? SE_CheckBoxFocusRect
                           : element == CE_RadioButton ? SE_RadioButtonFocusRect
                                                       : SE_PushButtonFocusRect;
    QRect frame = subElementRect(sub, button, widget);
    // A box without text: the frame goes around the box, inside the control.
    if (element != CE_PushButton && button->text.isEmpty()) frame = frame.adjusted(-2, -2, 2, 2) & button->rect;
    DrawFocusFrame(*painter, frame, button->palette);
    return;
  }
  if (focused && button) {
    const QStyleOptionButton with = WithKeyboardFocus(*button);
    QProxyStyle::drawControl(element, &with, painter, widget);
    return;
  }
  if (focused && option->type == QStyleOption::SO_Default) {
    const QStyleOption with = WithKeyboardFocus(*option);
    QProxyStyle::drawControl(element, &with, painter, widget);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void KeyboardFocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const {
  if (option && (option->state & State_HasFocus)) {
    // Item views draw the current item's focus with a focus-rectangle option.
    if (const auto* focus_rect = qstyleoption_cast<const QStyleOptionFocusRect*>(option)) {
      const QStyleOptionFocusRect with = WithKeyboardFocus(*focus_rect);
      QProxyStyle::drawPrimitive(element, &with, painter, widget);
      return;
    }
    if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
      const QStyleOptionFrame with = WithKeyboardFocus(*frame);
      QProxyStyle::drawPrimitive(element, &with, painter, widget);
      return;
    }
    if (option->type == QStyleOption::SO_Default) {
      const QStyleOption with = WithKeyboardFocus(*option);
      QProxyStyle::drawPrimitive(element, &with, painter, widget);
      return;
    }
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void KeyboardFocusStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                            QPainter* painter, const QWidget* widget) const {
  if (option && (option->state & State_HasFocus)) {
    if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
      const QStyleOptionComboBox with = WithKeyboardFocus(*combo);
      QProxyStyle::drawComplexControl(control, &with, painter, widget);
      return;
    }
    if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
      const QStyleOptionSpinBox with = WithKeyboardFocus(*spin);
      QProxyStyle::drawComplexControl(control, &with, painter, widget);
      return;
    }
    if (const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
      const QStyleOptionGroupBox with = WithKeyboardFocus(*group);
      QProxyStyle::drawComplexControl(control, &with, painter, widget);
      return;
    }
    if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
      const QStyleOptionSlider with = WithKeyboardFocus(*slider);
      QProxyStyle::drawComplexControl(control, &with, painter, widget);
      return;
    }
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void ShowKeyboardFocus() {
  if (qobject_cast<KeyboardFocusStyle*>(QApplication::style())) return;
  // A fresh copy of the style in use: the application deletes the one it
  // replaces.
  QStyle* base = QStyleFactory::create(QApplication::style()->name());
  QApplication::setStyle(new KeyboardFocusStyle(base));
}

}  // namespace vyx
