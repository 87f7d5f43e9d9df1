/*
 * Declares the dialog that shows one user's record; fields() is the one table behind both the box
 * widths in beforeFirstShowing() and the slicing in readStatus().
 */
#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace Ui {
class UserStatusDialog;
}

// Shows, on request, the data of one user of the printer.
class UserStatusDialog : public Form {
    Q_OBJECT
public:
    UserStatusDialog(FormContext context, QWidget* parent = nullptr);
    ~UserStatusDialog() override;

protected:
    void beforeFirstShowing() override;

private slots:
    void readStatus();

private:
    // Start and length are in characters: position 153 with length 18 covers 153-170.
    struct Field {
        QLineEdit* edit;
        int position;
        int length;
    };
    std::vector<Field> fields() const;

    std::unique_ptr<Ui::UserStatusDialog> ui;
    FormContext m_context;
};
