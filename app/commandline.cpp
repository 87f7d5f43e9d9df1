/*
 * Describes calvora's options once, in a programoptions::Program, and derives the parser, the help
 * and the usage message from that description. An option added to the table still needs a branch
 * in parseCommandLine if it selects an action.
 */
#include "app/commandline.h"

#include "common/programoptions.h"

namespace {

// Built afresh at each call, so parsing and both texts work from the same table and cannot drift
// apart.
programoptions::Program calvora() {
    const QString setAccessCode =
        QStringLiteral("troca o código de acesso das operações técnicas: pede o\n"
                       "novo código duas vezes no terminal, sem eco, e guarda só o\n"
                       "seu resumo (PBKDF2) em ~/.config/Calvora/calvora.ini");
    const QString checkLibrary =
        QStringLiteral("carrega a biblioteca da impressora com todas as funções,\n"
                       "diz qual e termina, sem abrir janela");
    // Help text only: the codes themselves are returned elsewhere, such as the 2 that main returns
    // for a wrong command line, so both have to change together.
    const QString exitStatus = QStringLiteral(
        "Estado de saída: 0 ao fechar o programa ou com tudo feito; 1 quando a pasta de\n"
        "trabalho não pode ser usada ou o código de acesso não foi trocado; 2 quando falta\n"
        "a biblioteca ou uma das suas funções, ou a linha de comando está errada.\n");
    return {
        .name = "calvora",
        .usage = QStringLiteral(
            "uso: calvora [--user-data]\n"
            "     calvora --set-access-code | --check-library | --help | --version\n"),
        .intro = QStringLiteral(
            "Opera todas as funções de uma impressora fiscal (ECF) pela biblioteca do\n"
            "driver libtarvik. Trabalha na pasta atual, onde a impressora virtual guarda a\n"
            "memória, a bobina e o log.\n"
            "\n"),
        .options = {programoptions::userDataOption(
                        QStringLiteral("trabalha na pasta de dados do usuário, criada no primeiro\n"
                                       "uso (assim o inicia o menu do ambiente):\n"),
                        true),
                    {"--set-access-code", nullptr, nullptr, setAccessCode},
                    {"--check-library", nullptr, nullptr, checkLibrary}},
        .ends = "termina",
        .paragraphs = {programoptions::qtOptionsParagraph(), exitStatus}};
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    programoptions::Scan scan = programoptions::scan(calvora(), arguments);
    // Each option is valid alone, so this clash between the two has to be checked here, after the
    // scan.
    if (scan.has("--set-access-code") && scan.has("--check-library"))
        scan.complain(QStringLiteral("--set-access-code e --check-library não andam juntas"));
    using Action = CommandLine::Action;
    // The first test wins when both errands are given, which is why the clash is reported before
    // this choice is made.
    const Action run = scan.has("--set-access-code") ? Action::SetAccessCode
                       : scan.has("--check-library") ? Action::CheckLibrary
                                                     : Action::Run;
    return {.action = scan.as(run, Action::Help, Action::Version, Action::Wrong),
            .userData = scan.has("--user-data"),
            .wrong = scan.mistake()};
}

QString helpText() {
    return programoptions::helpText(calvora());
}

QString usageText(const QString& wrong) {
    return programoptions::mistakeText(calvora(), wrong);
}
