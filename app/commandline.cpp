#include "app/commandline.h"

#include "common/programoptions.h"

CommandLine parseCommandLine(const QStringList& arguments) {
    bool setAccessCode = false;
    bool checkLibrary = false;
    const programoptions::Scan scan =
        programoptions::scan(arguments, [&](const QStringList& words, qsizetype i) {
            if (words.at(i) == QLatin1StringView("--set-access-code"))
                setAccessCode = true;
            else if (words.at(i) == QLatin1StringView("--check-library"))
                checkLibrary = true;
            else
                return 0;
            return 1;
        });
    CommandLine line;
    line.userData = scan.userData;
    if (scan.help)
        line.action = CommandLine::Action::Help;
    else if (scan.version)
        line.action = CommandLine::Action::Version;
    else if (!scan.wrong.isEmpty()) {
        line.action = CommandLine::Action::Wrong;
        line.wrong = scan.wrong;
    } else if (setAccessCode && checkLibrary) {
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
        .arg(programoptions::userDataFolder());
}

QString usageText(const QString& wrong) {
    return QStringLiteral("calvora: %1\n"
                          "uso: calvora [--user-data]\n"
                          "     calvora --set-access-code | --check-library | --help | --version\n"
                          "Mais informações: calvora --help\n")
        .arg(wrong);
}
