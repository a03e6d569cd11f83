#pragma once

#include <QByteArray>
#include <QIODevice>

namespace Orvan {
namespace Util {

// Reads the bytes already taken from a device, then what the device holds after them: a
// reader that looked at a file's head goes on through the same open file, and the head is
// not read from it twice. The device must stay open as long as this one is read.
class HeadFirstDevice : public QIODevice
{
public:
    HeadFirstDevice(const QByteArray &head, QIODevice *rest, QObject *parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray m_head;
    int m_given = 0;
    QIODevice *m_rest;
};

} // namespace Util
} // namespace Orvan
