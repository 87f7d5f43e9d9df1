/*
 * Keeps forms by class name and builds the planned ones in their order when somebody needs them.
 * find(), buildNext() and buildAll() all lead to buildThrough(), which moves m_next forward as it
 * fills m_forms. Entries from m_next on still wait for their factory to run.
 */
#include "shell/formregistry.h"

#include "shell/form.h"

#include <algorithm>

void FormRegistry::add(const QString& className, Form* form) {
    m_forms[className] = form;
}

void FormRegistry::plan(const QString& className, Factory factory) {
    m_planned.push_back({className, std::move(factory)});
}

bool FormRegistry::knows(const QString& className) const {
    return m_forms.count(className) != 0 ||
           std::any_of(m_planned.cbegin() + std::ptrdiff_t(m_next), m_planned.cend(),
                       [&](const Planned& planned) { return planned.className == className; });
}

Form* FormRegistry::find(const QString& className) {
    if (const auto it = m_forms.find(className); it != m_forms.end())
        return it->second;
    const auto planned = std::find_if(m_planned.cbegin() + std::ptrdiff_t(m_next), m_planned.cend(),
                                      [&](const Planned& p) { return p.className == className; });
    // While a factory runs, a form not yet in m_forms, even the one being built, is answered with
    // null: a nested build would break the order.
    if (planned == m_planned.cend() || m_building)
        return nullptr;
    buildThrough(std::size_t(planned - m_planned.cbegin()));
    return find(className);
}

bool FormRegistry::show(const QString& className) {
    Form* form = find(className);
    if (form)
        form->present();
    return form != nullptr;
}

bool FormRegistry::buildNext() {
    if (complete() || m_building)
        return false;
    buildThrough(m_next);
    return true;
}

void FormRegistry::buildAll() {
    // This test also covers an empty plan, where size() - 1 would wrap around.
    if (!complete())
        buildThrough(m_planned.size() - 1);
}

void FormRegistry::buildThrough(std::size_t index) {
    m_building = true;
    // With m_next at 2 and index at 4, forms 2, 3 and 4 are built; m_next moves on only after the
    // form is stored.
    for (; m_next <= index; ++m_next) {
        Planned& planned = m_planned[m_next];
        m_forms[planned.className] = planned.factory();
        planned.factory = nullptr;
    }
    m_building = false;
    if (complete() && m_onComplete)
        m_onComplete();
}
