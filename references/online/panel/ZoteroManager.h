#pragma once

#include "framework/managers/Manager.h"

#include <QAction>
#include <QDockWidget>
#include <QPointer>
#include <QString>

#include <memory>

namespace Orvan {
namespace ZoteroMan {

class ZoteroViewWidget;

// The window's online library command, dock panel and the panel's widget; held, not owned.
struct ZoteroManagerUIWidgets
{
    QPointer<QAction> action;
    QPointer<QDockWidget> dock;
    QPointer<ZoteroViewWidget> viewer;
};

// The online reference library of one document window: the "&Zotero" command that shows and
// hides the docked library panel, the panel and its widget. It acts on no view: references
// reach documents by drag and drop or through the clipboard.
class ZoteroManager : public OrvanBase::Manager
{
    Q_OBJECT
public:
    explicit ZoteroManager(QObject *container);
    ~ZoteroManager() override;

    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;

    const ZoteroManagerUIWidgets &widgets() const { return *m_widgets; }

public slots:
    void handleSettings();
    void showHideZoteroViewer();
    void zoteroViewerVisibilityChanged(bool visible) { Q_UNUSED(visible) }
    void handleFindToggled(bool on) { Q_UNUSED(on) }
    void updateButtons() override {}

private:
    void createCommands(QObject *window);
    void placeCommands(QObject *window);

    std::unique_ptr<ZoteroManagerUIWidgets> m_widgets;
};

} // namespace ZoteroMan
} // namespace Orvan
