// tarvikctl edits the control panel that the library reads at every call.
#include "tarvik/control.h"
#include <tarvik.h>
#include "tests/tarvik/workdir.h"

#include <initializer_list>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// Runs the tool as a separate process in the test's working directory. Answers its exit status, or
// -1 when it could not be started or was ended by a signal.
int tarvikctl(std::initializer_list<std::string> args) {
    std::vector<std::string> words{TARVIKCTL_PATH};
    words.insert(words.end(), args);
    std::vector<char*> argv;
    // Pointers are taken only once `words` is complete, because a growing vector would move its
    // strings and leave them dangling.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class TarvikControlToolTest : public WorkDirTest {};

TEST_F(TarvikControlToolTest, EachCommandReachesThePrinter) {
    setClock();
    ASSERT_EQ(tarvikctl({"linha", "off"}), 0);
    EXPECT_EQ(std::string(ecfStatusImp()), "Erro: 004");
    EXPECT_EQ(ecfImpCab(0), 4);
    // The folder is named here and left out elsewhere; both ways must reach the control file the
    // library reads.
    ASSERT_EQ(tarvikctl({"-d", dir(), "linha", "on"}), 0);
    EXPECT_EQ(statusImp().substr(5, 3), "011"); // paper, no document, drawer closed

    ASSERT_EQ(tarvikctl({"papel", "fim"}), 0);
    ASSERT_EQ(tarvikctl({"documento", "inserir"}), 0);
    EXPECT_EQ(ecfAbreGaveta(), 0);
    // The opposite of the "011" above: paper out, document inserted, drawer opened by
    // ecfAbreGaveta.
    EXPECT_EQ(statusImp().substr(5, 3), "100");
    ASSERT_EQ(tarvikctl({"gaveta", "fechar"}), 0);
    EXPECT_EQ(statusImp().substr(7, 1), "1");

    ASSERT_EQ(tarvikctl({"intervencao", "entrar"}), 0);
    EXPECT_EQ(state(), 99);
    ASSERT_EQ(tarvikctl({"intervencao", "sair"}), 0);
    EXPECT_EQ(state(), 0);

    ASSERT_EQ(ecfReducaoZ("OP"), 0);
    // The reduction closes the day, so the printer answers 115 until the tool moves the day on.
    EXPECT_EQ(state(), 115);
    ASSERT_EQ(tarvikctl({"dia", "seguinte"}), 0);
    EXPECT_EQ(state(), 0);

    ASSERT_EQ(tarvikctl({"cheque", "inserir"}), 0);
    // One insertion serves one cheque. The second print gets 120, an empty slot gets 119, and a
    // new insertion prints again.
    EXPECT_EQ(ecfImpCheque(1, "1234", "FULANO", "CIDADE", "150801", ""), 0);
    EXPECT_EQ(ecfImpCheque(1, "1234", "FULANO", "CIDADE", "150801", ""), 120);
    ASSERT_EQ(tarvikctl({"cheque", "retirar"}), 0);
    EXPECT_EQ(ecfImpCheque(1, "1234", "FULANO", "CIDADE", "150801", ""), 119);
    ASSERT_EQ(tarvikctl({"cheque", "inserir"}), 0);
    EXPECT_EQ(ecfImpCheque(1, "1234", "FULANO", "CIDADE", "150801", ""), 0);
}

TEST_F(TarvikControlToolTest, LeavingAnInterventionCountsARestart) {
    const std::string before = ecfStatusUser(1);
    ASSERT_EQ(tarvikctl({"intervencao", "entrar"}), 0);
    EXPECT_EQ(state(), 99);
    ASSERT_EQ(tarvikctl({"intervencao", "sair"}), 0);
    EXPECT_EQ(state(), 0);
    const std::string after = ecfStatusUser(1);
    // Five characters from position 229 hold the restart count, compared as numbers so that
    // leading zeros do not matter.
    EXPECT_EQ(std::stoi(after.substr(229, 5)), std::stoi(before.substr(229, 5)) + 1);
}

TEST_F(TarvikControlToolTest, WrongUseIsRefused) {
    for (const auto& args :
         {std::initializer_list<std::string>{}, {"linha", "talvez"}, {"colunas", "50"}, {"voar"}}) {
        EXPECT_EQ(tarvikctl(args), 2);
    }
    // The refused commands must stop before writing, so no control file may have appeared.
    EXPECT_FALSE(exists(tarvik::kControlFileName));
}

TEST(TarvikControlFile, ParsingKeepsDefaultsForWhatItDoesNotKnow) {
    // Mixes CRLF and LF endings and leaves the last line unterminated. The value "abc" is no
    // number, so intervention keeps its default, false.
    const tarvik::Control c = tarvik::parseControl(
        "# "
        "comentario\r\nfora_de_linha=1\r\ncolunas=40\nintervencao=abc\nchave=1\ndias_avancados=3");
    EXPECT_TRUE(c.offline);
    EXPECT_EQ(c.columns, 40);
    EXPECT_FALSE(c.intervention);
    EXPECT_EQ(c.dayAdvances, 3);
    // Comparing the formatted texts covers every field that formatControl writes, without naming
    // each one here.
    const tarvik::Control back = tarvik::parseControl(tarvik::formatControl(c));
    EXPECT_EQ(tarvik::formatControl(back), tarvik::formatControl(c));
}

TEST_F(TarvikControlToolTest, AnEmptyFolderIsRefusedNotTakenForTheRoot) {
    // The root may already hold such a file, so the test compares its presence and modification
    // time before and after instead of expecting it to be absent.
    struct stat before {};
    const bool there = ::stat("/tarvik_controle.txt", &before) == 0;
    EXPECT_EQ(tarvikctl({"-d", "", "linha", "off"}), 2);
    struct stat after {};
    EXPECT_EQ(::stat("/tarvik_controle.txt", &after) == 0, there);
    if (there) {
        EXPECT_EQ(after.st_mtime, before.st_mtime);
    }
}

} // namespace
