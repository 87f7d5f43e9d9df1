#pragma once

#include <QString>
#include <functional>
#include <map>
#include <vector>

class Form;

// Finds a dialog by its class name ("ItemSaleDialog"), so that a dialog can show a dialog of another
// part of the program without knowing its type. The forms are owned elsewhere (the main window).
//
// The program's dialogs are announced in their start-up order and built later, one at a time
// (buildNext, between the turns of the event loop), so that the main window is up before them.
// Whoever asks for a dialog not built yet gets it at once, with every dialog announced before it
// built first: each dialog is built once, and always in the announced order.
class FormRegistry {
public:
    using Factory = std::function<Form*()>;

    // A form built elsewhere, already there.
    void add(const QString& className, Form* form);
    // A form built later, after every form announced before it.
    void plan(const QString& className, Factory factory);

    // Whether the name is a form of this registry, built or not.
    bool knows(const QString& className) const;
    // The form, built now (with those announced before it) when it was not built yet. Null for
    // an unknown name, and for a form announced after the one being built at this moment: as in
    // the start-up order, that one does not exist yet.
    Form* find(const QString& className);
    // Shows the dialog without modality; returns false when no such dialog exists.
    bool show(const QString& className);

    // Builds the next announced form; false when every one is built.
    bool buildNext();
    void buildAll();
    bool complete() const { return m_next == m_planned.size(); }
    // Called once the last announced form is built, however it came to be built.
    void onComplete(std::function<void()> handler) { m_onComplete = std::move(handler); }

private:
    struct Planned {
        QString className;
        Factory factory;
    };
    void buildThrough(std::size_t index);

    std::map<QString, Form*> m_forms;
    std::vector<Planned> m_planned;
    std::size_t m_next = 0; // the first planned form not built yet
    bool m_building = false;
    std::function<void()> m_onComplete;
};
