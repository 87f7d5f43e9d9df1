/*
 * Turns changes in the lines in sight into accessibility events, and answers a screen reader's
 * questions about those lines. tellReader compares two ReaderText snapshots, tries a scroll in one
 * direction, then in the other, and falls back to replacing the whole text. RollViewAccessible
 * keeps no text itself: its queries go to the RollView, and textNow wraps a fresh snapshot in a
 * ReaderLines. Lines of that text count from the first one in sight, so they are shifted by
 * firstVisibleLine on the way to and from the view.
 */
#include "bobina/rollviewaccessible.h"

#include "bobina/rollview.h"

#include <algorithm>
#include <climits>

namespace bobina {

namespace {

// Qt's accessibility positions are int while the roll counts in qint64: a value past INT_MAX
// becomes INT_MAX and a negative one 0, instead of wrapping.
int toInt(qint64 value) {
    return int(std::clamp<qint64>(value, 0, INT_MAX));
}

// Gives -1 when the offset is absent, which both scroll functions refuse before comparing any
// line.
qsizetype indexOf(const std::vector<qint64>& offsets, qint64 offset) {
    const auto at = std::find(offsets.begin(), offsets.end(), offset);
    return at == offsets.end() ? -1 : qsizetype(at - offsets.begin());
}

// Whether `count` lines of `a` from `aFrom` are those of `b` from `bFrom`, text and all.
bool sameLines(const ReaderText& a, qsizetype aFrom, const ReaderText& b, qsizetype bFrom,
               qsizetype count) {
    for (qsizetype i = 0; i < count; ++i) {
        const auto ai = std::size_t(aFrom + i);
        const auto bi = std::size_t(bFrom + i);
        // Text alone would not do: two blank lines read the same but are different places in the
        // roll. The offset alone would miss a line whose text changed in place.
        if (a.offsets[ai] != b.offsets[bi] || a.lines[qsizetype(ai)] != b.lines[qsizetype(bi)])
            return false;
    }
    return true;
}

QString joined(const QStringList& lines, qsizetype from, qsizetype count) {
    return lines.mid(from, count).join(QLatin1Char('\n'));
}

void sendRemoved(QObject* view, qint64 position, const QString& text) {
    QAccessibleTextRemoveEvent event(view, toInt(position), text);
    QAccessible::updateAccessibility(&event);
}

void sendInserted(QObject* view, qint64 position, const QString& text) {
    QAccessibleTextInsertEvent event(view, toInt(position), text);
    QAccessible::updateAccessibility(&event);
}

// The lines of `was` from `from` on are the first lines of `now` (scrolled on: lines went off
// the top, new ones came in at the bottom); false when they are not.
bool tellScrolledOn(QObject* view, const ReaderText& was, qsizetype from, const ReaderText& now) {
    const qsizetype w = was.lines.size();
    const qsizetype n = now.lines.size();
    const qsizetype kept = std::min(w - from, n);
    if (from < 0 || !sameLines(was, from, now, 0, kept))
        return false;
    if (from > 0)
        sendRemoved(view, 0, joined(was.lines, 0, from) + QLatin1Char('\n'));
    // Positions from here on count in the text as the removal above left it, the kept lines first.
    // The '\n' goes with the lines after it, since the last kept line has none when it ends the
    // text.
    if (w - from > kept) // the view grew shorter
        sendRemoved(view, joined(was.lines, from, kept).size(),
                    QLatin1Char('\n') + joined(was.lines, from + kept, w - from - kept));
    if (n > kept)
        sendInserted(view, joined(now.lines, 0, kept).size(),
                     QLatin1Char('\n') + joined(now.lines, kept, n - kept));
    return true;
}

// The first lines of `was` are those of `now` from `from` on (scrolled back).
bool tellScrolledBack(QObject* view, const ReaderText& was, qsizetype from, const ReaderText& now) {
    const qsizetype w = was.lines.size();
    const qsizetype n = now.lines.size();
    const qsizetype kept = std::min(w, n - from);
    if (from <= 0 || !sameLines(was, 0, now, from, kept))
        return false;
    // The bottom is removed before the top is inserted, so this position still counts from the
    // start of the old text.
    if (w > kept)
        sendRemoved(view, joined(was.lines, 0, kept).size(),
                    QLatin1Char('\n') + joined(was.lines, kept, w - kept));
    sendInserted(view, 0, joined(now.lines, 0, from) + QLatin1Char('\n'));
    return true;
}

} // namespace

void tellReader(QObject* view, const ReaderText& was, const ReaderText& now) {
    const bool sameText = was.offsets == now.offsets && was.lines == now.lines;
    if (!sameText) {
        if (was.lines.isEmpty()) {
            sendInserted(view, 0, now.text());
        } else if (now.lines.isEmpty()) {
            sendRemoved(view, 0, was.text());
        } else if (!tellScrolledOn(view, was, indexOf(was.offsets, now.offsets.front()), now) &&
                   !tellScrolledBack(view, was, indexOf(now.offsets, was.offsets.front()), now)) {
            // Reached, for example, after a jump that leaves no line in common, or when a line
            // present in both has changed its text.
            QAccessibleTextUpdateEvent event(view, 0, was.text(), now.text());
            QAccessible::updateAccessibility(&event);
        }
    }
    // Sent after the text events, so that the offset refers to the new text. A changed text sends
    // it even when the caret's number stayed the same.
    if (!sameText || was.caret != now.caret) {
        QAccessibleTextCursorEvent event(view, toInt(now.caret));
        QAccessible::updateAccessibility(&event);
    }
}

namespace {

// The lines in sight as a screen reader is given them, as they were when asked.
class ReaderLines : public ostrel::TextLines {
public:
    // m_all is built from the member, not from the moved parameter, so m_text must stay declared
    // before it.
    explicit ReaderLines(ReaderText text) : m_text(std::move(text)), m_all(m_text.text()) {}

    qint64 characterCount() const override { return m_all.size(); }
    qint64 lineCount() const override { return m_text.lines.size(); }
    qint64 lineAtCharacter(qint64 offset) const override {
        qint64 start = 0;
        for (qsizetype i = 0; i < m_text.lines.size(); ++i) {
            start += m_text.lines[i].size() + 1;
            if (offset < start)
                return i;
        }
        // An offset past the end falls on the last line; with no lines at all this is -1.
        return m_text.lines.size() - 1;
    }
    qint64 lineStart(qint64 line) const override {
        qint64 start = 0;
        for (qsizetype i = 0; i < line; ++i)
            start += m_text.lines[i].size() + 1;
        return start;
    }
    QStringList lines(qint64 first, qint64 count) const override {
        return m_text.lines.mid(qsizetype(first), qsizetype(count));
    }

private:
    ReaderText m_text;
    QString m_all;
};

} // namespace

RollViewAccessible::RollViewAccessible(RollView* view) : ReadOnlyTextAccessible(view) {}

RollView* RollViewAccessible::view() const {
    // The cast holds because the constructor takes nothing but a RollView.
    return static_cast<RollView*>(widget());
}

std::unique_ptr<ostrel::TextLines> RollViewAccessible::textNow() const {
    return std::make_unique<ReaderLines>(view()->readerText());
}

QString RollViewAccessible::text(QAccessible::Text t) const {
    const RollView* v = view();
    const qint64 lines = v->lineCount();
    switch (t) {
    case QAccessible::Name:
        return QStringLiteral("Bobina");
    case QAccessible::Value:
        return lines > 0 ? v->lineText(v->cursorLine()).trimmed() : QString();
    case QAccessible::Description: {
        if (lines == 0)
            return QStringLiteral("Bobina vazia");
        const RollDocument doc = v->documentAt(v->cursorLine());
        const QString where = QStringLiteral("linha %1 de %2").arg(v->cursorLine() + 1).arg(lines);
        // Lines before the first header have no COO and give the place alone. COO 42 with the
        // cursor on line index 4 of 120 gives "Documento COO 000042, linha 5 de 120".
        return doc.coo >= 0 ? QStringLiteral("Documento COO %1, %2")
                                  .arg(doc.coo, 6, 10, QLatin1Char('0'))
                                  .arg(where)
                            : where;
    }
    default:
        return ReadOnlyTextAccessible::text(t);
    }
}

int RollViewAccessible::cursorPosition() const {
    return toInt(view()->readerText().caret);
}

void RollViewAccessible::setCursorPosition(int position) {
    const std::unique_ptr<ostrel::TextLines> now = textNow();
    // Without this check an empty text would give line -1. The position's column is dropped, as
    // the view's cursor is a whole line.
    if (now->lineCount() > 0)
        view()->setCursorLine(view()->firstVisibleLine() + now->lineAtCharacter(position));
}

// The text is what is in sight: any part of it is already there to be seen.
void RollViewAccessible::scrollToSubstring(int, int) {}

// The text's lines are those in sight, from the first one on.
QRect RollViewAccessible::lineCharacterRect(qint64 line, qint64 column) const {
    return view()->characterRect(view()->firstVisibleLine() + line, qsizetype(column));
}

bool RollViewAccessible::lineAndColumnAt(QPoint point, qint64* line, qint64* column) const {
    qint64 at = 0;
    qsizetype col = 0;
    // On failure the caller's line and column are left untouched.
    if (!view()->lineAndColumnAt(point, &at, &col))
        return false;
    *line = at - view()->firstVisibleLine();
    *column = col;
    return true;
}

void installRollViewAccessibility() {
    ostrel::installAccessibility<RollView, RollViewAccessible>();
}

} // namespace bobina
