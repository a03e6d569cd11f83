/*
 * Checks two rules that importers share. The name filters of a DocImporter are derived from its
 * suffixes() alone, which is shown with a small subclass whose suffixes the test chooses. The
 * factory answers a type number without an importer with a null pointer and a null filter text, so
 * callers have to check before use.
 */
#include "persistence/native/DocImporter.h"
#include "persistence/native/ImporterFactory.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using Orvan::Persistence::DocImporter;

namespace {

// Supplies the overrides needed to make an object; import() does nothing, as only the filters
// built by the base class are of interest.
class SuffixListImporter : public DocImporter
{
public:
    explicit SuffixListImporter(const QStringList &suffixes) : m_suffixes(suffixes) {}
    void import(const QString &, Orvan::Document::DocumentObj **, int) override {}
    QString filterText() const override { return QStringLiteral("Test Documents"); }
    QString description() const override { return QStringLiteral("Test Document"); }
    QStringList suffixes() const override { return m_suffixes; }

private:
    QStringList m_suffixes;
};

} // namespace

class tst_ImporterFactory : public QObject
{
    Q_OBJECT

private slots:
    void nameFiltersFollowTheSuffixes_data();
    void nameFiltersFollowTheSuffixes();
    void typesWithoutImporterGiveNothing_data();
    void typesWithoutImporterGiveNothing();
};

void tst_ImporterFactory::nameFiltersFollowTheSuffixes_data()
{
    QTest::addColumn<QStringList>("suffixes");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QString>("combined");

    QTest::newRow("two") << QStringList{"ovk", "ovt"} << QStringList{"*.ovk", "*.ovt"}
                         << QStringLiteral("*.ovk *.ovt");
    // A single filter must come without a blank before or behind it, as the blank only separates
    // entries.
    QTest::newRow("one, no blank") << QStringList{"csv"} << QStringList{"*.csv"} << QStringLiteral("*.csv");
    // QString compares null and empty as equal, so this row accepts either for the combined
    // filter.
    QTest::newRow("none") << QStringList() << QStringList() << QString();
}

void tst_ImporterFactory::nameFiltersFollowTheSuffixes()
{
    QFETCH(QStringList, suffixes);
    QFETCH(QStringList, filters);
    QFETCH(QString, combined);

    const SuffixListImporter importer(suffixes);
    QCOMPARE(importer.nameFilters(), filters);
    QCOMPARE(importer.combinedNameFilter(), combined);
}

void tst_ImporterFactory::typesWithoutImporterGiveNothing_data()
{
    QTest::addColumn<int>("type");
    // Covers both ends and a gap: below the first number, an unassigned 10 between used ones, 18
    // beyond the last, and a negative value that must not be used as an index.
    QTest::newRow("zero") << 0;
    QTest::newRow("unused ten") << 10;
    QTest::newRow("past the table") << 18;
    QTest::newRow("negative") << -1;
}

void tst_ImporterFactory::typesWithoutImporterGiveNothing()
{
    QFETCH(int, type);
    QVERIFY(!Orvan::Persistence::createImporter(type));
    // Null, not merely empty, is what marks a type without a filter.
    QVERIFY(Orvan::Persistence::importerFilterText(type).isNull());
}

TW_TEST_GUILESS_MAIN(tst_ImporterFactory)
#include "tst_importerfactory.moc"
