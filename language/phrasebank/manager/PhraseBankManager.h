#pragma once

#include "framework/docs/DocGuard.h"
#include "framework/managers/Manager.h"
#include "language/phrasebank/PhraseBankTreeItem.h"
#include "language/phrasebank/PhraseBankTreeModel.h"

#include <QAction>
#include <QDockWidget>
#include <QPointer>
#include <QStringList>
#include <memory>

namespace Orvan {
namespace PhraseBankMan {


class PhraseBankView;
class PhraseBankViewWidget;

// The window's phrase-bank command, dock panel and the viewer inside it; held, not owned.
struct PhraseBankManagerUIWidgets
{
    QPointer<QAction> action;
    QPointer<QDockWidget> dock;
    QPointer<PhraseBankViewWidget> viewer;
};

// The phrase bank of one document window: the "P&hrases" command that shows and hides the
// phrase-bank panel, and the phrase tree, read again from the enabled phrase banks each time
// the panel becomes visible. It acts on no view: phrases reach editors by drag and drop or
// through the clipboard.
class PhraseBankManager : public OrvanBase::Manager, public DocLib::DocGuard
{
    Q_OBJECT
public:
    explicit PhraseBankManager(QObject *container);
    ~PhraseBankManager() override;

    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;
    void viewChanged(QObject *view) override;

    PhraseBankTreeModel *model() const { return m_model.data(); }
    const PhraseBankManagerUIWidgets &widgets() const { return *m_widgets; }
    // Clears the model and reads every enabled phrase bank into it, in stored order.
    void loadPhraseBanks();

signals:
    void phraseBankViewConnected();

public slots:
    void handleSettings();
    void handleFindToggled(bool on) { Q_UNUSED(on) }
    void showHidePhraseBankViewer();
    void phraseBankViewerVisibilityChanged(bool visible);
    void phraseBankFilesChanged(const QStringList &files);
    void docLocked(const QString &name);
    void docUnlocked(const QString &name);
    void updateButtons(PhraseBankView *view, PhraseBankManagerUIWidgets *widgets)
    {
        Q_UNUSED(view) Q_UNUSED(widgets)
    }
    void updateButtons() override {}
    void onObjectFocusActivated(QObject *object) override { Q_UNUSED(object) }

private:
    void createCommands(QObject *window);
    void placeCommands(QObject *window);
    bool isDockVisible() const;

    QPointer<QObject> m_container;
    QPointer<PhraseBankTreeModel> m_model;
    std::unique_ptr<PhraseBankManagerUIWidgets> m_widgets;
};

} // namespace PhraseBankMan
} // namespace Orvan
