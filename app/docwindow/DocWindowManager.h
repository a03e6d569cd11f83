#pragma once

#include "framework/managers/Manager.h"
#include "framework/views/DocViewFrameCreatorRegistry.h"
#include "framework/views/DocViewFrameMenuFiller.h"

#include <QHash>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace Orvan {
namespace UIUtil {
class ToolButtonMenu;
}
namespace DocWindowMan {

class DocViewFrame;
class DocViewFrameCreator;
class DocWindow;

// The window's manager of window and view commands: close, map or text view, the four
// split views, full screen, quit and new window, the Window menu listing every window, and
// window sizing. It also keeps the table through which the view managers supply a window's
// views.
class DocWindowManager : public OrvanBase::Manager, public DocViewFrameCreatorRegistry, public DocViewFrameMenuFiller
{
    Q_OBJECT
public:
    // The error code of a command that has no implementation.
    static constexpr int NotImplemented = int(0x80000004u);

    explicit DocWindowManager(QObject *container);
    ~DocWindowManager() override;

    // Registers the kind with the container's factory table.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void newWindow(QObject *window) override;
    void clearUI() override;
    QString name() const override;

    virtual DocWindow *currentDocWindow() const;
    virtual DocViewFrame *currentDocViewFrame() const;
    virtual bool isTextViewVisible() const;
    virtual int docWindowCount() const;
    // Offers full screen in a view's context menu; answers whether the program has it at all.
    bool addFullScreenAction(DocViewFrame *view, QMenu *menu, bool readOnly) override;
    // The window's own entries; its ticked full-screen entry takes the place of the shared one.
    void addWindowMenuEntries(DocViewFrame *view, QMenu *menu) override;
    virtual void fillWindowsMenu(QMenu *menu);

    void registerDocViewFrameCreator(const QString &name, DocViewFrameCreator *creator) override;
    DocViewFrameCreator *docViewFrameCreator(const QString &name) const override;
    // A window taller than wide splits map over text by default, any other side by side.
    void updateSplitViewButton(QWidget *widget);
    void showSplitView();

    // The commands, for the window's own menus and for tests.
    QAction *action(const QString &name) const;
    UIUtil::ToolButtonMenu *splitViewButton() const;

public slots:
    void updateButtons() override;
    void setFullScreen(bool on);
    void refreshCurrentView();
    void addWindow();
    void closeWindow();
    // Called by the settings commands once their dialog closed.
    void offerInterfaceSwitch();
    void showMindmapView();
    void showTextView();
    void showSplitViewHorMT();
    void showSplitViewHorTM();
    void showSplitViewVerMT();
    void showSplitViewVerTM();
    void windowsMenuAboutToShow();
    void minimizeMainWindow();
    void toggleMaximizeMainWindow();
    void resizeTo1024x768();
    void menuActionTriggered(QAction *action);
    void tileHorizontal();
    void tileVertical();
    void cascade();
    void tile();

private:
    void createCommands(QObject *window);
    void placeCommands(QObject *window);
    QAction *makeAction(const QString &name, const QString &icon, const QString &text, const QString &toolTip,
                        const QString &whatsThis, bool checkable);
    void showSplitLayout(int layout);
    QAction *splitAction(int layout) const;

    QHash<QString, DocViewFrameCreator *> m_creators;
    // The commands by registry name.
    QHash<QString, QPointer<QAction>> m_actions;
    QPointer<UIUtil::ToolButtonMenu> m_splitViewButton;
    QPointer<QMenu> m_windowMenu;
    QPointer<QMenu> m_switchWindowsMenu;
    QPointer<QMenu> m_showMenu;
};

} // namespace DocWindowMan
} // namespace Orvan
