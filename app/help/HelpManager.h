#pragma once

#include "framework/managers/Manager.h"

#include <QHash>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;

namespace Orvan {
namespace HelpMan {

// The window's manager of the help commands: the about and support dialogs, the product home
// page and the update check, registered for the ribbon and placed in the Help menu.
class HelpManager : public OrvanBase::Manager
{
    Q_OBJECT
public:
    explicit HelpManager(QObject *container);
    ~HelpManager() override;

    // Registers the kind with the container's factory table.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;

    // The commands by registry name, for tests.
    QAction *action(const QString &name) const;

public slots:
    void updateButtons() override;
    void technicalSupport();
    void website();
    void about();
    void checkForUpdates();

private:
    void createCommands();
    void placeCommands(QObject *window);
    QAction *makeAction(const QString &name, const QString &icon, const QString &text);
    QWidget *windowWidget() const;

    QHash<QString, QPointer<QAction>> m_actions;
    QPointer<QMenu> m_supportMenu;
};

} // namespace HelpMan
} // namespace Orvan
