/*
 * Checks that WebExportStyle holds the upload password in memory but leaves it out of the XML it
 * writes, while host and user name are written. A password attribute found in the XML is still
 * read, so the style can use it until it is next saved.
 */
#include "document/styles/WebExportStyle.h"
#include "tests/document/styles/StyleTestXml.h"
#include "tests/support/TestRegistry.h"

#include <QDomElement>
#include <QSignalSpy>
#include <QTest>

using Orvan::Document::WebExportStyle;

class tst_WebExportStyle : public QObject
{
    Q_OBJECT

private slots:
    void passwordStaysOutOfTheFile();
    void passwordOfAnOlderFileServesThisRun();
};

void tst_WebExportStyle::passwordStaysOutOfTheFile()
{
    WebExportStyle style;
    style.setUploadHost(QStringLiteral("example.org"));
    style.setUploadUsername(QStringLiteral("ann"));
    // Switched on so that the test covers the remember setting as well: even then neither the
    // password nor its attribute name may appear.
    style.setUploadRemember(true);
    style.setUploadPassword(QStringLiteral("s3cret"));
    QCOMPARE(style.uploadPassword(), QStringLiteral("s3cret"));

    const QString xml = style.toXmlString();
    QVERIFY(!xml.contains(QStringLiteral("s3cret")));
    QVERIFY(!xml.contains(QStringLiteral("uploadpassword")));
    const QDomElement element = StyleTestXml::parse(xml).documentElement();
    QCOMPARE(element.attribute(QStringLiteral("uploadhost")), QStringLiteral("example.org"));
    QCOMPARE(element.attribute(QStringLiteral("uploadusername")), QStringLiteral("ann"));

    // Copying must not open another way into the XML, whether or not the copy itself holds the
    // password.
    WebExportStyle copy;
    copy.copyFrom(&style);
    QVERIFY(!copy.toXmlString().contains(QStringLiteral("s3cret")));
}

void tst_WebExportStyle::passwordOfAnOlderFileServesThisRun()
{
    WebExportStyle style;
    // Attached before reading, since the password from the attribute must be announced once, like
    // a change made through the setter.
    QSignalSpy changed(&style, &WebExportStyle::uploadPasswordChanged);
    const QDomDocument document = StyleTestXml::parse(
        QStringLiteral("<WebExportStyle uploadhost=\"old.example\" uploadpassword=\"legacy\"/>"));
    style.readXML(document.documentElement());
    QCOMPARE(style.uploadHost(), QStringLiteral("old.example"));
    QCOMPARE(style.uploadPassword(), QStringLiteral("legacy"));
    QCOMPARE(changed.count(), 1);
    // The next save drops it.
    QVERIFY(!style.toXmlString().contains(QStringLiteral("legacy")));
}

TW_TEST_GUILESS_MAIN(tst_WebExportStyle)
#include "tst_webexportstyle.moc"
