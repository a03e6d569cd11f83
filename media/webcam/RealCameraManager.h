#pragma once

#include "framework/docs/DocGuard.h"
#include "framework/managers/Manager.h"

#include <QImage>
#include <QPointer>

#include <memory>

class QAction;

namespace Orvan {
namespace RealCameraMan {

class RealCameraView;

// The camera command of one window; empty until set-up.
struct RealCameraManagerUIWidgets
{
    QPointer<QAction> cameraAction;
};

// The "Camera" command of a window: opens the process's camera window, and puts each picture
// it takes into the window's focused view when that view takes pictures and no other holder
// locks the document. Without a camera it says so.
class RealCameraManager : public OrvanBase::Manager, public DocLib::DocGuard
{
    Q_OBJECT
public:
    explicit RealCameraManager(QObject *container);
    ~RealCameraManager() override;

    // Lets containers create this manager for its kind.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    void init() override;
    QString name() const override;
    void viewChanged(QObject *view) override;
    void viewRemoved(QObject *view) override;

    RealCameraManagerUIWidgets *widgets() const { return m_widgets.get(); }
    // The followed view while it lives, else null.
    RealCameraView *focusedRealCameraView() const;

public slots:
    void updateButtons() override;
    void onObjectFocusActivated(QObject *object) override;
    void onObjectFocusDeactivated(QObject *object) override;
    void docLocked(const QString &holder);
    void docUnlocked(const QString &holder);
    void showCamera();
    void updateButtons(Orvan::RealCameraMan::RealCameraView *view,
                       Orvan::RealCameraMan::RealCameraManagerUIWidgets *widgets);
    void handleImageCaptured(const QImage &picture);

private:
    bool lockedByAnother() const;

    QPointer<QObject> m_followed;
    std::unique_ptr<RealCameraManagerUIWidgets> m_widgets;
};

} // namespace RealCameraMan
} // namespace Orvan
