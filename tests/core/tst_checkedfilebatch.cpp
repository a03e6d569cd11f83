/*
 * Checks that a batch of file writes either replaces a file whole or leaves the old one as it was.
 * The table method crosses two sizes with several size limits and adds two rows where the target
 * or its folder refuses the write. For each row the test puts an old file in place, sets up the
 * fault, writes and syncs the batch, and then compares content, error message and folder listing.
 * A second test covers permissions and symbolic links. In both, syncOrThrow() comes after the
 * writes and before the results are read.
 */
#include "core/CheckedFileBatch.h"
#include "core/Exception.h"
#include "tests/support/ChildRows.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Orvan::Util::CheckedFileBatch;
using TestSupport::ChildRows;
using TestSupport::FileSizeLimit;

namespace {

// What the disk does: takes every byte, takes only so many, or refuses from the start.
enum class BatchFault { None, SizeLimit, ReadOnlyTarget, VanishedFolder };

// A file that cannot be opened gives an empty array, the same as an empty file; the vanished
// folder row relies on this.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QTest columns and QFETCH carry values through QVariant, which needs the enum declared as a
// metatype, outside any namespace.
Q_DECLARE_METATYPE(BatchFault)

class tst_CheckedFileBatch : public QObject
{
    Q_OBJECT

private slots:
    void faultKeepsTheOldFile_data();
    void faultKeepsTheOldFile();
    void newFileTakesTheOldOnesPlaceAndRights();
};

// Gives ten rows: for each of the two sizes one without a fault and three with a limit, then the
// two refusals, which ignore the limit column.
void tst_CheckedFileBatch::faultKeepsTheOldFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<BatchFault>("fault");
    // The limit as the bytes that fit, counted back from the whole file when negative.
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("reason");
    for (const int size : {1000, 100000}) {
        const QByteArray stem = QByteArray::number(size) + " bytes, ";
        QTest::newRow(QByteArray(stem + "no fault").constData()) << size << BatchFault::None << 0 << QString();
        for (const int limit : {0, 10, -1}) {
            const QByteArray fits = limit < 0 ? QByteArray("all but one byte") : QByteArray::number(limit) + " bytes";
            QTest::newRow(QByteArray(stem + fits + " fit").constData())
                << size << BatchFault::SizeLimit << limit << QStringLiteral("File too large");
        }
    }
    QTest::newRow("read-only target") << 1000 << BatchFault::ReadOnlyTarget << 0 << QStringLiteral("is not writable");
    QTest::newRow("vanished folder") << 1000 << BatchFault::VanishedFolder << 0
                                     << QStringLiteral("No such file or directory");
}

// A page the disk does not take whole leaves the page written before, and says which file
// and why; a page it takes is there whole, with nothing beside it.
void tst_CheckedFileBatch::faultKeepsTheOldFile()
{
    // The rest runs only where inChild() is true; elsewhere the row is handed to
    // verifyCurrentRow(). Limits of the rlim_t kind hold for a whole process, so they would also
    // affect other files it writes.
    if (!ChildRows::inChild())
        return ChildRows::verifyCurrentRow();
    QFETCH(int, size);
    QFETCH(BatchFault, fault);
    QFETCH(int, limit);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("site"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/idea.html");
    const QByteArray old("<html>the page exported yesterday</html>\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }
    const QByteArray bytes(size, 'x');
    // The faults are set up only now, because the old file had to be written first.
    if (fault == BatchFault::ReadOnlyTarget)
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    if (fault == BatchFault::VanishedFolder)
        QVERIFY(QDir(folder).removeRecursively());

    CheckedFileBatch files;
    QString message;
    {
        // A negative limit counts back from the size: 1000 with -1 lets 999 bytes through, while 0
        // and 10 are taken as they are. The inner block ends the cap's lifetime before the results
        // are checked.
        const FileSizeLimit cap(fault == BatchFault::SizeLimit ? rlim_t(limit < 0 ? size + limit : limit) : RLIM_INFINITY);
        QVERIFY(cap.isActive());
        try {
            files.writeWholeOrThrow(path, bytes);
            // Either call may throw, and both count as the batch refusing the page; the message
            // stays empty if neither does.
            files.syncOrThrow();
        } catch (const Orvan::Util::Exception &error) {
            message = error.message();
        }
    }
    if (fault == BatchFault::None) {
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QCOMPARE(fileBytes(path), bytes);
    } else {
        QCOMPARE(fileBytes(path), fault == BatchFault::VanishedFolder ? QByteArray() : old);
        QVERIFY2(message.contains(path) && message.contains(reason), qPrintable(message));
    }
    // Hidden files are listed too, so a leftover temporary file with a leading dot would also be
    // found.
    if (fault != BatchFault::VanishedFolder)
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList(QStringLiteral("idea.html")));
}

// The new file keeps the rights of the one it replaces, and a link keeps pointing at the
// file it names, which is the one replaced.
void tst_CheckedFileBatch::newFileTakesTheOldOnesPlaceAndRights()
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.html"));
    const QString link = dir.filePath(QStringLiteral("index.html"));
    {
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("old") == 3);
    }
    const QFileDevice::Permissions rights = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(page, rights));
    QVERIFY(QFile::link(page, link));
    CheckedFileBatch files;
    // Written through the link: the checks below expect the link to survive and the new bytes to
    // be in the page it names.
    files.writeWholeOrThrow(link, "new");
    files.writeWholeOrThrow(dir.filePath(QStringLiteral("other.html")), "other");
    files.syncOrThrow();
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(fileBytes(page), QByteArray("new"));
    // On Unix, Qt also reports the current user's own rights as ReadUser and WriteUser. These were
    // not among the rights set above, so they are masked out before comparing.
    QCOMPARE(QFile::permissions(page) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), rights);
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("other.html"))), QByteArray("other"));
}

TW_TEST_GUILESS_MAIN(tst_CheckedFileBatch)
#include "tst_checkedfilebatch.moc"
