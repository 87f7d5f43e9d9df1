#include "bobina/rollviewaccessible.h"

#include "bobina/rollview.h"

namespace bobina {

RollViewAccessible::RollViewAccessible(RollView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

RollView* RollViewAccessible::view() const {
    return static_cast<RollView*>(widget());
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
        return doc.coo >= 0 ? QStringLiteral("Documento COO %1, %2")
                                  .arg(doc.coo, 6, 10, QLatin1Char('0'))
                                  .arg(where)
                            : where;
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State RollViewAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    return s;
}

namespace {
QAccessibleInterface* rollViewFactory(const QString&, QObject* object) {
    if (auto* view = qobject_cast<RollView*>(object))
        return new RollViewAccessible(view);
    return nullptr;
}
} // namespace

void installRollViewAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(rollViewFactory);
        return true;
    }();
    (void)installed;
}

} // namespace bobina
