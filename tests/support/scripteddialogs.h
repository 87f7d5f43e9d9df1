#pragma once

#include "shell/dialogs.h"
#include "tests/support/qtprint.h"

#include <QStringList>
#include <functional>
#include <deque>

// Dialogs for form tests: every box is recorded as a line ("message: Retorno: 4",
// "errorReport: 115", "confirm: Deseja mudar?"), and the questions are answered from queues. A
// question with no answer queued fails the test.
class ScriptedDialogs : public Dialogs {
public:
    QStringList shown;

    std::deque<Answer> confirmAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<QString> saveAnswers;
    std::deque<OpenResult> openResults;

    // Runs while a plain message waits: the operator acts (on the printer) before closing it.
    std::function<void(const QString&)> onMessage;
    void message(QWidget* parent, const QString& text) override;
    void errorMessage(QWidget* parent, const QString& text) override;
    Answer confirm(QWidget* parent, const QString& text, const QString& title) override;
    void conversionError(QWidget* parent, const QString& typed) override;
    std::optional<QString> input(QWidget* parent, const QString& title, const QString& prompt,
                                 const QString& value) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& defaultName) override;
    void errorReport(QWidget* parent, int errorCode) override;
    void errorReportNonWaiting(QWidget* parent, int errorCode) override;
    OpenResult openInTextViewer(const QString& fileName) override;

    // The boxes shown so far, and forget them.
    QStringList take();
};
