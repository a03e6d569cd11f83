#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the help viewer knows of its pages: where they are, which file a requested name means,
// and which pages hold some words. Plain functions over a folder of HTML files.
namespace Orvan {
namespace HelpViewer {

// The pages' folder: "Resources/<language>/Manual" under the viewer's own folder, for the
// first language that has one; empty when none has.
QString helpFolderFor(const QString &programFolder, const QStringList &languages);

// The languages to try, most wanted first: the locale's name, its language and English.
QStringList preferredLanguages(const QString &localeName);

// The file a requested page name means. The name comes from outside (the program, a link), so
// only its last part counts: folders and "..", backslashes included, are dropped, and the file
// has to lie inside the folder once links are resolved. A name without a suffix means its
// ".html" page. Empty when the folder has no such page.
QString helpPageFile(const QString &folder, const QString &page);

// The part of a page name after "#", empty when it has none.
QString pageFragment(const QString &page);

struct HelpPageHit
{
    QString fileName;
    QString title;
};

// The pages holding every word of the text (case ignored), ordered by title.
QList<HelpPageHit> searchHelpPages(const QString &folder, const QString &text);

} // namespace HelpViewer
} // namespace Orvan
