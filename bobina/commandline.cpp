#include "bobina/commandline.h"

#include "common/programoptions.h"

namespace bobina {

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    QString folderProblem;
    bool folderGiven = false;
    const programoptions::Scan scan =
        programoptions::scan(arguments, [&](const QStringList& words, qsizetype i) {
            if (words.at(i) != QLatin1StringView("-d"))
                return 0;
            if (i + 1 >= words.size()) {
                folderProblem = QStringLiteral("a opção -d pede o nome de uma pasta");
                return 1;
            }
            if (folderGiven && folderProblem.isEmpty())
                folderProblem = QStringLiteral("a opção -d foi dada mais de uma vez");
            line.folder = words.at(i + 1);
            if (line.folder.isEmpty() && folderProblem.isEmpty())
                folderProblem = QStringLiteral("a pasta de -d não pode ser vazia");
            folderGiven = true;
            return 2;
        });
    line.userData = scan.userData;
    const QString error = !scan.wrong.isEmpty()      ? scan.wrong
                          : !folderProblem.isEmpty() ? folderProblem
                          : folderGiven && line.userData
                              ? QStringLiteral("use -d PASTA ou --user-data, não os dois")
                              : QString();
    if (scan.help)
        line.action = CommandLine::Action::Help;
    else if (scan.version)
        line.action = CommandLine::Action::Version;
    else if (!error.isEmpty()) {
        line.action = CommandLine::Action::Error;
        line.error = error;
    }
    return line;
}

QString usageText() {
    return QStringLiteral("uso: bobina [-d PASTA | --user-data]\n"
                          "     bobina --help | --version\n");
}

QString helpText() {
    return usageText() +
           QStringLiteral(
               "\n"
               "Mostra como papel a bobina da impressora fiscal virtual (tarvik_bobina.txt),\n"
               "ao vivo: o que a impressora imprime aparece na hora.\n"
               "\n"
               "Opções:\n"
               "  -d PASTA       lê a bobina da pasta de trabalho PASTA\n"
               "  --user-data    lê a bobina da pasta de dados do usuário, a do Calvora\n"
               "                 aberto pelo menu da área de trabalho\n"
               "  -h, --help     mostra esta ajuda e sai\n"
               "  -v, --version  mostra a versão e sai\n"
               "\n"
               "Sem -d nem --user-data, lê a bobina da pasta atual.\n"
               "\n"
               "Teclas: Ctrl+F procurar, F3 / Shift+F3 próxima / anterior, Ctrl+G documento\n"
               "pelo COO, Ctrl+Cima / Ctrl+Baixo documento anterior / próximo, Home / End\n"
               "início / fim, Ctrl+C copiar o documento, Ctrl+S salvar como PNG ou PDF.\n");
}

QString versionText() {
    return QStringLiteral("bobina %1\n").arg(QStringLiteral(CALVORA_VERSION));
}

} // namespace bobina
