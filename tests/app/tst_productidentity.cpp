/*
 * Checks how the product derives its identity from the path it was started by. detectProductFamily
 * turns a program path into a family record, from which singleInstanceId builds an id and
 * applyProductIdentity sets the application's global properties. A second path goes by product
 * number: identityText looks up a text for a number and kind, and loadIdentityTexts copies the
 * texts found into the ApplicationStrings store. Both the application properties and that store
 * are shared by the whole process, so the tests seed them with stale values first.
 */
#include "app/startup/ProductIdentity.h"
#include "core/ApplicationStrings.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QTest>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initProductIdentityResources()
{
    Q_INIT_RESOURCE(appshell);
}

using namespace Orvan::OrvanApp;
using Orvan::Util::ApplicationStrings;

// Lets the kind be held in a QVariant, which the test data column and QTEST rely on.
Q_DECLARE_METATYPE(ProductFamilyKind)

class tst_ProductIdentity : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a data slot with its test by the _data suffix, so the two must be renamed
    // together.
    void familyFromExecutableName_data();
    void familyFromExecutableName();
    void coreApplicationReportsTheIdentity_data();
    void coreApplicationReportsTheIdentity();
    void kindsWithText_data();
    void kindsWithText();
    void loadingFillsOnlyKindsWithText();
    void displayNames();
    void windowIconIsBundled();
};

void tst_ProductIdentity::familyFromExecutableName_data()
{
    // Each row must stream its values in this column order and with these types. That is why black
    // is wrapped in QColor below: a bare Qt::black is an enum value, not a QColor.
    QTest::addColumn<QString>("programPath");
    QTest::addColumn<ProductFamilyKind>("kind");
    QTest::addColumn<int>("product");
    QTest::addColumn<QString>("applicationName");
    QTest::addColumn<QColor>("accent");
    QTest::addColumn<QString>("documentExtension");
    QTest::addColumn<QString>("templateExtension");
    QTest::addColumn<QString>("id");

    const QColor main(0xff, 0x7c, 0x56);
    const QColor sibling(0xff, 0xad, 0x00);
    QTest::newRow("plain name") << "/usr/bin/thinkweave" << ProductFamilyKind::Main << 12 << "Thinkweave" << main
                                << "twvd" << "twvt" << "Thinkweave-3.0.0017";
    QTest::newRow("word inside, mixed case") << "MyThinkWeaveTool" << ProductFamilyKind::Main << 12 << "Thinkweave"
                                             << main << "twvd" << "twvt" << "Thinkweave-3.0.0017";
    QTest::newRow("sibling") << "/opt/DraftSmith.bin" << ProductFamilyKind::Sibling << 8 << "Draftsmith" << sibling
                             << "dsd" << "dst" << "Draftsmith-3.0.0017";
    QTest::newRow("both words: main wins") << "draftsmith-thinkweave" << ProductFamilyKind::Main << 12 << "Thinkweave"
                                           << main << "twvd" << "twvt" << "Thinkweave-3.0.0017";
    // The name ends at the first dot, so this path is judged as "tool" and the word after the dot
    // is missed. The unrecognised family then takes "tool" as its application name but keeps the
    // main product's extensions.
    QTest::newRow("word after the first dot") << "tool.thinkweave" << ProductFamilyKind::Unrecognised << 20 << "tool"
                                              << QColor(Qt::black) << "twvd" << "twvt" << "tool-3.0.0017";
    QTest::newRow("word only in the folder") << "/opt/thinkweave/bin/Editor" << ProductFamilyKind::Unrecognised << 20
                                             << "Editor" << QColor(Qt::black) << "twvd" << "twvt" << "Editor-3.0.0017";
}

void tst_ProductIdentity::familyFromExecutableName()
{
    QFETCH(QString, programPath);
    const ProductFamily family = detectProductFamily(programPath);
    QTEST(family.kind, "kind");
    QTEST(family.productNumber, "product");
    QTEST(family.applicationName, "applicationName");
    QTEST(family.accentColour, "accent");
    QTEST(family.documentExtension, "documentExtension");
    QTEST(family.templateExtension, "templateExtension");
    QTEST(singleInstanceId(family), "id");
}

void tst_ProductIdentity::coreApplicationReportsTheIdentity_data()
{
    QTest::addColumn<QString>("programPath");
    QTest::addColumn<QString>("applicationName");
    QTest::addColumn<bool>("hasOrganisation");
    // The name of the installed desktop entry, which desktops match the windows with.
    QTest::addColumn<QString>("desktopFileName");
    QTest::newRow("main") << "thinkweave" << "Thinkweave" << true << "example.orvanworks.Thinkweave";
    QTest::newRow("sibling") << "draftsmith" << "Draftsmith" << false << "Draftsmith";
    QTest::newRow("unrecognised") << "tool.thinkweave" << "tool" << false << "tool";
}

void tst_ProductIdentity::coreApplicationReportsTheIdentity()
{
    QFETCH(QString, programPath);
    QFETCH(bool, hasOrganisation);
    // Left over from another row, which must not survive.
    QCoreApplication::setOrganizationName(QStringLiteral("Leftover"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("leftover.example"));

    // In the rows without an organisation this call has to clear both leftover values; merely not
    // setting them would fail the checks below.
    applyProductIdentity(detectProductFamily(programPath));
    QTEST(QCoreApplication::applicationName(), "applicationName");
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("3.0.0017"));
    QCOMPARE(!QCoreApplication::organizationName().isEmpty(), hasOrganisation);
    QCOMPARE(!QCoreApplication::organizationDomain().isEmpty(), hasOrganisation);
    QTEST(QGuiApplication::desktopFileName(), "desktopFileName");
}

void tst_ProductIdentity::kindsWithText_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<QList<int>>("kinds");
    QTest::newRow("main: family rows and its own")
        << 12 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 14, 15};
    // No family: no copyright line or organisation. No product names an update server yet.
    QTest::newRow("sibling: its own rows only") << 8 << QList<int>{9, 11, 14, 15};
    QTest::newRow("unrecognised") << 20 << QList<int>{};
    QTest::newRow("not a product") << 3 << QList<int>{};
}

void tst_ProductIdentity::kindsWithText()
{
    QFETCH(int, product);
    QFETCH(QList<int>, kinds);
    // Runs one step past each end of the valid range, so kinds -1 and IdentityKindCount must give
    // null as well.
    for (int kind = -1; kind <= IdentityKindCount; ++kind) {
        const QString text = identityText(product, kind);
        // Passes when exactly one side is true: for product 8, kind 9 is listed and must have
        // text, while kind 0 is not listed and must be null.
        QVERIFY2(text.isNull() != kinds.contains(kind), qPrintable(QStringLiteral("kind %1").arg(kind)));
        // An empty but non-null text is ruled out, so null alone means that there is none.
        QVERIFY(text.isNull() || !text.isEmpty());
    }
    // A product row comes before the family's row of the same kind.
    QVERIFY(identityText(8, SupportWebSite) != identityText(12, SupportWebSite));
}

void tst_ProductIdentity::loadingFillsOnlyKindsWithText()
{
    ApplicationStrings::set(UpdateServerHost, "stale.example");
    ApplicationStrings::set(10, "untouched");
    ApplicationStrings::set(CopyrightLine, "earlier line");

    loadIdentityTexts(MainProductNumber);
    for (int kind = 0; kind < IdentityKindCount; ++kind) {
        // A further kind without text compares equal to an empty array, which holds as long as
        // nothing earlier in the process has set it.
        if (kind != 10 && kind != UpdateServerHost)
            QCOMPARE(ApplicationStrings::get(kind), identityText(MainProductNumber, kind).toUtf8());
    }
    QCOMPARE(ApplicationStrings::get(10), QByteArray("untouched"));
    QCOMPARE(ApplicationStrings::get(UpdateServerHost), QByteArray("stale.example"));

    // The sibling has no copyright line: what was there stays.
    loadIdentityTexts(SiblingProductNumber);
    QCOMPARE(ApplicationStrings::get(CopyrightLine), identityText(MainProductNumber, CopyrightLine).toUtf8());
    QCOMPARE(ApplicationStrings::get(ProductWebSite), identityText(SiblingProductNumber, ProductWebSite).toUtf8());
}

void tst_ProductIdentity::displayNames()
{
    QCOMPARE(productDisplayName(12), QStringLiteral("Think Weave"));
    QCOMPARE(productDisplayName(8), QStringLiteral("Draft Smith"));
    QCOMPARE(productDisplayName(20), QStringLiteral("Invalid"));
    // Number 20, which detection gives to unrecognised programs, has a display name; a number that
    // belongs to no product gives null.
    QVERIFY(productDisplayName(13).isNull());
}

void tst_ProductIdentity::windowIconIsBundled()
{
    // The resources must be registered before the reader opens the ":/" path.
    initProductIdentityResources();
    QImageReader reader(QStringLiteral(":/Product.ico"));
    const QImage icon = reader.read();
    QVERIFY2(!icon.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(icon.size(), QSize(64, 64));
}

TW_TEST_GUILESS_MAIN(tst_ProductIdentity)
#include "tst_productidentity.moc"
