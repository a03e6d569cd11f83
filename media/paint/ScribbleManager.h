#pragma once

#include "framework/managers/Manager.h"
#include "media/paint/ScribbleWindow.h"

#include <QAction>
#include <QPointer>
#include <QString>
#include <QUuid>

namespace Orvan {
namespace Scribble {

class ScribbleView;

// The paint window of a document window: the "P&aint Idea" command that opens it on the
// picture of the focused view's selected idea and, when it closes, puts a modified picture
// back into the view it came from.
class ScribbleManager : public OrvanBase::Manager
{
    Q_OBJECT
public:
    explicit ScribbleManager(QObject *container);
    ~ScribbleManager() override;

    // Makes the window's containers create this manager for its kind.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;
    void viewChanged(QObject *view) override;

    ScribbleWindow *paintWindow() const { return m_window.data(); }
    QAction *paintAction() const { return m_paintAction.data(); }
    QAction *optionsAction() const { return m_optionsAction.data(); }

signals:
    void fileSaved(const QString &fileName);

public slots:
    void paintIdea(bool on);
    void paintIdeaClosed();
    void handleFileSaved(const QString &fileName);
    void onScribbleOptionsClicked();
    void updateButtons() override;
    void onObjectFocusActivated(QObject *object) override;
    void onObjectFocusDeactivated(QObject *object) override;

private:
    void createActions(QObject *window);
    void placeActions(QObject *window);
    void writeBack();
    void askBeforeDropping();

    QPointer<QObject> m_viewObject;
    ScribbleView *m_view = nullptr;
    QPointer<ScribbleWindow> m_window;
    QPointer<QAction> m_paintAction;
    QPointer<QAction> m_optionsAction;
    // The view the open picture came from, which takes it back.
    QPointer<QObject> m_sourceObject;
    ScribbleView *m_source = nullptr;
    // What the picture was taken from in that view (the idea), which gets it back.
    QUuid m_sourceId;
    bool m_closing = false;
};

} // namespace Scribble
} // namespace Orvan
