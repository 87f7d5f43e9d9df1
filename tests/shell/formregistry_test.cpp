#include "shell/form.h"
#include "shell/formregistry.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Five forms announced in order A to E; the names in `built` tell which were built, and when.
struct Planned {
    QWidget owner;
    FormRegistry registry;
    QStringList built;
    int completions = 0;
    // A form's creation that looks up another form: by the form's name, the name it looks up,
    // and what it found.
    std::map<QString, QString> lookups;
    std::map<QString, Form*> found;

    Planned() {
        for (const char* name : {"A", "B", "C", "D", "E"}) {
            const QString className = QString::fromLatin1(name);
            registry.plan(className, [this, className] {
                if (const auto it = lookups.find(className); it != lookups.end())
                    found[className] = registry.find(it->second);
                built.append(className);
                auto* form = new Form(&owner);
                form->setObjectName(className);
                return form;
            });
        }
        registry.onComplete([this] { ++completions; });
    }
};

} // namespace

TEST(FormRegistry, FormsAreBuiltOnceInTheirOrderHoweverTheyAreAskedFor) {
    struct Case {
        const char* name;
        std::function<void(FormRegistry&)> asks;
        QStringList builtAfterAsking;
    } cases[] = {
        {"one per turn",
         [](FormRegistry& r) {
             r.buildNext();
             r.buildNext();
         },
         {"A", "B"}},
        {"a later form asked for first", [](FormRegistry& r) { r.find("C"); }, {"A", "B", "C"}},
        {"shown by name", [](FormRegistry& r) { r.show("B"); }, {"A", "B"}},
        {"asked for twice",
         [](FormRegistry& r) {
             r.find("B");
             r.find("B");
             r.find("A");
         },
         {"A", "B"}},
        {"turns after a form asked for",
         [](FormRegistry& r) {
             r.find("C");
             r.buildNext();
         },
         {"A", "B", "C", "D"}},
        {"an unknown name", [](FormRegistry& r) { EXPECT_EQ(r.find("Z"), nullptr); }, {}},
        {"all at once", [](FormRegistry& r) { r.buildAll(); }, {"A", "B", "C", "D", "E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Planned p;
        c.asks(p.registry);
        EXPECT_EQ(p.built, c.builtAfterAsking);
        EXPECT_EQ(p.registry.complete(), c.builtAfterAsking.size() == 5);
        // Whatever was asked before, the rest follows in order and nothing is built twice.
        p.registry.buildAll();
        EXPECT_EQ(p.built, QStringList({"A", "B", "C", "D", "E"}));
        EXPECT_TRUE(p.registry.complete());
        EXPECT_FALSE(p.registry.buildNext());
        EXPECT_EQ(p.completions, 1);
        for (const QString& name : p.built)
            EXPECT_EQ(p.registry.find(name)->objectName(), name);
    }
}

TEST(FormRegistry, AFormAskedForIsTheOneBuiltThen) {
    Planned p;
    Form* c = p.registry.find("C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->objectName(), "C");
    EXPECT_EQ(c->parentWidget(), &p.owner);
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(p.registry.find("C"), c);
    p.registry.buildAll();
    EXPECT_EQ(p.registry.find("C"), c);
}

TEST(FormRegistry, KnowsItsFormsBeforeTheyAreBuilt) {
    Planned p;
    EXPECT_TRUE(p.registry.knows("E"));
    EXPECT_FALSE(p.registry.knows("Z"));
    EXPECT_TRUE(p.built.isEmpty()); // asking whether it knows a form builds nothing
    p.registry.buildAll();
    EXPECT_TRUE(p.registry.knows("E"));
    EXPECT_FALSE(p.registry.knows("Z"));
}

// A form being built sees the forms before it, as at start-up, but none after it: building
// those would run their creation ahead of their turn.
TEST(FormRegistry, AFormBeingBuiltFindsOnlyTheFormsBeforeIt) {
    Planned p;
    p.lookups = {{"C", "A"}, {"D", "E"}, {"B", "B"}};
    p.registry.find("D");
    EXPECT_EQ(p.built, QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(p.found["C"], p.registry.find("A"));
    EXPECT_EQ(p.found["D"], nullptr);
    EXPECT_EQ(p.found["B"], nullptr);
    p.registry.buildAll();
    EXPECT_EQ(p.built, QStringList({"A", "B", "C", "D", "E"}));
}

TEST(FormRegistry, AFormAddedBuiltIsFoundAsItIs) {
    QWidget owner;
    FormRegistry registry;
    auto* form = new Form(&owner);
    registry.add("OperatorDialog", form);
    EXPECT_TRUE(registry.knows("OperatorDialog"));
    EXPECT_EQ(registry.find("OperatorDialog"), form);
    EXPECT_TRUE(registry.complete()); // nothing left to build
}
