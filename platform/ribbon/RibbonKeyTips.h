#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QKeyEvent;
class QLabel;
class QWidget;

namespace Orvan {
namespace RibbonKit {

class RibbonBar;

// The ribbon's keyboard access, as Office-style ribbons offer it. Alt pressed and released on
// its own, or F10, shows a key tip (a letter in a small box) on the File button, on every tab
// and on the quick-access buttons; typing a tab's letter brings its page up and shows a tip on
// every command of the page; typing a command's tip runs it (a menu button opens its menu, a
// box takes the keyboard, a folded group drops down with tips of its own). Escape steps back a
// level, and leaves at the top. Alt with a tab's letter goes straight to that page's tips, and
// Alt+F opens the File menu. A click, another window or any other key leaves the tips.
class RibbonKeyTips : public QObject
{
    Q_OBJECT
public:
    explicit RibbonKeyTips(RibbonBar *bar);
    ~RibbonKeyTips() override;

    bool isActive() const { return !m_tips.isEmpty(); }
    // The tips on show, by the keys that reach them, and what each one reaches.
    QHash<QString, QWidget *> shownTips() const;

    // One tip per caption, earlier captions choosing first: the caption's marked letter when
    // it is free, else the first free letter of a word, of the caption, then any free letter or
    // digit; once those run out, two characters, whose first is no single tip, so that no tip
    // begins another. The reserved tips are taken already (the File button's "F").
    static QStringList assignTips(const QStringList &captions, const QStringList &reserved = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the tips are on: the tab row, the current page, or a pop-up of the ribbon (the page
    // of a minimised ribbon, a folded group).
    enum class Level { TabRow, Page, Popup };
    struct Target
    {
        QPointer<QWidget> widget;
        QString caption;
        // Given, not chosen from the caption.
        QString fixedTip;
    };

    bool ownsWidget(const QWidget *widget) const;
    bool handleKey(QKeyEvent *event, bool overrideOnly);
    bool handleTipKey(QKeyEvent *event, bool overrideOnly);
    void showTabRowTips();
    void showPageTips();
    void showPopupTips(QWidget *popup);
    QList<Target> tabRowTargets() const;
    static QList<QPair<QString, QWidget *>> tipsFor(const QList<Target> &targets);
    void showTips(const QList<QPair<QString, QWidget *>> &tips);
    void filterTips();
    void activate(QWidget *target);
    void stepBack();
    void leave();
    void clearTips();
    QWidget *openPopup() const;
    QList<Target> pageTargets(QWidget *root) const;

    RibbonBar *m_bar;
    Level m_level = Level::TabRow;
    QPointer<QWidget> m_popup;
    QList<QPair<QString, QPointer<QWidget>>> m_tips;
    QList<QPointer<QLabel>> m_badges;
    QString m_typed;
    bool m_altAlone = false;
};

} // namespace RibbonKit
} // namespace Orvan
