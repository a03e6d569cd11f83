#pragma once

#include <QIODevice>
#include <QPointer>

namespace Orvan {
namespace Util {

// A write-only device in front of another that replaces, in the UTF-8 passing through, every
// character an XML document cannot hold (control characters but tab, line feed and carriage
// return; U+FFFE and U+FFFF) by U+FFFD. Stream writers pass such characters through unchanged,
// and a file holding one is no longer well-formed XML: text typed or pasted into a document
// (a vertical tab from a word processor's line break) must not make its file unreadable.
// Each write must hold whole characters, as a stream writer writes them. The bytes reach the
// target in large pieces: a stream writer's many small writes cost less that way.
class XmlSafeDevice : public QIODevice
{
public:
    explicit XmlSafeDevice(QIODevice *target, QObject *parent = nullptr);
    ~XmlSafeDevice() override;

    // Hands what is held to the target; false when the target refused it.
    bool flushToTarget();

    bool isSequential() const override { return true; }

    // The bytes after replacing; an unchanged QByteArray (shared) when nothing needed it.
    static QByteArray sanitized(const QByteArray &utf8);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    QPointer<QIODevice> m_target;
    QByteArray m_pending;
    bool m_failed = false;
};

} // namespace Util
} // namespace Orvan
