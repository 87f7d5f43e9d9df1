/*
 * Derives pixel widths from font metrics and size hints, and prepares layouts for controls that
 * come and go. The two width calculations change nothing, while the other functions alter the
 * widgets they reach: one sets size policies down a whole layout tree, the other raises a line
 * edit's minimum width.
 */
#include "shell/windowsize.h"

#include <QFont>
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QWidget>

namespace {

constexpr int kFrameButtons = 4;
constexpr int kButtonPadding = 8; // around a button's picture, above and below
constexpr int kCaptionMargins = 16;

} // namespace

int captionWidth(const QString& caption, const QFont& font) {
    QFont title = font;
    title.setBold(true);
    const QFontMetrics metrics(title);
    // With a bold font 17 pixels high, a button counts 17 + 8 = 25, so 4 * 25 + 16 = 116 pixels
    // are added to the caption's text.
    const int button = metrics.height() + kButtonPadding;
    return metrics.horizontalAdvance(caption) + kFrameButtons * button + kCaptionMargins;
}

void keepPlacesOfHiddenControls(QLayout* layout, const QList<QWidget*>& takingPlaceWhenShown) {
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QLayout* inner = item->layout()) {
            keepPlacesOfHiddenControls(inner, takingPlaceWhenShown);
        } else if (QWidget* control = item->widget()) {
            // A listed control keeps its policy, but its own layout is still walked below, so the
            // controls inside it keep their places unless listed too.
            if (!takingPlaceWhenShown.contains(control)) {
                QSizePolicy policy = control->sizePolicy();
                policy.setRetainSizeWhenHidden(true);
                control->setSizePolicy(policy);
            }
            keepPlacesOfHiddenControls(control->layout(), takingPlaceWhenShown);
        }
    }
}

namespace {

// QLineEdit asks for room for this many "x" in its size hint, besides its frame and margins.
constexpr int kHintedCharacters = 17;
constexpr int kCursorWidth = 1;

} // namespace

int widthToShow(const QLineEdit* edit, const QString& text) {
    const QFontMetrics metrics(edit->font());
    // With an "x" 7 pixels wide and a hint of 129, this leaves 129 - 17 * 7 = 10.
    const int frameAndMargins =
        edit->sizeHint().width() - kHintedCharacters * metrics.horizontalAdvance(u'x');
    return frameAndMargins + metrics.horizontalAdvance(text) + kCursorWidth;
}

void widenForCharacters(QLineEdit* edit, int characters) {
    const int wanted = widthToShow(edit, QString(characters, u'W'));
    if (edit->minimumWidth() < wanted)
        edit->setMinimumWidth(wanted);
}
