#pragma once

#include <QAccessibleTextInterface>
#include <QAccessibleWidget>
#include <QStringList>

#include <memory>

class QAbstractScrollArea;

namespace ostrel {

// A text made of lines joined by '\n', as a view gives it to assistive tools for one question.
class TextLines {
public:
    virtual ~TextLines() = default;
    virtual qint64 characterCount() const = 0;
    virtual qint64 lineCount() const = 0;
    // The line holding a character (the '\n' after a line is that line's), and the character a
    // line starts at.
    virtual qint64 lineAtCharacter(qint64 offset) const = 0;
    virtual qint64 lineStart(qint64 line) const = 0;
    // Lines from `first` on, at most `count` of them, each without its '\n'.
    virtual QStringList lines(qint64 first, qint64 count) const = 0;
};

// What screen readers and UI automation see of a read-only, multi-line view of lines whose text
// cannot be selected: the text interface answered from the lines a question touches. A view
// gives its text and where it draws it; the caret, the value and what scrolling to a piece does
// are its own.
class ReadOnlyTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadOnlyTextAccessible(QAbstractScrollArea* view);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    using QAccessibleWidget::text;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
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
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    // The text as it is now.
    virtual std::unique_ptr<TextLines> textNow() const = 0;
    // Where the view draws a character of a line of that text, in viewport coordinates; and the
    // line and column at a point of the viewport (false when no line is there).
    virtual QRect lineCharacterRect(qint64 line, qint64 column) const = 0;
    virtual bool lineAndColumnAt(QPoint point, qint64* line, qint64* column) const = 0;

    // An offset or a count of characters as the interface's int.
    static int toInt(qint64 value);

private:
    QAbstractScrollArea* area() const;
};

// Gives every `View` an `Accessible` (the factory is installed once per process).
template <class View, class Accessible> void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (auto* view = qobject_cast<View*>(object))
                return new Accessible(view);
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace ostrel
