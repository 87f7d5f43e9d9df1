/*
 * Binds a printer library by its path and checks both outcomes: a failed binding gives nothing
 * usable and leaves exactly one message that names the cause, a successful one gives a printer and
 * leaves no message.
 */
#include "app/startup.h"
#include "driver/printer.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

TEST(Startup, ALibraryLackingAFunctionIsRefusedWithAClearMessage) {
    ScriptedDialogs dialogs;
    EXPECT_FALSE(bindPrinterOrExplain(QStringLiteral(TARVIK_LACKING_PATH), dialogs));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("errorMessage: "));
    EXPECT_TRUE(dialogs.shown[0].contains("ecfResetRAM"));
}

TEST(Startup, AMissingLibraryIsRefusedWithAClearMessage) {
    ScriptedDialogs dialogs;
    EXPECT_FALSE(bindPrinterOrExplain(QStringLiteral("/nonexistent/libtarvik.so"), dialogs));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].contains("/nonexistent/libtarvik.so"));
}

TEST(Startup, TheWholeLibraryBinds) {
    ScriptedDialogs dialogs;
    const auto printer = bindPrinterOrExplain(QStringLiteral(TARVIK_PATH), dialogs);
    ASSERT_TRUE(printer);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // A call through the bound printer must bring back text, which goes beyond the binding itself.
    EXPECT_FALSE(printer->ecfDLLVersion(1).text().isEmpty());
}
