#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;
class QIcon;
class QString;

namespace Orvan {
namespace RibbonKit {

class RibbonKeyTips;
class RibbonPage;
class RibbonPageArea;
class RibbonPopupFrame;
class RibbonQuickAccessBar;
class RibbonSystemButton;
class RibbonTabBar;
class RibbonTabButton;

// The ribbon: a row of tabs, one per page, over a panel that shows the current page. The row
// starts with the system (File) button, ends with the bar's own buttons (addAction), and has a
// header line above it for the quick-access bar and the titles of contextual pages.
//
// Minimised, the panel is gone and only the row stays; a click on a tab pops its page up over
// the window until the next click outside it. A double click on a tab toggles the state.
class RibbonBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool minimized READ isMinimized WRITE setMinimized NOTIFY minimizationChanged)
    Q_PROPERTY(int currentPageIndex READ currentPageIndex WRITE setCurrentPageIndex NOTIFY currentPageIndexChanged)
    Q_PROPERTY(bool frameThemeEnabled READ isFrameThemeEnabled WRITE setFrameThemeEnabled)
public:
    explicit RibbonBar(QWidget *parent = nullptr);
    ~RibbonBar() override;

    // A new page at the end; the first page added becomes current.
    RibbonPage *addPage(const QString &title);
    int pageCount() const;
    RibbonPage *page(int index) const;
    // The page's position among the bar's pages, or -1.
    int pageIndex(RibbonPage *page) const;
    QList<RibbonPage *> pages() const;

    // -1 when no page is visible.
    int currentPageIndex() const { return m_current; }
    RibbonPage *currentPage() const;

    using QWidget::addAction;
    // A button of the bar itself, at the end of the tab row; the action belongs to the bar, so
    // its shortcut works in the whole window.
    QAction *addAction(const QIcon &icon, const QString &text,
                       Qt::ToolButtonStyle style = Qt::ToolButtonIconOnly);

    // The system button at the start of the tab row; its action's menu() is the bar's
    // RibbonSystemMenu. A second call renames the one button.
    QAction *addSystemButton(const QString &text);
    QAction *systemButtonAction() const;

    RibbonQuickAccessBar *quickAccessBar() const;
    // The keyboard's way into the ribbon: Alt or F10 shows a letter on every tab and command.
    RibbonKeyTips *keyTips() const { return m_keyTips; }

    bool isMinimized() const { return m_minimized; }

    // Kept for callers that ask for the ribbon to draw the window frame; the window keeps the
    // native frame of the desktop.
    bool isFrameThemeEnabled() const { return m_frameThemeEnabled; }
    void setFrameThemeEnabled(bool enabled = true);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // Hidden pages and indexes out of range are ignored.
    void setCurrentPageIndex(int index);
    void setMinimized(bool minimized);

signals:
    void minimizationChanged(bool minimized);
    void currentPageIndexChanged(int index);

private:
    friend class RibbonPage;
    void pageChanged(RibbonPage *page);
    void pageVisibilityChanged(RibbonPage *page);
    void tabClicked(RibbonTabButton *tab);
    void showPopupPage();
    void updateShownPage();
    void updateTabLooks();
    RibbonTabButton *tabOf(RibbonPage *page) const;

    RibbonTabBar *m_tabBar;
    RibbonPageArea *m_area;
    RibbonPopupFrame *m_popup;
    RibbonQuickAccessBar *m_quickAccessBar;
    RibbonKeyTips *m_keyTips;
    QPointer<RibbonSystemButton> m_systemButton;
    QList<RibbonPage *> m_pages;
    QList<RibbonTabButton *> m_tabs;
    int m_current = -1;
    bool m_minimized = false;
    bool m_frameThemeEnabled = false;
};

} // namespace RibbonKit
} // namespace Orvan
