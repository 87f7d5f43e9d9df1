#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

// Base of every dialog of the program: created once, shown without modality, hidden (never
// destroyed) by its close button, and told through onActivation each time the operator comes to
// it from another window of the program.
//
// At each showing the dialog opens ready for the keyboard: the first input in tab order (the
// chosen item of a radio choice that comes before it, or the control the dialog names with
// setFirstControl) has the focus, its text selected so that typing replaces it, and the focus is
// drawn. At the first showing every input is named for assistive
// tools after the label that has it as its buddy, the disabled text of controls in the dialog's
// own colours is made readable on them, and every control keeps its place while hidden.
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // Makes the dialog visible without modality and brings it to the front.
    void present();
    // Shows the dialog as present() does and returns once it is hidden again; the program's
    // events run meanwhile (a local event loop that the hide ends). False when the wait ended
    // otherwise: the dialog was destroyed, or the program is closing.
    bool presentAndWait();

    void setVisible(bool visible) override;
    // Esc and the close box: nothing for a dialog that closes only through its own buttons.
    void reject() override;

protected:
    virtual void onActivation() {}
    // Work on the look that waits for the first showing, before its size is fixed.
    virtual void beforeFirstShowing() {}
    // A fixed single border with the system menu, and the minimise box where the form has one.
    // The size is fixed at the first showing: what the layout asks for with every control it
    // may show (a hidden control keeps its place, so nothing moves when one is shown or
    // hidden), or the designed size if larger, and at least as wide as the whole caption.
    void setFixedBorder(bool minimiseBox);
    // The same border and size with a title that has no buttons: the dialog closes only
    // through its own (not by Esc either).
    void setFixedBorderWithoutButtons();
    // Parts that the dialog shows only in some of its states and that take their place only
    // while shown: the fixed size grows to fit them and shrinks back once they are hidden.
    void setGrowingParts(const QList<QWidget*>& parts);
    // The control that takes the focus at each showing, for a dialog whose typing does not start
    // in its first input.
    void setFirstControl(QWidget* control);
    // For a dialog whose fields are only read: the first one gets the focus with its text not
    // selected, so nothing looks marked for typing over.
    void leaveTextUnselected();
    // For a dialog with no default button: Enter typed in a field presses nothing; on a button
    // that has the focus it presses that button, as a click would. (The buttons cannot simply be
    // auto-default: the dialog would then make the first of them its default.)
    void setNoDefaultButton();

    // Puts the focus back where the dialog opens, its text selected, as for a new showing: for a
    // dialog that takes one entry after another, once an entry is done.
    void focusFirstControl();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize fittingSize() const;

    QPointer<QWidget> m_firstControl;
    bool m_selectFirst = true;
    bool m_noDefault = false;
    bool m_closesThroughItsOwnOnly = false;
    bool m_firstShowing = true;
    bool m_sizeToFix =
        false; // setFixedBorder() asked for it: at the first showing and as parts grow
    QSize m_designedSize;
    QList<QWidget*> m_growingParts;
    bool m_focusPending = false; // a showing whose first activation has not run yet
};
