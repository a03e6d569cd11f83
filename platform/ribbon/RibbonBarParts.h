#pragma once

#include <QList>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

namespace Orvan {
namespace RibbonKit {

class RibbonBar;
class RibbonPage;

// The inner widgets of the ribbon bar. Callers reach the ribbon through RibbonBar and its
// pages; these only draw and lay out.

// The tab of one page: its title, an underline while current, a tint when contextual.
class RibbonTabButton : public QToolButton
{
    Q_OBJECT
public:
    RibbonTabButton(RibbonPage *page, QWidget *parent);

    RibbonPage *page() const { return m_page; }
    // Drawn as the current tab (the bar clears it while minimised and no page pops up).
    void setSelectedLook(bool selected);
    bool hasSelectedLook() const { return m_selected; }

    QSize sizeHint() const override;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    RibbonPage *m_page;
    bool m_selected = false;
};

// The system (File) button: the accent-coloured button at the start of the tab row.
class RibbonSystemButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonSystemButton(QWidget *parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The strip above the pages: a header line (quick-access bar, context titles) when either has
// something to show, then the row of the system button, the tabs and the bar's own buttons.
class RibbonTabBar : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonTabBar(QWidget *parent);

    void setSystemButton(QToolButton *button);
    QToolButton *systemButton() const { return m_systemButton; }
    void insertTab(int index, RibbonTabButton *tab);
    void addBarButton(QToolButton *button);
    void setQuickAccessBar(QWidget *bar);

    bool hasHeader() const;
    void relayout();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Neighbouring tabs of one context (colour and title), by position in a list of tabs.
    struct ContextRun
    {
        int first;
        int last;
    };
    static QList<ContextRun> contextRuns(const QList<RibbonTabButton *> &tabs);
    QList<RibbonTabButton *> visibleTabs() const;
    QList<int> tabWidths(const QList<RibbonTabButton *> &tabs) const;

    QPointer<QToolButton> m_systemButton;
    QList<QPointer<RibbonTabButton>> m_tabs;
    QList<QPointer<QToolButton>> m_barButtons;
    QPointer<QWidget> m_quickAccessBar;
};

// The panel that holds the current page.
class RibbonPageArea : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonPageArea(QWidget *parent);

    void setPage(RibbonPage *page);
    RibbonPage *page() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect pageRect() const;

    QPointer<RibbonPage> m_page;
};

// A pop-up window for ribbon content shown over the window: the page of a minimised ribbon,
// the controls of a folded group. It closes on a click outside it and after a command run from
// it, as a menu does; a click on its opener closes it without opening it again.
class RibbonPopupFrame : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonPopupFrame(QWidget *parent);

    void setOpener(QWidget *opener) { m_opener = opener; }
    // Shows the frame with its top left corner at the global point.
    void popup(const QPoint &globalPos, const QSize &size);

signals:
    void hidden();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_opener;
};

} // namespace RibbonKit
} // namespace Orvan
