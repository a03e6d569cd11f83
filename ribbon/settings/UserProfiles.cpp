/*
 * Carries settings, recent files and favourite folders between an AppEnv and one XML file. On the
 * way out, profileBytes joins the fragments the AppEnv supplies and writeProfile saves the bytes.
 * On the way in, readProfile decodes and parses the file into the caller's document, which must
 * happen before applyProfile hands that document to the AppEnv. File and parse errors are thrown
 * as Util::Exception, while applyProfile answers with false.
 */
#include "ribbon/settings/UserProfiles.h"

#include "core/CheckedSaveFile.h"
#include "core/Exception.h"
#include "core/Settings.h"
#include "framework/app/AppEnv.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTextCodec>

namespace Orvan {
namespace SettingsUI {

namespace {

// Far beyond any real profile; a larger file is not read into memory.
constexpr qint64 kMaxProfileBytes = 16 * 1024 * 1024;

// Low byte first on every host: '<' (0x003c) becomes 3c 00, the pattern decodeProfile recognises
// without a mark.
QByteArray encodeLittleEndian(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace

QString UserProfiles::withProfileSuffix(const QString &name)
{
    // suffix() is the part after the last dot, so "a.OVU" stays as it is and "a.ovu.bak" becomes
    // "a.ovu.bak.ovu".
    if (QFileInfo(name).suffix().toLower() == QLatin1String("ovu"))
        return name;
    return name + QLatin1String(".ovu");
}

QByteArray UserProfiles::profileBytes(OrvanBase::AppEnv *env)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<OrvanUserProfile>\n");
    text += env->exportVariables().join(QString());
    text += env->recentFilesXml().join(QString());
    text += env->favouriteClipartFoldersXml().join(QString());
    text += QStringLiteral("</OrvanUserProfile>\n");
    return encodeLittleEndian(text);
}

void UserProfiles::writeProfile(const QString &path, OrvanBase::AppEnv *env)
{
    Util::CheckedSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw Util::Exception(tr("Failed to open file '%1' for saving user settings (reason: '%2')")
                                  .arg(path, file.failureReason()));
    }
    file.write(profileBytes(env));
    if (!file.finish()) {
        throw Util::Exception(tr("Failed to save user settings to file '%1' (reason: '%2')")
                                  .arg(path, file.failureReason()));
    }
}

QString UserProfiles::decodeProfile(const QByteArray &bytes)
{
    // A mark decides first. Without one, a single zero in the first two bytes gives the order,
    // which works because a profile starts with '<', a character below U+0100. Anything else,
    // empty input included, is read as UTF-8.
    QTextCodec *codec = nullptr;
    if (bytes.startsWith("\xff\xfe"))
        codec = QTextCodec::codecForName("UTF-16LE");
    else if (bytes.startsWith("\xfe\xff"))
        codec = QTextCodec::codecForName("UTF-16BE");
    else if (bytes.size() >= 2 && bytes.at(0) != 0 && bytes.at(1) == 0)
        codec = QTextCodec::codecForName("UTF-16LE");
    else if (bytes.size() >= 2 && bytes.at(0) == 0 && bytes.at(1) != 0)
        codec = QTextCodec::codecForName("UTF-16BE");
    if (!codec)
        return QString::fromUtf8(bytes.startsWith("\xef\xbb\xbf") ? bytes.mid(3) : bytes);
    QString text = codec->toUnicode(bytes);
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    return text;
}

void UserProfiles::readProfile(const QString &path, QDomDocument *document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Util::Exception(file.errorString());
    // Checked before readAll(); exactly 16777216 bytes still pass.
    if (file.size() > kMaxProfileBytes)
        throw Util::Exception(tr("The file is too large for a user profile."));
    // Parsed as text: the bytes were decoded above, whatever the declaration says.
    QString text = decodeProfile(file.readAll());
    QString message;
    int line = 0;
    int column = 0;
    if (!document->setContent(text, &message, &line, &column))
        throw Util::Exception(message + tr(", line ") + QString::number(line) + tr(", column ")
                              + QString::number(column));
}

bool UserProfiles::applyProfile(QDomDocument *document, OrvanBase::AppEnv *env)
{
    // The first failure ends the sequence, and what earlier steps have set is not rolled back
    // here.
    if (!env->importVariables(document))
        return false;
    if (!env->readRecentFiles(document))
        return false;
    return env->readFavouriteClipartFolders(document);
}

void UserProfiles::resetSettings(OrvanBase::AppEnv *env)
{
    // Those read so far and those only in the store.
    QStringList names = env->variableNames();
    // Without a store, just the names the AppEnv knows are reset.
    if (QSettings *store = Util::Settings::userSettings()) {
        // The group must be closed again, or later keys read from this store would be looked up
        // under "Settings".
        store->beginGroup(QStringLiteral("Settings"));
        names += store->childGroups();
        store->endGroup();
    }
    names.removeDuplicates();
    for (const QString &name : qAsConst(names))
        env->removeVariable(name, name);
    env->clearRecentFiles();
    env->clearFavouriteClipartFolders();
}

} // namespace SettingsUI
} // namespace Orvan
