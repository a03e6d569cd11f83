#pragma once

#include "core/Singleton.h"

#include <QObject>
#include <QPointer>
#include <QVector>

class QWidget;

namespace Orvan {
namespace UIUtil {

class WidgetActivationSwitcher;

// Receives the application's focus changes once and drives every switcher in a fixed
// order. Focus that moves to a tool button, a widget without focus, a modal window, an
// ignored widget (ribbon and tool-bar controls) or a widget nobody watches changes
// nothing, so using a command never deactivates the view it acts on.
class WidgetActivationSwitcherQueue : public QObject, public Util::Singleton
{
    Q_OBJECT
public:
    static WidgetActivationSwitcherQueue *instance();
    // The queue when it exists; never creates it.
    static WidgetActivationSwitcherQueue *existingInstance();

    ~WidgetActivationSwitcherQueue() override;
    void shutdown() override;

    // With withChildren the widgets inside it now are ignored too; later ones are not.
    void addIgnoredWidget(QWidget *widget, bool withChildren);
    bool isIgnored(const QWidget *widget) const;

    // Switchers register themselves; a dead entry is reused before the list grows.
    void addSwitcher(WidgetActivationSwitcher *switcher);
    void removeSwitcher(WidgetActivationSwitcher *switcher);
    // In registration order, including dead (null) entries.
    QVector<WidgetActivationSwitcher *> switchers() const;

public slots:
    void handleFocusChanged(QWidget *old, QWidget *now);

private:
    WidgetActivationSwitcherQueue();
    void addIgnoredEntry(QWidget *widget);

    QVector<QPointer<WidgetActivationSwitcher>> m_switchers;
    QVector<QPointer<QWidget>> m_ignored;
};

} // namespace UIUtil
} // namespace Orvan
