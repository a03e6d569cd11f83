/*
 * Checks variable definitions, the catalogue that finds them by name, and the container calls that
 * accept a definition in place of a name. A RecordingContainer stands at the end of each container
 * or proxy call and logs which name form was reached and with what names. The tests then compare
 * that log, so they cover the translation from definition to name without storing any variable.
 * The catalogue is shared state that outlives a single test, so cleanup() tears it down after each
 * one.
 */
#include <QTest>

#include "core/VariableContainer.h"
#include "core/VariableContainerProxy.h"
#include "core/VariableDef.h"
#include "core/VariableDefCatalogue.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

using Orvan::Util::VariableContainer;
using Orvan::Util::VariableContainerProxy;
using Orvan::Util::VariableDef;
using Orvan::Util::VariableDefCatalogue;

// Lets a definition be stored in a QVariant, which the data table columns and QFETCH need.
Q_DECLARE_METATYPE(Orvan::Util::VariableDef)

namespace {

// A container that logs every call of a name form, marking reads as "const" (keeps
// nothing) or "load" (may keep), and answers reads with the name it was asked for.
class RecordingContainer : public VariableContainer
{
public:
    using VariableContainer::addVariable;
    using VariableContainer::contains;
    using VariableContainer::removeVariable;
    using VariableContainer::setVariable;
    using VariableContainer::value;

    QVariant value(const QString &name) const override
    {
        m_log.append(QStringLiteral("value const ") + name);
        return name;
    }
    QVariant value(const QString &name) override
    {
        m_log.append(QStringLiteral("value load ") + name);
        return name;
    }
    bool contains(const QString &name) const override
    {
        m_log.append(QStringLiteral("contains const ") + name);
        return true;
    }
    bool contains(const QString &name) override
    {
        m_log.append(QStringLiteral("contains load ") + name);
        return true;
    }
    void addVariable(const QString &name, const QString &defName, const QVariant &value) override
    {
        // The strings are passed in one arg() call so that a "%1" inside a family name stays as
        // text. Chained calls would fill it in: with "a1", "a%1" and "5" the log would read "add
        // a1 a5 %3" instead of "add a1 a%1 5".
        m_log.append(QStringLiteral("add %1 %2 %3").arg(name, defName, value.toString()));
    }
    void setVariable(const QString &name, const QString &defName, const QVariant &value) override
    {
        m_log.append(QStringLiteral("set %1 %2 %3").arg(name, defName, value.toString()));
    }
    void removeVariable(const QString &name, const QString &defName) override
    {
        m_log.append(QStringLiteral("remove %1 %2").arg(name, defName));
    }
    QStringList variableNames() override
    {
        m_log.append(QStringLiteral("names"));
        return {QStringLiteral("a"), QStringLiteral("b")};
    }

    // Empties the log as it is read, so a later comparison sees only the calls made since.
    QStringList takeLog()
    {
        const QStringList log = m_log;
        m_log.clear();
        return log;
    }

private:
    // Mutable because the const reads are logged too.
    mutable QStringList m_log;
};

// The family shared by the tests below: "%1" marks where an index goes, and the rest are group,
// type, scope, skipSave and exportable, in the order compareDef() takes them. Its skipSave is
// false and exportable true, which makes the change made by indexed() visible.
const VariableDef palette("scribblecolorpalette%1", 10, VariableDef::Color, 2, false, true);

// A failing QCOMPARE returns from this helper only. The failure is recorded, but the calling test
// carries on with its next line.
void compareDef(const VariableDef &def, const QString &name, int group, int type, int scope, bool skipSave,
                bool exportable)
{
    QCOMPARE(def.name(), name);
    QCOMPARE(def.group(), group);
    QCOMPARE(def.type(), type);
    QCOMPARE(def.scope(), scope);
    QCOMPARE(def.skipSave(), skipSave);
    QCOMPARE(def.exportable(), exportable);
}

} // namespace

class tst_VariableDef : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row. Without it, definitions added
    // by one catalogue test would still be found by the next.
    void cleanup();

    void emptyDefinition();
    void nameForms_data();
    void nameForms();
    void copiesOwnTheirName();
    void assigningEmptyDefinitionNullsName();
    void indexedMember();
    void indexedWithoutPlaceholderKeepsName();
    void typeNames();

    void catalogueLookUp();
    void catalogueReplacesByName();
    void catalogueIsCaseSensitive();
    void catalogueIsRebuiltAfterTeardown();

    void definitionFormsCallNameForms_data();
    void definitionFormsCallNameForms();
    void proxyReadsThroughLoadingForms_data();
    void proxyReadsThroughLoadingForms();
    void proxyForwardsWrites();
    void proxyWithoutTargetAnswersEmpty();
};

void tst_VariableDef::cleanup()
{
    TestSupport::SingletonTeardown::destroyAll();
}

void tst_VariableDef::emptyDefinition()
{
    const VariableDef def;
    // Checked separately because QCOMPARE treats a null and an empty QString as equal.
    QVERIFY(def.name().isNull());
    compareDef(def, QString(), -1, 0, 1, false, false);
}

void tst_VariableDef::nameForms_data()
{
    QTest::addColumn<VariableDef>("def");
    // Kept as its own column because comparing names cannot tell a null name from an empty one.
    QTest::addColumn<bool>("nullName");
    QTest::addColumn<QString>("name");

    QTest::newRow("latin-1 text") << VariableDef("autosavefoldername", 7, 1, 2, false, true) << false
                                  << QStringLiteral("autosavefoldername");
    // The cast selects the C-text constructor explicitly. Null text and empty text both end up as
    // a null name.
    QTest::newRow("null text") << VariableDef(static_cast<const char *>(nullptr), 7, 1, 2, false, true) << true
                               << QString();
    QTest::newRow("empty text") << VariableDef("", 7, 1, 2, false, true) << true << QString();
    QTest::newRow("QString") << VariableDef(QStringLiteral("speechEnabled"), 11, 3, 2, false, true) << false
                             << QStringLiteral("speechEnabled");
    // An empty QString is a real (empty) name; only the C-text form turns it into none.
    QTest::newRow("empty QString") << VariableDef(QString(QLatin1String("")), 7, 1, 2, false, true) << false
                                   << QString();
    QTest::newRow("non-ASCII Latin-1") << VariableDef(QStringLiteral("gr\u00f6\u00dfe"), 7, 1, 2, false, true)
                                       << false << QStringLiteral("gr\u00f6\u00dfe");
}

void tst_VariableDef::nameForms()
{
    QFETCH(VariableDef, def);
    QFETCH(bool, nullName);
    QFETCH(QString, name);
    QCOMPARE(def.name().isNull(), nullName);
    QCOMPARE(def.name(), name);
}

void tst_VariableDef::copiesOwnTheirName()
{
    VariableDef copy;
    {
        // The buffer behind the name is gone once the block closes, as is the original. The
        // comparison after the block therefore holds only if the copy does not depend on either.
        const QByteArray key("tooltipfont");
        const VariableDef original(key.constData(), 7, VariableDef::Font, 2, true, false);
        copy = original;
        const VariableDef constructed(original);
        compareDef(constructed, QStringLiteral("tooltipfont"), 7, VariableDef::Font, 2, true, false);
    }
    compareDef(copy, QStringLiteral("tooltipfont"), 7, VariableDef::Font, 2, true, false);
}

void tst_VariableDef::assigningEmptyDefinitionNullsName()
{
    VariableDef def("guistyle", 7, VariableDef::String, 2, false, true);
    // Every field is overwritten, not just the name: group 7 becomes -1 and scope 2 becomes 1.
    def = VariableDef();
    QVERIFY(def.name().isNull());
    compareDef(def, QString(), -1, 0, 1, false, false);
}

void tst_VariableDef::indexedMember()
{
    // The index replaces "%1", giving "scribblecolorpalette3". Group, type, scope and skipSave
    // carry over, but exportable turns false for the member.
    const VariableDef member = palette.indexed(3);
    compareDef(member, QStringLiteral("scribblecolorpalette3"), 10, VariableDef::Color, 2, false, false);
    // The family itself is untouched.
    QCOMPARE(palette.name(), QStringLiteral("scribblecolorpalette%1"));
    QVERIFY(palette.exportable());

    // The palette has skipSave off, so a definition with it on is needed to show that indexed()
    // passes the flag along.
    const VariableDef skipped("zoom%1", 5, VariableDef::Double, 2, true, true);
    QVERIFY(skipped.indexed(12).skipSave());
    QCOMPARE(skipped.indexed(12).name(), QStringLiteral("zoom12"));
}

void tst_VariableDef::indexedWithoutPlaceholderKeepsName()
{
    const VariableDef plain("maxzoomfactor", 5, VariableDef::Double, 2, false, true);
    const VariableDef member = plain.indexed(4);
    QCOMPARE(member.name(), QStringLiteral("maxzoomfactor"));
    // Exportable is cleared even when there is no placeholder to replace, so the member differs
    // from its source although the name is the same.
    QVERIFY(!member.exportable());
    // A null name stays null and does not become an empty or numbered one.
    QVERIFY(VariableDef().indexed(1).name().isNull());
}

void tst_VariableDef::typeNames()
{
    QCOMPARE(VariableDef::typeName(0), QStringLiteral("Invalid"));
    QCOMPARE(VariableDef::typeName(VariableDef::StringList), QStringLiteral("StringList"));
    QCOMPARE(VariableDef::typeName(VariableDef::Point), QStringLiteral("Point"));
    // Numbers outside the known types give an empty text; "Invalid" is the name of 0 only.
    QVERIFY(VariableDef::typeName(11).isEmpty());
    QVERIFY(VariableDef::typeName(-1).isEmpty());
}

void tst_VariableDef::catalogueLookUp()
{
    QVERIFY(!VariableDefCatalogue::contains(QStringLiteral("linkhovertime")));
    // A failed look-up returns a definition equal to a default-constructed one and reports no
    // error, so contains() or an empty name is how a caller notices the miss.
    const VariableDef missing = VariableDefCatalogue::definition(QStringLiteral("linkhovertime"));
    QVERIFY(missing.name().isEmpty());
    compareDef(missing, QString(), -1, 0, 1, false, false);

    VariableDefCatalogue::add(VariableDef("linkhovertime", 5, VariableDef::Int, 2, false, true));
    QVERIFY(VariableDefCatalogue::contains(QStringLiteral("linkhovertime")));
    compareDef(VariableDefCatalogue::definition(QStringLiteral("linkhovertime")), QStringLiteral("linkhovertime"), 5,
               VariableDef::Int, 2, false, true);
}

void tst_VariableDef::catalogueReplacesByName()
{
    VariableDefCatalogue::add(VariableDef("iconsize", 7, VariableDef::String, 2, false, true));
    // Same name with a different group, type, skipSave and exportable. The later definition
    // replaces the earlier one as a whole, so 18 is found and not 7.
    VariableDefCatalogue::add(VariableDef("iconsize", 18, VariableDef::Int, 2, true, false));
    QVERIFY(VariableDefCatalogue::contains(QStringLiteral("iconsize")));
    compareDef(VariableDefCatalogue::definition(QStringLiteral("iconsize")), QStringLiteral("iconsize"), 18,
               VariableDef::Int, 2, true, false);
}

void tst_VariableDef::catalogueIsCaseSensitive()
{
    VariableDefCatalogue::add(VariableDef("speechPitch", 11, VariableDef::Double, 2, false, true));
    QVERIFY(VariableDefCatalogue::contains(QStringLiteral("speechPitch")));
    QVERIFY(!VariableDefCatalogue::contains(QStringLiteral("speechpitch")));
}

void tst_VariableDef::catalogueIsRebuiltAfterTeardown()
{
    VariableDefCatalogue::add(VariableDef("guistyle", 7, VariableDef::String, 2, false, true));
    TestSupport::SingletonTeardown::destroyAll();
    // The look-up still works after teardown, but it starts from a catalogue without the earlier
    // entry.
    QVERIFY(!VariableDefCatalogue::contains(QStringLiteral("guistyle")));
}

void tst_VariableDef::definitionFormsCallNameForms_data()
{
    // The number selects a case in the switch of definitionFormsCallNameForms(), so rows and cases
    // must be changed together.
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("log");

    const QString one = QStringLiteral("scribblecolorpalette1");
    const QString family = QStringLiteral("scribblecolorpalette%1");
    QTest::newRow("value const indexed") << 0 << QStringList{QStringLiteral("value const ") + one};
    QTest::newRow("value const def") << 1 << QStringList{QStringLiteral("value const ") + family};
    QTest::newRow("value load indexed") << 2 << QStringList{QStringLiteral("value load ") + one};
    QTest::newRow("value load def") << 3 << QStringList{QStringLiteral("value load ") + family};
    QTest::newRow("contains const indexed") << 4 << QStringList{QStringLiteral("contains const ") + one};
    QTest::newRow("contains load def") << 5 << QStringList{QStringLiteral("contains load ") + family};
    // Adding and setting a member announce it under the family name ...
    QTest::newRow("add indexed") << 6 << QStringList{QStringLiteral("add %1 %2 v").arg(one, family)};
    // A single arg() call fills both "%1" markers and does not scan the inserted text again, so
    // the family name keeps its own "%1" in each place.
    QTest::newRow("add def") << 7 << QStringList{QStringLiteral("add %1 %1 v").arg(family)};
    QTest::newRow("set indexed") << 8 << QStringList{QStringLiteral("set %1 %2 v").arg(one, family)};
    QTest::newRow("set def") << 9 << QStringList{QStringLiteral("set %1 %1 v").arg(family)};
    // ... but removing it uses the member's own name twice.
    QTest::newRow("remove indexed") << 10 << QStringList{QStringLiteral("remove %1 %1").arg(one)};
    QTest::newRow("remove def") << 11 << QStringList{QStringLiteral("remove %1 %1").arg(family)};
}

void tst_VariableDef::definitionFormsCallNameForms()
{
    QFETCH(int, form);
    QFETCH(QStringList, log);

    RecordingContainer container;
    // Overloads are chosen by constness: reads through this reference reach the const forms, while
    // the same reads on the container itself reach the loading forms.
    const VariableContainer &readOnly = container;
    const QVariant v(QStringLiteral("v"));
    // There is no default case. A row with an unknown number would call nothing and then fail on
    // the empty log.
    switch (form) {
    case 0: QCOMPARE(readOnly.value(palette, 1).toString(), QStringLiteral("scribblecolorpalette1")); break;
    case 1: readOnly.value(palette); break;
    case 2: QCOMPARE(container.value(palette, 1).toString(), QStringLiteral("scribblecolorpalette1")); break;
    case 3: container.value(palette); break;
    case 4: QVERIFY(readOnly.contains(palette, 1)); break;
    case 5: QVERIFY(container.contains(palette)); break;
    case 6: container.addVariable(palette, 1, v); break;
    case 7: container.addVariable(palette, v); break;
    case 8: container.setVariable(palette, 1, v); break;
    case 9: container.setVariable(palette, v); break;
    // The second argument is an index here, whereas in the two-argument setVariable() above it
    // would be the value.
    case 10: container.removeVariable(palette, 1); break;
    case 11: container.removeVariable(palette); break;
    }
    // Comparing the whole log also proves that one call on a definition causes exactly one call on
    // a name.
    QCOMPARE(container.takeLog(), log);
}

void tst_VariableDef::proxyReadsThroughLoadingForms_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("logged");

    QTest::newRow("value by name") << 0 << QStringLiteral("value load scribblecolorpalette%1");
    QTest::newRow("value by def") << 1 << QStringLiteral("value load scribblecolorpalette%1");
    QTest::newRow("value indexed") << 2 << QStringLiteral("value load scribblecolorpalette2");
    QTest::newRow("contains by name") << 3 << QStringLiteral("contains load scribblecolorpalette%1");
    QTest::newRow("contains indexed") << 4 << QStringLiteral("contains load scribblecolorpalette2");
}

void tst_VariableDef::proxyReadsThroughLoadingForms()
{
    QFETCH(int, form);
    QFETCH(QString, logged);

    RecordingContainer target;
    // Although the proxy is const, it points to a container that is not, and its reads are
    // expected to reach the loading overloads there. Choosing the const ones would log "const" and
    // fail every row.
    const VariableContainerProxy proxy(&target);
    switch (form) {
    case 0: QCOMPARE(proxy.value(palette.name()).toString(), palette.name()); break;
    case 1: proxy.value(palette); break;
    case 2: proxy.value(palette, 2); break;
    case 3: QVERIFY(proxy.contains(palette.name())); break;
    case 4: QVERIFY(proxy.contains(palette, 2)); break;
    }
    // The log must hold this single entry, so a proxy that asked the target twice would fail even
    // with the right answer.
    QCOMPARE(target.takeLog(), QStringList{logged});
}

void tst_VariableDef::proxyForwardsWrites()
{
    RecordingContainer target;
    VariableContainerProxy proxy(&target);
    // The value 5 travels as a QVariant and appears as "5" in the log.
    proxy.addVariable(QStringLiteral("a1"), QStringLiteral("a%1"), 5);
    proxy.setVariable(palette, 4, QStringLiteral("red"));
    proxy.removeVariable(palette, 4);
    // Called before the log is taken, which is why "names" is its last entry.
    QCOMPARE(proxy.variableNames(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(target.takeLog(),
             QStringList({QStringLiteral("add a1 a%1 5"),
                          QStringLiteral("set scribblecolorpalette4 scribblecolorpalette%1 red"),
                          QStringLiteral("remove scribblecolorpalette4 scribblecolorpalette4"),
                          QStringLiteral("names")}));
}

void tst_VariableDef::proxyWithoutTargetAnswersEmpty()
{
    // Without a target, reads give an invalid value, false or an empty list.
    VariableContainerProxy proxy;
    QVERIFY(!proxy.value(palette).isValid());
    QVERIFY(!proxy.contains(QStringLiteral("x")));
    QVERIFY(proxy.variableNames().isEmpty());
    // The 1 is the value here, not an index, as this form takes a definition and a value. Neither
    // write has a result to compare, so the check is that both return normally.
    proxy.setVariable(palette, 1);
    proxy.removeVariable(palette);
}

TW_TEST_GUILESS_MAIN(tst_VariableDef)
#include "tst_variabledef.moc"
