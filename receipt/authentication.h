#pragma once

#include <QString>

class QDateTime;
class StatusText;

// The text proposed for an authentication and the printer's limit for it.
namespace authentication {

// The printer prints at most this many characters of an authentication; more is cut off.
constexpr int LineLimit = 48;

// The text the field starts with, kept when the receipt status cannot be read.
QString designText();

// Time "HH:mm:ss" and date "dd/MM/yyyy" joined, three blanks, then the subtotal of the open
// document as the receipt status gives it (positions 26-46, blanks kept). The forms are fixed so
// the text reads the same on every computer, whatever its regional settings.
QString proposal(const QDateTime& now, const StatusText& receiptStatus);

} // namespace authentication
