#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

class QComboBox;
class QTimer;

namespace Ui {
class TransferDialog;
}

// Moves an amount from one payment type to another. Its lists name the printer's payment types
// once captured, one position every half second so that the screen stays alive meanwhile.
class TransferDialog : public Form {
    Q_OBJECT
public:
    TransferDialog(FormContext context, QWidget* parent = nullptr);
    ~TransferDialog() override;

private slots:
    void startCapture();
    void captureNextPosition();
    void transferAmount();

private:
    // Idle: the amount can be typed and the buttons work. Capturing: a gauge instead, no buttons.
    void setCapturing(bool capturing);
    // The list's chosen entry, -1 when none is (also when the operator typed a text of his own).
    static int chosen(const QComboBox* list);

    std::unique_ptr<Ui::TransferDialog> ui;
    FormContext m_context;
    QTimer* m_timer;
    int m_position = 0; // the payment position the next tick reads
};
