#include "viewer/commandline.h"

#include "common/programoptions.h"

namespace ostrel {

CommandLine parseCommandLine(const QStringList& arguments) {
    const programoptions::Scan scan =
        programoptions::scan(arguments, [](const QStringList&, qsizetype) { return 0; });
    CommandLine line;
    line.userData = scan.userData;
    if (scan.help)
        line.action = CommandLine::Action::Help;
    else if (scan.version)
        line.action = CommandLine::Action::Version;
    else if (!scan.wrong.isEmpty()) {
        line.action = CommandLine::Action::Wrong;
        line.wrong = scan.wrong;
    }
    return line;
}

QString helpText() {
    return QStringLiteral(
               "uso: ostrel [--user-data]\n"
               "     ostrel --help | --version\n"
               "\n"
               "Mostra o log de protocolo zul_xlog.txt do driver da impressora fiscal, o da\n"
               "pasta atual, rolado até o fim.\n"
               "\n"
               "  --user-data    lê o log da pasta de dados do usuário, onde o Calvora\n"
               "                 trabalha quando iniciado pelo menu do ambiente:\n"
               "                 %1\n"
               "  -h, --help     mostra esta ajuda e termina\n"
               "  -v, --version  mostra a versão e termina\n"
               "\n"
               "Também aceita as opções do Qt (-platform, -style, -reverse...).\n"
               "\n"
               "Estado de saída: 0 ao fechar o programa; 1 quando o log não pode ser aberto ou\n"
               "a pasta de dados do usuário não pode ser usada; 2 quando a linha de comando\n"
               "está errada.\n")
        .arg(programoptions::userDataFolder());
}

QString usageText(const QString& wrong) {
    return QStringLiteral("ostrel: %1\n"
                          "uso: ostrel [--user-data]\n"
                          "     ostrel --help | --version\n"
                          "Mais informações: ostrel --help\n")
        .arg(wrong);
}

} // namespace ostrel
