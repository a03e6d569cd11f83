/*
 * Checks that a block of bytes written to a file reads back the same, and that a stream cipher
 * gives a known output and undoes itself. The file tests each use a temporary folder of their own;
 * two of them give a path that cannot be opened and examine the exception's code and message. The
 * cipher tests pass key, input and output to a free function and compare the bytes. The test
 * methods share no state, so their order does not matter.
 */
#include "core/BlobIO.h"
#include "core/Exception.h"
#include "core/StreamScrambler.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Orvan::Util::BlobIO;
using Orvan::Util::Exception;
using Orvan::Util::rc4Transform;

class tst_BlobIO : public QObject
{
    Q_OBJECT

private slots:
    void writeThenRead_data();
    void writeThenRead();
    void readMissingFileThrows();
    void writeIntoMissingFolderThrowsAndKeepsNothing();
    void scramblerTestVector();
    void scramblerIsItsOwnInverse();
    void scramblerInPlaceAndEmpty();
};

void tst_BlobIO::writeThenRead_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    // The length is given because the data starts with a zero byte; without the 10 the constructor
    // would stop there and this row would repeat the empty one.
    QTest::newRow("binary") << QByteArray("\0\x01\xff text\r\n", 10);
    QTest::newRow("large") << QByteArray(3 * 1024 * 1024, 'x');
}

void tst_BlobIO::writeThenRead()
{
    QFETCH(QByteArray, data);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blob.bin"));
    // An existing longer file is replaced, not overwritten in part.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100, 'o'));
    old.close();

    QVERIFY(BlobIO::writeFile(path, data));
    // In the empty row this must give 0 bytes, so any of the 100 old ones left behind would show.
    QCOMPARE(BlobIO::readFile(path), data);
}

void tst_BlobIO::readMissingFileThrows()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.bin"));
    try {
        BlobIO::readFile(path);
        QFAIL("no exception");
    } catch (const Exception &error) {
        QCOMPARE(error.code(), Exception::GeneralFailure);
        QVERIFY(error.message().startsWith(QStringLiteral("Failed to open file %1 for reading.\n").arg(path)));
        // The file's own error text follows.
        QVERIFY(error.message().size() > QStringLiteral("Failed to open file %1 for reading.\n").arg(path).size());
    }
}

void tst_BlobIO::writeIntoMissingFolderThrowsAndKeepsNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no/such/folder/blob.bin"));
    try {
        BlobIO::writeFile(path, "data");
        QFAIL("no exception");
    } catch (const Exception &error) {
        QCOMPARE(error.code(), Exception::GeneralFailure);
        QVERIFY(error.message().startsWith(QStringLiteral("Failed to open file %1 for writing.\n").arg(path)));
    }
    QVERIFY(!QFile::exists(path));
}

void tst_BlobIO::scramblerTestVector()
{
    // The 255-round schedule; standard RC4 gives ...ec9bb992 for this key.
    const QByteArray zeros(16, '\0');
    // XOR with zero bytes changes nothing, so the output is the bare key stream.
    QByteArray out(16, '\0');
    rc4Transform("Secret", 6, zeros.constData(), 16, out.data());
    QCOMPARE(out.toHex(), QByteArray("04d46b053ca87b594172302aec09b992"));
}

void tst_BlobIO::scramblerIsItsOwnInverse()
{
    const QByteArray text("The quick brown fox jumps over the lazy dog, twice over: 0123456789");
    QByteArray scrambled(text.size(), '\0');
    rc4Transform("k", 1, text.constData(), unsigned(text.size()), scrambled.data());
    // Without this check a transform that only copied its input would pass the round trip below.
    QVERIFY(scrambled != text);
    QByteArray restored(text.size(), '\0');
    rc4Transform("k", 1, scrambled.constData(), unsigned(scrambled.size()), restored.data());
    QCOMPARE(restored, text);
}

void tst_BlobIO::scramblerInPlaceAndEmpty()
{
    QByteArray buffer("in place");
    const QByteArray original = buffer;
    rc4Transform("Secret", 6, buffer.constData(), unsigned(buffer.size()), buffer.data());
    QVERIFY(buffer != original);
    rc4Transform("Secret", 6, buffer.constData(), unsigned(buffer.size()), buffer.data());
    QCOMPARE(buffer, original);

    char untouched[4] = {'a', 'b', 'c', 'd'};
    // Four input bytes are at hand but the length is 0, so a single byte written would spoil
    // "abcd".
    rc4Transform("Secret", 6, "wxyz", 0, untouched);
    QCOMPARE(QByteArray(untouched, 4), QByteArray("abcd"));
}

TW_TEST_GUILESS_MAIN(tst_BlobIO)
#include "tst_blobio.moc"
