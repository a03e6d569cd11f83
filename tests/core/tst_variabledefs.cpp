/*
 * Pins the variable definitions that Defs::all() returns: their number, names, groups, types and
 * flags, and which of them reach VariableDefCatalogue. Several tests walk the whole list and
 * compare it with literal totals or names, while definitions() checks chosen objects field by
 * field. The helpers ofGroup() and byName() filter the same list for the two table-driven tests.
 * Only the last test registers the definitions before it looks them up. The literals depend on one
 * another, so a new definition means changing the total of 185 and the row of its group together.
 */
#include <QSet>
#include <QTest>

#include "core/VariableDefCatalogue.h"
#include "core/VariableDefs.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

using Orvan::Util::VariableDef;
using Orvan::Util::VariableDefCatalogue;
namespace Defs = Orvan::Util::VariableDefs;

// QTest::addColumn() and QFETCH pass the pointer through Qt's metatype system, which needs this
// declaration. It has to stay at global scope, because the macro specialises a template of the
// global namespace.
Q_DECLARE_METATYPE(const Orvan::Util::VariableDef *)

namespace {

// Keeps the order of Defs::all(). A group number that no definition uses gives an empty vector,
// which groups() then reports as a wrong count.
QVector<const VariableDef *> ofGroup(int group)
{
    QVector<const VariableDef *> result;
    for (const VariableDef *def : Defs::all()) {
        if (def->group() == group)
            result.append(def);
    }
    return result;
}

// Returns the first match, so if two definitions shared a name the later one could not be found
// here. An unknown name gives nullptr.
const VariableDef *byName(const QString &name)
{
    for (const VariableDef *def : Defs::all()) {
        if (def->name() == name)
            return def;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and pairs a test with its table
// through the _data suffix, so the two names must be changed together.
class tst_VariableDefs : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void everyDefinitionOnceWithScope2();
    void groups_data();
    void groups();
    void definitions_data();
    void definitions();
    void onlyClipartFolderSkipsSave();
    void nonExportedDefinitions();
    void paletteIsTheOnlyFamily();
    void catalogueHoldsRegisteringGroups();
};

// Qt Test calls the slot of this name after each test function, and after each row of a
// table-driven one, so the teardown also runs between rows.
void tst_VariableDefs::cleanup()
{
    TestSupport::SingletonTeardown::destroyAll();
}

// Checks the rules that hold for the whole list: a name, a valid type and scope 2 for each
// definition, and no definition listed twice.
void tst_VariableDefs::everyDefinitionOnceWithScope2()
{
    const QVector<const VariableDef *> all = Defs::all();
    // Checked first, so that a missing or added definition shows up as a plain count before the
    // sets are compared.
    QCOMPARE(all.size(), 185);
    // The sets drop duplicates, so a size equal to the list's proves that the entries are
    // distinct. Names and addresses are collected separately because they catch different slips:
    // two objects with one name shrink the first set, one object listed twice shrinks both.
    QSet<QString> names;
    QSet<const VariableDef *> objects;
    for (const VariableDef *def : all) {
        QVERIFY2(!def->name().isEmpty(), "a definition without a name");
        QVERIFY2(def->type() != VariableDef::Invalid, qPrintable(def->name()));
        QCOMPARE(def->scope(), 2);
        names.insert(def->name());
        objects.insert(def);
    }
    QCOMPARE(names.size(), 185);
    QCOMPARE(objects.size(), 185);
}

// Holds one row per group, and the counts of the rows add up to the 185 of the whole list. Within
// a row the type counts add up to the group's count, as in "map view": 2 + 4 + 3 = 9. The rows
// marked false are the groups that stay out of the catalogue, 16 + 16 + 1 = 33 definitions, and
// catalogueHoldsRegisteringGroups() relies on the same three groups.
void tst_VariableDefs::groups_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("typeCounts"); // indexed by type code 0..10
    QTest::addColumn<bool>("catalogued");

    //                                              -  S  I   B  T  F  C  Sz D  SL P
    QTest::newRow("document") << 4 << 2 << QVector<int>{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0} << true;
    QTest::newRow("map view") << 5 << 9 << QVector<int>{0, 0, 2, 4, 0, 0, 0, 0, 3, 0, 0} << true;
    QTest::newRow("program") << 7 << 106 << QVector<int>{0, 32, 3, 66, 0, 3, 0, 1, 0, 0, 1} << true;
    QTest::newRow("paint") << 10 << 4 << QVector<int>{0, 1, 2, 0, 0, 0, 1, 0, 0, 0, 0} << true;
    QTest::newRow("speech") << 11 << 9 << QVector<int>{0, 1, 4, 1, 0, 0, 0, 0, 3, 0, 0} << true;
    QTest::newRow("spelling") << 12 << 8 << QVector<int>{0, 5, 0, 3, 0, 0, 0, 0, 0, 0, 0} << true;
    QTest::newRow("text editor") << 14 << 16 << QVector<int>{0, 0, 3, 13, 0, 0, 0, 0, 0, 0, 0} << false;
    QTest::newRow("table editor") << 15 << 16 << QVector<int>{0, 0, 3, 13, 0, 0, 0, 0, 0, 0, 0} << false;
    QTest::newRow("clip-art viewer") << 17 << 10 << QVector<int>{0, 2, 3, 5, 0, 0, 0, 0, 0, 0, 0} << true;
    QTest::newRow("ribbon") << 18 << 1 << QVector<int>{0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0} << false;
    QTest::newRow("phrase bank") << 22 << 3 << QVector<int>{0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0} << true;
    QTest::newRow("zotero") << 26 << 1 << QVector<int>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0} << true;
}

// Tallies the types of one group and compares the whole tally at once, so a definition that
// changes its type fails even though the group's size stays the same.
void tst_VariableDefs::groups()
{
    QFETCH(int, group);
    QFETCH(int, count);
    QFETCH(QVector<int>, typeCounts);
    QFETCH(bool, catalogued);

    const QVector<const VariableDef *> defs = ofGroup(group);
    QCOMPARE(defs.size(), count);
    // One slot for each type code from 0 to 10. A new type code above 10 needs a longer vector
    // here and another number in each row, since the index below would otherwise run past the end.
    QVector<int> counted(11, 0);
    for (const VariableDef *def : defs)
        ++counted[def->type()];
    QCOMPARE(counted, typeCounts);
    QCOMPARE(Defs::isCatalogued(group), catalogued);
}

// Each row pairs the address of a definition with the values expected from it. Together the rows
// touch each of the twelve groups in groups_data() at least once.
void tst_VariableDefs::definitions_data()
{
    QTest::addColumn<const VariableDef *>("def");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("skipSave");
    QTest::addColumn<bool>("exportable");

    QTest::newRow("defaultideasize") << &Defs::DocumentOptions::defaultideasize << "defaultideasize" << 4
                                     << int(VariableDef::Int) << false << false;
    QTest::newRow("iconpreviewfilesizelimit") << &Defs::DocumentOptions::iconpreviewfilesizelimit
                                              << "iconpreviewfilesizelimit" << 4 << int(VariableDef::Int) << false
                                              << true;
    QTest::newRow("ideaiconbrightness") << &Defs::MapViewOptions::ideaiconbrightness << "ideaiconbrightness" << 5
                                        << int(VariableDef::Double) << false << true;
    QTest::newRow("lastvisitedclipartfolder") << &Defs::ProgramOptions::lastvisitedclipartfolder
                                              << "lastvisitedclipartfolder" << 7 << int(VariableDef::String)
                                              << true << true;
    QTest::newRow("initialcanvaswidth") << &Defs::ProgramOptions::initialcanvaswidth << "initialcanvaswidth" << 7
                                        << int(VariableDef::Int) << false << false;
    QTest::newRow("autosaveintervalsecs") << &Defs::ProgramOptions::autosaveintervalsecs << "autosaveintervalsecs"
                                          << 7 << int(VariableDef::Int) << false << true;
    QTest::newRow("tooltipfont") << &Defs::ProgramOptions::tooltipfont << "tooltipfont" << 7
                                 << int(VariableDef::Font) << false << true;
    QTest::newRow("mainwindowpos") << &Defs::ProgramOptions::mainwindowpos << "mainwindowpos" << 7
                                   << int(VariableDef::Point) << false << true;
    QTest::newRow("mainwindowsize") << &Defs::ProgramOptions::mainwindowsize << "mainwindowsize" << 7
                                    << int(VariableDef::Size) << false << true;
    QTest::newRow("usedefaultprogramfolders") << &Defs::ProgramOptions::usedefaultprogramfolders
                                              << "usedefaultprogramfolders" << 7 << int(VariableDef::Bool) << false
                                              << false;
    QTest::newRow("password") << &Defs::ProgramOptions::password << "password" << 7 << int(VariableDef::String)
                              << false << false;
    // The row's label leaves out the %1, but the expected name has to contain it: this object
    // stands for a family, and its name is the pattern from which the members' names are made.
    QTest::newRow("scribblecolorpalette") << &Defs::PaintOptions::scribblecolorpalette << "scribblecolorpalette%1"
                                          << 10 << int(VariableDef::Color) << false << true;
    QTest::newRow("speechEnabled") << &Defs::SpeechOptions::speechEnabled << "speechEnabled" << 11
                                   << int(VariableDef::Bool) << false << true;
    QTest::newRow("spechoutrate") << &Defs::SpeechOptions::spechoutrate << "spechoutrate" << 11
                                  << int(VariableDef::Int) << false << true;
    QTest::newRow("speechPitch") << &Defs::SpeechOptions::speechPitch << "speechPitch" << 11
                                 << int(VariableDef::Double) << false << true;
    QTest::newRow("subjectdictionarieslist") << &Defs::SpellOptions::subjectdictionarieslist
                                             << "subjectdictionarieslist" << 12 << int(VariableDef::String) << false
                                             << true;
    QTest::newRow("texteditinitialwidth") << &Defs::TextEditOptions::texteditinitialwidth << "texteditinitialwidth"
                                          << 14 << int(VariableDef::Int) << false << true;
    QTest::newRow("tableeditshowtabletoolbar") << &Defs::TableEditOptions::tableeditshowtabletoolbar
                                               << "tableeditshowtabletoolbar" << 15 << int(VariableDef::Bool)
                                               << false << true;
    QTest::newRow("clipartviewmaxnoimages") << &Defs::ClipartViewOptions::clipartviewmaxnoimages
                                            << "clipartviewmaxnoimages" << 17 << int(VariableDef::Int) << false
                                            << true;
    QTest::newRow("showribbon") << &Defs::RibbonOptions::showribbon << "showribbon" << 18 << int(VariableDef::Bool)
                                << false << true;
    QTest::newRow("phrasebankmacrofileslist") << &Defs::PhraseBankOptions::phrasebankmacrofileslist
                                              << "phrasebankmacrofileslist" << 22 << int(VariableDef::String)
                                              << false << true;
    QTest::newRow("zoteroconnections") << &Defs::ZoteroOptions::zoteroconnections << "zoteroconnections" << 26
                                       << int(VariableDef::String) << false << true;
}

// Compares one definition with its row, then looks it up again by name.
void tst_VariableDefs::definitions()
{
    QFETCH(const VariableDef *, def);
    QFETCH(QString, name);
    QFETCH(int, group);
    QFETCH(int, type);
    QFETCH(bool, skipSave);
    QFETCH(bool, exportable);

    QCOMPARE(def->name(), name);
    QCOMPARE(def->group(), group);
    QCOMPARE(def->type(), type);
    QCOMPARE(def->skipSave(), skipSave);
    QCOMPARE(def->exportable(), exportable);
    // Compares addresses, not contents: the object reached through its group must be the very one
    // that Defs::all() lists, so an equal copy in the list would fail.
    QCOMPARE(byName(name), def);
}

void tst_VariableDefs::onlyClipartFolderSkipsSave()
{
    // A list rather than a set, so a second definition that skips saving fails the comparison,
    // whatever its name.
    QStringList skipped;
    for (const VariableDef *def : Defs::all()) {
        if (def->skipSave())
            skipped.append(def->name());
    }
    QCOMPARE(skipped, QStringList{QStringLiteral("lastvisitedclipartfolder")});
}

void tst_VariableDefs::nonExportedDefinitions()
{
    // A set, because the order within Defs::all() does not matter here. The comparison works both
    // ways: a definition that stops being exportable fails, and so does one of these 17 that
    // becomes exportable.
    QSet<QString> notExported;
    for (const VariableDef *def : Defs::all()) {
        if (!def->exportable())
            notExported.insert(def->name());
    }
    const QStringList expected = {
        QStringLiteral("defaultideasize"),           QStringLiteral("animationsfolder"),
        QStringLiteral("dictionariesfolder"),        QStringLiteral("documentationfolder"),
        QStringLiteral("fontsfolder"),               QStringLiteral("mainprogramfolder"),
        QStringLiteral("programdatafolder"),         QStringLiteral("programstylesfolder"),
        QStringLiteral("programtemplatesfolder"),    QStringLiteral("shapesfolder"),
        QStringLiteral("subjectdictionariesfolder"), QStringLiteral("tipsfolder"),
        QStringLiteral("userprofilesfolder"),        QStringLiteral("initialcanvasheight"),
        QStringLiteral("initialcanvaswidth"),        QStringLiteral("usedefaultprogramfolders"),
        // The options password never travels in a profile.
        QStringLiteral("password"),
    };
    QCOMPARE(notExported, QSet<QString>(expected.cbegin(), expected.cend()));
}

// A percent sign in a name marks a pattern with a place for an index. Only the palette may have
// one, and indexed(0) must put the index in that place, turning "scribblecolorpalette%1" into
// "scribblecolorpalette0".
void tst_VariableDefs::paletteIsTheOnlyFamily()
{
    for (const VariableDef *def : Defs::all()) {
        // The exception is made by address, so renaming the palette does not let another
        // definition slip through.
        if (def == &Defs::PaintOptions::scribblecolorpalette)
            continue;
        QVERIFY2(!def->name().contains(QLatin1Char('%')), qPrintable(def->name()));
    }
    QCOMPARE(Defs::PaintOptions::scribblecolorpalette.indexed(0).name(), QStringLiteral("scribblecolorpalette0"));
}

void tst_VariableDefs::catalogueHoldsRegisteringGroups()
{
    // The lookups below need the definitions to be registered, and cleanup() has run since the
    // previous test, so this test registers them itself.
    Defs::registerInCatalogue();
    Defs::registerInCatalogue(); // a second run changes nothing

    int registered = 0;
    for (const VariableDef *def : Defs::all()) {
        // The same three groups that groups_data() marks as not catalogued. A group that starts or
        // stops registering has to be changed in both places.
        const bool expected = def->group() != 14 && def->group() != 15 && def->group() != 18;
        // Tests absence as well as presence: a definition of group 14, 15 or 18 must not be found.
        QCOMPARE(VariableDefCatalogue::contains(def->name()), expected);
        if (!expected)
            continue;
        ++registered;
        // The catalogue is asked by name alone, so comparing the fields shows that the name leads
        // to the matching definition and not merely to some entry.
        const VariableDef stored = VariableDefCatalogue::definition(def->name());
        QCOMPARE(stored.group(), def->group());
        QCOMPARE(stored.type(), def->type());
        QCOMPARE(stored.exportable(), def->exportable());
    }
    // Guards against the loop passing with too few registered definitions: 185 less the 33 of the
    // three groups left out gives 152.
    QCOMPARE(registered, 185 - 33);
    // The family is catalogued under its pattern, never under a member's name.
    QVERIFY(VariableDefCatalogue::contains(QStringLiteral("scribblecolorpalette%1")));
    QVERIFY(!VariableDefCatalogue::contains(QStringLiteral("scribblecolorpalette1")));
}

// The test class is declared in this source file, so its generated moc code has to be included
// after it, under a name that follows the file's own.
TW_TEST_GUILESS_MAIN(tst_VariableDefs)
#include "tst_variabledefs.moc"
