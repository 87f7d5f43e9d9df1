/*
 * Drives the technical dialog through its own widgets and checks which controls become visible,
 * which calls reach the recorded printer and which messages are recorded. The fixture points the
 * settings at a temporary folder and stores a known code there; a test then opens the form, enters
 * the code and uses the controls it unlocks. Answers and printer results are queued before the
 * press that needs them, since the outcome is checked straight after it.
 */
#include "tests/support/formfixture.h"
#include "tests/tools/settingsdir.h"
#include "tools/accesscode.h"
#include "tools/technicaldialog.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace {

// The tests' codes are digested with a light work factor, so that they run quickly; the
// default's own digest is checked with the access code's tests.
constexpr int LightWork = 1000;

// The base, with the form in it, is built before settings redirects the path, and the constructor
// body runs last. So the store goes to the temporary folder, while anything the form read during
// its own construction would come from before the redirect.
struct Technical : FormFixture<TechnicalDialog> {
    SettingsFolder settings;
    Technical() { EXPECT_TRUE(accesscode::store("vultiro", LightWork)); }

    // Types key by key, so the field's length limit applies as it does for a user. An empty code
    // types nothing, and the button is pressed on an empty field.
    void enter(const QString& code) {
        QLineEdit* access = edit("Edit1");
        access->clear();
        QTest::keyClicks(access, code);
        press("Button4");
    }
    // isVisible() also needs a visible window, so this is false until the form is open. A mix of
    // shown and hidden controls returns false too, which is why the mix is reported as a failure
    // of its own.
    bool unlocked() {
        bool all = true, none = true;
        for (const char* name :
             {"Edit2", "Edit3", "Edit4", "Edit5", "Button2", "Button3", "Label6"}) {
            const bool visible = child<QWidget>(name)->isVisible();
            all = all && visible;
            none = none && !visible;
        }
        EXPECT_TRUE(all || none) << "the protected controls show together";
        return all;
    }
};

// The prefix up to the colon is the kind of dialog as the recorder notes it, so a comparison
// checks both the kind and the words.
const char* const ResetQuestion =
    "confirm: ATENÇÃO: Esta operação requer intervenção técnica e irá apagar todos os "
    "totalizadores parciais e programações da impressora, exceto as alíquotas e o cabeçalho. "
    "Deseja prosseguir?";

} // namespace

TEST(Technical, DesignValues) {
    Technical f;
    EXPECT_EQ(f.form.objectName(), "fTecnico");
    EXPECT_EQ(f.form.windowTitle(), QString::fromUtf8("Operações técnicas"));
    EXPECT_EQ(f.edit("Edit1")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.edit("Edit1")->maxLength(), 10);
    const std::tuple<const char*, const char*, int> fields[] = {{"Edit2", "1234567890", 10},
                                                                {"Edit3", "VELTRONA", 11},
                                                                {"Edit4", "1", 2},
                                                                {"Edit5", "ECF IF KVMT 1E", 16}};
    for (const auto& [name, text, length] : fields) {
        EXPECT_EQ(f.edit(name)->text(), text);
        EXPECT_EQ(f.edit(name)->maxLength(), length);
    }
    f.open();
    EXPECT_FALSE(f.unlocked());
}

TEST(Technical, OnlyTheExactAccessCodeShowsTheOperations) {
    Technical f;
    f.open();
    for (const char* wrong : {"VULTIRO", "Vultiro", "vultir", ""}) {
        SCOPED_TRACE(wrong);
        f.enter(wrong);
        EXPECT_FALSE(f.unlocked());
    }
    EXPECT_TRUE(f.dialogs.shown.isEmpty()); // a wrong code gets no answer
    f.enter("vultiro");
    EXPECT_TRUE(f.unlocked());
    f.press("Button4"); // again: nothing more
    EXPECT_TRUE(f.unlocked());
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_TRUE(f.printer.calls.isEmpty());
}

TEST(Technical, AChangedAccessCodeReplacesTheDefault) {
    Technical f;
    // The form already exists here, so the new code is accepted only if the record is read after
    // construction.
    ASSERT_TRUE(accesscode::store("novo123", LightWork));
    f.open();
    f.enter("vultiro");
    EXPECT_FALSE(f.unlocked());
    f.enter("novo123");
    EXPECT_TRUE(f.unlocked());
}

TEST(Technical, EveryShowingAsksForTheCodeAgain) {
    Technical f;
    f.open();
    f.enter("vultiro");
    f.type("Edit3", "OUTRA");
    f.press("Button1"); // Fechar
    EXPECT_FALSE(f.form.isVisible());
    f.open();
    EXPECT_FALSE(f.unlocked());
    // Locking hides the fields but does not put back their design text.
    EXPECT_EQ(f.edit("Edit3")->text(), "OUTRA");

    f.press("Button4"); // the code stays typed
    EXPECT_TRUE(f.unlocked());
    f.form.close(); // the close box
    f.open();
    EXPECT_FALSE(f.unlocked());
}

TEST(Technical, GravarSendsTheGuardCodeWithTheIdentification) {
    // The first argument comes from the first eight characters of the serial: 1234 + 5678 + 1357 =
    // 8269, and eight zeros leave 1357. A letter among those eight, or a serial of seven digits,
    // ends in a conversion error and no printer call.
    struct {
        const char* serial;
        int32_t result;
        QStringList calls;
        QStringList shown;
    } const cases[] = {
        {"1234567890", 0, {R"(ecfGrava("8269","1234567890","VELTRONA","1","ECF IF KVMT 1E"))"}, {}},
        {"00000000",
         101,
         {R"(ecfGrava("1357","00000000","VELTRONA","1","ECF IF KVMT 1E"))"},
         {"errorReport: 101"}},
        {"1234A67890",
         0,
         {},
         {QString::fromUtf8("conversionError: '1234A678' não é um valor inteiro válido.")}},
        {"1234567",
         0,
         {},
         {QString::fromUtf8("conversionError: '1234567' não é um valor inteiro válido.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        Technical f;
        f.open();
        f.enter("vultiro");
        // The field already holds ten characters and takes no more than ten, so the typed serial
        // would not fit without this.
        f.edit("Edit2")->clear();
        QTest::keyClicks(f.edit("Edit2"), c.serial);
        f.printer.willReturn("ecfGrava", c.result);
        f.press("Button2");
        EXPECT_EQ(f.printer.calls, c.calls);
        EXPECT_EQ(f.dialogs.shown, c.shown);
    }
}

TEST(Technical, ResetRamAsksFirst) {
    // Closing the question counts as No. The field after is what follows the question, and stays
    // empty when nothing does.
    struct {
        Dialogs::Answer answer;
        int32_t result;
        QStringList calls;
        QString after;
    } const cases[] = {
        {Dialogs::Answer::No, 0, {}, {}},
        {Dialogs::Answer::Closed, 0, {}, {}},
        {Dialogs::Answer::Yes, 0, {"ecfResetRAM()"}, "message: Reset efetuado com sucesso!"},
        {Dialogs::Answer::Yes, 101, {"ecfResetRAM()"}, "errorReport: 101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after.toStdString());
        Technical f;
        f.open();
        f.enter("vultiro");
        f.dialogs.confirmAnswers.push_back(c.answer);
        f.printer.willReturn("ecfResetRAM", c.result);
        f.press("Button3");
        EXPECT_EQ(f.printer.calls, c.calls);
        QStringList shown = {QString::fromUtf8(ResetQuestion)};
        if (!c.after.isEmpty())
            shown << c.after;
        EXPECT_EQ(f.dialogs.shown, shown);
    }
}

namespace {

QRect place(QWidget* control) {
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

} // namespace

// Before the code the dialog holds the access row and "Fechar", with no empty room between them;
// once the code is accepted it grows so that every protected control gets the room it asks for,
// and it is small again at the next showing.
TEST(Technical, SizedForWhatItShowsBeforeAndAfterTheCode) {
    Technical f;
    f.open();
    auto bottomOfAccessRow = [&] {
        int bottom = 0;
        for (const char* name : {"Image1", "Label1", "Edit1", "Button4"})
            bottom = std::max(bottom, place(f.child<QWidget>(name)).bottom());
        return bottom;
    };
    auto* fechar = f.child<QPushButton>("Button1");
    const int spacing = f.form.layout()->spacing();
    // QRect::bottom() is the last pixel row inside the rectangle, hence the - 1: a row ending at
    // 49 and a button starting at 56 have 6 pixels between them.
    EXPECT_LE(place(fechar).top() - bottomOfAccessRow() - 1, spacing) << "empty room";
    const QSize locked = f.form.size();
    EXPECT_EQ(f.form.minimumSize(), f.form.maximumSize());

    f.enter("vultiro");
    ASSERT_TRUE(f.unlocked());
    // Layout requests are posted, not handled at once; without delivering them the sizes below
    // could be those from before the controls appeared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_GT(f.form.height(), locked.height());
    EXPECT_EQ(f.form.minimumSize(), f.form.maximumSize()) << "still a fixed border";
    for (const char* name :
         {"Bevel1", "Bevel2", "Label2", "Edit2", "Label3", "Edit3", "Label4", "Edit4", "Label5",
          "Edit5", "Button2", "Button3", "Button4", "Edit1", "Button1"}) {
        SCOPED_TRACE(name);
        QWidget* control = f.child<QWidget>(name);
        EXPECT_GE(control->height(), control->minimumSizeHint().height());
        EXPECT_GE(control->width(), control->minimumSizeHint().width());
    }
    auto* warning = f.child<QLabel>("Label6"); // wraps its words
    EXPECT_GE(warning->height(), warning->heightForWidth(warning->width()));
    // One under the other, in their order.
    EXPECT_LT(bottomOfAccessRow(), place(f.child<QWidget>("Bevel1")).top());
    EXPECT_LT(place(f.child<QWidget>("Bevel1")).bottom(), place(f.child<QWidget>("Bevel2")).top());
    EXPECT_LT(place(f.child<QWidget>("Bevel2")).bottom(), place(fechar).top());

    f.press("Button1"); // Fechar
    f.open();
    EXPECT_FALSE(f.unlocked());
    EXPECT_EQ(f.form.size(), locked);
}
