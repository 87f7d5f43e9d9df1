#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <QList>
#include <memory>

class QLineEdit;

namespace Ui {
class CommercialLinesDialog;
}

// Edits the eight commercial lines kept in "linescom.txt", and sends them to the printer.
class CommercialLinesDialog : public Form {
    Q_OBJECT
public:
    CommercialLinesDialog(FormContext context, QWidget* parent = nullptr);
    ~CommercialLinesDialog() override;

protected:
    void onActivation() override;

private slots:
    void save();
    void send();

private:
    void showLines(const QStringList& lines);
    QStringList lines() const;

    std::unique_ptr<Ui::CommercialLinesDialog> ui;
    FormContext m_context;
    QList<QLineEdit*> m_edits;
};
