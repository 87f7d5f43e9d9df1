#include "shell/form.h"

#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A dialog with a fixed border whose caption the program fills before it is first shown, as
// the dialogs built at start-up are filled when the operator opens them.
class CaptionForm : public Form {
public:
    QLabel* caption = new QLabel(QStringLiteral("Curto"), this);

    explicit CaptionForm(QSize designed = QSize(60, 40)) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(caption);
        resize(designed);
        setFixedBorder(true);
    }
};

} // namespace

TEST(FixedBorder, TheSizeIsFixedAtTheFirstShowingToWhatTheLayoutThenAsksFor) {
    CaptionForm form;
    form.caption->setText(QStringLiteral("Uma legenda bem mais longa que a desenhada no início"));
    form.show();
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_GE(form.width(), form.caption->sizeHint().width());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

    // Fixed from then on: a later caption does not move the border, nor does a second showing.
    const QSize fixed = form.size();
    form.hide();
    form.caption->setText(
        QStringLiteral("Ainda mais longa, muito mais longa do que qualquer outra antes"));
    form.show();
    EXPECT_EQ(form.size(), fixed);
    EXPECT_EQ(form.minimumSize(), fixed);
    EXPECT_EQ(form.maximumSize(), fixed);
}

TEST(FixedBorder, ADesignedSizeLargerThanTheLayoutNeedsIsKept) {
    CaptionForm form(QSize(400, 300));
    form.show();
    EXPECT_EQ(form.size(), QSize(400, 300));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
}
