/*
 * Tests the contrast helpers from the bottom up: the ratio of two colours, the search for a
 * readable colour built on such ratios, and the mending of a window's disabled text. The later
 * tests measure their results with contrast::ratio(), so when the first one fails, their outcome
 * says little.
 */
#include "shell/contrast.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// Swapping text and background must not change the result: black on white and white on black both
// give 21. Equal colours give 1, and the tolerance allows for the table's rounded figures.
TEST(Contrast, RatiosAsTheGuidelinesGiveThem) {
    struct Case {
        const char* text;
        const char* background;
        double ratio;
    } const cases[] = {
        {"#000000", "#FFFFFF", 21.0}, {"#FFFFFF", "#FFFFFF", 1.0},  {"#767676", "#FFFFFF", 4.54},
        {"#BEBEBE", "#C0C0C0", 1.02}, {"#FF0000", "#FFFFFF", 4.00}, {"#000080", "#FFFFFF", 16.0},
        {"#FFFFFF", "#000000", 21.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " on " + c.background);
        EXPECT_NEAR(contrast::ratio(QColor(c.text), QColor(c.background)), c.ratio, 0.01);
    }
}

TEST(Contrast, AReadableColourIsTheNearestThatReachesTheRatio) {
    struct Case {
        const char* text;
        const char* background;
    } const cases[] = {
        {"#BEBEBE", "#C0C0C0"}, // silver: darker
        {"#BEBEBE", "#FFFFFF"}, // white: darker
        {"#404040", "#000080"}, // navy: lighter
        {"#FF0000", "#FFFFFF"}, // red stays reddish
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " on " + c.background);
        const QColor background(c.background);
        const QColor readable = contrast::readableOn(QColor(c.text), background);
        EXPECT_GE(contrast::ratio(readable, background), contrast::kReadable);
        // The upper bound rejects an answer that jumps to an extreme: black on white, at 21, would
        // pass the check above.
        EXPECT_LT(contrast::ratio(readable, background), contrast::kReadable + 0.3)
            << "no further from the text than needed";
    }
    // Text that already reaches the ratio comes back unchanged.
    EXPECT_EQ(contrast::readableOn(Qt::black, Qt::white), QColor(Qt::black));
    // Guards the hue: a grey has equal red and green and would fail, however readable.
    EXPECT_GT(contrast::readableOn(QColor("#FF0000"), Qt::white).red(),
              4 * contrast::readableOn(QColor("#FF0000"), Qt::white).green());
}

// Only colours of a window's own are mended; the enabled look stays.
TEST(Contrast, DisabledTextOfAWindowWithItsOwnColoursIsMended) {
    QWidget window;
    QPalette silver = window.palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    window.setPalette(silver);
    auto* layout = new QVBoxLayout(&window);
    auto* check = new QCheckBox("Versão 3.00");
    auto* label = new QLabel("Texto");
    // The controls were made without a parent; joining the window's layout gives them one, and
    // with it the silver palette, before the enabled colour is read.
    layout->addWidget(check);
    layout->addWidget(label);
    const QColor enabled = check->palette().color(QPalette::Active, QPalette::WindowText);

    QWidget plainWindow;
    auto* plain = new QCheckBox("Padrão", &plainWindow);
    // Read before the mending, so that the last check compares against the untouched colour.
    const QColor plainDisabled = plain->palette().color(QPalette::Disabled, QPalette::WindowText);

    contrast::keepDisabledTextReadable(&window);
    contrast::keepDisabledTextReadable(&plainWindow);
    for (QWidget* control : {static_cast<QWidget*>(check), static_cast<QWidget*>(label)}) {
        SCOPED_TRACE(control->metaObject()->className());
        // The palette gives its disabled colours while the control is still enabled, so nothing
        // has to be disabled here.
        EXPECT_GE(
            contrast::ratio(control->palette().color(QPalette::Disabled, QPalette::WindowText),
                            QColor(0xC0, 0xC0, 0xC0)),
            contrast::kReadable);
    }
    EXPECT_EQ(check->palette().color(QPalette::Active, QPalette::WindowText), enabled);
    EXPECT_EQ(plain->palette().color(QPalette::Disabled, QPalette::WindowText), plainDisabled);
}
