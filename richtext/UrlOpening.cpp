#include "richtext/UrlOpening.h"

#include "richtext/RichTextLogging.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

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

bool fail(int *error)
{
    if (error)
        *error = -1;
    return false;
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

} // namespace UIUtil
} // namespace Orvan
