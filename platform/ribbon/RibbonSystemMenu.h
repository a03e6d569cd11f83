#pragma once

#include <QList>
#include <QMenu>
#include <QPointer>

class QWidgetAction;

namespace Orvan {
namespace RibbonKit {

// A pop-up page of the system menu: a menu headed by its caption, attached to an entry of the
// system menu.
class RibbonPageSystemPopup : public QMenu
{
    Q_OBJECT
public:
    RibbonPageSystemPopup(const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }

private:
    QString m_caption;
};

// The menu of the ribbon's system (File) button. Besides plain entries it has split entries,
// whose pop-up page opens as a submenu while a click on the entry itself runs its action, and
// a row of buttons along its bottom edge.
class RibbonSystemMenu : public QMenu
{
    Q_OBJECT
public:
    explicit RibbonSystemMenu(QWidget *parent = nullptr);

    // Attaches a new pop-up page with the caption to the action, which is added to this menu
    // when it is not in it yet. With split set, clicking the entry runs the action; without,
    // the entry only opens the page.
    RibbonPageSystemPopup *addPageSystemPopup(const QString &caption, QAction *action, bool split);
    bool isSplitEntry(QAction *action) const;

    // A text button in the row at the bottom of the menu; triggering it closes the menu.
    QAction *addPopupBarAction(const QString &text);
    QList<QAction *> popupBarActions() const;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void runSplitEntry(QAction *action);
    void keepBarLast();

    QList<QPointer<QAction>> m_splitEntries;
    QList<QPointer<QAction>> m_barActions;
    QWidgetAction *m_barAction = nullptr;
    QAction *m_barSeparator = nullptr;
    QWidget *m_barWidget = nullptr;
};

} // namespace RibbonKit
} // namespace Orvan
