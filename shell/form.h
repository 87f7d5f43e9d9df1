#pragma once

#include <QDialog>

// Base of every dialog of the program: created once, shown without modality, hidden (never
// destroyed) by its close button, and told through FormActivate each time the operator comes to
// it from another window of the program.
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // Makes the dialog visible without modality and brings it to the front.
    void present();
    // Shows the dialog as present() does and returns once it is hidden again; the program's
    // events run meanwhile (a local event loop that the hide ends).
    void presentAndWait();

protected:
    virtual void FormActivate() {}
    // A fixed single border with the system menu, and the minimise box where the form has one.
    void setFixedBorder(bool minimiseBox);
};
