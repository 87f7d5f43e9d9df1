/*
 * Drives the dialog that edits eight commercial lines, keeps them in linescom.txt and sends them
 * to the printer. The tests type and press buttons through the fixture, then compare the boxes
 * shown, the printer calls and the bytes of the file. Activation loads the file or, without one,
 * the default lines; saving asks before it replaces something that exists. Answers and printer
 * results are queued before the press that uses them.
 */
#include "receipt/commerciallinesdialog.h"
#include "tests/support/formfixture.h"
#include "tests/support/popups.h"
#include "tests/support/workdir.h"

#include <QFileInfo>
#include <QPushButton>

namespace {

// A narrow string with accents, so the comparisons pass it through QString::fromUtf8.
const char* const Question =
    "confirm: Você deseja substituir o registro em disco das linhas comerciais atualmente em uso?";

// Files are named by relative path, so a test creates this fixture, and with it the working
// directory, before it writes linescom.txt.
struct CommercialLines : FormFixture<CommercialLinesDialog> {
    WorkingDirectory dir;

    // Index 0 holds line1Edit, so the seventh line is at [6].
    QStringList shownLines() {
        QStringList lines;
        for (int i = 1; i <= 8; ++i)
            lines << edit(QStringLiteral("line%1Edit").arg(i))->text();
        return lines;
    }
};

// The file is expected in Latin-1 with CR LF after each line, the last included: é is the single
// byte E9, where UTF-8 would need two.
const QByteArray Defaults = "Coloque aqui a primeira linha comercial\r\n"
                            "Coloque aqui a segunda linha comercial\r\n"
                            "Coloque aqui a terceira linha comercial\r\n"
                            "Coloque aqui a quarta linha comercial\r\n"
                            "Coloque aqui a quinta linha comercial\r\n"
                            "Coloque aqui a sexta linha comercial\r\n"
                            "Coloque aqui a s\xE9tima linha comercial\r\n"
                            "Coloque aqui a oitava linha comercial\r\n";

} // namespace

TEST(CommercialLines, DesignTextsAndLimits) {
    CommercialLines f;
    EXPECT_EQ(f.form.objectName(), "commercialLinesDialog");
    EXPECT_EQ(f.form.windowTitle(), "Cadastro de linhas comerciais");
    for (int i = 1; i <= 8; ++i) {
        QLineEdit* edit = f.edit(QStringLiteral("line%1Edit").arg(i));
        EXPECT_EQ(edit->maxLength(), 48);
        EXPECT_EQ(edit->text(), "123456789012345678901234567890123456789012345678");
    }
    EXPECT_TRUE(f.child<QPushButton>("saveButton")->isDefault());
}

TEST(CommercialLines, WithoutAFileTheDefaultsAreShownAndSavedWithoutAQuestion) {
    CommercialLines f;
    f.open();
    EXPECT_EQ(f.shownLines().first(), "Coloque aqui a primeira linha comercial");
    EXPECT_EQ(f.shownLines()[6], QString::fromUtf8("Coloque aqui a sétima linha comercial"));
    f.press("saveButton");
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_EQ(WorkingDirectory::read("linescom.txt"), Defaults);
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_TRUE(f.printer.calls.isEmpty());
}

TEST(CommercialLines, AFileOfThreeLinesLeavesTheOtherEditsEmpty) {
    CommercialLines f;
    const QString longLine(60, 'L'); // written by another editor: kept whole
    // The empty second line must keep its place, and both CR LF and a bare LF must end a line. The
    // third line has 60 characters, above the limit of 48 that QLineEdit also applies to text set
    // by the program, so loading must take care not to cut it.
    WorkingDirectory::write("linescom.txt", "Obrigado\r\n\r\n" + longLine.toLatin1() + "\n");
    f.open();
    EXPECT_EQ(f.shownLines(), QStringList({"Obrigado", "", longLine, "", "", "", "", ""}));

    f.press("sendButton");
    // All eight lines go out in order, the empty ones as empty strings, so a file of three lines
    // still makes eight calls.
    QStringList sent;
    for (const QString& line : f.shownLines())
        sent << QStringLiteral("ecfImpLinha(\"%1\")").arg(line);
    EXPECT_EQ(f.printer.calls, sent);
    EXPECT_TRUE(f.form.isVisible());
}

TEST(CommercialLines, EachActivationReloadsTheFile) {
    CommercialLines f;
    WorkingDirectory::write("linescom.txt", "salva\r\n");
    f.open();
    f.type("line1Edit", "alterada sem salvar");
    // The second activation reads the file again and overwrites the unsaved text.
    f.open();
    EXPECT_EQ(f.edit("line1Edit")->text(), "salva");

    QFile::remove("linescom.txt");
    f.open();
    EXPECT_EQ(f.edit("line1Edit")->text(), "Coloque aqui a primeira linha comercial");
}

TEST(CommercialLines, SavingOverTheFileAsksFirst) {
    // No leaves the old bytes untouched yet still closes the dialog, dropping what was typed. Yes
    // writes all eight edits: nova, six empty lines and última, whose ú is the Latin-1 byte FA.
    struct {
        Dialogs::Answer answer;
        QByteArray file;
    } const cases[] = {
        {Dialogs::Answer::No, "antiga\r\n"},
        {Dialogs::Answer::Yes, "nova\r\n\r\n\r\n\r\n\r\n\r\n\r\n\xFAltima\r\n"},
    };
    for (const auto& c : cases) {
        CommercialLines f;
        WorkingDirectory::write("linescom.txt", "antiga\r\n");
        f.open();
        f.type("line1Edit", "nova");
        f.type("line8Edit", QString::fromUtf8("última"));
        f.dialogs.confirmAnswers.push_back(c.answer);
        f.press("saveButton");
        EXPECT_EQ(f.dialogs.shown, QStringList({QString::fromUtf8(Question)}));
        EXPECT_EQ(WorkingDirectory::read("linescom.txt"), c.file);
        EXPECT_FALSE(f.form.isVisible());
    }
}

TEST(CommercialLines, AnUnreadableFileIsReportedAndTheEditsStay) {
    CommercialLines f;
    f.open();
    f.type("line2Edit", "digitada");
    // A directory under the file's name exists but cannot be read as a file. That must not be
    // taken for a missing file, or the defaults would replace the typed text.
    WorkingDirectory::blockWithDirectory("linescom.txt");
    f.open();
    EXPECT_EQ(f.dialogs.take(),
              QStringList({QString::fromUtf8(
                  "errorMessage: Erro de E/S: não foi possível ler o arquivo linescom.txt.")}));
    EXPECT_EQ(f.edit("line2Edit")->text(), "digitada");
}

TEST(CommercialLines, AFileThatCannotBeReplacedIsKept) {
    CommercialLines f;
    f.open();
    // The directory counts as something to replace, so the question comes first; deleting it then
    // fails and its entry survives. Unlike a failed write, this failure closes the dialog.
    WorkingDirectory::blockWithDirectory("linescom.txt");
    f.dialogs.confirmAnswers.push_back(Dialogs::Answer::Yes);
    f.press("saveButton");
    EXPECT_EQ(
        f.dialogs.shown,
        QStringList({QString::fromUtf8(Question),
                     QString::fromUtf8(
                         "message: Não foi possível deletar e substituir o arquivo de registro")}));
    EXPECT_TRUE(QFileInfo::exists("linescom.txt/keep"));
    EXPECT_FALSE(f.form.isVisible());
}

TEST(CommercialLines, AFileThatCannotBeCreatedIsReportedAndTheDialogStays) {
    CommercialLines f;
    // The link's target is absent, so the dialog sees no file: it shows the defaults and asks
    // nothing. Writing follows the link into a folder that does not exist and fails, which leaves
    // the dialog open with its lines.
    ASSERT_TRUE(QFile::link("missing/folder/lines.txt", "linescom.txt")); // leads nowhere
    f.open();
    f.press("saveButton");
    EXPECT_EQ(f.dialogs.shown,
              QStringList({QString::fromUtf8(
                  "errorMessage: Erro de E/S: não foi possível gravar o arquivo linescom.txt.")}));
    EXPECT_TRUE(f.form.isVisible());
    EXPECT_EQ(f.edit("line1Edit")->text(), "Coloque aqui a primeira linha comercial");
}

TEST(CommercialLines, SendingStopsAtTheFirstRefusedLine) {
    CommercialLines f;
    f.open();
    f.type("line2Edit", "");
    // Results are used up in call order: lines one and two are accepted, the second although
    // empty, and 104 refuses the third. The remaining five lines are then not sent.
    f.printer.willReturn("ecfImpLinha", 0);
    f.printer.willReturn("ecfImpLinha", 0);
    f.printer.willReturn("ecfImpLinha", 104);
    f.press("sendButton");
    EXPECT_EQ(f.printer.calls,
              QStringList({R"(ecfImpLinha("Coloque aqui a primeira linha comercial"))",
                           R"(ecfImpLinha(""))",
                           R"(ecfImpLinha("Coloque aqui a terceira linha comercial"))"}));
    EXPECT_EQ(f.dialogs.shown, QStringList({"errorReport: 104"}));
    EXPECT_TRUE(f.form.isVisible());
    EXPECT_FALSE(QFileInfo::exists("linescom.txt")); // sending saves nothing
}

TEST(CommercialLines, FecharClosesWithoutSaving) {
    CommercialLines f;
    f.open();
    f.press("closeButton");
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_FALSE(QFileInfo::exists("linescom.txt"));
}

// The question closed without an answer is no permission to replace the file: nothing is
// written and the typed lines wait in the open dialog.
TEST(CommercialLines, ClosingTheQuestionKeepsTheFileAndTheTypedLines) {
    CommercialLines f;
    WorkingDirectory::write("linescom.txt", "antiga\r\n");
    f.open();
    f.type("line1Edit", "nova");
    f.dialogs.confirmAnswers.push_back(Dialogs::Answer::Closed);
    f.press("saveButton");
    EXPECT_EQ(f.dialogs.shown, QStringList({QString::fromUtf8(Question)}));
    EXPECT_EQ(WorkingDirectory::read("linescom.txt"), "antiga\r\n");
    EXPECT_TRUE(f.form.isVisible());
    EXPECT_EQ(f.edit("line1Edit")->text(), "nova");
}

TEST(CommercialLines, TypedLinesStayThroughContextMenusAndOtherPrograms) {
    CommercialLines f;
    WorkingDirectory::write("linescom.txt", "salva\r\n");
    f.open();
    for (int i = 1; i <= 8; ++i) {
        QLineEdit* edit = f.edit(QStringLiteral("line%1Edit").arg(i));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("digitada %1").arg(i));
    }
    const QStringList typed = f.shownLines();
    ASSERT_EQ(typed.first(), "digitada 1");

    // Closing a context menu gives the focus back to the edit, and coming back from another
    // program activates the window again. Neither may count as the activation that reloads the
    // file, or the eight typed lines would be lost.
    for (const char* name : {"line1Edit", "line5Edit", "line8Edit"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(openAndCloseContextMenu(f.edit(name)));
        EXPECT_EQ(f.shownLines(), typed);
    }
    OtherProgram elsewhere;
    ASSERT_TRUE(elsewhere.enter());
    ASSERT_TRUE(activate(&f.form));
    EXPECT_EQ(f.shownLines(), typed);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());

    f.open(); // a return from another window of the program reloads the file
    EXPECT_EQ(f.shownLines().first(), "salva");
}
