#pragma once

#include "framework/managers/Manager.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>

class QAction;
class QMenu;

namespace Orvan {
namespace HelpMan {

class HelpViewerClient;

// The window's manager of the help commands: the help pages in the help viewer, the tips and
// demonstrations, what's this, the about and support dialogs, the product home page, the
// update check and the getting-started page; registered for the ribbon and placed in the
// Help menu and the help tool bar.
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
    // The link with the help viewer, made on first use.
    HelpViewerClient *helpViewerClient();

public slots:
    void updateButtons() override;
    void helpContents();
    void helpSearch();
    void helpIndex();
    void technicalSupport();
    void website();
    void saveFeatureMatrix();
    void about();
    void tipOfTheDay();
    void tipOfTheDayOrAnimatedHelp();
    void animatedHelp();
    void checkForUpdates();
    void handleWhatsThisClicked();
    void showPage(const QString &page);
    void errorFromHelpViewerClient(const QString &text);
    void updateCheckOrTipOfTheDay();
    void loadGettingStartedPage();
    void setLoadGettingStartedPage(const QVariant &value);

private:
    void createCommands();
    void placeCommands(QObject *window);
    QAction *makeAction(const QString &group, const QString &name, const QString &icon, const QString &text);
    QWidget *windowWidget() const;

    QHash<QString, QPointer<QAction>> m_actions;
    QPointer<QMenu> m_supportMenu;
    HelpViewerClient *m_client = nullptr;
};

} // namespace HelpMan
} // namespace Orvan
