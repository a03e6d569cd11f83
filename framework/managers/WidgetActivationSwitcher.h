#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace Orvan {
namespace UIUtil {

// Watches one widget and everything inside it, and reports when focus enters or leaves it.
// The process-wide queue drives all switchers so that every deactivation of a focus change
// is reported before any activation.
class WidgetActivationSwitcher : public QObject
{
    Q_OBJECT
public:
    // The slots are named by signature ("onObjectFocusActivated(QObject*)"); with a payload
    // they must take a QObject*. Slots may also be left null and connected by the caller.
    WidgetActivationSwitcher(QObject *parent, QWidget *watched, QObject *receiver = nullptr,
                             const char *activatedSlot = nullptr, const char *deactivatedSlot = nullptr,
                             bool withChildren = true, QObject *payload = nullptr,
                             const char *objectName = nullptr);
    ~WidgetActivationSwitcher() override;

    QWidget *watched() const { return m_watched.data(); }
    bool isActive() const { return m_active; }
    bool withChildren() const { return m_withChildren; }
    QObject *payload() const { return m_payload.data(); }
    bool reportsPayload() const { return m_reportsPayload; }

    // True when the watched widget is the widget or one of its ancestors (both alive).
    bool contains(const QWidget *widget) const;

    // Called by the queue; each emits only on a change of state.
    void activate();
    void deactivate();

signals:
    void activated();
    void deactivated();
    void activated(QObject *object);
    void deactivated(QObject *object);

private:
    QPointer<QWidget> m_watched;
    bool m_active = false;
    bool m_withChildren = true;
    QPointer<QObject> m_payload;
    bool m_reportsPayload = false;
};

} // namespace UIUtil
} // namespace Orvan
