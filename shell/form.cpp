#include "shell/form.h"

#include "shell/activationwatch.h"

Form::Form(QWidget* parent) : QDialog(parent) {
    new ActivationWatch(this, [this] { FormActivate(); });
}

void Form::present() {
    show();
    raise();
    activateWindow();
}

void Form::setFixedBorder(bool minimiseBox) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimiseBox)
        flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    setFixedSize(sizeHint().expandedTo(size()));
}
