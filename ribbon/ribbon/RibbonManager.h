#pragma once

#include "framework/managers/Manager.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

class QAction;
class QComboBox;
class QFontComboBox;

namespace Orvan {
namespace RibbonKit {
class RibbonBar;
class RibbonGroup;
class RibbonPage;
}

namespace RibbonMan {

// Builds a window's ribbon in set-up pass 2, once every other manager has registered its
// commands: the pages, groups and controls of the ribbon tables, the File menu of the system
// button, and the command that minimises and restores the ribbon (Ctrl+F1). Contextual pages
// are shown and hidden on request. A window without the ribbon gets none of this; its bar is
// only hidden, and the pop-up menu manager builds the menu bar instead.
class RibbonManager : public OrvanBase::Manager
{
    Q_OBJECT
public:
    explicit RibbonManager(QObject *container);
    ~RibbonManager() override;

    // Registers the kind with the container's factory table.
    static void registerKind();

    // The large and small button icons of the ribbon for the program's icon size in pixels.
    static QPair<int, int> ribbonIconSizes(int iconSize);

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;

    // Shows the contextual page of the key and makes it current; an unknown key does nothing.
    void showContextPage(const QString &key);
    void hideContextPage(const QString &key);
    // Opens and at once closes the File menu, as the window asks once after it is first shown.
    void primeSystemMenu();

    // What the build made; null for a key it did not make (or one since deleted).
    RibbonKit::RibbonPage *page(const QString &key) const;
    RibbonKit::RibbonGroup *group(const QString &key) const;
    QStringList pageKeys() const;
    QStringList groupKeys() const;
    QAction *systemAction() const;
    QAction *minimizeAction() const;
    QList<QComboBox *> comboMirrors() const;
    QList<QFontComboBox *> fontComboMirrors() const;

public slots:
    void updateButtons() override;
    void minimizeRibbonToggle();
    void updateMinimizeRibbonAction(bool minimized);
    void minimizeTitanRibbonToggle();
    void updateMinimizeTitanRibbonAction(bool minimized);

private:
    struct Private;

    RibbonKit::RibbonBar *ribbonBar() const;
    bool windowUsesRibbon() const;
    void buildRibbon(QWidget *window);
    void addMinimizeCommand(RibbonKit::RibbonBar *bar);
    bool isContextualPage(const RibbonKit::RibbonPage *candidate) const;

    std::unique_ptr<Private> d;
};

} // namespace RibbonMan
} // namespace Orvan
