/*
 * Measures how far a control's text stands out from what is painted behind it, and strengthens
 * disabled text that is too faint. keepDisabledTextReadable goes through a window's controls, gets
 * from textOf the two colours each one draws with, weighs them with ratio and puts the colour
 * found by readableOn into the control's palette. Nothing is kept between calls except in those
 * palettes.
 */
#include "shell/contrast.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>
#include <cmath>

namespace contrast {

namespace {

// Undoes the sRGB gamma of a channel given from 0 to 1, because the weighted sum of luminance
// holds only for linear light: a channel of 0.5 gives about 0.214, not half.
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The window colour the control is painted over: its own where it fills its background, else
// that of the nearest parent that does, up to the window.
QColor windowBehind(const QWidget* control, QPalette::ColorGroup group) {
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        // A window ends the search even if it does not fill its background, so a dialog's label
        // does not take its colour from the dialog's own parent.
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(group, QPalette::Window);
    }
    return control->palette().color(group, QPalette::Window);
}

bool hasText(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return !label->text().isEmpty();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return !button->text().isEmpty();
    if (const auto* box = qobject_cast<const QGroupBox*>(control))
        return !box->title().isEmpty();
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control) ||
           qobject_cast<const QAbstractSpinBox*>(control) ||
           qobject_cast<const QAbstractItemView*>(control) ||
           qobject_cast<const QTextEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control);
}

} // namespace

double relativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double ratio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The 0.05 keeps the divisor above zero, and the larger luminance goes on top, so the order of
    // the arguments does not matter: black and white give 1.05 / 0.05 = 21 either way.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The default of 4.5 can be reached on every background, since the better of black and white gives
// at least about 4.58. For a ratio out of reach the result is that end itself.
QColor readableOn(const QColor& text, const QColor& background, double wanted) {
    if (ratio(text, background) >= wanted)
        return text;
    // Black and white are the two ends; the one further from the background is the way to go.
    const QColor end = ratio(Qt::black, background) >= ratio(Qt::white, background)
                           ? QColor(Qt::black)
                           : QColor(Qt::white);
    const QColor from = text.toRgb();
    // The least mix towards that end that reaches the ratio, found by halving.
    double low = 0, high = 1;
    auto mixed = [&](double t) {
        return QColor::fromRgbF(float(from.redF() + (end.redF() - from.redF()) * t),
                                float(from.greenF() + (end.greenF() - from.greenF()) * t),
                                float(from.blueF() + (end.blueF() - from.blueF()) * t));
    };
    // The mix crosses the wanted ratio once, so halving finds the place. Grey 160 on white starts
    // at about 2.6: the half mix, grey 80, gives about 8.1, so high becomes 0.5; the quarter mix,
    // grey 120, gives about 4.4, so low becomes 0.25.
    for (int step = 0; step < 20; ++step) {
        const double middle = (low + high) / 2;
        if (ratio(mixed(middle), background) >= wanted)
            high = middle;
        else
            low = middle;
    }
    // Rounded to whole channel values, the colour may fall just short: step on until it holds.
    QColor result = mixed(high);
    for (double t = high; ratio(result, background) < wanted && t < 1; t = std::min(1.0, t + 0.01))
        result = mixed(std::min(1.0, t + 0.01));
    return result;
}

TextOnBackground textOf(const QWidget* control, QPalette::ColorGroup group) {
    if (!hasText(control))
        return {};
    TextOnBackground drawn;
    bool onWindow = false;
    // Radio buttons and check boxes are QAbstractButtons too, so they must be caught before the
    // general button case, which would measure them against a button face instead of the window.
    if (qobject_cast<const QLabel*>(control) || qobject_cast<const QGroupBox*>(control) ||
        control->inherits("QRadioButton") || control->inherits("QCheckBox")) {
        drawn.textRole = QPalette::WindowText;
        onWindow = true;
    } else if (const auto* button = qobject_cast<const QPushButton*>(control);
               button && button->isFlat()) {
        drawn.textRole = QPalette::ButtonText;
        onWindow = true;
    } else if (qobject_cast<const QAbstractButton*>(control) ||
               qobject_cast<const QHeaderView*>(control)) {
        drawn.textRole = QPalette::ButtonText;
        drawn.backgroundRole = QPalette::Button;
    } else if (const auto* combo = qobject_cast<const QComboBox*>(control);
               combo && !combo->isEditable()) {
        drawn.textRole = QPalette::ButtonText;
        drawn.backgroundRole = QPalette::Button;
    } else {
        // An editable combo box comes here as well, because its text stands in a line edit.
        drawn.textRole = QPalette::Text;
        drawn.backgroundRole = QPalette::Base;
    }
    if (onWindow) {
        drawn.backgroundRole = QPalette::Window;
        drawn.background = windowBehind(control, group);
    } else {
        drawn.background = control->palette().color(group, drawn.backgroundRole);
    }
    drawn.text = control->palette().color(group, drawn.textRole);
    return drawn;
}

void keepDisabledTextReadable(QWidget* window) {
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        // findChildren also returns the contents of dialogs owned by this window; those have a
        // window of their own and are skipped.
        if (control->window() != window)
            continue;
        control->ensurePolished(); // a style sheet's colours are in the palette from here on
        const TextOnBackground drawn = textOf(control, QPalette::Disabled);
        if (drawn.textRole == QPalette::NoRole || ratio(drawn.text, drawn.background) >= kReadable)
            continue;
        // In the application's own colours the look is Qt's, not the dialog's to change.
        const QPalette standard = QApplication::palette(control);
        // Both colours must be the standard ones to skip the control: a changed background alone
        // can make the standard disabled text unreadable.
        if (drawn.text == standard.color(QPalette::Disabled, drawn.textRole) &&
            drawn.background == standard.color(QPalette::Disabled, drawn.backgroundRole))
            continue;
        QPalette palette = control->palette();
        palette.setColor(QPalette::Disabled, drawn.textRole,
                         readableOn(drawn.text, drawn.background));
        control->setPalette(palette);
    }
}

} // namespace contrast
