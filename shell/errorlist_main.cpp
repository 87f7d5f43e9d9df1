// Writes the list of error numbers, "errosecf.txt", from the table the error report uses, so the
// list shipped with the program always says what the program itself says. Run by the build.
#include "shell/errorcodes.h"

#include <QSaveFile>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <errosecf.txt>\n", argv[0]);
        return 2;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray list = errorListFile();
    if (!file.open(QIODevice::WriteOnly) || file.write(list) != list.size() || !file.commit()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
