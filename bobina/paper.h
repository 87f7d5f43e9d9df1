#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// How the paper roll's bytes read: what each line shows, where a document starts and which
// COO it carries. Plain functions over lines as the roll holds them (line breaks included).
namespace bobina {

inline constexpr int kDefaultColumns = 48;
inline constexpr const char* kRollName = "tarvik_bobina.txt";

// The line without its line break (LF or CR LF).
QByteArrayView withoutBreak(QByteArrayView line);

// The text a line shows: Windows-1252, with control bytes and the bytes that Windows-1252
// leaves undefined shown as blanks (the library prints control characters as blanks too).
QString paperText(QByteArrayView line);

// A text typed by the operator in the roll's encoding; nothing when a character has no
// Windows-1252 byte (so it cannot be on the paper).
std::optional<QByteArray> toWindows1252(const QString& text);

// A byte with its letter case folded, for searches that ignore case (ASCII and the accented
// letters of Windows-1252).
unsigned char foldCase(unsigned char byte);

// A line made only of `c`, as wide as a paper can be (the library's ruled lines).
bool isRule(QByteArrayView line, char c);

struct DocumentStart {
    qint64 line;    // first line of the document: its header
    qint64 cooLine; // the header's date, time and COO line
    int coo;
};

// Lines of a header before its COO line, at most; a caller reading the documents of a stretch
// of lines reads this many more before it.
inline constexpr int kHeaderLines = 14;

// The documents whose header ends (with its COO line) within `lines`. A header is the library's:
// an opening line (a ruled line of '=', or a blank line when the header was asked without it),
// up to six address lines, the CNPJ and IE (one or two lines), the IM, a blank line, a ruled line
// of '-', then the date, time and COO. Its start is the opening line found walking back from the
// ruled line of '-'; a header cut off by the start of `lines` starts at line 0.
std::vector<DocumentStart> documentStarts(const std::vector<QByteArray>& lines);

// The COO of a header's date line ("dd/mm/aa hh:mm:ss ... COO:nnnnnn"), if it is one.
std::optional<int> headerCoo(QByteArrayView line);

// The COO of a document's header when `line` is its date line and `previous` the line above it:
// the header's date line follows a ruled line of '-', while the footer's line of the same form
// follows the brand line.
std::optional<int> documentCoo(QByteArrayView previous, QByteArrayView line);

// Lines of the roll read together: `lines` are the roll's lines from line `from` on.
struct RollLines {
    qint64 from = 0;
    std::vector<QByteArray> lines;
};

// The first line and the count of lines to read to know where documents start among the roll's
// lines first..last: a header that starts among them ends up to kHeaderLines lines after them,
// and one that ends among them starts up to kHeaderLines lines before them.
qint64 linesAroundFrom(qint64 first);
qint64 linesAroundCount(qint64 first, qint64 last);

// The documents that start among the roll's lines first..last (roll line numbers), read from the
// lines around them (from linesAroundFrom, linesAroundCount lines): a header cut off by the start
// of what was read starts before `first` and is left out.
std::vector<DocumentStart> documentsAmong(const RollLines& around, qint64 first, qint64 last);

// The paper's width as the ruled lines among `lines` show it (the last one wins), or `fallback`.
int columnsOf(const std::vector<QByteArray>& lines, int fallback);

} // namespace bobina
