#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

#include <dlfcn.h>

namespace bobina {

// What assistive tools are told of one object, caught where the platform's bridge would get
// it: the text's changes and the caret's moves.
struct HeardEvent {
    QAccessible::Event type = QAccessible::InvalidEvent;
    int position = -1; // where the text changed, or the caret
    QString removed;
    QString inserted;
};

// Turns Qt's accessibility on or off, as a screen reader's bridge does when the reader starts:
// until then Qt hands no event to anyone. Qt's own tests do it through the platform's
// accessibility object, whose header is not installed; it is reached by its exported names.
// False when this Qt has no such names.
inline bool setScreenReaderRunning(bool on) {
    using Accessibility = void* (*)(const void* integration);
    using SetActive = void (*)(void* accessibility, bool active);
    auto* const* integration = static_cast<void* const*>(
        dlsym(RTLD_DEFAULT, "_ZN22QGuiApplicationPrivate20platform_integrationE"));
    const auto accessibility = reinterpret_cast<Accessibility>(
        dlsym(RTLD_DEFAULT, "_ZNK20QPlatformIntegration13accessibilityEv"));
    const auto setActive =
        reinterpret_cast<SetActive>(dlsym(RTLD_DEFAULT, "_ZN22QPlatformAccessibility9setActiveEb"));
    if (!integration || !*integration || !accessibility || !setActive)
        return false;
    void* platform = accessibility(*integration);
    if (!platform)
        return false;
    setActive(platform, on);
    return QAccessible::isActive() == on;
}

class ReaderEvents {
public:
    explicit ReaderEvents(QObject* from) : m_from(from), m_wasActive(QAccessible::isActive()) {
        s_current = this;
        m_previous = QAccessible::installUpdateHandler(&ReaderEvents::handle);
        EXPECT_TRUE(setScreenReaderRunning(true)) << "no event can be caught";
    }
    ~ReaderEvents() {
        setScreenReaderRunning(m_wasActive);
        QAccessible::installUpdateHandler(m_previous);
        s_current = nullptr;
    }
    ReaderEvents(const ReaderEvents&) = delete;
    ReaderEvents& operator=(const ReaderEvents&) = delete;

    const std::vector<HeardEvent>& events() const { return m_events; }
    void clear() { m_events.clear(); }

    // The text as a reader that was told `text` and then the changes holds it.
    QString applyTo(QString text) const {
        for (const HeardEvent& e : m_events) {
            if (e.type == QAccessible::TextCaretMoved)
                continue;
            if (text.mid(e.position, e.removed.size()) != e.removed)
                return QStringLiteral("<removed text not there: %1>").arg(e.removed);
            text.replace(e.position, e.removed.size(), e.inserted);
        }
        return text;
    }
    // Where the caret was last said to be; -1 when it was not.
    int lastCaret() const {
        for (auto e = m_events.rbegin(); e != m_events.rend(); ++e) {
            if (e->type == QAccessible::TextCaretMoved)
                return e->position;
        }
        return -1;
    }
    // The texts inserted, in order.
    QString inserted() const {
        QString all;
        for (const HeardEvent& e : m_events)
            all += e.inserted;
        return all;
    }
    int count(QAccessible::Event type) const {
        int n = 0;
        for (const HeardEvent& e : m_events)
            n += e.type == type;
        return n;
    }

private:
    static void handle(QAccessibleEvent* event) {
        ReaderEvents* self = s_current;
        if (!self || event->object() != self->m_from)
            return;
        HeardEvent heard;
        heard.type = event->type();
        switch (event->type()) {
        case QAccessible::TextInserted: {
            auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
            heard.position = e->changePosition();
            heard.inserted = e->textInserted();
            break;
        }
        case QAccessible::TextRemoved: {
            auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
            heard.position = e->changePosition();
            heard.removed = e->textRemoved();
            break;
        }
        case QAccessible::TextUpdated: {
            auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
            heard.position = e->changePosition();
            heard.removed = e->textRemoved();
            heard.inserted = e->textInserted();
            break;
        }
        case QAccessible::TextCaretMoved:
            heard.position = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
            break;
        default:
            return;
        }
        self->m_events.push_back(heard);
    }

    static inline ReaderEvents* s_current = nullptr;
    QObject* m_from;
    bool m_wasActive;
    QAccessible::UpdateHandler m_previous = nullptr;
    std::vector<HeardEvent> m_events;
};

} // namespace bobina
