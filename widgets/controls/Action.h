#pragma once

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QString>

namespace Orvan {
namespace OrvanWidgets {

// A QAction with constructors that also set the shortcut and the object name.
class Action : public QAction
{
    Q_OBJECT
public:
    Action(const QIcon &icon, const QString &text, const QKeySequence &shortcut, QObject *parent,
           const char *name);
    Action(const QIcon &icon, const QString &text, QObject *parent);
    Action(const QString &text, const QKeySequence &shortcut, QObject *parent, const char *name);
    Action(const QString &text, QObject *parent);
    explicit Action(QObject *parent);
    ~Action() override;
};

// Shows a state on a checkable action without firing its signals; a caller's own blocking
// of the action's signals is kept.
void setActionCheckedSilently(QAction *action, bool checked);

} // namespace OrvanWidgets
} // namespace Orvan
