#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Writes a table export (Windows-1252, CR LF line ends) through a temporary file that replaces
// the target only once it is complete, so a failed write leaves an earlier export untouched.
// Returns nothing on success, or the message to show the operator: "File I/O error." and the
// file with the reason.
std::optional<QString> writeExport(const QString& fileName, const QStringList& lines);
