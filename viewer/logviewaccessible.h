#pragma once

#include "viewer/textpieces.h"

#include <QAccessibleTextInterface>
#include <QAccessibleWidget>

namespace ostrel {

class LogView;

// What screen readers and UI automation see of a LogView: a read-only multi-line text whose
// characters are the display lines joined by '\n'. Every query is answered from the index and
// the few lines it touches, never from a copy of the whole log.
class LogViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LogViewAccessible(LogView* view);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    LogView* view() const;
    // The piece of text around `offset` that `boundary` selects, with its offsets.
    QString pieceAt(qint64 offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                    int* endOffset) const;
    // The same within a text that is not empty, `offset` on one of its characters.
    TextPiece pieceOf(qint64 offset, QAccessible::TextBoundaryType boundary) const;
};

// Registers the factory that gives every LogView its LogViewAccessible (once per process).
void installLogViewAccessibility();

} // namespace ostrel
