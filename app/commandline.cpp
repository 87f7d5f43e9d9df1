#include "app/commandline.h"

#include "app/workingfolder.h"
#include "common/qtoptions.h"

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    bool help = false;
    bool version = false;
    bool setAccessCode = false;
    bool checkLibrary = false;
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
        else if (argument == QLatin1StringView("--set-access-code"))
            setAccessCode = true;
        else if (argument == QLatin1StringView("--check-library"))
            checkLibrary = true;
        else {
            line.action = CommandLine::Action::Wrong;
            line.wrong = argument.startsWith(u'-')
                             ? QStringLiteral("opção desconhecida: %1").arg(argument)
                             : QStringLiteral("argumento inesperado: %1").arg(argument);
            return line;
        }
    }
    // --help and --version answer whatever else is there, as command-line programs do.
    if (help)
        line.action = CommandLine::Action::Help;
    else if (version)
        line.action = CommandLine::Action::Version;
    else if (setAccessCode && checkLibrary) {
        line.action = CommandLine::Action::Wrong;
        line.wrong = QStringLiteral("--set-access-code e --check-library não andam juntas");
    } else if (setAccessCode)
        line.action = CommandLine::Action::SetAccessCode;
    else if (checkLibrary)
        line.action = CommandLine::Action::CheckLibrary;
    return line;
}

QString helpText() {
    return QStringLiteral(
               "uso: calvora [--user-data]\n"
               "     calvora --set-access-code | --check-library | --help | --version\n"
               "\n"
               "Opera todas as funções de uma impressora fiscal (ECF) pela biblioteca do\n"
               "driver libtarvik. Trabalha na pasta atual, onde a impressora virtual guarda a\n"
               "memória, a bobina e o log.\n"
               "\n"
               "  --user-data        trabalha na pasta de dados do usuário, criada no primeiro\n"
               "                     uso (assim o inicia o menu do ambiente):\n"
               "                     %1\n"
               "  --set-access-code  troca o código de acesso das operações técnicas: pede o\n"
               "                     novo código duas vezes no terminal, sem eco, e guarda só o\n"
               "                     seu resumo (PBKDF2) em ~/.config/Calvora/calvora.ini\n"
               "  --check-library    carrega a biblioteca da impressora com todas as funções,\n"
               "                     diz qual e termina, sem abrir janela\n"
               "  -h, --help         mostra esta ajuda e termina\n"
               "  -v, --version      mostra a versão e termina\n"
               "\n"
               "Também aceita as opções do Qt (-platform, -style, -reverse...).\n"
               "\n"
               "Estado de saída: 0 ao fechar o programa ou com tudo feito; 1 quando a pasta de\n"
               "trabalho não pode ser usada ou o código de acesso não foi trocado; 2 quando falta\n"
               "a biblioteca ou uma das suas funções, ou a linha de comando está errada.\n")
        .arg(userDataFolder());
}

QString usageText(const QString& wrong) {
    return QStringLiteral("calvora: %1\n"
                          "uso: calvora [--user-data]\n"
                          "     calvora --set-access-code | --check-library | --help | --version\n"
                          "Mais informações: calvora --help\n")
        .arg(wrong);
}
