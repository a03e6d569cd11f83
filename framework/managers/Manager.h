#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;
class QWidget;

namespace Orvan {
namespace OrvanBase {

class Container;

// Base of every feature manager: one per feature per window, reached by the other
// managers only through its container. A manager acts on the view that has focus, which
// it hears of through onObjectFocusActivated/onObjectFocusDeactivated.
class Manager : public QObject
{
    Q_OBJECT
public:
    Manager(int code, QObject *container);
    ~Manager() override;

    // Builds the manager's user interface for a window, pass 0 to 3.
    virtual void setup(int pass, QObject *window) = 0;
    // Broadcast by the container; no manager does anything in it.
    virtual void spareHook() {}
    // Called once after every manager of the container exists.
    virtual void connectDocumentLocks() = 0;
    // Connects message(int, QString) to the window's emitLogMessage(int, QString), once.
    virtual void connectMessage(QObject *window);
    virtual void newWindow(QObject *window);
    // Deletes the manager's per-window user-interface objects.
    virtual void clearUI() = 0;
    // Announces the start with message(3, "Starting %1...").
    virtual void init();
    // Translated display name; also the manager's object name.
    virtual QString name() const = 0;

    // A managed-focus view was activated or deactivated somewhere in the window.
    virtual void viewChanged(QObject *view);
    virtual void viewRemoved(QObject *view);
    // The last focused view while it lives, else null.
    virtual QObject *focusedObject() const;

    // From now on focus entering or leaving the widget (or anything inside it) reaches
    // this manager's focus slots, reporting the view. The watcher dies with the widget.
    void watchFocus(QObject *view, QWidget *widget, bool withChildren);

    int code() const { return m_code; }
    Container *container() const { return m_container; }
    QTimer *timer() const { return m_timer; }

signals:
    void message(int level, const QString &text);

public slots:
    virtual void updateButtons() = 0;
    virtual void tick();
    virtual void onObjectFocusActivated(QObject *object);
    virtual void onObjectFocusDeactivated(QObject *object);
    void emitLogMessage(int level, const QString &text);

protected:
    // Managers that tick set their timer here; the base stops it on destruction.
    void setTimer(QTimer *timer) { m_timer = timer; }

private:
    QPointer<QObject> m_focusedObject;
    int m_code = 0;
    Container *m_container = nullptr;
    QTimer *m_timer = nullptr;
};

} // namespace OrvanBase
} // namespace Orvan
