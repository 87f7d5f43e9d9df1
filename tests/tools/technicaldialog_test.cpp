/*
 * Exercises the technical dialog as a user would, by typing and pressing buttons, with printer and
 * message boxes replaced by recorders. One path runs through the tests: store a code, open the
 * form, enter the code, then use what it reveals. The lock belongs to a showing and not to the
 * object, so closing and opening the same form starts the path again, while the typed texts stay.
 * Sizes are measured in both states, because the form is fixed in size but has two of them.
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

// Construction order matters: first the base with its form, then the redirected settings, then the
// body that stores the code. If the store ran before the redirect, it would overwrite the code of
// the person running the tests.
struct Technical : FormFixture<TechnicalDialog> {
    SettingsFolder settings;
    Technical() { EXPECT_TRUE(accesscode::store("vultiro", LightWork)); }

    // Clearing first lets a test try several codes in a row without one being added to the next.
    void enter(const QString& code) {
        QLineEdit* access = edit("accessCodeEdit");
        access->clear();
        QTest::keyClicks(access, code);
        press("unlockButton");
    }
    // Both flags are gathered over the whole list: all stays true if no control is hidden, none if
    // no control is shown. With four shown and three hidden both end false, and the expectation
    // below fails even where the caller expects a locked form.
    bool unlocked() {
        bool all = true, none = true;
        for (const char* name : {"serialEdit", "brandEdit", "stationsEdit", "modelEdit",
                                 "recordButton", "resetRamButton", "resetNoteLabel"}) {
            const bool visible = child<QWidget>(name)->isVisible();
            all = all && visible;
            none = none && !visible;
        }
        EXPECT_TRUE(all || none) << "the protected controls show together";
        return all;
    }
};

const char* const ResetQuestion =
    "confirm: ATENÇÃO: Esta operação requer intervenção técnica e irá apagar todos os "
    "totalizadores parciais e programações da impressora, exceto as alíquotas e o cabeçalho. "
    "Deseja prosseguir?";

} // namespace

TEST(Technical, DesignValues) {
    Technical f;
    EXPECT_EQ(f.form.objectName(), "technicalDialog");
    EXPECT_EQ(f.form.windowTitle(), QString::fromUtf8("Operações técnicas"));
    EXPECT_EQ(f.edit("accessCodeEdit")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.edit("accessCodeEdit")->maxLength(), 10);
    const std::tuple<const char*, const char*, int> fields[] = {
        {"serialEdit", "1234567890", 10},
        {"brandEdit", "VELTRONA", 11},
        {"stationsEdit", "1", 2},
        {"modelEdit", "ECF IF KVMT 1E", 16}};
    for (const auto& [name, text, length] : fields) {
        EXPECT_EQ(f.edit(name)->text(), text);
        EXPECT_EQ(f.edit(name)->maxLength(), length);
    }
    // Without opening the form this check would prove nothing, since children of a hidden window
    // count as hidden anyway.
    f.open();
    EXPECT_FALSE(f.unlocked());
}

TEST(Technical, OnlyTheExactAccessCodeShowsTheOperations) {
    Technical f;
    f.open();
    // Wrong in case, wrong in one letter's case, one letter short, and empty: neither folding case
    // nor comparing a prefix may let a code through.
    for (const char* wrong : {"VULTIRO", "Vultiro", "vultir", ""}) {
        SCOPED_TRACE(wrong);
        f.enter(wrong);
        EXPECT_FALSE(f.unlocked());
    }
    EXPECT_TRUE(f.dialogs.shown.isEmpty()); // a wrong code gets no answer
    f.enter("vultiro");
    EXPECT_TRUE(f.unlocked());
    f.press("unlockButton"); // again: nothing more
    EXPECT_TRUE(f.unlocked());
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_TRUE(f.printer.calls.isEmpty());
}

TEST(Technical, AChangedAccessCodeReplacesTheDefault) {
    Technical f;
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
    f.type("brandEdit", "OUTRA");
    f.press("closeButton"); // Fechar
    EXPECT_FALSE(f.form.isVisible());
    f.open();
    EXPECT_FALSE(f.unlocked());
    EXPECT_EQ(f.edit("brandEdit")->text(), "OUTRA");

    f.press("unlockButton"); // the code stays typed
    EXPECT_TRUE(f.unlocked());
    // Closing this way does not go through closeButton, so the lock is checked for both ways out.
    f.form.close(); // the close box
    f.open();
    EXPECT_FALSE(f.unlocked());
}

TEST(Technical, GravarSendsTheGuardCodeWithTheIdentification) {
    // An empty calls list means the serial was refused before the printer was asked. The
    // conversion error quotes at most the first eight characters, so 1234A67890 appears as
    // 1234A678, while the seven of 1234567 appear whole. A result of 0 is silent, and 101 is
    // passed on to the error report.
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
        f.edit("serialEdit")->clear();
        QTest::keyClicks(f.edit("serialEdit"), c.serial);
        f.printer.willReturn("ecfGrava", c.result);
        f.press("recordButton");
        EXPECT_EQ(f.printer.calls, c.calls);
        EXPECT_EQ(f.dialogs.shown, c.shown);
    }
}

TEST(Technical, ResetRamAsksFirst) {
    // The command runs on Yes alone. Success is announced here, and a result other than 0, such as
    // 101, replaces that message with the error report.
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
        // Queued before the press, because the question is asked and answered while the button is
        // being handled.
        f.dialogs.confirmAnswers.push_back(c.answer);
        f.printer.willReturn("ecfResetRAM", c.result);
        f.press("resetRamButton");
        EXPECT_EQ(f.printer.calls, c.calls);
        QStringList shown = {QString::fromUtf8(ResetQuestion)};
        if (!c.after.isEmpty())
            shown << c.after;
        EXPECT_EQ(f.dialogs.shown, shown);
    }
}

namespace {

// Positions are taken relative to the window, so controls with different parents can be compared.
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
    // Worked out afresh at each call, since the row may move when the form grows.
    auto bottomOfAccessRow = [&] {
        int bottom = 0;
        for (const char* name : {"iconLabel", "accessCodeLabel", "accessCodeEdit", "unlockButton"})
            bottom = std::max(bottom, place(f.child<QWidget>(name)).bottom());
        return bottom;
    };
    auto* fechar = f.child<QPushButton>("closeButton");
    const int spacing = f.form.layout()->spacing();
    EXPECT_LE(place(fechar).top() - bottomOfAccessRow() - 1, spacing) << "empty room";
    const QSize locked = f.form.size();
    // Equal minimum and maximum sizes keep the user from resizing the form, so the form itself has
    // to change both when it unlocks.
    EXPECT_EQ(f.form.minimumSize(), f.form.maximumSize());

    f.enter("vultiro");
    ASSERT_TRUE(f.unlocked());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_GT(f.form.height(), locked.height());
    EXPECT_EQ(f.form.minimumSize(), f.form.maximumSize()) << "still a fixed border";
    for (const char* name :
         {"identificationFrame", "resetFrame", "serialLabel", "serialEdit", "brandLabel",
          "brandEdit", "stationsLabel", "stationsEdit", "modelLabel", "modelEdit", "recordButton",
          "resetRamButton", "unlockButton", "accessCodeEdit", "closeButton"}) {
        SCOPED_TRACE(name);
        QWidget* control = f.child<QWidget>(name);
        EXPECT_GE(control->height(), control->minimumSizeHint().height());
        EXPECT_GE(control->width(), control->minimumSizeHint().width());
    }
    auto* warning = f.child<QLabel>("resetNoteLabel"); // wraps its words
    // A label that wraps needs more height the narrower it is, so its need is asked for at the
    // width it really got.
    EXPECT_GE(warning->height(), warning->heightForWidth(warning->width()));
    // One under the other, in their order.
    EXPECT_LT(bottomOfAccessRow(), place(f.child<QWidget>("identificationFrame")).top());
    EXPECT_LT(place(f.child<QWidget>("identificationFrame")).bottom(),
              place(f.child<QWidget>("resetFrame")).top());
    EXPECT_LT(place(f.child<QWidget>("resetFrame")).bottom(), place(fechar).top());

    f.press("closeButton"); // Fechar
    f.open();
    EXPECT_FALSE(f.unlocked());
    EXPECT_EQ(f.form.size(), locked);
}
