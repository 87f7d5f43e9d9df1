#include "bobina/commandline.h"

namespace bobina {

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    const auto fail = [&](const QString& error) {
        line.action = CommandLine::Action::Error;
        line.error = error;
        return line;
    };
    bool folderGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (a == QLatin1String("-v") || a == QLatin1String("--version")) {
            line.action = CommandLine::Action::Version;
            return line;
        }
    }
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("-d")) {
            if (i + 1 >= arguments.size())
                return fail(QStringLiteral("a opção -d pede o nome de uma pasta"));
            line.folder = arguments[++i];
            if (line.folder.isEmpty())
                return fail(QStringLiteral("a pasta de -d não pode ser vazia"));
            if (folderGiven)
                return fail(QStringLiteral("a opção -d foi dada mais de uma vez"));
            folderGiven = true;
        } else if (a == QLatin1String("--user-data")) {
            line.userData = true;
        } else if (a.startsWith(QLatin1Char('-'))) {
            return fail(QStringLiteral("opção desconhecida: %1").arg(a));
        } else {
            return fail(QStringLiteral("argumento inesperado: %1").arg(a));
        }
    }
    if (folderGiven && line.userData)
        return fail(QStringLiteral("use -d PASTA ou --user-data, não os dois"));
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
