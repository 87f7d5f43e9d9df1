/*
 * Turns the arguments into a CommandLine and writes the usage, help and version texts. All four
 * functions build the same description of the options and hand it to programoptions, so parsing
 * and help work from one table. The parser then adds the complaints that depend on an option's
 * value or on two options given together.
 */
#include "bobina/commandline.h"

#include "common/programoptions.h"

namespace bobina {
namespace {

programoptions::Program bobina() {
    const QString keys = QStringLiteral(
        "Teclas: Ctrl+F procurar, F3 / Shift+F3 próxima / anterior, Ctrl+G documento\n"
        "pelo COO, Ctrl+Cima / Ctrl+Baixo documento anterior / próximo, Home / End\n"
        "início / fim, Ctrl+C copiar o documento, Ctrl+S salvar como PNG ou PDF.\n");
    return {
        .name = "bobina",
        .usage = QStringLiteral("uso: bobina [-d PASTA | --user-data]\n"
                                "     bobina --help | --version\n"),
        .intro = QStringLiteral(
            "Mostra como papel a bobina da impressora fiscal virtual (tarvik_bobina.txt),\n"
            "ao vivo: o que a impressora imprime aparece na hora.\n"
            "\n"
            "Opções:\n"),
        .options = {{"-d", "o nome de uma pasta", "PASTA",
                     QStringLiteral("lê a bobina da pasta de trabalho PASTA")},
                    programoptions::userDataOption(
                        QStringLiteral("lê a bobina da pasta de dados do usuário, a do Calvora\n"
                                       "aberto pelo menu da área de trabalho"),
                        false)},
        .ends = "sai",
        .paragraphs = {QStringLiteral("Sem -d nem --user-data, lê a bobina da pasta atual.\n"),
                       keys}};
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    programoptions::Scan scan = programoptions::scan(bobina(), arguments);
    // main takes an empty folder to mean the current one, so an empty -d is refused here or it
    // would quietly open another roll than the one asked for.
    if (scan.has("-d") && scan.value("-d").isEmpty())
        scan.complain(QStringLiteral("a pasta de -d não pode ser vazia"));
    // main looks at userData first: without this complaint a -d given along with it would be
    // silently ignored.
    if (scan.has("-d") && scan.has("--user-data"))
        scan.complain(QStringLiteral("use -d PASTA ou --user-data, não os dois"));
    using Action = CommandLine::Action;
    // main reads folder and userData only for Show, and error only for Error.
    return {.action = scan.as(Action::Show, Action::Help, Action::Version, Action::Error),
            .folder = scan.value("-d"),
            .userData = scan.has("--user-data"),
            .error = scan.mistake()};
}

QString usageText() {
    return programoptions::usageAfterMistake(bobina());
}

QString helpText() {
    return programoptions::helpText(bobina());
}

QString versionText() {
    return programoptions::versionText(bobina());
}

} // namespace bobina
