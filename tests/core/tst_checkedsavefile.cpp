/*
 * Checks that a file saved through a checked writer is replaced only when the whole save succeeds,
 * and that a failed save explains itself. The table method crosses three ways of writing with two
 * sizes and several size limits, and adds two rows where the target or its folder refuses. Each
 * row writes an old version, sets up the fault, opens, writes and calls finish(), whose result
 * decides which content and message are expected. The last test lets the writing code itself
 * declare the failure. Results of single writes are not looked at, so finish() has to report what
 * went wrong.
 */
#include "core/CheckedSaveFile.h"
#include "core/Exception.h"
#include "tests/support/ChildRows.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using Orvan::Util::CheckedSaveFile;
using TestSupport::ChildRows;
using TestSupport::FileSizeLimit;

namespace {

// How a writer hands its bytes over: at once, in the small pieces a stream writer makes
// (which the file's buffer holds back until its last flush), or through a text stream.
enum class WriteStyle { Whole, Pieces, Stream };
// What the disk does: takes every byte, takes only so many, or refuses from the start.
enum class DiskFault { None, SizeLimit, ReadOnlyTarget, VanishedFolder };

// Returns an empty array both for an empty file and for one that cannot be opened, which is what
// the vanished folder row expects.
QByteArray savedBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hands over the same bytes in each style and ignores what write() returns, so an error on the way
// must still be known to the file when finish() is called.
void writeInStyle(CheckedSaveFile &file, WriteStyle style, const QByteArray &bytes)
{
    switch (style) {
    case WriteStyle::Whole:
        file.write(bytes);
        break;
    case WriteStyle::Pieces:
        // 1000 bytes make ten writes of 100; mid() would cut a last piece short if the size were
        // not a multiple of 100.
        for (int at = 0; at < bytes.size(); at += 100)
            file.write(bytes.mid(at, 100));
        break;
    case WriteStyle::Stream: {
        QTextStream stream(&file);
        stream << QString::fromLatin1(bytes);
        // The text stream has a buffer of its own, which must reach the file before finish() is
        // called.
        stream.flush();
        break;
    }
    }
}

} // namespace

Q_DECLARE_METATYPE(WriteStyle)
Q_DECLARE_METATYPE(DiskFault)

class tst_CheckedSaveFile : public QObject
{
    Q_OBJECT
private slots:
    void faultKeepsTheOldFile_data();
    void faultKeepsTheOldFile();
    void writerFailureKeepsTheOldFile();
};

// Gives 26 rows: two sizes times three styles times four cases (no fault, or 0, 10 or all but one
// byte fitting), plus the two refusals.
void tst_CheckedSaveFile::faultKeepsTheOldFile_data()
{
    QTest::addColumn<WriteStyle>("style");
    QTest::addColumn<int>("size");
    QTest::addColumn<DiskFault>("fault");
    // The limit as the bytes that fit, counted back from the whole file when negative.
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("reason");

    const struct
    {
        const char *name;
        WriteStyle style;
    } styles[] = {{"whole", WriteStyle::Whole}, {"pieces", WriteStyle::Pieces}, {"stream", WriteStyle::Stream}};
    // Less than the file's buffer holds, so that nothing reaches the disk before the end, and
    // far more.
    for (const int size : {1000, 100000}) {
        for (const auto &style : styles) {
            const QByteArray stem = QByteArray(style.name) + ' ' + QByteArray::number(size) + " bytes, ";
            QTest::newRow(QByteArray(stem + "no fault").constData()) << style.style << size << DiskFault::None << 0 << QString();
            for (const int limit : {0, 10, -1}) {
                const QByteArray fits = limit < 0 ? QByteArray("all but one byte") : QByteArray::number(limit) + " bytes";
                QTest::newRow(QByteArray(stem + fits + " fit").constData()) << style.style << size << DiskFault::SizeLimit << limit
                                                    << QStringLiteral("File too large");
            }
        }
    }
    QTest::newRow("read-only target") << WriteStyle::Whole << 1000 << DiskFault::ReadOnlyTarget << 0
                                      << QStringLiteral("is read-only");
    QTest::newRow("vanished folder") << WriteStyle::Whole << 1000 << DiskFault::VanishedFolder << 0
                                     << QStringLiteral("No such file or directory");
}

void tst_CheckedSaveFile::faultKeepsTheOldFile()
{
    // Outside the child the row is only handed on. The body sets a limit of the rlim_t kind, which
    // holds for a whole process.
    if (!ChildRows::inChild())
        return ChildRows::verifyCurrentRow();
    QFETCH(WriteStyle, style);
    QFETCH(int, size);
    QFETCH(DiskFault, fault);
    QFETCH(int, limit);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("documents"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/plan.txt");
    const QByteArray old("the version saved yesterday\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }
    QByteArray bytes(size, 'x');
    // Line breaks at 0, 61, 122 and so on make the data look like text without changing its size,
    // so the limits still count correctly. All bytes are ASCII, so the stream style writes them
    // unchanged.
    for (int i = 0; i < size; i += 61)
        bytes[i] = '\n';

    if (fault == DiskFault::ReadOnlyTarget)
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    if (fault == DiskFault::VanishedFolder)
        QVERIFY(QDir(folder).removeRecursively());
    // Both outlive the block below, so the result and the message can be examined once the limit
    // object is gone.
    bool finished = false;
    CheckedSaveFile file(path);
    {
        // With 1000 bytes and -1 the cap is 999, one short of the whole; rows with another fault,
        // or none, get no limit.
        const FileSizeLimit cap(fault == DiskFault::SizeLimit ? rlim_t(limit < 0 ? size + limit : limit) : RLIM_INFINITY);
        QVERIFY(cap.isActive());
        // A failed open skips the writing, but finish() is called all the same and must return
        // false.
        if (file.open(QIODevice::WriteOnly))
            writeInStyle(file, style, bytes);
        // Must stay inside the cap's block: small data may reach the disk only here, and without
        // the limit it would fit.
        finished = file.finish();
    }

    if (fault == DiskFault::None) {
        QVERIFY2(finished, qPrintable(file.failureMessage()));
        QCOMPARE(savedBytes(path), bytes);
        QVERIFY(file.failureMessage().isEmpty());
    } else {
        QVERIFY(!finished);
        QCOMPARE(savedBytes(path), fault == DiskFault::VanishedFolder ? QByteArray() : old);
        QVERIFY2(file.failureMessage().contains(path) && file.failureMessage().contains(reason),
                 qPrintable(file.failureMessage()));
        // The failure has to last: asking again after finish() has returned false must throw, not
        // succeed.
        QVERIFY_EXCEPTION_THROWN(file.finishOrThrow(), Orvan::Util::Exception);
    }
    // Nothing half written is left beside the file.
    if (fault != DiskFault::VanishedFolder)
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList(QStringLiteral("plan.txt")));
}

// The disk takes everything here; it is the writer that gives up halfway, through fail().
void tst_CheckedSaveFile::writerFailureKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.png"));
    QVERIFY(CheckedSaveFile::writeWhole(path, "old picture"));
    CheckedSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("half a picture");
    file.fail(QStringLiteral("The picture could not be encoded."));
    // The first reason must be kept, since a later failure is often just a result of it.
    file.fail(QStringLiteral("a later failure"));
    QVERIFY(!file.finish());
    QCOMPARE(file.failureReason(), QStringLiteral("The picture could not be encoded."));
    QCOMPARE(savedBytes(path), QByteArray("old picture"));
    QString message;
    // The folder "gone" was never made, so the one-call form must return false and name the path
    // in its message.
    QVERIFY(!CheckedSaveFile::writeWhole(dir.filePath(QStringLiteral("gone/map.png")), "x", &message));
    QVERIFY2(message.contains(dir.filePath(QStringLiteral("gone/map.png"))), qPrintable(message));
}

TW_TEST_GUILESS_MAIN(tst_CheckedSaveFile)
#include "tst_checkedsavefile.moc"
