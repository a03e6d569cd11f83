#pragma once

#include <QByteArray>
#include <QString>

namespace OAuthSupport {

// Equality that takes as long whatever the first differing byte: a token or tag compared
// this way tells an attacker nothing by its timing.
inline bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= char(a.at(i) ^ b.at(i));
    return difference == 0;
}

inline bool sameText(const QString &a, const QString &b)
{
    return sameBytes(a.toUtf8(), b.toUtf8());
}

} // namespace OAuthSupport
