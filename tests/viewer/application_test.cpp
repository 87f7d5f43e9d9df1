/*
 * Checks the wrapper around event delivery: it passes on the result of the call, and turns an
 * escaping exception into one report and a result of false.
 */
#include "viewer/ostrelapplication.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

TEST(DeliverReportingExceptions, AnEscapingExceptionIsReportedAndTheProgramGoesOn) {
    struct Row {
        const char* what;
        std::function<bool()> deliver;
        bool result;
        std::vector<QString> reports;
    };
    // A standard exception is reported with its what() text read as UTF-8, so the accent survives;
    // a thrown int has no text and gets a fixed one. A plain false reports nothing.
    const std::vector<Row> rows = {
        {"handled", [] { return true; }, true, {}},
        {"not handled", [] { return false; }, false, {}},
        {"standard exception",
         []() -> bool { throw std::runtime_error("sem memória"); },
         false,
         {QStringLiteral("sem memória")}},
        {"anything else",
         []() -> bool { throw 42; },
         false,
         {QStringLiteral("Exceção desconhecida.")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<QString> reports;
        const bool result = ostrel::deliverReportingExceptions(
            row.deliver, [&](const QString& text) { reports.push_back(text); });
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(reports, row.reports);
    }
}

} // namespace
