/*
 * Keeps each file's layout and its text and map shares as one tab-separated entry of a string list
 * in the user settings, newest first. remember() puts the file's entry in front and rewrites the
 * whole list; recall() takes the first readable entry with the same path. Both compare paths after
 * cleanPath(), so a new lookup must go through it too.
 */
#include "app/docwindow/DocViewMemory.h"

#include "core/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStringList>

namespace Orvan {
namespace DocWindowMan {

namespace {

const char kKey[] = "DocumentViews";
const QChar kSeparator(QLatin1Char('\t'));
// A layout beyond the six the window knows, or a share outside 0 to 1, is a damaged entry.
const int kLastLayout = 5;

QString cleanPath(const QString &filePath)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(filePath));
}

QStringList entries()
{
    QSettings *store = Util::Settings::userSettings();
    return store ? store->value(QLatin1String(kKey)).toStringList() : QStringList();
}

// Writes path and views only on success. A path holding a tab splits into more than four parts, so
// its entry is refused.
bool parse(const QString &entry, QString *path, DocViewMemory::Views *views)
{
    const QStringList parts = entry.split(kSeparator);
    if (parts.size() != 4)
        return false;
    bool layoutOk = false;
    bool textOk = false;
    bool mapOk = false;
    DocViewMemory::Views read;
    read.layout = parts.at(1).toInt(&layoutOk);
    read.textShare = parts.at(2).toDouble(&textOk);
    read.mapShare = parts.at(3).toDouble(&mapOk);
    if (!layoutOk || !textOk || !mapOk || read.layout < 0 || read.layout > kLastLayout || read.textShare < 0
        || read.textShare > 1 || read.mapShare < 0 || read.mapShare > 1)
        return false;
    *path = parts.at(0);
    *views = read;
    return true;
}

} // namespace

void DocViewMemory::remember(const QString &filePath, const Views &views)
{
    QSettings *store = Util::Settings::userSettings();
    if (!store || filePath.isEmpty())
        return;
    const QString path = cleanPath(filePath);
    // QString::number keeps six significant digits by default, so a share of 0.123456789 is stored
    // as 0.123457.
    QStringList kept{QStringList{path, QString::number(views.layout), QString::number(views.textShare),
                                 QString::number(views.mapShare)}
                         .join(kSeparator)};
    // Copies the older entries behind the new one, leaving out this file's former entry and
    // unreadable ones. With 50 other files stored, 49 are copied and the oldest drops out.
    for (const QString &entry : entries()) {
        QString other;
        Views ignored;
        if (kept.size() < MaximumFiles && parse(entry, &other, &ignored) && other != path)
            kept.append(entry);
    }
    store->setValue(QLatin1String(kKey), kept);
}

bool DocViewMemory::recall(const QString &filePath, Views *views)
{
    if (filePath.isEmpty() || !views)
        return false;
    const QString path = cleanPath(filePath);
    for (const QString &entry : entries()) {
        QString other;
        Views read;
        if (parse(entry, &other, &read) && other == path) {
            *views = read;
            return true;
        }
    }
    return false;
}

} // namespace DocWindowMan
} // namespace Orvan
