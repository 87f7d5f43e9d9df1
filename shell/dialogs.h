#pragma once

#include <QString>
#include <optional>

class QWidget;

// Every modal exchange with the operator goes through here, so forms can be driven by tests.
class Dialogs {
public:
    enum class Answer { Yes, No, Closed };
    // How an attempt to open a file in the desktop's text viewer ended.
    enum class OpenResult { Opened, FileNotFound, PathNotFound, ViewerMissing };

    virtual ~Dialogs() = default;

    virtual void message(QWidget* parent, const QString& text) = 0;
    virtual void errorMessage(QWidget* parent, const QString& text) = 0;
    virtual Answer confirm(QWidget* parent, const QString& text, const QString& title = {}) = 0;
    // The one box for a typed value that is not a number, e.g. "'abc' não é um valor inteiro
    // válido.".
    virtual void conversionError(QWidget* parent, const QString& typed) = 0;
    virtual std::optional<QString> input(QWidget* parent, const QString& title,
                                         const QString& prompt, const QString& value) = 0;
    // An empty result means the operator cancelled.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& defaultName) = 0;
    // The error report dialog for a refused command: waits until it is closed.
    virtual void errorReport(QWidget* parent, int errorCode) = 0;
    // The same report, left open while the caller goes on.
    virtual void errorReportNonWaiting(QWidget* parent, int errorCode) = 0;
    virtual OpenResult openInTextViewer(const QString& fileName) = 0;
};

// The wording of the conversion error box, shared by every implementation.
QString conversionErrorText(const QString& typed);
