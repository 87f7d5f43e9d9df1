// What each dialog of the start-up order costs to build: the processor time of its constructor,
// in the order and with the context the program uses. Processor time, not wall time, so that
// other work on the machine does not count. Usage: dialog_cost (from the build's bin folder).
#include "app/formcatalog.h"
#include "app/startup.h"
#include "driver/libraryprinter.h"
#include "shell/form.h"
#include "shell/formregistry.h"
#include "shell/qtdialogs.h"
#include "shell/runvalues.h"

#include <QApplication>
#include <cstdio>
#include <ctime>

namespace {

double processorMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    prepareApplication(app); // the program's style and texts
    LibraryPrinter::Binding binding = LibraryPrinter::bind(QCoreApplication::applicationDirPath() +
                                                           QStringLiteral("/libtarvik.so"));
    if (!binding.printer) {
        std::fprintf(stderr, "%s\n", qPrintable(binding.problem));
        return 2;
    }
    QtDialogs dialogs;
    RunValues values;
    FormRegistry registry;
    const FormContext context{*binding.printer, dialogs, values, registry};
    QWidget owner;
    double total = 0;
    for (const FormRecipe& recipe : formCatalog()) {
        if (!recipe.create)
            continue;
        const double start = processorMs();
        recipe.create(context, &owner);
        const double spent = processorMs() - start;
        total += spent;
        std::printf("%-16s %6.2f ms\n", qPrintable(recipe.className), spent);
    }
    std::printf("%-16s %6.2f ms\n", "all", total);
    return 0;
}
