// tarvikctl: the control panel of the virtual printer, for tests and demonstrations. It edits
// the control file in a working directory; the library reads it at its next call.
#include "tarvik/control.h"
#include "tarvik/device/controlsocket.h"
#include "tarvik/persistence.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Runs one command per call along one of two routes. The commands falha and contadores become a
// line of text for the daemon's control socket, and its reply decides the exit status. The others
// read the whole control file into a copy, change that copy and write it back, except mostrar,
// which prints it and returns before the write. A wrong word is refused before the write, so it
// leaves the file as it was.
const char* const kUsage =
    "uso: tarvikctl [-d PASTA] COMANDO [VALOR]\n"
    "     tarvikctl --help | --version\n"
    "\n"
    "Controla a impressora fiscal virtual da pasta de trabalho PASTA (padrão: a atual;\n"
    "a do Calvora iniciado pelo menu do ambiente é ~/.local/share/calvora).\n"
    "\n"
    "  mostrar                     mostra o painel de controle\n"
    "  linha on|off                liga ou tira a impressora de linha (off: toda chamada\n"
    "                              responde o erro 4)\n"
    "  intervencao entrar|sair     entra em ou sai de intervenção técnica\n"
    "  papel normal|fim            papel normal ou próximo do fim\n"
    "  documento inserir|retirar   documento na fenda de autenticação\n"
    "  cheque inserir|retirar      cheque na fenda de cheques\n"
    "  gaveta fechar               fecha a gaveta de dinheiro\n"
    "  dia seguinte                adianta o relógio da impressora em um dia\n"
    "  colunas 40|48               largura do papel\n"
    "\n"
    "Com a impressora servida por tarvikd na pasta PASTA (linha serial virtual):\n"
    "  contadores                  quadros recebidos, comandos executados, repetidos...\n"
    "  falha descartar N [entrada] perde os próximos N bytes enviados (ou recebidos)\n"
    "  falha corromper N [entrada] danifica o N-ésimo byte enviado (ou recebido)\n"
    "  falha ruido on|off          danifica todo byte enviado\n"
    "  falha atrasar MS            atrasa cada resposta MS milissegundos\n"
    "  falha silencio              a impressora não lê nem responde mais nada\n"
    "  falha normal                desfaz todas as falhas\n"
    "\n"
    "Estado de saída: 0 feito; 1 o painel não pôde ser lido ou gravado, ou nenhum tarvikd\n"
    "respondeu ou ele recusou a ordem; 2 linha de comando errada.\n";

int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// Maps one of two words to a flag. The word passed as yes is the one that sets the field, not the
// pleasant one: papel passes "fim" there because the field is paperLow. With any other word out
// keeps its value, so the caller must look at the result.
bool choose(const std::string& value, const char* yes, const char* no, bool& out) {
    if (value == yes) {
        out = true;
        return true;
    }
    if (value == no) {
        out = false;
        return true;
    }
    return false;
}

// An order for the daemon's control socket and its reply.
int askDaemon(const std::string& folder, const std::string& command, int count, char** words) {
    // Contadores must come with no words and falha with one to three. For falha alone the two
    // sides are false and true, they differ, and the usage is shown. The words themselves are not
    // checked here but passed on.
    if ((command == "contadores") != (count == 0) || count > 3) {
        return usage();
    }
    // Joined with single spaces: falha with the words descartar, 5 and entrada gives "falha
    // descartar 5 entrada".
    std::string order = command;
    for (int i = 0; i < count; ++i) {
        order += std::string(" ") + words[i];
    }
    const std::optional<std::string> reply = tarvik::device::askDaemon(folder, order);
    if (!reply) {
        std::fprintf(stderr, "tarvikctl: nenhum tarvikd responde em %s\n", folder.c_str());
        return 1;
    }
    // With start position 0, rfind can match only at the beginning, so this is a prefix test:
    // "erro" further on in a reply does not count as a refusal.
    if (reply->rfind("erro", 0) == 0) {
        std::fprintf(stderr, "tarvikctl: %s", reply->c_str());
        return 1;
    }
    // An accepted falha prints nothing; its exit status 0 is the answer.
    if (command == "contadores") {
        std::fputs(reply->c_str(), stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("tarvikctl " CALVORA_VERSION);
        return 0;
    }
    std::string folder = ".";
    // Index of the first argument not yet consumed: 1 without -d, 3 after it.
    int next = 1;
    if (next < argc && std::strcmp(argv[next], "-d") == 0) {
        if (next + 1 >= argc) {
            return usage();
        }
        folder = argv[next + 1];
        next += 2;
        // An empty folder would put the panel at the root of the file system.
        if (folder.empty()) {
            return usage();
        }
    }
    if (next >= argc) {
        return usage();
    }
    const std::string command = argv[next];
    // Must come before the check for surplus arguments, since falha may take more than one word.
    // For "tarvikctl -d p falha atrasar 200", argc is 6 and next is 3, so two words are passed,
    // starting at argv[4].
    if (command == "falha" || command == "contadores") {
        return askDaemon(folder, command, argc - next - 1, argv + next + 1);
    }
    // A missing value becomes an empty string, which matches none of the words below and so ends
    // in the usage.
    const std::string value = next + 1 < argc ? argv[next + 1] : "";
    if (next + 2 < argc) {
        return usage();
    }
    const std::string path = folder + "/" + tarvik::kControlFileName;
    const std::optional<tarvik::Control> panel = tarvik::readControlFile(path);
    if (!panel) {
        std::fprintf(stderr, "tarvikctl: %s não é um painel de controle legível\n", path.c_str());
        return 1;
    }
    tarvik::Control control = *panel;

    bool ok = true;
    if (command == "mostrar") {
        std::fputs(tarvik::formatControl(control).c_str(), stdout);
        return 0;
    } else if (command == "linha") {
        bool online = false;
        ok = choose(value, "on", "off", online);
        // The panel holds the opposite of the word typed. After a refused word this still sets
        // offline, but only in the local copy, which is then dropped.
        control.offline = !online;
    } else if (command == "intervencao") {
        ok = choose(value, "entrar", "sair", control.intervention);
    } else if (command == "papel") {
        ok = choose(value, "fim", "normal", control.paperLow);
    } else if (command == "documento") {
        ok = choose(value, "inserir", "retirar", control.document);
    } else if (command == "cheque") {
        // Taken before choose overwrites the field. Only a change from out to in counts as an
        // insertion: repeating inserir leaves the count alone, while retirar and then inserir adds
        // one.
        const bool wasIn = control.cheque;
        ok = choose(value, "inserir", "retirar", control.cheque);
        if (ok && control.cheque && !wasIn) {
            ++control.chequeInsertions;
        }
    } else if (command == "gaveta" && value == "fechar") {
        // A count rather than a flag, so each run leaves a different value in the panel even when
        // nothing read it in between.
        ++control.drawerCloses;
    } else if (command == "dia" && value == "seguinte") {
        ++control.dayAdvances;
    } else if (command == "colunas" && (value == "40" || value == "48")) {
        // The branch admits only these two strings, so stoi cannot throw.
        control.columns = std::stoi(value);
    } else {
        // Reached by unknown commands and also by gaveta, dia and colunas with a value their
        // conditions do not accept.
        ok = false;
    }
    if (!ok) {
        return usage();
    }
    if (!tarvik::writeFileAtomically(path, tarvik::formatControl(control))) {
        std::fprintf(stderr, "tarvikctl: não foi possível gravar %s\n", path.c_str());
        return 1;
    }
    return 0;
}
