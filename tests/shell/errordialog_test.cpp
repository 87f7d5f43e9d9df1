/*
 * Checks the text the error report shows for a range of codes, and the three ways of closing it.
 * Each report comes from a fresh dialog that gets its code before it is shown; the two labels are
 * then read back and compared with the expected texts.
 */
#include "shell/errordialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Shown {
    QString number;
    QString message;
};

// The texts are copied out as strings because the dialog and its labels are destroyed on return.
Shown report(int code) {
    ErrorDialog dialog;
    dialog.ErrorCode = code;
    dialog.show();
    return {dialog.findChild<QLabel*>("numberLabel")->text(),
            dialog.findChild<QLabel*>("messageLabel")->text()};
}

// Expected for codes that have no message of their own, here 93, 122, 158 and -1.
const QString kDesignText = QString::fromUtf8("A impressora não reconheceu o comando enviado.");

} // namespace

TEST(ErrorReport, ShowsTheNumberAndItsMessage) {
    struct Case {
        int code;
        const char* number;
        QString message;
    } cases[] = {
        {0, "Erro: 0", QString::fromUtf8("Comando executado com sucesso.")},
        {4, "Erro: 4", QString::fromUtf8("Impressora fora de linha ou desligada.")},
        {93, "Erro: 93", kDesignText},
        {107, "Erro: 107", QString::fromUtf8("Comando inválido.")},
        {141, "Erro: 141", QString::fromUtf8("Comando inválido.")},
        {144, "Erro: 144", QString::fromUtf8("Cupom vinculado pendente.")},
        {146, "Erro: 146", QString::fromUtf8("Cupom vinculado pendente.")},
        {157, "Erro: 157", QString::fromUtf8("Caracter proibido na codificação.")},
        {158, "Erro: 158", kDesignText},
        {-1, "Erro: -1", kDesignText},
        {122, "Erro: 122", kDesignText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const Shown shown = report(c.code);
        EXPECT_EQ(shown.number, c.number);
        EXPECT_EQ(shown.message, c.message);
    }
}

TEST(ErrorReport, EachReportStartsFromTheDesignText) {
    // Code 4 goes first because it replaces the text; 93 would fail if that message outlived its
    // dialog.
    EXPECT_NE(report(4).message, kDesignText);
    EXPECT_EQ(report(93).message, kDesignText);
}

TEST(ErrorReport, EnterEscAndTheButtonCloseIt) {
    // 0 stands for no key and selects the mouse click below.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape), 0}) {
        SCOPED_TRACE(key);
        ErrorDialog dialog;
        dialog.ErrorCode = 4;
        dialog.show();
        ASSERT_TRUE(dialog.isVisible());
        auto* button = dialog.findChild<QPushButton*>("closeButton");
        EXPECT_EQ(button->text(), "&Fechar");
        if (key)
            QTest::keyClick(button, Qt::Key(key));
        else
            QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}
