/*
 * Checks the helpers that open a zip and read files, folders and XML from it. One small archive is
 * written and opened once, and the tests then share it read-only. Some paths that lead nowhere
 * give empty bytes, while others raise an exception whose message names the member at fault. The
 * tests fix which case is which, and the exact wording.
 */
#include "core/Exception.h"
#include "persistence/import/ArchiveUtils.h"
#include "tests/persistence/ZipFixtures.h"
#include "tests/support/TestRegistry.h"

#include <KArchive>
#include <KArchiveDirectory>
#include <KZip>

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace Orvan::Persistence;

class tst_ArchiveUtils : public QObject
{
    Q_OBJECT

private:
    // The directory is declared before the archive, so the archive is closed first on destruction
    // and its file is no longer open when the directory is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<KZip> m_zip;

    // Valid once initTestCase has opened the archive. The directory belongs to the archive, so
    // callers must not delete it.
    const KArchiveDirectory *root() const { return m_zip->directory(); }

    // Returns the message of the exception, or an empty string if none was thrown, so a missing
    // exception fails the comparison with an expected text. Other exception types pass through.
    static QString thrown(const std::function<void()> &call)
    {
        try {
            call();
        } catch (const Orvan::Util::Exception &error) {
            return error.message();
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("fixture.zip"));
        // The folder "bin/" has its own entry, while "bin/deep" exists only through the path of
        // its file. In broken.xml the b element is still open when a is closed.
        QVERIFY(writeZipFixture(path, {
            {QStringLiteral("file.txt"), QByteArray("top")},
            {QStringLiteral("Document.xml"), QByteArray("<ap:Map><ap:OneTopic/></ap:Map>")},
            {QStringLiteral("broken.xml"), QByteArray("<a><b></a>")},
            {QStringLiteral("bin/"), QByteArray()},
            {QStringLiteral("bin/deep/inner.png"), QByteArray("png bytes")},
            {QStringLiteral("bin/x.txt"), QByteArray("in folder")},
        }));
        m_zip.reset(new KZip(path));
        QVERIFY(ArchiveUtils::openZip(*m_zip));
    }

    // The last five rows expect empty bytes and no exception. "bin/../file.txt" would reach the
    // bytes "top" if the dots were resolved, so the empty result shows that they are not.
    void fileDataFollowsFolders_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("top level") << "file.txt" << QByteArray("top");
        QTest::newRow("in a folder") << "bin/x.txt" << QByteArray("in folder");
        QTest::newRow("two folders deep") << "bin/deep/inner.png" << QByteArray("png bytes");
        QTest::newRow("empty path") << "" << QByteArray();
        QTest::newRow("missing first folder") << "nothere/x.txt" << QByteArray();
        QTest::newRow("leading slash") << "/file.txt" << QByteArray();
        QTest::newRow("climbing out") << "../file.txt" << QByteArray();
        QTest::newRow("climbing inside") << "bin/../file.txt" << QByteArray();
    }
    void fileDataFollowsFolders()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ArchiveUtils::fileData(root(), path), bytes);
    }

    void fileDataWithoutDirectoryIsEmpty()
    {
        QCOMPARE(ArchiveUtils::fileData(nullptr, QStringLiteral("file.txt")), QByteArray());
    }

    void failuresNameWhatWasWrong_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // The enum is local to this function, so the test below compares with plain 0 and 1 and
        // leaves the rest to Parse. A change of order here must be followed there. The casts to
        // int match the column type.
        enum { FileData, Folder, Parse };
        // The message names the path segment that failed, "file.txt", and not the whole path.
        QTest::newRow("file used as a folder") << int(FileData) << "file.txt/x"
                                               << "Found 'file.txt' but is not a folder";
        QTest::newRow("missing member") << int(FileData) << "nothing.txt" << "Failed to find 'nothing.txt'";
        QTest::newRow("folder read as a file") << int(FileData) << "bin" << "Found bin but is not a file";
        QTest::newRow("names are case-sensitive") << int(FileData) << "FILE.TXT" << "Failed to find 'FILE.TXT'";
        QTest::newRow("missing folder") << int(Folder) << "img" << "Failed to find 'img' folder";
        QTest::newRow("file is no folder") << int(Folder) << "file.txt" << "Found 'file.txt' but is not a folder";
        // The archive does hold Document.xml; the lower-case spelling is what makes it missing.
        QTest::newRow("missing xml") << int(Parse) << "document.xml" << "Failed to find 'document.xml'";
        QTest::newRow("xml in a folder entry") << int(Parse) << "bin" << "Found bin but is not a file";
    }
    void failuresNameWhatWasWrong()
    {
        QFETCH(int, call);
        QFETCH(QString, name);
        QFETCH(QString, message);
        const QString text = thrown([&] {
            if (call == 0)
                ArchiveUtils::fileData(root(), name);
            else if (call == 1)
                ArchiveUtils::findFolder(root(), name);
            else
                ArchiveUtils::parseXmlFile(root(), name);
        });
        QCOMPARE(text, message);
    }

    void parsesMembersWithPrefixedNames()
    {
        // The fixture never declares the ap prefix. The text must parse all the same, with the
        // prefix kept as part of the tag name.
        const QDomDocument document = ArchiveUtils::parseXmlFile(root(), QStringLiteral("Document.xml"));
        QCOMPARE(document.documentElement().tagName(), QStringLiteral("ap:Map"));
        QCOMPARE(document.documentElement().firstChildElement().tagName(), QStringLiteral("ap:OneTopic"));
        QCOMPARE(ArchiveUtils::findFolder(root(), QStringLiteral("bin"))->name(), QStringLiteral("bin"));
    }

    // The middle of the message is the parser's own wording, which may vary. The test therefore
    // fixes the start and the end, and uses the length to make sure something stands between the
    // quotes.
    void malformedXmlNamesTheMember()
    {
        const QString text = thrown([&] { ArchiveUtils::parseXmlFile(root(), QStringLiteral("broken.xml")); });
        QVERIFY2(text.startsWith(QStringLiteral("Error '")), qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral("' when parsing broken.xml file")));
        QVERIFY(text.length() > QStringLiteral("Error '' when parsing broken.xml file").length());
    }

    void refusesWhatIsNotAZip()
    {
        const QString path = m_dir.filePath(QStringLiteral("plain.zip"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a zip at all");
        // Closing flushes the buffered bytes, so the archive class finds the whole content on
        // disk. The .zip name must not be enough to have it accepted.
        file.close();
        KZip zip(path);
        QVERIFY(!ArchiveUtils::openZip(zip));
    }
};

TW_TEST_GUILESS_MAIN(tst_ArchiveUtils)
#include "tst_archiveutils.moc"
