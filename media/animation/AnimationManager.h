#pragma once

#include "framework/docs/DocGuard.h"
#include "framework/managers/Manager.h"
#include "framework/views/AnimViewManagerIF.h"
#include "framework/views/AnimationManagerTaskIF.h"
#include "widgets/controls/AnimatedAction.h"

#include <QPointer>
#include <QTimer>
#include <QtGlobal>

#include <memory>

class QAction;
class QMenu;

namespace Orvan {
namespace AnimMan {

class AnimView;
class Scheduler;

// The window's animation commands, kept by the manager as weak pointers.
struct AnimationManagerUIWidgets
{
    QPointer<OrvanWidgets::AnimatedAction> autoRotate;
    QPointer<OrvanWidgets::AnimatedAction> autoArrange;
};

// How long the frame timer waits after a frame whose scheduler walk took frameMs: what is left
// of the 50 ms frame, 1 ms once the frame ran over.
int nextFrameDelay(qint64 frameMs);

// A window's map animation commands, Auto-Rotate and Auto-Arrange, kept in step with the
// focused view and the document lock, and the frame timer that walks the window's scheduler.
class AnimationManager : public OrvanBase::Manager,
                         public DocLib::DocGuard,
                         public AnimationManagerTaskIF,
                         public AnimViewManagerIF
{
    Q_OBJECT
public:
    static constexpr int FrameMilliseconds = 50;

    explicit AnimationManager(QObject *container);
    ~AnimationManager() override;

    // Makes the window's containers create this manager for its kind.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;
    void viewChanged(QObject *view) override;
    void viewRemoved(QObject *view) override;

    Scheduler *scheduler() override;

    void addToPieMenu(AnimView *view, UIUtil::PieMenuIF *menu, bool readOnly) override;
    void addToContextMenu(AnimView *view, QMenu *menu, bool readOnly) override;

    QAction *autoRotateAction() const;
    QAction *autoArrangeAction() const;
    QTimer *frameTimer() const { return m_frameTimer.data(); }
    AnimView *focusedView() const;

    void startFrameTimer();
    void stopFrameTimerIfIdle();

public slots:
    void docLocked(const QString &holder);
    void docUnlocked(const QString &holder);
    void toggleRotation(bool on);
    void toggleAnimation(bool on);
    void toggleContinousAutoArrange(bool on);
    void autoArrange();
    void tick() override;
    void updateButtons(Orvan::AnimMan::AnimView *view, Orvan::AnimMan::AnimationManagerUIWidgets *widgets);
    void updateButtons() override;
    void onObjectFocusActivated(QObject *object) override;
    void onObjectFocusDeactivated(QObject *object) override;

private:
    void createCommands(QObject *window);
    void placeCommands(QObject *window);
    bool lockedByOther() const;

    QPointer<QObject> m_focusedView;
    QPointer<QTimer> m_frameTimer;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<AnimationManagerUIWidgets> m_widgets;
    QList<QPointer<QObject>> m_gates;
};

} // namespace AnimMan
} // namespace Orvan
