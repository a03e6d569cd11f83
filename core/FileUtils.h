#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// File and folder helpers. None of them throws or shows anything: each reports by its result,
// and copyFile also writes a warning to the log.
namespace Orvan {
namespace Util {

// Existence and kind; an empty path never exists.
bool pathExists(const QString &path);
bool isReadableFile(const QString &path);
bool folderExists(const QString &path);
bool isReadableFolder(const QString &path);
// True for an existing, readable folder that lists no entries (hidden entries are not listed).
bool isEmptyFolder(const QString &path);
// True when one of the paths is the folder itself or lies below it.
bool folderContainsAny(const QString &folder, const QStringList &paths);
// True when the file starts with the compound-file signature D0 CF 11 E0 A1 B1 1A E1.
bool isCompoundDocumentFile(const QString &path);

// Names and suffixes.
QString fileSuffix(const QString &name);
QString removeFileSuffix(const QString &name);
QString escapeFileName(const QString &text);
QString toAsciiFileName(const QString &text);
QString toAsciiFileBaseName(const QString &text);
QString titleFromFileName(const QString &name, bool keepTrailingDigits);
QString titleToFileName(const QString &title);
QString languageSubfolder(const QString &folder, const QString &language);
// A fresh "{uuid}" name that no file in the folder has; empty when the folder does not exist.
QString uniqueFileNameIn(const QString &folder);
// Creates the folder when needed, then a fresh "{uuid}" name that no sub-folder has.
QString uniqueFolderNameIn(const QString &folder);

// Folders. The tree walks never follow symbolic links to folders.
bool ensureFolderExists(const QString &path);
void removeFolder(const QString &path);
bool removeFileIfExists(const QString &path);
// Copies a tree; destination files that already exist are kept. Patterns are wildcards
// matched case-insensitively against whole file names; an empty list copies every file.
bool copyFolder(const QString &source, const QString &destination, const QStringList &patterns = QStringList());
// Copies files that are missing in the destination or older there.
bool updateFolderCopy(const QString &source, const QString &destination);
QStringList findFiles(const QString &folder, const QStringList &patterns, bool recursive);
// There is no hidden attribute on this platform (hidden means a leading dot), so these do nothing.
void setHiddenAttribute(const QString &path);
void clearHiddenAttribute(const QString &path);

// Files. Writes go through a temporary file, so a failed write leaves the old file whole; the
// writers put the sentence naming the file and the reason into *message when they fail.
bool copyFile(const QString &source, const QString &destination);
QByteArray readFileBytes(const QString &path, qint64 maxSize = -1);
bool writeFileBytes(const QString &path, const QByteArray &bytes, QString *message = nullptr);
// An empty codec name writes UTF-8.
bool writeTextFile(const QString &path, const QString &text, const QString &codecName = QString(),
                   bool byteOrderMark = false, QString *message = nullptr);
// maxLines -1 reads every line; an empty codec name uses the locale's encoding. A Unicode
// byte-order mark always wins.
QStringList readTextLines(const QString &path, int maxLines = -1, const QString &codecName = QString());
QStringList readUtf8TextLines(const QString &path, int maxLines = -1);
// Field number column (from 0) of each tab-separated line that has one; empty fields are dropped.
QStringList readTextColumn(const QString &path, int column, int maxLines = -1, const QString &codecName = QString());

// Replaces "%APPNAME%", "%APPDIRPATH%", "%APPVERSION%", "%APPVERSIONMAJOR%", "%APPVERSIONMINOR%",
// "%APPVERSIONPACHLEVEL%", "%USERNAME%", "%USERDESKTOP%", "%USERDOCUMENTS%", "%USERHOME%",
// "%USERAPPDATA%" and "%USERLOCALAPPDATA%" in configured paths.
QString expandPlaceholders(const QString &text);

} // namespace Util
} // namespace Orvan
