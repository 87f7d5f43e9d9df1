/*
 * Declares the Qt version of the program's dialog interface, so that forms can ask, warn and
 * report through Dialogs without knowing which boxes appear.
 */
#pragma once

#include "shell/dialogs.h"

// Dialogs shown with Qt's own boxes and the program's error report dialog.
class QtDialogs : public Dialogs {
public:
    void message(QWidget* parent, const QString& text) override;
    void errorMessage(QWidget* parent, const QString& text) override;
    // An empty title stands for the application's name.
    Answer confirm(QWidget* parent, const QString& text, const QString& title) override;
    void conversionError(QWidget* parent, const QString& typed) override;
    std::optional<QString> input(QWidget* parent, const QString& title, const QString& prompt,
                                 const QString& value) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& defaultName) override;
    void errorReport(QWidget* parent, int errorCode) override;
    // Returns while the report is still open, so the caller must not expect it to have been read.
    void errorReportNonWaiting(QWidget* parent, int errorCode) override;
    OpenResult openInTextViewer(const QString& fileName) override;
};
