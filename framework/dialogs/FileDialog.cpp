/*
 * Wraps Qt's file dialogs so that a choice can be limited to one root folder, and completes the
 * names of image files to be saved. An unrestricted request goes straight to Qt's static
 * functions. A restricted one builds a FileDialog, which steers folder changes back in
 * handleDirEntered() and tests the final answer in accept(), both through isInsideRoot(). For
 * images, the filter text chosen in the dialog is afterwards read back to supply an extension the
 * user left out.
 */
#include "framework/dialogs/FileDialog.h"

#include "core/FileUtils.h"
#include "core/SpecialFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>

namespace Orvan {
namespace UIUtil {

namespace {

struct ImageFilter
{
    const char *extension;
    const char *text;
};

// The order here is the order of the filters offered. The part in brackets is parsed again by
// completeImageFileName(), so its form must be kept.
const ImageFilter imageFilters[] = {
    {"jpg", "Joint Photographic Experts Group Image File (*.jpg)"},
    {"png", "Portable Network Graphics Image File (*.png)"},
    {"bmp", "Windows Bitmap Image File (*.bmp)"},
    {"tiff", "TIFF File (*.tiff)"},
    {"tga", "TGA File (*.tga)"},
};

// Keeps only the formats that QImageWriter can write in this installation, which depends on Qt's
// image plugins.
QStringList knownImageExtensions()
{
    QStringList known;
    const QList<QByteArray> supported = QImageWriter::supportedImageFormats();
    for (const ImageFilter &filter : imageFilters) {
        if (supported.contains(QByteArray(filter.extension)))
            known.append(QString::fromLatin1(filter.extension));
    }
    return known;
}

} // namespace

FileDialog::FileDialog(QWidget *parent, const QString &caption, const QString &directory,
                       const QString &filter)
    : QFileDialog(parent, caption, directory, filter)
    , m_rootFolder(Orvan::Util::documentsFolderPath())
{
    connect(this, &QFileDialog::directoryEntered, this, &FileDialog::handleDirEntered);
}

void FileDialog::setRestricted(bool restricted)
{
    m_restricted = restricted;
    // Only the program's own dialog reports the folders entered and lets accept() refuse.
    if (restricted)
        setOption(QFileDialog::DontUseNativeDialog, true);
}

// canonicalFilePath() resolves links and ".." and returns an empty string for a path that does not
// exist, so a missing root comes back empty. With no root set, the current folder is the root.
QString FileDialog::canonicalRoot() const
{
    const QString root = m_rootFolder.isEmpty() ? QDir::currentPath() : m_rootFolder;
    return QFileInfo(root).canonicalFilePath();
}

// Both sides are compared in canonical form, so a link inside the root that points elsewhere is
// judged by its target.
bool FileDialog::isInsideRoot(const QString &path) const
{
    const QString root = canonicalRoot();
    // A root that cannot be resolved admits nothing.
    if (root.isEmpty() || path.isEmpty())
        return false;
    QFileInfo info(path);
    QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty()) {
        // Not there yet (a name to save under): judge the folder it would go into.
        canonical = QFileInfo(info.absolutePath()).canonicalFilePath();
        // Only the last part of the path may be missing; if its folder does not exist either, the
        // path is refused.
        if (canonical.isEmpty())
            return false;
    }
    if (canonical == root)
        return true;
    // The slash keeps neighbours out: with root /data/docs, /data/docs2 begins with the same
    // letters but not with /data/docs/. A root of / already ends in one.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return canonical.startsWith(prefix);
}

void FileDialog::handleDirEntered(const QString &folder)
{
    if (!m_restricted)
        return;
    if (isInsideRoot(folder)) {
        m_lastAcceptedFolder = QFileInfo(folder).canonicalFilePath();
        return;
    }
    // Before a folder has been accepted there is only the root to go back to.
    setDirectory(m_lastAcceptedFolder.isEmpty() ? canonicalRoot() : m_lastAcceptedFolder);
}

void FileDialog::accept()
{
    if (m_restricted) {
        // Typed or pasted paths never reach directoryEntered, so check what is accepted.
        const QStringList chosen = selectedFiles();
        // One path outside is enough to refuse the whole selection; returning without calling the
        // base accept() keeps the dialog open.
        for (const QString &path : chosen) {
            if (!isInsideRoot(path)) {
                setDirectory(m_lastAcceptedFolder.isEmpty() ? canonicalRoot() : m_lastAcceptedFolder);
                return;
            }
        }
    }
    QFileDialog::accept();
}

namespace {

// Of the caller's options, only the two copied here, and ShowDirsOnly in the directory variant,
// reach a restricted dialog. selectedFilter is written only after acceptance, so a cancelled
// dialog leaves the caller's text alone.
QString runRestricted(FileDialog &dialog, QFileDialog::Options options, QString *selectedFilter)
{
    dialog.setOption(QFileDialog::DontResolveSymlinks, options.testFlag(QFileDialog::DontResolveSymlinks));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, options.testFlag(QFileDialog::DontConfirmOverwrite));
    dialog.setRestricted(true);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

} // namespace

QString FileDialog::getExistingDirectory(bool restricted, QWidget *parent, const QString &caption,
                                         const QString &dir, QFileDialog::Options options)
{
    if (!restricted)
        return QFileDialog::getExistingDirectory(parent, caption, dir, options);
    FileDialog dialog(parent, caption, dir, QString());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, options.testFlag(QFileDialog::ShowDirsOnly));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    QString result = runRestricted(dialog, options, nullptr);
    // A cancelled dialog must stay an empty string: with the slash added it would read as the file
    // system's root.
    if (!result.isEmpty() && !result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

QString FileDialog::getOpenFileName(bool restricted, QWidget *parent, const QString &caption,
                                    const QString &dir, const QString &filter,
                                    QString *selectedFilter, QFileDialog::Options options)
{
    if (!restricted)
        return QFileDialog::getOpenFileName(parent, caption, dir, filter, selectedFilter, options);
    FileDialog dialog(parent, caption, dir, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return runRestricted(dialog, options, selectedFilter);
}

QString FileDialog::getOpenFileUrl(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter, QString *selectedFilter,
                                   QFileDialog::Options options, const QStringList &supportedSchemes)
{
    // Cancelling gives an empty QUrl and so an empty string; a local file comes back in URL form,
    // not as a plain path.
    return QFileDialog::getOpenFileUrl(parent, caption, QUrl::fromLocalFile(dir), filter,
                                       selectedFilter, options, supportedSchemes)
        .toString();
}

QString FileDialog::getSaveFileName(bool restricted, QWidget *parent, const QString &caption,
                                    const QString &dir, const QString &filter,
                                    QString *selectedFilter, QFileDialog::Options options)
{
    const QString start = QDir::cleanPath(dir);
    if (!restricted)
        return QFileDialog::getSaveFileName(parent, caption, start, filter, selectedFilter, options);
    FileDialog dialog(parent, caption, start, filter);
    // AnyFile admits a name that does not exist yet, which isInsideRoot() judges by its parent
    // folder.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return runRestricted(dialog, options, selectedFilter);
}

QString FileDialog::imageSaveFilter(const QString &sourceFormat)
{
    QStringList filters;
    const QString source = sourceFormat.toLower();
    // For a gif or mng source, that format goes first in the list and is offered without asking
    // QImageWriter.
    if (source == QLatin1String("gif"))
        filters.append(QStringLiteral("Graphics Interchange Format (*.gif)"));
    else if (source == QLatin1String("mng"))
        filters.append(QStringLiteral("Multiple-image Network Graphics (*.mng)"));
    const QStringList known = knownImageExtensions();
    for (const ImageFilter &filter : imageFilters) {
        if (known.contains(QString::fromLatin1(filter.extension)))
            filters.append(QString::fromLatin1(filter.text));
    }
    return filters.join(QStringLiteral(";;"));
}

// A name that is empty or already ends in a known image extension comes back unchanged, and then
// chosenFormat is not written. Otherwise the extension comes from the chosen filter: pic under the
// PNG filter becomes pic.png, and pic.v2 becomes pic.v2.png.
QString FileDialog::completeImageFileName(const QString &answer, const QString &selectedFilter,
                                          QString *chosenFormat, const QString &sourceFormat)
{
    if (answer.isEmpty())
        return answer;
    const QString suffix = Orvan::Util::fileSuffix(answer);
    if (knownImageExtensions().contains(suffix))
        return answer;
    // "pic.gif" saved under the GIF filter must not become "pic.gif.gif".
    const QString source = sourceFormat.toLower();
    if ((source == QLatin1String("gif") || source == QLatin1String("mng")) && suffix == source)
        return answer;
    // Captures exactly three characters from a bracketed pattern, so (*.png) gives png.
    static const QRegularExpression threeLetters(QStringLiteral("\\(\\*\\.(...)\\)"));
    const QRegularExpressionMatch match = threeLetters.match(selectedFilter);
    const QString extension = match.hasMatch() ? match.captured(1) : QString();
    if (chosenFormat)
        *chosenFormat = extension;
    if (extension.isEmpty())
        return answer;
    return answer + QLatin1Char('.') + extension;
}

QString FileDialog::getSaveImageFileName(bool restricted, QWidget *parent, const QString &caption,
                                         const QString &dir)
{
    QString selected;
    const QString answer = getSaveFileName(restricted, parent, caption, dir, imageSaveFilter(),
                                           &selected, QFileDialog::Options());
    // A cancelled dialog needs no test here, because an empty answer is handed straight back.
    return completeImageFileName(answer, selected);
}

QString FileDialog::getSaveImageFileName(bool restricted, const QString &sourceFormat,
                                         QString *chosenFormat, QWidget *parent,
                                         const QString &caption, const QString &dir)
{
    QString selected;
    const QString answer = getSaveFileName(restricted, parent, caption, dir,
                                           imageSaveFilter(sourceFormat), &selected,
                                           QFileDialog::Options());
    // The source format must be the one the filter list was built from, so that a name already
    // ending in gif or mng is recognised.
    return completeImageFileName(answer, selected, chosenFormat, sourceFormat);
}

} // namespace UIUtil
} // namespace Orvan
