/*
 * Works out file names and paths for embedded files, and the name and format for saving a picture.
 * The functions handle text and, apart from the translated filters, depend on their arguments
 * alone.
 */
#include "app/properties/EmbeddedFileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Orvan {
namespace DocMan {

QString bareFileName(const QString &name)
{
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without a slash lastIndexOf() gives -1, so the whole name is kept; "a/b.png" gives "b.png"
    // and "a/" gives an empty name.
    const QString last = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (last == QLatin1String(".") || last == QLatin1String(".."))
        return QString();
    return last;
}

QString pathInsideFolder(const QString &folder, const QString &relative)
{
    QString path = relative;
    // Documents written on Windows may separate folders by backslashes.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.isEmpty() || path.isEmpty() || QFileInfo(path).isAbsolute())
        return QString();
    const QString base = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    const QString joined = QDir::cleanPath(base + QLatin1Char('/') + path);
    // The closing slash keeps out neighbours with a similar name: for "/a/b", the path "../bc"
    // becomes "/a/bc", which does not start with "/a/b/".
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    return joined.startsWith(prefix) && joined.size() > prefix.size() ? joined : QString();
}

QStringList imageSaveFilters()
{
    const char *context = "Orvan::DocMan::EmbeddedListViewItem";
    return {QCoreApplication::translate(context, "JPEG Graphics File (*.jpeg *.jpg)"),
            QCoreApplication::translate(context, "PNG Graphics File (*.png)"),
            QCoreApplication::translate(context, "BMP Graphics File (*.bmp)")};
}

ImageSaveTarget imageSaveTarget(const QString &chosen, const QString &selectedFilter)
{
    // In the order of imageSaveFilters(), as the filter's index picks the suffix.
    static const char *const filterSuffixes[] = {"jpeg", "png", "bmp"};
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    if (suffix == QLatin1String("jpeg") || suffix == QLatin1String("jpg"))
        return {chosen, QByteArrayLiteral("JPEG")};
    if (suffix == QLatin1String("png") || suffix == QLatin1String("bmp"))
        return {chosen, suffix.toUpper().toLatin1()};
    // A known suffix has already won over the filter. "photo.v2" with the PNG filter becomes
    // "photo.v2.png"; an unknown filter counts as the first, JPEG.
    const int index = qMax(0, imageSaveFilters().indexOf(selectedFilter));
    const QByteArray appended(filterSuffixes[index]);
    return {chosen + QLatin1Char('.') + QString::fromLatin1(appended), appended.toUpper()};
}

} // namespace DocMan
} // namespace Orvan
