#include "framework/net/NetPolicy.h"

#include <QDir>
#include <QFileInfo>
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

QString NetPolicy::targetPathInFolder(const QString &folder, const QUrl &url)
{
    if (folder.isEmpty())
        return QString();
    QString name = url.fileName(QUrl::FullyDecoded);
    // A decoded name may still carry separators of either kind.
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    for (const QChar c : qAsConst(name)) {
        if (c.category() == QChar::Other_Control)
            return QString();
    }
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + name);
    if (QFileInfo(path).absolutePath() != base)
        return QString();
    return path;
}

bool NetPolicy::isEncrypted(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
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
