#include "richtext/UrlOpening.h"

#include "richtext/RichTextLogging.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QMimeType>
#include <QProcess>
#include <QStringList>

namespace Orvan {
namespace UIUtil {

namespace {

UrlOpenQuestion &openQuestion()
{
    static UrlOpenQuestion question;
    return question;
}

QString targetText(const QUrl &url)
{
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile())
                             : url.toDisplayString();
}

bool askBeforeOpening(const QUrl &url)
{
    if (openQuestion())
        return openQuestion()(url);
    // Without widgets nobody can be asked, so nothing but web and mail opens.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const auto answer = QMessageBox::question(
        QApplication::activeWindow(), QApplication::translate("Orvan::UIUtil", "Open Link"),
        QApplication::translate("Orvan::UIUtil", "Do you want to open %1?").arg(targetText(url)),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

// A program or desktop launcher would run rather than open, whatever the user meant.
bool isLaunchable(const QUrl &url)
{
    if (!url.isLocalFile())
        return false;
    const QFileInfo info(url.toLocalFile());
    if (info.isDir())
        return false;
    if (info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        return true;
    return info.exists() && info.isExecutable();
}

bool fail(int *error, int code = -1)
{
    if (error)
        *error = code;
    return false;
}

FileOpenerQuery &openerQuery()
{
    static FileOpenerQuery query;
    return query;
}

// The program the desktop opens files of the type with; empty for none or when the
// desktop cannot be asked.
QString defaultProgramFor(const QString &mimeType, bool *asked)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        *asked = false;
        return QString();
    }
    *asked = true;
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

// The file's type, or one it is a kind of (a C source is a text), has a program.
bool desktopOpens(const QString &path)
{
    if (QFileInfo(path).isDir())
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    QStringList types{type.name()};
    types += type.allAncestors();
    for (const QString &name : qAsConst(types)) {
        bool asked = true;
        if (!defaultProgramFor(name, &asked).isEmpty() || !asked)
            return true;
    }
    return false;
}

bool programOpens(const QString &path)
{
    return openerQuery() ? openerQuery()(path) : desktopOpens(path);
}

} // namespace

QString encodeUrlWhitespace(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char('\n'), QLatin1String("%0D%0A"));
    result.replace(QLatin1Char('\t'), QLatin1String("%09"));
    result.replace(QLatin1Char(' '), QLatin1String("%20"));
    return result;
}

bool openUrl(const QString &target, int *error)
{
    QUrl url;
    static const QLatin1String filePrefix("file:");
    if (target.startsWith(filePrefix) && !target.startsWith(QLatin1String("file:///"))) {
        // "file:" followed directly by a path: take the path as it stands.
        url = QUrl::fromLocalFile(QDir::fromNativeSeparators(target.mid(filePrefix.size())));
    } else if (!target.isEmpty() && QFileInfo::exists(target)) {
        url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    } else {
        url = QUrl(target, QUrl::TolerantMode);
    }

    if (!url.isValid() || url.isEmpty()) {
        qCWarning(lcRichText) << "Cannot open an invalid link";
        return fail(error);
    }

    const QString scheme = url.scheme().toLower();
    const bool trusted = scheme == QLatin1String("http") || scheme == QLatin1String("https")
                         || scheme == QLatin1String("mailto");
    if (!trusted) {
        if (isLaunchable(url)) {
            qCWarning(lcRichText) << "Refused to launch" << targetText(url);
            return fail(error);
        }
        // Asking first would promise what the desktop then silently does not do.
        if (url.isLocalFile() && !programOpens(url.toLocalFile()))
            return fail(error, NoProgramError);
        if (!askBeforeOpening(url))
            return false;
    }

    if (!QDesktopServices::openUrl(url))
        return fail(error);
    return true;
}

bool openQUrl(const QUrl &url, int *error)
{
    return openUrl(encodeUrlWhitespace(url.toString()), error);
}

void setUrlOpenQuestion(const UrlOpenQuestion &question)
{
    openQuestion() = question;
}

void setFileOpenerQuery(const FileOpenerQuery &query)
{
    openerQuery() = query;
}

} // namespace UIUtil
} // namespace Orvan
