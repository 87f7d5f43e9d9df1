#include "shell/formregistry.h"

#include "shell/form.h"

void FormRegistry::add(const QString& className, Form* form) {
    m_forms[className] = form;
}

Form* FormRegistry::find(const QString& className) const {
    const auto it = m_forms.find(className);
    return it == m_forms.end() ? nullptr : it->second;
}

bool FormRegistry::show(const QString& className) const {
    Form* form = find(className);
    if (form)
        form->present();
    return form != nullptr;
}
