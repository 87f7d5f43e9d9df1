#include "viewer/logviewaccessible.h"

#include "viewer/logview.h"

namespace ostrel {

namespace {

// The whole log as text, read from the index a question at a time.
class DocumentLines : public TextLines {
public:
    explicit DocumentLines(const LogDocument& document) : m_document(document) {}

    qint64 characterCount() const override { return m_document.characterCount(); }
    qint64 lineCount() const override { return m_document.lineCount(); }
    qint64 lineAtCharacter(qint64 offset) const override {
        return m_document.lineAtCharacter(offset);
    }
    qint64 lineStart(qint64 line) const override { return m_document.lineCharacterStart(line); }
    QStringList lines(qint64 first, qint64 count) const override {
        QStringList text;
        for (const QByteArray& line : m_document.lines(first, count))
            text << QString::fromLatin1(line);
        return text;
    }

private:
    const LogDocument& m_document;
};

} // namespace

void installLogViewAccessibility() {
    installAccessibility<LogView, LogViewAccessible>();
}

LogViewAccessible::LogViewAccessible(LogView* view) : ReadOnlyTextAccessible(view) {}

LogView* LogViewAccessible::view() const {
    return static_cast<LogView*>(widget());
}

std::unique_ptr<TextLines> LogViewAccessible::textNow() const {
    return std::make_unique<DocumentLines>(view()->document());
}

QString LogViewAccessible::text(QAccessible::Text type) const {
    // The value is what is in sight: a whole log may be hundreds of megabytes. The whole text
    // stays reachable through the text interface.
    if (type == QAccessible::Value)
        return view()->visibleText();
    return ReadOnlyTextAccessible::text(type);
}

int LogViewAccessible::cursorPosition() const {
    // No caret: reading starts with the first line in sight.
    return toInt(view()->document().lineCharacterStart(view()->firstVisibleLine()));
}

void LogViewAccessible::setCursorPosition(int position) {
    view()->scrollToLine(view()->document().lineAtCharacter(position));
}

void LogViewAccessible::scrollToSubstring(int startIndex, int) {
    view()->scrollToLine(view()->document().lineAtCharacter(startIndex));
}

QRect LogViewAccessible::lineCharacterRect(qint64 line, qint64 column) const {
    return view()->characterRect(line, column);
}

bool LogViewAccessible::lineAndColumnAt(QPoint point, qint64* line, qint64* column) const {
    return view()->lineAndColumnAt(point, line, column);
}

} // namespace ostrel
