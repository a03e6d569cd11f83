/*
 * Answers questions about paths and turns titles and other text into names a file can carry. The
 * ASCII helpers form a chain: toAsciiFileBaseName calls toAsciiFileName, which calls
 * escapeFileName, so a change to the code table reaches all three. No results are kept between
 * calls; the file system, environment and application data are asked anew each time. The
 * fresh-name helpers only propose a name and leave creating the entry to the caller.
 */
#include "core/FileUtils.h"

#include "core/VersionId.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

namespace Orvan {
namespace Util {

bool pathExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool isReadableFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isReadable();
}

bool folderExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool isReadableFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isDir() && info.isReadable();
}

bool isEmptyFolder(const QString &path)
{
    // An unreadable folder would list nothing as well, so it is ruled out first and counts as not
    // empty.
    if (!isReadableFolder(path))
        return false;
    return QDir(path).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

bool folderContainsAny(const QString &folder, const QStringList &paths)
{
    // Both sides become absolute and lose "." and ".." as text only; symbolic links are not
    // resolved, so a link that leads into the folder does not count as inside.
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Compare at a separator boundary: /a/docs2 does not lie inside /a/docs.
    const QString rootWithSlash = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    for (const QString &path : paths) {
        const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        if (absolute == root || absolute.startsWith(rootWithSlash))
            return true;
    }
    return false;
}

bool isCompoundDocumentFile(const QString &path)
{
    static const char kSignature[8] = {'\xD0', '\xCF', '\x11', '\xE0', '\xA1', '\xB1', '\x1A', '\xE1'};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A file shorter than eight bytes gives a shorter array and so compares unequal.
    return file.read(8) == QByteArray::fromRawData(kSignature, 8);
}

QString fileSuffix(const QString &name)
{
    // Only the last dot counts: "a.tar.gz" gives "gz". "name." gives an empty suffix, just like a
    // name with no dot. Pass a bare name, since a dot in a folder name would count too.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString removeFileSuffix(const QString &name)
{
    // "a.tar.gz" becomes "a.tar", and ".profile" becomes an empty string because its only dot
    // comes first.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString escapeFileName(const QString &text)
{
    static const struct
    {
        char character;
        const char *code;
    } kCodes[] = {
        {'\'', "_SQ_"}, {'`', "_QU_"}, {'\\', "_BS_"}, {'/', "_SL_"}, {':', "_CO_"}, {'*', "_AS_"},
        {'?', "_QM_"},  {'<', "_LT_"}, {'>', "_GT_"},  {'"', "_DQ_"}, {'|', "_BA_"},
    };
    QString result = text;
    // The codes hold only letters and underscores, none of which is itself replaced, so the order
    // of the table does not matter: "a:b?" becomes "a_CO_b_QM_". A new code must keep to this.
    for (const auto &code : kCodes)
        result.replace(QLatin1Char(code.character), QLatin1String(code.code));
    return result;
}

QString toAsciiFileName(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char(' '), QLatin1Char('_'));
    escaped = escapeFileName(escaped);

    QString result;
    result.reserve(escaped.size());
    // Whole code points, so a character outside the basic plane becomes one "x", not two.
    const QVector<uint> codePoints = escaped.toUcs4();
    for (const uint codePoint : codePoints) {
        if (codePoint >= 1 && codePoint <= 31) {
            result += QLatin1Char('_');
        } else if (codePoint >= 1 && codePoint <= 127) {
            result += QChar(ushort(codePoint));
        } else {
            // The first unit of a decomposition is the base character: U+00E9 splits into U+0065
            // and U+0301 and gives "e". U+00DF has no decomposition, so base stays 0 and the
            // result is "x"; code point 0 ends the same way.
            const QString decomposition = QChar::decomposition(codePoint);
            const ushort base = decomposition.isEmpty() ? 0 : decomposition.at(0).unicode();
            result += base >= 32 && base <= 127 ? QChar(base) : QChar(u'x');
        }
    }
    return result;
}

QString toAsciiFileBaseName(const QString &text)
{
    QString result = toAsciiFileName(text);
    // Dots go too, so the result has no suffix of its own and one can be appended: "v1.2" becomes
    // "v1_2".
    result.replace(QLatin1Char('.'), QLatin1Char('_'));
    return result;
}

QString titleFromFileName(const QString &name, bool keepTrailingDigits)
{
    QString title = name.simplified();
    // Without keepTrailingDigits, "my_report-12" is cut to "my_report-", then spaced to "my
    // report" and finally joined to "myreport"; with it, the result is "my report 12". "A7" stays
    // "A7", since cutting would leave a single character.
    if (!keepTrailingDigits) {
        QString trimmed = title;
        while (!trimmed.isEmpty() && trimmed.back().isDigit())
            trimmed.chop(1);
        // A name made almost only of digits keeps them.
        title = trimmed.size() <= 1 ? name : trimmed;
    }
    title.replace(QLatin1Char('_'), QLatin1Char(' '));
    title.replace(QLatin1Char('-'), QLatin1Char(' '));
    title = title.simplified();
    if (!keepTrailingDigits)
        title.remove(QLatin1Char(' '));
    if (title.endsWith(QLatin1Char('.')))
        title.chop(1);
    return title;
}

QString titleToFileName(const QString &title)
{
    QString name = title;
    name.replace(QLatin1Char(':'), QLatin1Char('-'));
    // Colons are already dashes here, and a dash is punctuation, so one at either end is trimmed
    // as well: ": Intro: Part 1?" becomes "Intro- Part 1". Text made only of punctuation and
    // spaces ends up empty.
    const auto isTrimmed = [](QChar c) { return c.isPunct() || c.isSpace(); };
    int begin = 0;
    int end = name.size();
    while (begin < end && isTrimmed(name.at(begin)))
        ++begin;
    while (end > begin && isTrimmed(name.at(end - 1)))
        --end;
    return name.mid(begin, end - begin);
}

QString languageSubfolder(const QString &folder, const QString &language)
{
    if (folder.isEmpty())
        return QString();
    const QDir dir(folder);
    if (dir.exists()) {
        // The full name is tried before its first two letters, so for "de-DE" a folder "de-DE"
        // wins over "de". A match is returned absolute, with native separators and a trailing
        // slash; without a match the folder comes back exactly as given.
        QStringList candidates{language};
        if (language.size() >= 3)
            candidates << language.left(2);
        for (const QString &candidate : qAsConst(candidates)) {
            if (!candidate.isEmpty() && QFileInfo(dir.filePath(candidate)).isDir())
                return QDir::toNativeSeparators(QFileInfo(dir.filePath(candidate)).absoluteFilePath() + QLatin1Char('/'));
        }
    }
    return folder;
}

QString uniqueFileNameIn(const QString &folder)
{
    if (!folderExists(folder))
        return QString();
    const QDir dir(folder);
    QString name;
    do {
        // Nothing is created or reserved, so the name is known to be free only at the moment of
        // the check.
        name = QUuid::createUuid().toString();
    } while (QFileInfo::exists(dir.filePath(name)));
    return name;
}

QString uniqueFolderNameIn(const QString &folder)
{
    ensureFolderExists(folder);
    const QDir dir(folder);
    QString name;
    do {
        name = QUuid::createUuid().toString();
    } while (QFileInfo(dir.filePath(name)).isDir());
    return name;
}

QString expandPlaceholders(const QString &text)
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    const VersionId version(QCoreApplication::applicationVersion());
    // No USERNAME variable here as a rule; the login name lives in USER.
    QString userName = qEnvironmentVariable("USERNAME");
    if (userName.isEmpty())
        userName = qEnvironmentVariable("USER");

    // Each name includes its closing percent sign, so "%APPVERSION%" does not match inside
    // "%APPVERSIONMAJOR%". Matching is case-sensitive. The replacements run in table order over
    // the growing result, so a value that itself contains a later placeholder is expanded too.
    const QPair<QLatin1String, QString> replacements[] = {
        {QLatin1String("%APPNAME%"), QCoreApplication::applicationName()},
        {QLatin1String("%APPDIRPATH%"), QCoreApplication::applicationDirPath()},
        {QLatin1String("%APPVERSION%"), QCoreApplication::applicationVersion()},
        {QLatin1String("%APPVERSIONMAJOR%"), QString::number(version.major())},
        {QLatin1String("%APPVERSIONMINOR%"), QString::number(version.minor())},
        {QLatin1String("%APPVERSIONPACHLEVEL%"), QString::number(version.patch())},
        {QLatin1String("%USERNAME%"), userName},
        {QLatin1String("%USERDESKTOP%"), QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)},
        {QLatin1String("%USERDOCUMENTS%"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)},
        {QLatin1String("%USERHOME%"), QStandardPaths::writableLocation(QStandardPaths::HomeLocation)},
        {QLatin1String("%USERAPPDATA%"), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)},
        {QLatin1String("%USERLOCALAPPDATA%"), QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)},
    };
    QString result = text;
    for (const auto &replacement : replacements)
        result.replace(replacement.first, replacement.second);
    return result;
}

} // namespace Util
} // namespace Orvan
