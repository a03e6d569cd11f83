#pragma once

#include <QSaveFile>
#include <QString>

namespace Orvan {
namespace Util {

// The one way a file that replaces another is written. QSaveFile alone commits after a write
// that the disk cut short (a nearly full disk or a file size limit takes part of the bytes and
// reports no error) and after its buffer's last flush failed, which puts a truncated file in
// place of a whole one. This one keeps the buffer itself, so that every byte reaches the disk
// through one checked write that notes the system's reason when it falls short; it syncs and
// checks before the file is put in place, and otherwise throws the new bytes away: the old
// file stays as it was, and the failure says which file and why.
class CheckedSaveFile : public QSaveFile
{
public:
    explicit CheckedSaveFile(const QString &path);
    ~CheckedSaveFile() override;

    bool open(OpenMode mode) override;
    // The bytes held back count as written: seeking or asking the size hands them over first.
    bool seek(qint64 position) override;
    qint64 size() const override;

    // Puts the written file in place of the old one. False when anything since open failed
    // (open itself, a write, the flush, the sync or the replacing): the new bytes are gone, the
    // old file is untouched, and failureMessage() tells why.
    bool finish();
    // finish(), throwing Util::Exception with failureMessage() when it fails.
    void finishOrThrow();
    // A failure the writer found itself (an encoder that gave up): finish() then keeps the old
    // file. The first failure noted is the one reported.
    void fail(const QString &reason);

    bool hasFailed() const { return !m_reason.isEmpty(); }
    // Why writing failed, in the system's words ("No space left on device"); empty while
    // nothing failed.
    QString failureReason() const { return m_reason; }
    // The sentence for the person: the file and the reason; empty while nothing failed.
    QString failureMessage() const;
    // The same sentence for any file: opening it failed, or writing it did.
    static QString failureSentence(const QString &path, const QString &reason, bool opening);

    // Writes the bytes as one whole file; false, with the sentence in *message, when it fails.
    static bool writeWhole(const QString &path, const QByteArray &bytes, QString *message = nullptr);
    // The same, throwing Util::Exception with the sentence.
    static void writeWholeOrThrow(const QString &path, const QByteArray &bytes);

protected:
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool writeThrough(const char *data, qint64 size);
    bool writePending();
    void noteSystemFailure(int systemError);

    QByteArray m_pending;
    QString m_reason;
    bool m_openFailed = false;
};

} // namespace Util
} // namespace Orvan
