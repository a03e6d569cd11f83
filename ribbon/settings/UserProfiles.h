#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class QDomDocument;

namespace Orvan {
namespace OrvanBase {
class AppEnv;
}

namespace SettingsUI {

// User profiles: the program's exportable settings, its recent files and its favourite clip-art
// folders in one ".ovu" file (UTF-16 XML, little-endian, no byte-order mark), written and read
// back. Reading accepts a mark and either byte order, takes every Variable, RecentFile and
// FavouriteClipartFolder element wherever it stands, and sets only settings a profile may set.
class UserProfiles
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::SettingsUI::SettingsUIManager)
public:
    // The name with ".ovu" appended unless its suffix is "ovu" in any letter case.
    static QString withProfileSuffix(const QString &name);

    // The whole profile file of the current settings.
    static QByteArray profileBytes(OrvanBase::AppEnv *env);
    // Writes the profile; a failure throws the program's error and leaves an old file whole.
    static void writeProfile(const QString &path, OrvanBase::AppEnv *env);

    // The text of a profile file in whatever UTF-16 or UTF-8 form it came.
    static QString decodeProfile(const QByteArray &bytes);
    // Parses the file; a failure throws an error with the parser's message, line and column.
    static void readProfile(const QString &path, QDomDocument *document);
    // Sets the settings, the recent files (in the order saved) and the favourite folders from
    // the parsed profile; false when a step failed.
    static bool applyProfile(QDomDocument *document, OrvanBase::AppEnv *env);

    // Every stored setting back to its default; no recent files, no favourite folders.
    static void resetSettings(OrvanBase::AppEnv *env);
};

} // namespace SettingsUI
} // namespace Orvan
