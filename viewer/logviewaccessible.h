#pragma once

#include "viewer/readonlytextaccessible.h"

namespace ostrel {

class LogView;

// What screen readers and UI automation see of a LogView: a read-only multi-line text whose
// characters are the display lines joined by '\n'. Every query is answered from the index and
// the few lines it touches, never from a copy of the whole log.
class LogViewAccessible : public ReadOnlyTextAccessible {
public:
    explicit LogViewAccessible(LogView* view);

    QString text(QAccessible::Text type) const override;
    using ReadOnlyTextAccessible::text;

    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    void scrollToSubstring(int startIndex, int endIndex) override;

private:
    LogView* view() const;
    // ReadOnlyTextAccessible
    std::unique_ptr<TextLines> textNow() const override;
    QRect lineCharacterRect(qint64 line, qint64 column) const override;
    bool lineAndColumnAt(QPoint point, qint64* line, qint64* column) const override;
};

// Registers the factory that gives every LogView its LogViewAccessible (once per process).
void installLogViewAccessibility();

} // namespace ostrel
