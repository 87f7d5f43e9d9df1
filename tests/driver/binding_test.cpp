#include "driver/libraryprinter.h"

#include <QDir>
#include <QFileInfo>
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

TEST(Binding, PrefersTheBuildTreesLibraryBesideTheProgramElseTheInstalledRuntimeFile) {
    struct Case {
        const char* label;
        QStringList beside;      // copies of the library in the program's folder
        bool relativeProgramDir; // the program's folder given as a relative path
        bool expectBeside;       // the program's libtarvik.so rather than the installed file
    };
    const QString soname = QStringLiteral(TARVIK_SONAME);
    const Case cases[] = {
        {"nothing beside the program", {}, false, false},
        {"the build tree's libtarvik.so beside the program", {"libtarvik.so"}, false, true},
        {"the build tree's names beside the program", {"libtarvik.so", soname}, false, true},
        // Beside the program only the build tree's name counts; an installed Calvora takes the
        // runtime file from its library folder.
        {"only the runtime file beside the program", {soname}, false, false},
        // A relative folder would be looked up from the working folder, where anyone may plant a
        // library.
        {"libtarvik.so in a relative program folder", {"libtarvik.so"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir programDir;
        QTemporaryDir libDir;
        ASSERT_TRUE(programDir.isValid() && libDir.isValid());
        for (const QString& name : c.beside)
            ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_PATH), programDir.filePath(name)));
        const QString previousDir = QDir::currentPath();
        QString programDirArg = programDir.path();
        if (c.relativeProgramDir) {
            ASSERT_TRUE(QDir::setCurrent(programDir.path()));
            programDirArg = QStringLiteral(".");
        }
        const QString path = LibraryPrinter::defaultPath(programDirArg, libDir.path());
        QDir::setCurrent(previousDir);
        EXPECT_EQ(path,
                  c.expectBeside ? programDir.filePath("libtarvik.so") : libDir.filePath(soname));
    }
}

TEST(Binding, FindsTheInstalledLibraryThroughTheProgramsOwnFolder) {
    // Installed, the library folder is reached from the program's own: an unpacked or moved
    // installation finds its own library.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString installed = LibraryPrinter::defaultPath(root.path() + "/usr/bin");
    EXPECT_TRUE(installed.startsWith(root.path() + "/usr/")) << installed.toStdString();
    EXPECT_FALSE(installed.startsWith(root.path() + "/usr/bin/")) << installed.toStdString();
    EXPECT_TRUE(installed.endsWith(u'/' + QStringLiteral(TARVIK_SONAME)))
        << installed.toStdString();
    EXPECT_EQ(installed, QDir::cleanPath(installed));
}

TEST(Binding, TheInstalledNameIsOneTheBuiltLibraryAnswersTo) {
    // The build lays out the library as the runtime package does (the real file, its SONAME link
    // and the libtarvik.so link); the installed name must be the one the runtime package ships.
    EXPECT_EQ(QStringLiteral(TARVIK_SONAME),
              QStringLiteral("libtarvik.so.%1")
                  .arg(QString::fromLatin1(CALVORA_VERSION).section(u'.', 0, 0)));
    QTemporaryDir emptyProgramDir;
    ASSERT_TRUE(emptyProgramDir.isValid());
    const QString libDir = QFileInfo(QStringLiteral(TARVIK_PATH)).absolutePath();
    const QString path = LibraryPrinter::defaultPath(emptyProgramDir.path(), libDir);
    EXPECT_NE(path, QFileInfo(QStringLiteral(TARVIK_PATH)).absoluteFilePath());
    const auto binding = LibraryPrinter::bind(path);
    EXPECT_TRUE(binding.printer) << binding.problem.toStdString();
}

TEST(Binding, NeverLoadsALibraryPlantedInTheWorkingFolder) {
    QTemporaryDir programDir;
    QTemporaryDir workDir;
    QTemporaryDir libDir;
    ASSERT_TRUE(programDir.isValid() && workDir.isValid() && libDir.isValid());
    // Planted copies that any search by bare name would find: an empty element of the library
    // path is the working folder.
    for (const QString& name : {QStringLiteral("libtarvik.so"), QStringLiteral(TARVIK_SONAME)})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_PATH), workDir.filePath(name)));
    const QString previousDir = QDir::currentPath();
    const QByteArray previousPath = qgetenv("LD_LIBRARY_PATH");
    ASSERT_TRUE(QDir::setCurrent(workDir.path()));
    qputenv("LD_LIBRARY_PATH", "/nonexistent:");

    const QString path = LibraryPrinter::defaultPath(programDir.path(), libDir.path());
    EXPECT_TRUE(QDir::isAbsolutePath(path)) << path.toStdString();
    const auto binding = LibraryPrinter::bind(path);
    EXPECT_FALSE(binding.printer) << "loaded " << path.toStdString();
    EXPECT_TRUE(binding.problem.contains(libDir.filePath(TARVIK_SONAME)));

    qputenv("LD_LIBRARY_PATH", previousPath);
    QDir::setCurrent(previousDir);
}
