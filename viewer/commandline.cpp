#include "viewer/commandline.h"

#include "common/qtoptions.h"

#include <QStandardPaths>

namespace ostrel {

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    bool help = false;
    bool version = false;
    for (qsizetype i = 0; i < arguments.size();) {
        if (const int taken = qtoptions::length(arguments, i)) {
            i += taken;
            continue;
        }
        const QString& argument = arguments.at(i++);
        if (argument == QLatin1StringView("--user-data"))
            line.userData = true;
        else if (argument == QLatin1StringView("--help") || argument == QLatin1StringView("-h"))
            help = true;
        else if (argument == QLatin1StringView("--version") || argument == QLatin1StringView("-v"))
            version = true;
        else {
            line.action = CommandLine::Action::Wrong;
            line.wrong = argument.startsWith(u'-')
                             ? QStringLiteral("opção desconhecida: %1").arg(argument)
                             : QStringLiteral("argumento inesperado: %1").arg(argument);
            return line;
        }
    }
    if (help)
        line.action = CommandLine::Action::Help;
    else if (version)
        line.action = CommandLine::Action::Version;
    return line;
}

QString userDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/calvora");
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
        .arg(userDataFolder());
}

QString usageText(const QString& wrong) {
    return QStringLiteral("ostrel: %1\n"
                          "uso: ostrel [--user-data]\n"
                          "     ostrel --help | --version\n"
                          "Mais informações: ostrel --help\n")
        .arg(wrong);
}

} // namespace ostrel
