/*
 * Splits the arguments of a start into switches and document paths, and carries paths to a running
 * instance as a single text. handOverMessage and handOverPaths must stay exact counterparts: what
 * one encodes and joins, the other splits and decodes.
 */
#include "app/startup/CommandLine.h"

#include <QDir>
#include <QRegularExpression>

namespace Orvan {
namespace OrvanApp {

namespace {

const QLatin1String kNoSingleAppSwitch("/nosingleapp");
const QLatin1String kRestartSwitch("/restart");
const QLatin1String kOpenPrefix("open ");

bool isUrl(const QString &path)
{
    // A scheme of two letters or more, so that no drive-like "c:/" is taken for one.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    return scheme.match(path).hasMatch();
}

QString encodePath(QString path)
{
    // "%" has to go first, or the "%" of a new "%3F" would be encoded again. "a?b%" becomes
    // "a%3Fb%25".
    path.replace(QLatin1Char('%'), QLatin1String("%25"));
    path.replace(QLatin1Char('?'), QLatin1String("%3F"));
    return path;
}

// The exact inverse of encodePath: any other "%" sequence cannot come from it and stays.
QString decodePath(const QString &path)
{
    QString decoded;
    decoded.reserve(path.size());
    for (int i = 0; i < path.size(); ++i) {
        // At the end of the text this holds fewer than two characters, so a trailing "%" matches
        // neither code and is kept.
        const QStringRef code = path.midRef(i + 1, 2);
        if (path.at(i) == QLatin1Char('%') && code == QLatin1String("25")) {
            decoded.append(QLatin1Char('%'));
            i += 2;
        } else if (path.at(i) == QLatin1Char('%') && code.compare(QLatin1String("3F"), Qt::CaseInsensitive) == 0) {
            decoded.append(QLatin1Char('?'));
            i += 2;
        } else {
            decoded.append(path.at(i));
        }
    }
    return decoded;
}

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine line;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString lower = arguments.at(i).toLower();
        // Nothing is left out here, so positions match the command line: "app", "/NoSingleApp",
        // "Plan.x" gives three switches but only "Plan.x" as a path.
        line.m_switches.append(lower);
        if (i > 0 && lower != kNoSingleAppSwitch && lower != kRestartSwitch)
            line.m_documentPaths.append(arguments.at(i));
    }
    return line;
}

bool CommandLine::hasSwitch(const QString &lowerCaseSwitch) const
{
    return m_switches.contains(lowerCaseSwitch);
}

bool CommandLine::handOverWanted() const
{
    return !hasSwitch(kNoSingleAppSwitch);
}

QString handOverMessage(const QStringList &documentPaths, const QString &workingFolder)
{
    if (documentPaths.isEmpty())
        return QStringLiteral("show");
    const QDir folder(workingFolder);
    QStringList encoded;
    for (const QString &path : documentPaths)
        encoded.append(encodePath(isUrl(path) ? path : folder.absoluteFilePath(path)));
    return kOpenPrefix + encoded.join(QLatin1Char('?'));
}

QStringList handOverPaths(const QString &message)
{
    if (!message.startsWith(kOpenPrefix))
        return QStringList();
    QStringList paths = message.mid(kOpenPrefix.size()).split(QLatin1Char('?'));
    // Decoded only after the split, as a "?" inside a file name would otherwise look like a
    // separator.
    for (QString &path : paths)
        path = decodePath(path);
    return paths;
}

} // namespace OrvanApp
} // namespace Orvan
