#pragma once

#include <QColor>

class QWidget;

// The colours of a homologation dialog: its background and the colour of its texts, set on the
// dialog itself so that they reach its own controls and nothing else.
void paintDialog(QWidget* dialog, const QColor& background, const QColor& text);
