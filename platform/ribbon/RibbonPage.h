#pragma once

#include "platform/ribbon/RibbonLayoutWidget.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace Orvan {
namespace RibbonKit {

class RibbonBar;
class RibbonGroup;

// One page (tab) of the ribbon: a row of groups separated by thin lines. When the page is
// narrower than its groups, groups fold to their medium, their small and at last their pop-up
// stage, the rightmost first; what room is left goes to the buttons' names first, column by
// column, then to larger buttons and wider galleries, the leftmost group first.
//
// show(), hide() and setVisible() show or hide the page's tab; which page's groups are on
// screen is the bar's business (the current page). isPageVisible() tells whether the tab shows.
class RibbonPage : public RibbonLayoutWidget
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(int contextColor READ contextColor WRITE setContextColor)
    Q_PROPERTY(QString contextTitle READ contextTitle WRITE setContextTitle)
public:
    // Tints of contextual pages; ContextColorNone is an ordinary page.
    enum ContextColor {
        ContextColorNone = 0,
        ContextColorBlue,
        ContextColorGreen,
        ContextColorOrange,
        ContextColorPurple,
        ContextColorRed,
        ContextColorYellow,
        ContextColorCyan
    };

    RibbonPage(RibbonBar *bar, const QString &title, QWidget *parent);
    ~RibbonPage() override;

    RibbonBar *ribbonBar() const { return m_bar; }

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    // A page with a context colour is contextual: its tab is tinted and the context title is
    // shown above it. Takes a ContextColor.
    int contextColor() const { return m_contextColor; }
    void setContextColor(int color);
    QString contextTitle() const { return m_contextTitle; }
    void setContextTitle(const QString &title);
    bool isContextual() const { return m_contextColor != ContextColorNone; }

    RibbonGroup *addGroup(const QString &title);
    int groupCount() const;
    RibbonGroup *group(int index) const;
    int groupIndex(RibbonGroup *group) const;

    bool isPageVisible() const { return m_pageVisible; }
    void setVisible(bool visible) override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void relayout() override;
    void paintEvent(QPaintEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    friend class RibbonBar;
    // Puts the page's groups on screen or takes them off; only the bar calls it.
    void setContentVisible(bool visible);
    QList<RibbonGroup *> visibleGroups() const;

    RibbonBar *m_bar;
    QString m_title;
    int m_contextColor = ContextColorNone;
    QString m_contextTitle;
    QList<QPointer<RibbonGroup>> m_groups;
    bool m_pageVisible = true;
    bool m_settingContent = false;
    bool m_inLayout = false;
};

} // namespace RibbonKit
} // namespace Orvan
