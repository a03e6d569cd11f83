#pragma once

#include "framework/options/SettingsContainer.h"

#include <QPointer>
#include <QString>

namespace Orvan {
namespace ClipartViewOptionsUI {

class ClipartViewOptionsSignaller;

// The clip-art viewer options (group 17, and the last visited clip-art folder of the program
// options): the folder shown first, the icon size, the label policy, the folder previews and
// the language of translated picture names.
class ClipartViewOptionsSettingsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    ClipartViewOptionsSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~ClipartViewOptionsSettingsContainer() override;

    // Registers the default table unless the table holds it already, then the clip-art
    // folder's default, which depends on the main program folder.
    void initVariables(bool tableRegistered);

    // Native separators.
    QString clipartViewFolder() const;
    void setClipartViewFolder(const QString &folder);
    int fileIconSize() const;
    void setFileIconSize(int size);
    bool translate() const;
    void setTranslate(bool on);
    bool showFileNames() const;
    void setShowFileNames(bool on);
    bool showFileExtensions() const;
    void setShowFileExtensions(bool on);
    bool fileOperationsEnabled() const;
    void setFileOperationsEnabled(bool on);
    // Native separators; empty unless someone set it.
    QString lastVisitedClipartFolder() const;
    int maxNoImages() const;
    void setMaxNoImages(int count);
    int maxTextLength() const;
    void setMaxTextLength(int length);
    bool showClipartViewer() const;
    void setShowClipartViewer(bool on);
    // Two letters; empty follows the program's language.
    QString language() const;
    void setLanguage(const QString &code);

    // Takes the new interface language code for the clip-art names: its first two letters
    // become "clipartviewlanguage". Always true.
    bool adoptProgramLanguage(const QString &code);
    // Forgets the folder, icon size, translation, language and label options; the preview
    // count, label length, viewer visibility and last folder keep their values.
    void restoreDefaults();

    // The typed change signals, created on first use as a child of the store.
    ClipartViewOptionsSignaller *signaller();

    // The default clip-art folder: Resources/Clipart in the main program folder.
    static QString defaultClipartFolder(const QString &mainProgramFolder);
    // A language code that may name a translation file: two lower-case letters, optionally
    // followed by "_" and two more; anything else reads as empty.
    static QString safeLanguageCode(const QString &code);

private:
    QPointer<ClipartViewOptionsSignaller> m_signaller;
};

} // namespace ClipartViewOptionsUI
} // namespace Orvan
