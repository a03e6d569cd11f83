#pragma once

#include <QByteArray>
#include <QHash>
#include <QRegularExpression>
#include <QString>

namespace TestSupport {

// Reading gives every node a fresh identity by design, so files are compared with each
// identity replaced by the order of its first appearance.
inline QByteArray withNumberedIds(const QByteArray &bytes)
{
    static const QRegularExpression uuid(
        QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
    const QString text = QString::fromUtf8(bytes);
    QHash<QString, int> numbers;
    QString result;
    int from = 0;
    QRegularExpressionMatchIterator it = uuid.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += text.midRef(from, match.capturedStart() - from);
        const QString id = match.captured();
        if (!numbers.contains(id))
            numbers.insert(id, numbers.size() + 1);
        result += QStringLiteral("id-%1").arg(numbers.value(id));
        from = match.capturedEnd();
    }
    result += text.midRef(from);
    return result.toUtf8();
}

} // namespace TestSupport
