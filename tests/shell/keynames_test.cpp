/*
 * Checks that installing the translator changes how key sequences are spelled, that texts outside
 * its scope stay untouched, and that removing it brings Qt's own names back.
 */
#include "app/keynames.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <gtest/gtest.h>

// Shortcut texts as the menus show them, with the program's Portuguese key names installed.
TEST(KeyNames, ShortcutTextsReadInPortuguese) {
    KeyNames names;
    ASSERT_TRUE(QCoreApplication::installTranslator(&names));
    const std::pair<QKeyCombination, const char*> cases[] = {
        {Qt::ShiftModifier | Qt::Key_Insert, "Shift+Ins"},
        {Qt::ShiftModifier | Qt::Key_Delete, "Shift+Del"},
        {Qt::ControlModifier | Qt::Key_Insert, "Ctrl+Ins"},
        {Qt::AltModifier | Qt::Key_Backspace, "Alt+Backspace"},
        {Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_F12, "Ctrl+Shift+F12"},
        {Qt::ControlModifier | Qt::Key_Space, "Ctrl+Espaço"},
        {Qt::ShiftModifier | Qt::Key_Up, "Shift+Seta para cima"},
        {QKeyCombination(Qt::Key_PageDown), "PgDn"},
        {QKeyCombination(Qt::Key_Return), "Enter"},
    };
    for (const auto& [keys, text] : cases) {
        SCOPED_TRACE(text);
        // NativeText is the format that passes through the installed translators; PortableText
        // would ignore them.
        EXPECT_EQ(QKeySequence(keys).toString(QKeySequence::NativeText), QString::fromUtf8(text));
    }
    // Other texts are left to Qt's own translations.
    EXPECT_EQ(QCoreApplication::translate("QShortcut", "Ctrl"), "Ctrl");
    // The same word becomes "Espaço" in a shortcut, but in another context the translator returns
    // an empty string, which lets Qt go on to its other translations.
    EXPECT_TRUE(names.translate("QDialogButtonBox", "Space").isEmpty());
    QCoreApplication::removeTranslator(&names);
    EXPECT_EQ(QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText), "Space");
}
