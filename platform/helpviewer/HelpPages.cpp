/*
 * Finds the manual's folder, resolves page names to files in it and searches its pages.
 * preferredLanguages builds a list in order of preference, the kind helpFolderFor walks until a
 * manual folder exists. A page name may carry a fragment after '#': helpPageFile ignores it and
 * pageFragment returns it. Failure shows as an empty string or list.
 */
#include "platform/helpviewer/HelpPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <algorithm>

namespace Orvan {
namespace HelpViewer {

namespace {

// No help page is anywhere near this; a larger file is not read whole for a search.
constexpr qint64 kMaxPageSize = 4 * 1024 * 1024;

QString pagePart(const QString &page)
{
    const int hash = page.indexOf(QLatin1Char('#'));
    return hash < 0 ? page : page.left(hash);
}

} // namespace

QString helpFolderFor(const QString &programFolder, const QStringList &languages)
{
    const QDir resources(QDir(programFolder).filePath(QStringLiteral("Resources")));
    for (const QString &language : languages) {
        const QString folder = resources.filePath(language + QStringLiteral("/Manual"));
        // An empty language would make the path "/Manual", which is absolute and so lies outside
        // the resources folder.
        if (!language.isEmpty() && QFileInfo(folder).isDir())
            return QDir::cleanPath(folder);
    }
    return QString();
}

QStringList preferredLanguages(const QString &localeName)
{
    QStringList languages;
    // "de_DE" yields de_DE, de, en; "en_US" yields en twice, and the duplicate is removed below.
    // The "C" locale names no language and leaves English alone.
    if (!localeName.isEmpty() && localeName != QLatin1String("C"))
        languages << localeName << localeName.left(2);
    languages << QStringLiteral("en");
    languages.removeDuplicates();
    return languages;
}

QString helpPageFile(const QString &folder, const QString &page)
{
    if (folder.isEmpty())
        return QString();
    QString name = pagePart(page).trimmed();
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the last path component counts: "..\sub\intro#top" has become "../sub/intro" by now and
    // ends as "intro", then "intro.html". A name ending in a slash leaves nothing and is refused.
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".html");

    const QFileInfo file(QDir(folder).filePath(name));
    // Both paths are compared with links resolved, and canonicalFilePath is empty for a path that
    // does not exist. The slash added in the comparison keeps a sibling such as "Manual2" from
    // passing as "Manual".
    const QString inside = QFileInfo(folder).canonicalFilePath();
    const QString resolved = file.canonicalFilePath();
    // A link inside the folder may point anywhere; what it points at has to be inside too.
    if (!file.isFile() || inside.isEmpty() || !resolved.startsWith(inside + QLatin1Char('/')))
        return QString();
    return resolved;
}

QString pageFragment(const QString &page)
{
    const int hash = page.indexOf(QLatin1Char('#'));
    return hash < 0 ? QString() : page.mid(hash + 1);
}

QList<HelpPageHit> searchHelpPages(const QString &folder, const QString &text)
{
    const QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<HelpPageHit> hits;
    if (words.isEmpty() || folder.isEmpty())
        return hits;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.html"), QStringLiteral("*.htm")},
                                                     QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        QFile file(QDir(folder).filePath(name));
        if (file.size() > kMaxPageSize || !file.open(QIODevice::ReadOnly))
            continue;
        QTextDocument page;
        // Parsing the HTML first means words are matched against the page's text, not its tags.
        page.setHtml(QString::fromUtf8(file.readAll()));
        const QString plain = page.toPlainText();
        // Each word has to occur somewhere, in any order and also inside longer words: "map"
        // matches "Mapping".
        const bool all = std::all_of(words.cbegin(), words.cend(), [&plain](const QString &word) {
            return plain.contains(word, Qt::CaseInsensitive);
        });
        if (!all)
            continue;
        const QString title = page.metaInformation(QTextDocument::DocumentTitle).trimmed();
        hits.append({name, title.isEmpty() ? name : title});
    }
    // The order follows the title shown, which is the file name for an untitled page.
    std::sort(hits.begin(), hits.end(), [](const HelpPageHit &a, const HelpPageHit &b) {
        return a.title.compare(b.title, Qt::CaseInsensitive) < 0;
    });
    return hits;
}

} // namespace HelpViewer
} // namespace Orvan
