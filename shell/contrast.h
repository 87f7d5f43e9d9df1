#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// Text contrast as the accessibility guidelines measure it (WCAG 2): from 1 (same colour) to 21
// (black on white). Disabled text stays readable from 4.5 up.
namespace contrast {

constexpr double kReadable = 4.5;

double relativeLuminance(const QColor& colour);
double ratio(const QColor& a, const QColor& b);

// The colour nearest to text (moved towards black on a light background, towards white on a
// dark one) that reaches the ratio on that background; text itself when it already does.
QColor readableOn(const QColor& text, const QColor& background, double wanted = kReadable);

// The colour role a control's text is drawn in and the colour behind it, in one colour group.
struct TextOnBackground {
    QPalette::ColorRole textRole = QPalette::NoRole;
    QPalette::ColorRole backgroundRole = QPalette::NoRole;
    QColor text;
    QColor background;
};

// How the control draws its text, or a NoRole text role for a control without one.
TextOnBackground textOf(const QWidget* control, QPalette::ColorGroup group);

// Every control of the window whose disabled text is drawn in colours that are not the
// application's own, where that text would fall under the readable ratio, gets a disabled text
// colour that reaches it. The enabled look is left as it is.
void keepDisabledTextReadable(QWidget* window);

} // namespace contrast
