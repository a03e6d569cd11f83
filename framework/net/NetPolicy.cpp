/*
 * Holds the limits and rules that downloads share, and words their messages. The limits live in
 * one static object that limits() copies out, so a caller keeps the values it read even if
 * setLimits changes them later. The other functions work only from their arguments and, for folder
 * paths, the current directory.
 */
#include "framework/net/NetPolicy.h"

#include <QDir>
#include <QFileInfo>
#include <QSslError>
#include <QStringList>
#include <QUrl>

namespace Orvan {
namespace UIUtil {

namespace {
// Built on first use, so it is ready even when called while other static objects are being set up.
NetPolicy::Limits &currentLimits()
{
    static NetPolicy::Limits limits;
    return limits;
}

// Whole units where the limit has them, so that the message reads as the setting was meant.
QString durationText(int ms)
{
    // The largest unit that divides evenly wins: 600000 gives "10 minutes", 90000 gives "90
    // seconds" and 1500 gives "1500 ms".
    if (ms % 60000 == 0)
        return ms == 60000 ? NetPolicy::tr("1 minute") : NetPolicy::tr("%1 minutes").arg(ms / 60000);
    if (ms % 1000 == 0)
        return ms == 1000 ? NetPolicy::tr("1 second") : NetPolicy::tr("%1 seconds").arg(ms / 1000);
    return NetPolicy::tr("%1 ms").arg(ms);
}
} // namespace

NetPolicy::Limits NetPolicy::limits()
{
    return currentLimits();
}

void NetPolicy::setLimits(const Limits &limits)
{
    currentLimits() = limits;
}

QString NetPolicy::tooLargeText(qint64 maxBytes)
{
    const qint64 mib = 1024 * 1024;
    // 268435456 divides evenly and reads "256 MiB"; 1572864 is one and a half MiB and is shown in
    // bytes.
    const QString size = maxBytes % mib == 0 ? tr("%1 MiB").arg(maxBytes / mib) : tr("%1 bytes").arg(maxBytes);
    return tr("the download is larger than %1, the most one download may take").arg(size);
}

QString NetPolicy::silentText(int silenceMs)
{
    return tr("the server sent nothing for %1").arg(durationText(silenceMs));
}

QString NetPolicy::tooSlowText(int totalMs)
{
    return tr("the download took longer than %1").arg(durationText(totalMs));
}

// Expects a resolved target: a relative URL has an empty scheme and is refused.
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
    // A last segment "a%5Cb.txt" decodes to "a\b.txt" and is cut to "b.txt".
    name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    for (const QChar c : qAsConst(name)) {
        if (c.category() == QChar::Other_Control)
            return QString();
    }
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + name);
    // The joined path is taken apart again: its folder must equal the cleaned base exactly, or the
    // name is refused.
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
