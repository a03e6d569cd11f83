#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QAction;
class QBitmap;
class QPainter;

namespace Orvan {
namespace UIUtil {

// One entry of a pie menu: an action or a nested pie menu. Every item is a pop-up window of
// its own, though only pie menus are ever shown.
class PieMenuItem : public QWidget
{
    Q_OBJECT
public:
    explicit PieMenuItem(QWidget *parent = nullptr);
    ~PieMenuItem() override;

    QString text() const { return m_text; }
    // Markup is dropped: line and paragraph tags become spaces, other tags go.
    void setText(const QString &text);
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon &icon);
    // The item's share of the circle.
    int weight() const { return m_weight; }

    // 0 plain item, 1 pie menu, 2 action item.
    virtual int itemType() const { return 0; }

signals:
    void changed();

private:
    QString m_text;
    QIcon m_icon;
    int m_weight = 1;
};

// An item bound to a QAction (triggered, or toggled when checkable) or to a receiver's slot.
class PieMenuAction : public PieMenuItem
{
    Q_OBJECT
public:
    PieMenuAction(const QIcon &icon, const QString &text, QAction *action);
    PieMenuAction(const QIcon &icon, const QString &text, QObject *receiver, const char *member);
    PieMenuAction(const QString &text, QObject *receiver, const char *member);
    ~PieMenuAction() override;

    int itemType() const override { return 2; }
    QAction *action() const;
    // Does what the item is bound to.
    void activate() { emit activated(); }

signals:
    void activated();
    void toggled(bool on);

public slots:
    void handleToggled(bool on);
    // Takes the action's current icon.
    void handleActionChanged();

private:
    QPointer<QAction> m_action;
};

// A round pop-up menu: one sector per item around a central cancel zone. Items are chosen
// by hover-then-click, by press-drag-release gestures or by keyboard; a sub-menu opens
// centred on its parent, and a choice in it closes the whole chain.
class PieMenu : public PieMenuItem
{
    Q_OBJECT
    Q_PROPERTY(int innerRadius READ innerRadius WRITE setInnerRadius)
    Q_PROPERTY(int outerRadius READ outerRadius WRITE setOuterRadius)
public:
    PieMenu(const QString &title, QWidget *parent, const char *name, int innerRadius, int outerRadius);
    PieMenu(const QIcon &icon, QWidget *parent, const char *name, int innerRadius, int outerRadius);
    ~PieMenu() override;

    int itemType() const override { return 1; }

    // An index below 0 or past the end appends.
    void insertItem(const QIcon &icon, QObject *receiver, const char *member, int index = -1);
    void insertItem(const QString &text, QObject *receiver, const char *member, int index = -1);
    void insertItem(PieMenu *subMenu, int index = -1);
    // Without an icon the action's own is used; either is brought to the menu's icon size.
    void insertAction(QAction *action, const QIcon &icon, const QString &text, int index = -1);

    int itemCount() const { return m_items.size(); }
    // Null for an index out of range or an item destroyed elsewhere.
    PieMenuItem *itemAt(int index) const;

    int iconSize() const { return m_iconSize; }
    int innerRadius() const { return m_innerRadius; }
    void setInnerRadius(int radius);
    int outerRadius() const { return m_outerRadius; }
    void setOuterRadius(int radius);

    // Shows the menu centred on the point, kept on its screen.
    void popup(const QPoint &globalPos);

    // -1: the centre is highlighted; -2: nothing is.
    int currentIndex() const { return m_currentIndex; }
    int shownSubMenuIndex() const { return m_shownSubMenu; }
    bool isSubMenuOpen() const { return m_subMenuOpen; }

    // Geometry in radians, counter-clockwise from the right; item 0 is centred at the top.
    double angleAt(const QPoint &pos) const;
    double sectorStart(int k) const;
    double middleAngle(int index) const;
    int indexAtAngle(double angle) const;

    virtual int indexAt(const QPoint &pos) const;
    virtual void removeItemAt(int index);
    virtual void generateMask(QBitmap *mask);

    QSize sizeHint() const override;

signals:
    void activated();
    void activated(int index);
    void highlighted(int index);
    void canceled();
    void canceledAll();
    void aboutToShow();
    void aboutToHide();

public slots:
    void hoverAlert();
    void subMenuCanceled();
    void subMenuSelected();
    void allCanceled();
    virtual void redraw();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Tab and Backtab move the highlight instead of the focus.
    bool focusNextPrevChild(bool next) override;

private:
    enum Reason { Press = 1, Release = 2, Key = 4, Hover = 8, Drag = 16 };

    void init(const char *name, int innerRadius, int outerRadius);
    void insertItemAt(PieMenuItem *item, int index);
    void handleSelection(int reasons);
    void hideSubMenu();
    void resetAfterSubMenu();
    double distanceFromCentre(const QPoint &pos) const;
    QPoint centre() const;
    bool dragging() const;
    int totalWeight() const;
    QColor shade(const QColor &colour) const;
    void paintSectors(QPainter &painter, const QRect &r);
    void paintCentre(QPainter &painter, const QRect &r);
    void paintArrows(QPainter &painter, const QPoint &c);
    void paintLabels(QPainter &painter, const QPoint &c);

    QList<QPointer<PieMenuItem>> m_items;
    int m_innerRadius = 0;
    int m_outerRadius = 0;
    int m_iconSize = 32;
    int m_currentIndex = -2;
    int m_shownSubMenu = -1;
    bool m_subMenuOpen = false;
    bool m_ignoreNextRelease = false;
    int m_lastActivated = -1;
    int m_moveCount = 0;
    QPoint m_lastPos;
    QTimer m_hoverTimer;
    QPixmap m_canvas;
    bool m_maskBuilt = false;

    // Shared by every pie menu: whether the last press, release or move had no button held.
    static bool s_noButtonHeld;
};

} // namespace UIUtil
} // namespace Orvan
