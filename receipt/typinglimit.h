#pragma once

class QLineEdit;
class QString;

// A length limit that stops the operator's typing only: a longer text set by the program stays
// whole, can be shortened, and cannot grow. (QLineEdit's own limit cuts every text it is given.)
void limitTyping(QLineEdit* edit, int limit);

// Sets a text that may be longer than the typing limit.
void setTextPastLimit(QLineEdit* edit, const QString& text, int limit);
