#include "framework/net/NetPolicy.h"

#include <QSslError>
#include <QStringList>
#include <QUrl>

namespace Orvan {
namespace UIUtil {

bool NetPolicy::isAllowedRedirect(const QUrl &from, const QUrl &to)
{
    if (!to.isValid())
        return false;
    const QString target = to.scheme().toLower();
    if (target == QLatin1String("https"))
        return true;
    if (target != QLatin1String("http"))
        return false;
    return from.scheme().toLower() != QLatin1String("https");
}

QString NetPolicy::displayText(const QUrl &url)
{
    return url.toDisplayString(QUrl::RemovePassword);
}

QString NetPolicy::sslErrorsText(const QList<QSslError> &errors)
{
    QStringList texts;
    texts.reserve(errors.size());
    for (const QSslError &error : errors)
        texts.append(error.errorString());
    return texts.join(QStringLiteral(", "));
}

} // namespace UIUtil
} // namespace Orvan
