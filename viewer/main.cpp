#include "viewer/marro.h"
#include "viewer/ostrelapplication.h"

int main(int argc, char* argv[]) {
    // The arguments are Qt's own (-platform and the like); Ostrel takes none of its own.
    ostrel::OstrelApplication app(argc, argv);
    TfMarro fMarro;
    fMarro.show();
    return app.exec();
}
