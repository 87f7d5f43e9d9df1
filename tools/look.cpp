/*
 * Recolours a dialog through a changed copy of its palette, leaving the other colour roles as they
 * were.
 */
#include "tools/look.h"

#include <QPalette>
#include <QWidget>

void paintDialog(QWidget* dialog, const QColor& background, const QColor& text) {
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
}
