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
    QTemporaryDir libDir;
    ASSERT_TRUE(programDir.isValid() && libDir.isValid());
    // Nothing beside the program: the library folder it was installed for, by its full name.
    EXPECT_EQ(LibraryPrinter::defaultPath(programDir.path(), libDir.path()),
              libDir.filePath("libtarvik.so"));
    // Installed, the library folder is reached from the program's own: an unpacked or moved
    // installation finds its own library.
    const QString installed = LibraryPrinter::defaultPath(programDir.path() + "/usr/bin");
    EXPECT_TRUE(installed.startsWith(programDir.path() + "/usr/")) << installed.toStdString();
    EXPECT_TRUE(installed.endsWith("/libtarvik.so"));
    EXPECT_EQ(installed, QDir::cleanPath(installed));
    QFile::copy(QStringLiteral(TARVIK_PATH), programDir.filePath("libtarvik.so"));
    EXPECT_EQ(LibraryPrinter::defaultPath(programDir.path(), libDir.path()),
              programDir.filePath("libtarvik.so"));
}

TEST(Binding, NeverLoadsALibraryPlantedInTheWorkingFolder) {
    QTemporaryDir programDir;
    QTemporaryDir workDir;
    QTemporaryDir libDir;
    ASSERT_TRUE(programDir.isValid() && workDir.isValid() && libDir.isValid());
    // A planted copy that any search by bare name would find: an empty element of the library
    // path is the working folder.
    const QString planted = workDir.filePath("libtarvik.so");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_PATH), planted));
    const QString previousDir = QDir::currentPath();
    const QByteArray previousPath = qgetenv("LD_LIBRARY_PATH");
    ASSERT_TRUE(QDir::setCurrent(workDir.path()));
    qputenv("LD_LIBRARY_PATH", "/nonexistent:");

    const QString path = LibraryPrinter::defaultPath(programDir.path(), libDir.path());
    EXPECT_TRUE(QDir::isAbsolutePath(path)) << path.toStdString();
    const auto binding = LibraryPrinter::bind(path);
    EXPECT_FALSE(binding.printer) << "loaded " << path.toStdString();
    EXPECT_TRUE(binding.problem.contains(libDir.filePath("libtarvik.so")));

    qputenv("LD_LIBRARY_PATH", previousPath);
    QDir::setCurrent(previousDir);
}
