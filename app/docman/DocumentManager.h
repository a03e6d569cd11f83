#pragma once

#include "app/docwindow/DocWindowClient.h"
#include "framework/docs/DocumentManagerDocIF.h"
#include "framework/managers/Manager.h"

#include <QHash>
#include <QPointer>
#include <memory>
#include <QStringList>
#include <QVariant>

class QAction;
class QMenu;

namespace Orvan {
namespace DocWindowMan {
class DocWindow;
}
namespace DocMan {

class DocumentManager;

// What a document reports to its window's document manager. A separate object, because
// the manager's own signals carry the interface's operation names.
class DocumentManagerDocRelay : public DocLib::DocumentManagerDocIF
{
public:
    explicit DocumentManagerDocRelay(DocumentManager *manager);
    void docLocked(const QString &holder) override;
    void docUnlocked(const QString &holder) override;
    bool autoSave(DocLib::Doc *doc) override;

private:
    DocumentManager *m_manager;
};

// The file commands of one window: new, open, open from the web, import, recent files,
// save, save as, save as template, properties and the blank template. Each hands its work
// to the process-wide loader. It also asks to save before its window closes and relays the
// document's lock to the other managers.
class DocumentManager : public OrvanBase::Manager, public DocWindowMan::DocWindowClient
{
    Q_OBJECT
public:
    explicit DocumentManager(QObject *container);
    ~DocumentManager() override;

    // Registers the kind with the container's factory table.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void newWindow(QObject *window) override;
    void clearUI() override;
    QString name() const override;

    // DocWindowClient
    bool canCloseWindow(DocWindowMan::DocWindow *window) override;
    void windowClosing(DocWindowMan::DocWindow *window) override;

    DocLib::DocumentManagerDocIF *docRelay() const { return m_docRelay.get(); }
    // A document of this window asks for its autosave copy; answers whether it was written.
    bool requestAutoSave(DocLib::Doc *doc);

    // The command registered under the name (without the group suffix), or null.
    QAction *action(const QString &name) const;
    QMenu *recentFilesMenu() const;

signals:
    void docLocked(const QString &holder);
    void docUnlocked(const QString &holder);

public slots:
    void updateButtons() override;
    void newDocWindowToRegisterWith(Orvan::DocWindowMan::DocWindow *window);
    void fileNewBlankDoc();
    void fileNewDocFromTemplate();
    void fileOpen();
    void fileOpenExample();
    void fileOpenPhraseBank();
    void fileImport();
    void fileOpenURL();
    void fileOpenRecent();
    void save();
    void saveAs();
    void saveAsTemplate();
    void publish();
    void batchConvert();
    void saveSettings();
    void toggleLoadGettingStartedDocument();
    void doOpenStartupFile(const QVariant &path);
    bool doSaveFileAndClose();
    void recentFilesMenuActionTriggered(QAction *action);
    void documentProperties();
    void recentFilesMenuAboutToShow();

private:
    DocWindowMan::DocWindow *window() const;
    void collectPendingEdits();
    bool runOpenDialogPage(int page);
    void openWithFileDialogIn(const QString &folder, bool example, bool import);
    QString startFolder() const;
    QAction *makeAction(const QString &name, const QString &text, const QString &shortcut, const char *comment,
                        const QString &whatsThis, const QString &icon, QObject *parent);
    void createActions(QObject *window);
    void placeActions(QObject *window);
    void placeFinalActions(QObject *window);

    std::unique_ptr<DocumentManagerDocRelay> m_docRelay;
    QHash<QString, QPointer<QAction>> m_actions;
    QPointer<QMenu> m_recentFilesMenu;
    QStringList m_recentFiles;
};

// The web address typed into Open URL as the URL to download, or an error text: only http
// and https are accepted, and an address without a scheme is taken as http.
struct WebAddressCheck
{
    bool valid = false;
    QString error;
};
WebAddressCheck checkWebAddress(const QString &typed);

} // namespace DocMan
} // namespace Orvan
