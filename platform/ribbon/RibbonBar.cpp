/*
 * Couples a list of pages with a list of tabs and keeps one page current, shown in a panel below
 * the tab row. Selecting a page runs through setCurrentPageIndex(), whether it starts from a tab
 * click, a new page, or a page that was hidden or destroyed; it stores the index, swaps the shown
 * page and then signals. m_pages and m_tabs run in parallel, so an index means the same page in
 * both, and m_current is -1 when no page is current. Minimising moves the panel into a pop-up
 * frame, which a tab click then opens.
 */
#include "platform/ribbon/RibbonBar.h"

#include "platform/ribbon/RibbonBarParts.h"
#include "platform/ribbon/RibbonButton.h"
#include "platform/ribbon/RibbonKeyTips.h"
#include "platform/ribbon/RibbonPage.h"
#include "platform/ribbon/RibbonQuickAccessBar.h"
#include "platform/ribbon/RibbonSystemMenu.h"

#include <QAction>
#include <QIcon>
#include <QVBoxLayout>

namespace Orvan {
namespace RibbonKit {

RibbonBar::RibbonBar(QWidget *parent)
    : QWidget(parent)
    , m_tabBar(new RibbonTabBar(this))
    , m_area(new RibbonPageArea(this))
    , m_popup(new RibbonPopupFrame(this))
    , m_quickAccessBar(new RibbonQuickAccessBar(this))
    , m_keyTips(new RibbonKeyTips(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabBar);
    layout->addWidget(m_area);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_tabBar->setQuickAccessBar(m_quickAccessBar);

    // However the pop-up closes, the tab must lose its selected look, since a minimised bar then
    // shows no page.
    connect(m_popup, &RibbonPopupFrame::hidden, this, &RibbonBar::updateTabLooks);
}

RibbonBar::~RibbonBar()
{
    // The pages die with the bar's children, after its own members.
    for (RibbonPage *page : qAsConst(m_pages))
        disconnect(page, nullptr, this, nullptr);
}

RibbonPage *RibbonBar::addPage(const QString &title)
{
    auto *page = new RibbonPage(this, title, m_area);
    // Content stays hidden until updateShownPage() makes this the current page.
    page->setContentVisible(false);
    auto *tab = new RibbonTabButton(page, m_tabBar);
    tab->setText(title);
    connect(tab, &QToolButton::clicked, this, [this, tab]() { tabClicked(tab); });
    connect(tab, &RibbonTabButton::doubleClicked, this, [this]() { setMinimized(!m_minimized); });
    m_pages.append(page);
    m_tabs.append(tab);
    m_tabBar->insertTab(m_tabs.size() - 1, tab);
    // By the time destroyed() arrives the RibbonPage part is gone, so the captured pointer serves
    // only as a key to look up and is not dereferenced.
    connect(page, &QObject::destroyed, this, [this, page, tab]() {
        const int index = m_pages.indexOf(page);
        if (index < 0)
            return;
        m_pages.removeAt(index);
        m_tabs.removeAt(index);
        delete tab;
        // Removal shifts later pages down: with page 3 current, deleting page 1 makes the same
        // page index 2. If the current page itself went, -1 also keeps setCurrentPageIndex() from
        // taking the page that moved into its slot for the one already shown.
        if (m_current == index)
            m_current = -1;
        else if (m_current > index)
            --m_current;
        if (m_current < 0) {
            for (int i = 0; i < m_pages.size(); ++i) {
                if (m_pages.at(i)->isPageVisible()) {
                    setCurrentPageIndex(i);
                    break;
                }
            }
        }
        m_tabBar->relayout();
    });
    if (m_current < 0)
        setCurrentPageIndex(m_pages.size() - 1);
    updateTabLooks();
    return page;
}

int RibbonBar::pageCount() const
{
    return m_pages.size();
}

RibbonPage *RibbonBar::page(int index) const
{
    // Out-of-range indexes give null, and currentPage() relies on this when m_current is -1.
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : nullptr;
}

int RibbonBar::pageIndex(RibbonPage *page) const
{
    return m_pages.indexOf(page);
}

QList<RibbonPage *> RibbonBar::pages() const
{
    return m_pages;
}

RibbonPage *RibbonBar::currentPage() const
{
    return page(m_current);
}

void RibbonBar::setCurrentPageIndex(int index)
{
    RibbonPage *target = page(index);
    if (!target || !target->isPageVisible())
        return;
    if (index == m_current)
        return;
    // updateShownPage() reads m_current, so the index is stored first; the signal comes last so
    // that listeners find the new page already in place.
    m_current = index;
    updateShownPage();
    emit currentPageIndexChanged(index);
}

void RibbonBar::updateShownPage()
{
    RibbonPage *current = currentPage();
    for (RibbonPage *page : qAsConst(m_pages)) {
        if (page != current)
            page->setContentVisible(false);
    }
    // The panel gives the page its geometry before the content is shown; other pages were hidden
    // above, so two never overlap.
    m_area->setPage(current);
    if (current)
        current->setContentVisible(true);
    updateTabLooks();
}

void RibbonBar::updateTabLooks()
{
    // A minimised bar marks its current tab only while the pop-up is open.
    const bool pageShown = !m_minimized || m_popup->isVisible();
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs.at(i)->setSelectedLook(pageShown && i == m_current);
}

RibbonTabButton *RibbonBar::tabOf(RibbonPage *page) const
{
    const int index = m_pages.indexOf(page);
    return index >= 0 ? m_tabs.at(index) : nullptr;
}

void RibbonBar::pageChanged(RibbonPage *page)
{
    if (RibbonTabButton *tab = tabOf(page)) {
        tab->setText(page->title());
        tab->update();
    }
    // A new title can change the tab's width and so move its neighbours; the repaint covers the
    // context titles, which the row draws itself.
    m_tabBar->relayout();
    m_tabBar->update();
}

void RibbonBar::pageVisibilityChanged(RibbonPage *page)
{
    const int index = m_pages.indexOf(page);
    if (index < 0)
        return;
    m_tabs.at(index)->setVisible(page->isPageVisible());
    if (!page->isPageVisible() && index == m_current) {
        // The current page went away: the nearest visible page before it takes over, else
        // the first visible one after it.
        m_current = -1;
        // With page 2 of 0 to 4 hidden, the search tries 1, 0, 3, 4 and stops at the first visible
        // one.
        int next = -1;
        for (int i = index - 1; i >= 0 && next < 0; --i) {
            if (m_pages.at(i)->isPageVisible())
                next = i;
        }
        for (int i = index + 1; i < m_pages.size() && next < 0; ++i) {
            if (m_pages.at(i)->isPageVisible())
                next = i;
        }
        if (next >= 0) {
            setCurrentPageIndex(next);
        } else {
            // setCurrentPageIndex() ignores -1, so the panel is emptied and the change signalled
            // directly.
            updateShownPage();
            emit currentPageIndexChanged(-1);
        }
    } else if (page->isPageVisible() && m_current < 0) {
        setCurrentPageIndex(index);
    }
    m_tabBar->relayout();
    // The header line can come or go with a contextual page, which changes the bar's fixed height.
    updateGeometry();
}

void RibbonBar::tabClicked(RibbonTabButton *tab)
{
    const int index = m_tabs.indexOf(tab);
    // Does nothing for the tab that is already current, yet a minimised bar still pops its page up
    // below.
    setCurrentPageIndex(index);
    if (m_minimized)
        showPopupPage();
}

QAction *RibbonBar::addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style)
{
    auto *action = new QAction(icon, text, this);
    QWidget::addAction(action);
    auto *button = new RibbonButton(m_tabBar);
    switch (style) {
    case Qt::ToolButtonTextBesideIcon:
    case Qt::ToolButtonTextOnly:
        button->setLook(RibbonButton::Small);
        break;
    // Other styles, text under the icon included, show the icon alone.
    default:
        button->setLook(RibbonButton::IconOnly);
        break;
    }
    button->setDefaultAction(action);
    m_tabBar->addBarButton(button);
    return action;
}

QAction *RibbonBar::addSystemButton(const QString &text)
{
    if (m_systemButton) {
        m_systemButton->defaultAction()->setText(text);
        // The new text changes the button's width, and the tabs start after it.
        m_tabBar->relayout();
        return m_systemButton->defaultAction();
    }
    auto *action = new QAction(text, this);
    action->setMenu(new RibbonSystemMenu(this));
    m_systemButton = new RibbonSystemButton(m_tabBar);
    // QToolButton switches its pop-up mode when given an action with a menu, so this has to come
    // before the mode is set.
    m_systemButton->setDefaultAction(action);
    // An action with a menu makes a split button; the File button only opens its menu.
    m_systemButton->setPopupMode(QToolButton::InstantPopup);
    m_tabBar->setSystemButton(m_systemButton);
    return action;
}

QAction *RibbonBar::systemButtonAction() const
{
    return m_systemButton ? m_systemButton->defaultAction() : nullptr;
}

RibbonQuickAccessBar *RibbonBar::quickAccessBar() const
{
    return m_quickAccessBar;
}

void RibbonBar::setFrameThemeEnabled(bool enabled)
{
    m_frameThemeEnabled = enabled;
}

void RibbonBar::setMinimized(bool minimized)
{
    if (m_minimized == minimized)
        return;
    // Set before the pop-up is hidden below: its hidden signal runs updateTabLooks(), which must
    // already see the new state.
    m_minimized = minimized;
    // Relies on the constructor having installed a QVBoxLayout.
    auto *barLayout = static_cast<QVBoxLayout *>(layout());
    if (minimized) {
        barLayout->removeWidget(m_area);
        m_popup->layout()->addWidget(m_area);
        // Changing a widget's parent hides it, so the panel is shown again after either move.
        m_area->show();
    } else {
        m_popup->hide();
        m_popup->layout()->removeWidget(m_area);
        m_area->setParent(this);
        barLayout->addWidget(m_area);
        m_area->show();
    }
    updateTabLooks();
    updateGeometry();
    emit minimizationChanged(minimized);
}

void RibbonBar::showPopupPage()
{
    if (!currentPage())
        return;
    m_popup->setOpener(tabOf(currentPage()));
    m_popup->popup(mapToGlobal(QPoint(0, m_tabBar->height())), QSize(width(), m_area->sizeHint().height()));
    // The selection ran while the pop-up was still closed, so the tab gets its selected look only
    // now.
    updateTabLooks();
}

QSize RibbonBar::sizeHint() const
{
    const QSize tabs = m_tabBar->sizeHint();
    if (m_minimized)
        return tabs;
    const QSize area = m_area->sizeHint();
    // Tabs of 500 by 60 over a panel of 800 by 100 give 800 by 160.
    return QSize(std::max(tabs.width(), area.width()), tabs.height() + area.height());
}

QSize RibbonBar::minimumSizeHint() const
{
    // Zero width lets the window become narrower than the ribbon's content, while the height is
    // kept.
    return QSize(0, sizeHint().height());
}

} // namespace RibbonKit
} // namespace Orvan
