#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

class QButtonGroup;

namespace Ui {
class ItemCancellationDialog;
}

// Cancels the last item of the open receipt, or the item at a given position.
class ItemCancellationDialog : public Form {
    Q_OBJECT
public:
    ItemCancellationDialog(FormContext context, QWidget* parent = nullptr);
    ~ItemCancellationDialog() override;

private slots:
    void showChosenItem();
    void cancelItem();

private:
    std::unique_ptr<Ui::ItemCancellationDialog> ui;
    FormContext m_context;
    QButtonGroup* m_level;
};
