#pragma once

#include <QList>
#include <QString>

class QFont;
class QLayout;
class QWidget;

// The width a window needs for the window manager to show its whole caption: the caption in
// the bold title font, the frame's buttons (window menu, minimise, maximise and close: a window
// manager may show all four whatever the window asks for), each as wide as the title bar is
// high, and the margins around the caption.
int captionWidth(const QString& caption, const QFont& font);

// Every control that the layout (and the layouts of its controls) places keeps its place while
// hidden, so that showing or hiding one moves nothing else, and the window's size counts every
// control it may show. The controls listed take their place only while shown.
void keepPlacesOfHiddenControls(QLayout* layout, const QList<QWidget*>& takingPlaceWhenShown);

class QLineEdit;

// The width a line edit needs to show the text whole, without scrolling it, in its own font and
// style.
int widthToShow(const QLineEdit* edit, const QString& text);

// Makes a line edit at least wide enough for a text of that many characters, each as wide as
// the font's "W" (every character, in the fixed-pitch fonts of the status fields).
void widenForCharacters(QLineEdit* edit, int characters);
