#pragma once

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

// Pages as headless Chromium builds them: the DOM it made of a file, its links, its text
// and a screenshot. Each run gets a profile folder of its own.
namespace ChromiumPage {

inline QString executable()
{
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    return chromium.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("chromium-browser")) : chromium;
}

inline QByteArray run(const QStringList &arguments)
{
    QTemporaryDir profile;
    QProcess chromium;
    chromium.start(executable(), QStringList{QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                             QStringLiteral("--disable-gpu"),
                                             QStringLiteral("--user-data-dir=") + profile.path()}
                                     + arguments);
    if (!chromium.waitForFinished(120000))
        return QByteArray();
    return chromium.readAllStandardOutput();
}

// The DOM Chromium built of the page, serialised; empty when it loaded nothing.
inline QString dom(const QString &path)
{
    return QString::fromUtf8(run({QStringLiteral("--dump-dom"), QUrl::fromLocalFile(path).toString()}));
}

inline bool screenshot(const QString &path, const QString &png)
{
    run({QStringLiteral("--window-size=1000,700"), QStringLiteral("--virtual-time-budget=3000"),
         QStringLiteral("--screenshot=") + png,
         QUrl::fromLocalFile(path).toString()});
    return QFileInfo(png).size() > 0;
}

inline QString unescaped(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// The page's text as the DOM holds it, tags left out and spaces run together.
inline QString text(const QString &dom)
{
    QString body = dom;
    body.remove(QRegularExpression(QStringLiteral("<(script|style)[^>]*>.*?</\\1>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    body.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    return unescaped(body).simplified();
}

// What the DOM's links, frames and pictures lead to, as Chromium parsed them (it writes
// every attribute in double quotes).
inline QStringList targets(const QString &dom)
{
    QStringList found;
    const QRegularExpression attribute(QStringLiteral("\\s(?:href|src)=\"([^\"]*)\""));
    for (auto it = attribute.globalMatch(dom); it.hasNext();)
        found.append(unescaped(it.next().captured(1)));
    return found;
}

// The targets inside the page's folder whose file is missing.
inline QStringList unresolved(const QString &path, const QString &dom)
{
    QStringList missing;
    const QUrl page = QUrl::fromLocalFile(path);
    for (const QString &target : targets(dom)) {
        QUrl url = page.resolved(QUrl(target));
        if (!url.isLocalFile())
            continue;
        url.setFragment(QString());
        if (!QFileInfo::exists(url.toLocalFile()))
            missing.append(target);
    }
    return missing;
}

} // namespace ChromiumPage
