#include "marro.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ostrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ostrel"));
    // The arguments are Qt's own (-platform and the like); Ostrel takes none of its own.
    TfMarro fMarro;
    fMarro.show();
    return app.exec();
}
