#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace Orvan {
namespace Document {
class DocumentSettings;
}
namespace UIUtil {
class SettingsContainer;
}

namespace OrvanUtil {

// The part of every settings page through which the settings dialog loads it, applies
// it and learns whether an applied change needs a restart. Each page widget inherits it
// beside QWidget. Program-options pages edit a settings container; document-settings
// pages edit the settings of the document they were made for.
class SettingsSubDialog
{
public:
    explicit SettingsSubDialog(QObject *document);
    virtual ~SettingsSubDialog();

    SettingsSubDialog(const SettingsSubDialog &) = delete;
    SettingsSubDialog &operator=(const SettingsSubDialog &) = delete;

    virtual void setDocument(QObject *document);
    // A program-options page keeps the container when it is of its own class, else null.
    virtual void setSettingsContainer(Orvan::UIUtil::SettingsContainer *container) = 0;
    // A document-settings page fills its controls from the record (settings import).
    virtual void loadFromDocumentSettings(Orvan::Document::DocumentSettings *settings) = 0;
    // Fills the controls from the current values; every page calls it when it is made.
    virtual void load() = 0;
    // A document-settings page writes its controls into the record, which may be null
    // (settings export).
    virtual void applyToDocumentSettings(Orvan::Document::DocumentSettings *settings) = 0;
    // Writes the controls into the container or the document's settings; sets the
    // close-down flag when a change takes effect only after a restart.
    virtual void apply() = 0;
    virtual void restoreDefaults() = 0;
    virtual QWidget *widget() = 0;
    // The translated name of the page's help page.
    virtual QString helpPage() = 0;
    // A document-settings page's bit of the document settings (1, 2, 4, 8, 16, 32 or
    // 256), which selects the pages a settings import reaches; 0 for program options.
    virtual int settingsFlags() = 0;
    // A page with tabs selects tab index when it is 0 or more.
    virtual void setCurrentTab(int index);
    // Whether the page may be shown now; a page behind an access lock asks for the
    // password here.
    virtual bool canShow();
    // Called each time the page becomes the current page.
    virtual void activated();

    bool requiresCloseDown() const { return m_requiresCloseDown; }
    void setRequiresCloseDown(bool on)
    {
        m_requiresCloseDown = on;
        if (!on)
            m_closeDownSettings.clear();
    }
    // The close-down asked for by name: the settings that wait for a restart, as the restart
    // message names them ("the icon size"); none asks for no close-down.
    void setRequiresCloseDown(const QStringList &settings)
    {
        m_closeDownSettings = settings;
        m_requiresCloseDown = !settings.isEmpty();
    }
    QStringList closeDownSettings() const { return m_closeDownSettings; }

    // Whether the dialog showing the page was unlocked by the access password when it
    // opened; a page behind a lock of its own need not ask again then.
    bool accessUnlocked() const { return m_accessUnlocked; }
    void setAccessUnlocked(bool on) { m_accessUnlocked = on; }

    // The document the page was made for; null for program options or once it is gone.
    QObject *document() const { return m_document; }

private:
    bool m_requiresCloseDown = false;
    QStringList m_closeDownSettings;
    bool m_accessUnlocked = false;
    QPointer<QObject> m_document;
};

} // namespace OrvanUtil
} // namespace Orvan
