/*
 * Keeps the scripted answers per function name and hands them out in the order they were queued.
 */
#include "tests/support/fakeprinter.h"

void FakePrinter::willReturn(const QString& function, int32_t result) {
    m_results[function].push_back(result);
}

void FakePrinter::willAnswer(const QString& function, const QByteArray& text) {
    m_texts[function].push_back(text);
}

void FakePrinter::alwaysAnswer(const QString& function, const QByteArray& text) {
    m_standingTexts[function] = text;
}

QStringList FakePrinter::take() {
    // The swap leaves calls empty, so the next take() returns only newer lines.
    QStringList taken;
    taken.swap(calls);
    return taken;
}

int32_t FakePrinter::nextResult(const QString& function) {
    auto& queue = m_results[function];
    if (queue.empty())
        return 0;
    const int32_t result = queue.front();
    queue.pop_front();
    return result;
}

QByteArray FakePrinter::nextText(const QString& function) {
    auto& queue = m_texts[function];
    if (queue.empty()) {
        // Reached only with an empty queue: queue "A" with "B" standing, and the answers are "A",
        // "B", "B".
        const auto standing = m_standingTexts.find(function);
        return standing == m_standingTexts.end() ? QByteArray() : standing->second;
    }
    QByteArray text = queue.front();
    queue.pop_front();
    return text;
}
