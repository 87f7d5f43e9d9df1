/*
 * Replaces real boxes with a record and queued answers: each box appends one line to `shown`, and
 * a call that needs an answer takes the front of its own queue. Answers must therefore be queued
 * in the order the boxes of that kind will come. Messages and error reports use no queue.
 */
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace {

template <class T> bool answered(const std::deque<T>& queue, const QString& box) {
    if (queue.empty())
        ADD_FAILURE() << "unexpected box: " << box.toStdString();
    // ADD_FAILURE marks the test as failed without leaving the function, so the caller still gets
    // false and goes on with its fallback.
    return !queue.empty();
}

template <class T> T next(std::deque<T>& queue, const QString& box, T fallback) {
    if (!answered(queue, box))
        return fallback;
    T answer = queue.front();
    queue.pop_front();
    return answer;
}

} // namespace

void ScriptedDialogs::message(QWidget*, const QString& text) {
    shown << QStringLiteral("message: ") + text;
    // The line is recorded before the callback runs, so the callback already finds it in `shown`,
    // and boxes it causes come after it.
    if (onMessage)
        onMessage(text);
}

void ScriptedDialogs::errorMessage(QWidget*, const QString& text) {
    shown << QStringLiteral("errorMessage: ") + text;
}

Dialogs::Answer ScriptedDialogs::confirm(QWidget*, const QString& text, const QString& title) {
    // A title is put before the text with a bar: title "A" and text "B" give "confirm: A|B", no
    // title gives "confirm: B".
    shown << QStringLiteral("confirm: ") + (title.isEmpty() ? QString() : title + u'|') + text;
    return next(confirmAnswers, shown.last(), Answer::Closed);
}

void ScriptedDialogs::conversionError(QWidget*, const QString& typed) {
    shown << QStringLiteral("conversionError: ") + conversionErrorText(typed);
}

std::optional<QString> ScriptedDialogs::input(QWidget*, const QString& title, const QString& prompt,
                                              const QString& value) {
    shown << QStringLiteral("input: %1|%2|%3").arg(title, prompt, value);
    if (!answered(inputAnswers, shown.last()))
        return std::nullopt;
    // The text is taken out on its own: GCC 12 sees a copy of the whole optional for a read of
    // an uninitialised value (a false warning once optimised).
    const bool given = inputAnswers.front().has_value();
    const QString text = inputAnswers.front().value_or(QString());
    inputAnswers.pop_front();
    // A queued nullopt comes back as nullopt, while a queued empty text comes back as an empty
    // string; the flag keeps the two apart once the entry is popped.
    if (!given)
        return std::nullopt;
    return text;
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString& title, const QString& filter,
                                      const QString& defaultName) {
    shown << QStringLiteral("save: %1|%2|%3").arg(title, filter, defaultName);
    return next(saveAnswers, shown.last(), QString());
}

void ScriptedDialogs::errorReport(QWidget*, int errorCode) {
    shown << QStringLiteral("errorReport: %1").arg(errorCode);
}

void ScriptedDialogs::errorReportNonWaiting(QWidget*, int errorCode) {
    shown << QStringLiteral("errorReportNonWaiting: %1").arg(errorCode);
}

Dialogs::OpenResult ScriptedDialogs::openInTextViewer(const QString& fileName) {
    shown << QStringLiteral("open: ") + fileName;
    return next(openResults, shown.last(), OpenResult::Opened);
}

QStringList ScriptedDialogs::take() {
    QStringList boxes = shown;
    shown.clear();
    return boxes;
}
