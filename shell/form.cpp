#include "shell/form.h"

#include "shell/accessiblecombobox.h"
#include "shell/activationwatch.h"
#include "shell/contrast.h"
#include "shell/inputs.h"
#include "shell/windowsize.h"

#include <QApplication>
#include <QLayout>

#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <QEvent>
#include <QEventLoop>
#include <QPointer>

Form::Form(QWidget* parent) : QDialog(parent) {
    AccessibleComboBox::install();
    new ActivationWatch(this, [this] {
        const QWidget* focusBefore = focusWidget();
        onActivation();
        // The activation that follows a showing may refill the fields; the operator still
        // starts typing in the first one, its new text selected. A handler that moved the focus
        // itself has the last word.
        if (m_focusPending) {
            m_focusPending = false;
            if (focusWidget() == focusBefore)
                focusFirstControl();
        }
    });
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
    m_sizeToFix = true;
}

void Form::setFixedBorderWithoutButtons() {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_sizeToFix = true;
    m_closesThroughItsOwnOnly = true;
}

void Form::reject() {
    if (!m_closesThroughItsOwnOnly)
        QDialog::reject();
}

void Form::setGrowingParts(const QList<QWidget*>& parts) {
    m_growingParts = parts;
    for (QWidget* part : parts)
        part->installEventFilter(this);
}

void Form::setVisible(bool visible) {
    // The look and the size are worked out at the first showing: the dialogs are built while the
    // program starts up, and most are never opened in a session.
    if (visible && m_firstShowing) {
        m_firstShowing = false;
        beforeFirstShowing();
        nameInputsFromBuddies(this);
        contrast::keepDisabledTextReadable(this);
        m_designedSize = size();
        keepPlacesOfHiddenControls(layout(), m_growingParts);
        if (m_sizeToFix) {
            setFixedSize(fittingSize());
        } else {
            resize(fittingSize()); // a resizable border opens at the same size
        }
    }
    QDialog::setVisible(visible);
}

QSize Form::fittingSize() const {
    return sizeHint()
        .expandedTo(m_designedSize)
        .expandedTo(QSize(captionWidth(windowTitle(), QApplication::font()), 0));
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    const bool shownOrHidden =
        event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent;
    if (shownOrHidden && m_sizeToFix && !m_firstShowing &&
        m_growingParts.contains(qobject_cast<QWidget*>(watched))) {
        if (layout())
            layout()->invalidate();
        setFixedSize(fittingSize());
    }
    return QDialog::eventFilter(watched, event);
}

void Form::setFirstControl(QWidget* control) {
    m_firstControl = control;
}

void Form::leaveTextUnselected() {
    m_selectFirst = false;
}

void Form::setNoDefaultButton() {
    m_noDefault = true;
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

void Form::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (m_noDefault && enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget());
            button && isAncestorOf(button))
            button->click();
        return; // with no default button, Enter elsewhere presses nothing
    }
    QDialog::keyPressEvent(event);
}

void Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return; // restored by the window manager: the operator's focus stays where it was
    focusFirstControl();
    m_focusPending = true;
}

void Form::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        m_focusPending = false;
}

void Form::focusFirstControl() {
    QWidget* first = m_firstControl;
    if (!first || !first->isVisibleTo(this) || !first->isEnabled())
        first = firstControl(this);
    if (first && m_selectFirst) {
        focusAsByTab(first);
    } else if (first) {
        first->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(first)) {
            edit->deselect();
            edit->home(false);
        }
    }
    // Qt draws the focus of buttons, check boxes and lists only once the keyboard moved it; the
    // operator of this program works by keyboard, so the focus is always drawn.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

namespace {

// Ends a local event loop when the watched widget is hidden (not when it is only minimised).
class HideWatch : public QObject {
public:
    HideWatch(QWidget* widget, QEventLoop& loop) : m_widget(widget), m_loop(loop) {
        widget->installEventFilter(this);
    }
    ~HideWatch() override {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_widget && event->type() == QEvent::Hide && m_widget->isHidden())
            m_loop.quit();
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    QEventLoop& m_loop;
};

} // namespace

bool Form::presentAndWait() {
    const QPointer<Form> self(this);
    present();
    if (isHidden())
        return true;
    QEventLoop loop;
    HideWatch watch(this, loop);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    // Destroyed, or still shown because the program is closing and left every event loop.
    return self && isHidden();
}
