#pragma once

#include "driver/statustext.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Pieces shared by the dialogs that read a printer table position by position and list it as
// fixed-width lines: the number column, the error line, the causes of a communication failure
// and the export file.
namespace statustable {

// Error number of a communication failure (printer off line, cable or serial port wrong).
inline constexpr int kCommunicationFailure = 4;

// The number column: p without leading zeros, then ") " below 10 or ")" from 10 on, so that
// positions 0 to 99 take three characters.
QString positionNumber(int position);

// "Ocorreu o erro de número " followed by positions 7-9 of an error answer, unchanged.
QString errorLine(const StatusText& answer);

// The lines listed below the error line when the printer could not be reached.
QStringList communicationFailureCauses();

// A title line framed by eight "#" on each side: "######## <title> ########".
QString exportTitle(const QString& title);

// The export of a one-box table: its title line (see exportTitle), a four-blank line, the
// display lines, a four-blank line.
QStringList exportLines(const QString& titleLine, const QStringList& display);

// The lines of an export file as bytes: Windows-1252, every line ended by CR LF.
QByteArray exportBytes(const QStringList& lines);

} // namespace statustable
