#include "driver/libraryprinter.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Binding, BindsEveryFunctionOfTheLibrary) {
    const auto binding = LibraryPrinter::bind(QStringLiteral(TARVIK_PATH));
    ASSERT_TRUE(binding.printer) << binding.problem.toStdString();
    EXPECT_TRUE(binding.problem.isEmpty());
}

TEST(Binding, RefusesALibraryThatLacksAFunctionAndNamesIt) {
    const auto binding = LibraryPrinter::bind(QStringLiteral(TARVIK_LACKING_PATH));
    EXPECT_FALSE(binding.printer);
    EXPECT_TRUE(binding.problem.contains("ecfResetRAM")) << binding.problem.toStdString();
    EXPECT_TRUE(binding.problem.contains(QString::fromUtf8("não exporta a função")));
}

TEST(Binding, RefusesAMissingLibraryAndNamesIt) {
    const auto binding = LibraryPrinter::bind(QStringLiteral("/nonexistent/libtarvik.so"));
    EXPECT_FALSE(binding.printer);
    EXPECT_TRUE(binding.problem.contains("/nonexistent/libtarvik.so"));
}

TEST(Binding, PrefersTheLibraryBesideTheProgramAndNeverTheWorkingDirectory) {
    QTemporaryDir programDir;
    ASSERT_TRUE(programDir.isValid());
    // Nothing beside the program: the system's library path, by bare name.
    EXPECT_EQ(LibraryPrinter::defaultPath(programDir.path()), "libtarvik.so");
    QFile::copy(QStringLiteral(TARVIK_PATH), programDir.filePath("libtarvik.so"));
    EXPECT_EQ(LibraryPrinter::defaultPath(programDir.path()), programDir.filePath("libtarvik.so"));
}
