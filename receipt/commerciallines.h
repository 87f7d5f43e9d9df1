#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The commercial lines printed at the end of a receipt, kept as eight lines in "linescom.txt" in
// the working directory: Windows-1252, each line ended by CR LF, replaced whole at each save.
namespace commerciallines {

constexpr int Count = 8;

QString fileName(); // "linescom.txt"

// The lines offered when no file has been saved yet.
QStringList defaults();

// The eight lines of a file's contents; lines missing at the end are empty, a longer line is
// kept whole, lines past the eighth are ignored. CR LF and LF both end a line.
QStringList parse(const QByteArray& contents);

// The file's contents for eight lines (missing ones are written empty).
QByteArray format(const QStringList& lines);

bool exists(const QString& path = fileName());

// The eight lines of the file, or nothing when it cannot be read.
std::optional<QStringList> read(const QString& path = fileName());

enum class SaveResult {
    Saved,
    NotReplaced, // an existing file could not be replaced; it is left as it was
    WriteFailed, // the new file could not be written; an existing one is left as it was
};

// Writes a new file beside the old one and puts it in its place, so that an existing file is
// either replaced whole or left untouched.
SaveResult save(const QStringList& lines, const QString& path = fileName());

// The text of the box shown when the file cannot be read or written.
QString readErrorText();
QString writeErrorText();

} // namespace commerciallines
