#pragma once

#include <QAccessibleWidget>

namespace bobina {

class RollView;

// What assistive tools read of the roll: the line under the cursor as the value, and where it
// is (the document's COO, the line's number) as the description.
class RollViewAccessible : public QAccessibleWidget {
public:
    explicit RollViewAccessible(RollView* view);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

private:
    RollView* view() const;
};

// Gives every RollView its RollViewAccessible (once per program).
void installRollViewAccessibility();

} // namespace bobina
