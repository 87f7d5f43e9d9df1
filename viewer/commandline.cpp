/*
 * Describes the command line of ostrel as data and leaves scanning and wording to programoptions.
 * The parser, the usage text and the help all build on the same ostrel() description, so an option
 * added there reaches all three.
 */
#include "viewer/commandline.h"

#include "common/programoptions.h"

namespace ostrel {
namespace {

programoptions::Program ostrel() {
    // These codes are only text here; a change to what the program returns has to be repeated in
    // it.
    const QString exitStatus = QStringLiteral(
        "Estado de saída: 0 ao fechar o programa; 1 quando o log não pode ser aberto ou\n"
        "a pasta de dados do usuário não pode ser usada; 2 quando a linha de comando\n"
        "está errada.\n");
    return {.name = "ostrel",
            .usage = QStringLiteral("uso: ostrel [--user-data]\n"
                                    "     ostrel --help | --version\n"),
            .intro = QStringLiteral(
                "Mostra o log de protocolo zul_xlog.txt do driver da impressora fiscal, o da\n"
                "pasta atual, rolado até o fim.\n"
                "\n"),
            .options = {programoptions::userDataOption(
                QStringLiteral("lê o log da pasta de dados do usuário, onde o Calvora\n"
                               "trabalha quando iniciado pelo menu do ambiente:\n"),
                true)},
            .ends = "termina",
            .paragraphs = {programoptions::qtOptionsParagraph(), exitStatus}};
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    const programoptions::Scan scan = programoptions::scan(ostrel(), arguments);
    using Action = CommandLine::Action;
    // All three fields are filled whatever the action is, so a caller looks at action before using
    // the others.
    return {.action = scan.as(Action::Run, Action::Help, Action::Version, Action::Wrong),
            .userData = scan.has("--user-data"),
            .wrong = scan.mistake()};
}

QString usageText(const QString& wrong) {
    return programoptions::mistakeText(ostrel(), wrong);
}

QString helpText() {
    return programoptions::helpText(ostrel());
}

} // namespace ostrel
