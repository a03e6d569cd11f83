#pragma once

#include "framework/docs/DocGuard.h"
#include "framework/managers/Manager.h"
#include "language/speech/SpeechController.h"

#include <QAction>
#include <QPointer>

namespace Orvan {
namespace OrvanWidgets {
class AnimatedAction;
}

namespace SpeechMan {

// A window's read-aloud commands: "speak" reads the focused view aloud through the process's
// speech engine, "speechoptions" (ribbon windows only) opens the text-to-speech options.
class SpeechManager : public OrvanBase::Manager, public DocLib::DocGuard
{
    Q_OBJECT
public:
    explicit SpeechManager(QObject *container);
    ~SpeechManager() override;

    // Makes the window's containers create this manager for its kind.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;
    void viewChanged(QObject *view) override;
    void viewRemoved(QObject *view) override;

    QAction *speakAction() const;
    QAction *optionsAction() const { return m_optionsAction.data(); }
    QObject *currentView() const { return m_currentView.data(); }
    SpeechLib::SpeechController *controller() const { return m_controller.data(); }

public slots:
    void abort();
    void docLocked(const QString &holder);
    void docUnlocked(const QString &holder);
    void setToolTip(bool enabled);
    void speak(bool on);
    void speechFinished();
    void updateButtons() override;
    void onSpeechOptionsClicked();
    void onObjectFocusActivated(QObject *object) override;
    void onObjectFocusDeactivated(QObject *object) override;

private:
    void createCommands(QObject *window);
    void placeCommands(QObject *window);
    void connectOptions();
    // Tells the user why nothing is read, and lets the command go.
    void refuse(const QString &problem);

    QPointer<QObject> m_currentView;
    bool m_busy = false;
    QPointer<OrvanWidgets::AnimatedAction> m_speakAction;
    QPointer<QAction> m_optionsAction;
    QPointer<SpeechLib::SpeechController> m_controller;
};

} // namespace SpeechMan
} // namespace Orvan
