#pragma once

#include <QString>
#include <map>

class Form;

// Finds a dialog by its class name ("Tfrmitem4"), so that a dialog can show a dialog of another
// part of the program without knowing its type. The forms are owned elsewhere (the main window).
class FormRegistry {
public:
    void add(const QString& className, Form* form);
    Form* find(const QString& className) const;
    // Shows the dialog without modality; returns false when no such dialog exists.
    bool show(const QString& className) const;

private:
    std::map<QString, Form*> m_forms;
};
