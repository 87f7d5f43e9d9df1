#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <array>
#include <cstdint>
#include <memory>

class QCheckBox;

namespace Ui {
class HeaderLayoutDialog;
}

// Chooses the header print options (HeaderOptions) with a preview of the receipt head, and prints
// a header with them.
class HeaderLayoutDialog : public Form {
    Q_OBJECT
public:
    HeaderLayoutDialog(FormContext context, QWidget* parent = nullptr);
    ~HeaderLayoutDialog() override;

    // Redraws the preview and sets HeaderOptions from the boxes.
    void updatePreview();

protected:
    void onActivation() override;
    // Esc and the close box leave the dialog as "Cancelar" does.
    void reject() override;

private slots:
    void save();
    void printAndSave();
    void cancel();

private:
    void showMask(int32_t mask);

    std::unique_ptr<Ui::HeaderLayoutDialog> ui;
    FormContext m_context;
    std::array<QCheckBox*, 7> m_boxes;
    // What "Cancelar" goes back to: the options last saved.
    int32_t m_savedOptions = 0;
};
