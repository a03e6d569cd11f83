/*
 * Writes small XML files into a temporary directory and checks which Text titles are read back,
 * and that a missing or malformed file gives an empty list.
 */
#include "tests/support/TempFiles.h"
#include "tests/support/TestRegistry.h"
#include "widgets/dialogs/TextIdeaTitles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Orvan::OrvanUtil::textIdeaTitles;

class tst_TextIdeaTitles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        return TestSupport::writeTempFile(m_dir, name, bytes);
    }

private slots:
    void listsTitlesInDocumentOrder()
    {
        // The outer Text has no title and still yields an empty string, ahead of the Text nested
        // in it; the Link is skipped.
        const QString path = writeFile(QStringLiteral("map.ovk"),
            "<Root><Document><Text title=\"First\"/><Link title=\"not an idea\"/>"
            "<Text><Text title=\"Nested &amp; deep\"/></Text></Document></Root>");
        QCOMPARE(textIdeaTitles(path),
                 QStringList({QStringLiteral("First"), QString(), QStringLiteral("Nested & deep")}));
    }

    void unreadableFilesGiveNoTitles()
    {
        QVERIFY(textIdeaTitles(m_dir.filePath(QStringLiteral("missing.ovk"))).isEmpty());
        // The title "x" comes before the point where the XML breaks off, yet it is not returned.
        QVERIFY(textIdeaTitles(writeFile(QStringLiteral("broken.ovk"), "<Root><Text title=\"x\">")).isEmpty());
    }
};

TW_TEST_GUILESS_MAIN(tst_TextIdeaTitles)
#include "tst_textideatitles.moc"
