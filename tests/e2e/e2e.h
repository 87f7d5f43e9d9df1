#pragma once

#include "app/mainwindow.h"
#include "driver/libraryprinter.h"
#include "shell/form.h"
#include "tests/support/activation.h"
#include "tests/support/popups.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

// The real program against the real driver library, in a working folder of its own where the
// virtual printer keeps its state, paper roll and log.
class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_folder.path());
        auto binding = LibraryPrinter::bind(QStringLiteral(TARVIK_PATH));
        ASSERT_TRUE(binding.printer) << binding.problem.toStdString();
        printer = std::move(binding.printer);
        // Shown by the test's start() or first return to it, so that its first activation is the
        // test's.
        window = std::make_unique<MainWindow>(*printer, dialogs);
        window->createDialogs();
    }
    void TearDown() override {
        window.reset();
        printer.reset();
        QDir::setCurrent(m_previous);
    }

    // The operator starts the program and keeps COM1: the main window's first activation asks
    // the port question and reads the printer's state. Its menus can be used from then on; the
    // test looks past the question.
    void start() {
        dialogs.confirmAnswers.push_back(Dialogs::Answer::No);
        ASSERT_NO_FATAL_FAILURE(backToMainWindow());
        dialogs.take();
    }
    void backToMainWindow() {
        // The window manager gives the focus back to the main window; a plain widget in
        // between makes it a return from another window.
        QWidget elsewhere;
        ASSERT_TRUE(activate(&elsewhere));
        ASSERT_TRUE(activate(window.get()));
    }
    template <class T> T* child(const QString& form, const char* name) {
        QWidget* f = window->registry().find(form);
        return f ? f->findChild<T*>(name) : nullptr;
    }
    // The operator picks the menu item that the designer named so, through the menus of the
    // main window (which must be on the screen: see start()).
    void choose(const char* item) { ASSERT_TRUE(pickFromMenu(window.get(), item)) << item; }
    // Chooses a menu item and waits for the dialog it opens to take the focus.
    QWidget* open(const char* item, const char* form) {
        choose(item);
        QWidget* dialog = window->registry().find(form);
        EXPECT_TRUE(dialog && waitForActivation(dialog)) << form;
        return dialog;
    }
    template <class T> static T* in(QWidget* form, const char* name) {
        auto* widget = form->findChild<T*>(name);
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    static void clickOn(QWidget* form, const char* button) {
        QTest::mouseClick(in<QAbstractButton>(form, button), Qt::LeftButton);
    }
    QString banner() const { return window->findChild<QLabel*>("bannerLabel")->text(); }
    QString paperRoll() const;

    ScriptedDialogs dialogs;
    std::unique_ptr<Printer> printer;
    std::unique_ptr<MainWindow> window;

private:
    QTemporaryDir m_folder;
    QString m_previous;
};
