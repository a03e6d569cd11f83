/*
 * Draws and places the ribbon's inner widgets: the tabs, the system button, the row that holds
 * them, the panel for the current page and the pop-up frame. The row positions its children by
 * hand in relayout(), which runs when a child is added, when the row is resized and when a watched
 * child is shown, hidden or needs a new layout. Tab widths, size hints and painting share the same
 * list of visible tabs and the same runs of contextual tabs, so the coloured bands line up with
 * the tabs below them. The pop-up frame watches the whole application while it is shown, to close
 * after a command.
 */
#include "platform/ribbon/RibbonBarParts.h"

#include "platform/ribbon/RibbonGallery.h"
#include "platform/ribbon/RibbonPage.h"
#include "platform/ribbon/RibbonStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace Orvan {
namespace RibbonKit {

namespace {

constexpr int kTabBarSide = 6;
constexpr int kAreaSide = 6;
constexpr int kAreaBottom = 5;
constexpr int kAreaPadding = 2;

// Context colours drawn on the tab row: darker for text on a light window, lighter on a dark one.
QColor ribbonContextTextColor(const QColor &context, bool dark)
{
    return dark ? context.lighter(135) : context.darker(135);
}

} // namespace

// --- RibbonTabButton --------------------------------------------------------------------------

RibbonTabButton::RibbonTabButton(RibbonPage *page, QWidget *parent)
    : QToolButton(parent)
    , m_page(page)
{
    RibbonStyle::prepareButton(this);
}

void RibbonTabButton::setSelectedLook(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QSize RibbonTabButton::sizeHint() const
{
    // The extra 26 pixels leave 13 on either side of the centred title.
    return QSize(RibbonStyle::textWidth(this, RibbonStyle::displayText(text())) + 26,
                 RibbonMetrics::of(this).tabHeight);
}

// A left double click is reported and kept from the base class, which would treat it as another
// press and lead to a second clicked signal on release. Other buttons keep the default handling.
void RibbonTabButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
        return;
    }
    QToolButton::mouseDoubleClickEvent(event);
}

void RibbonTabButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const RibbonColors colors = RibbonStyle::colors(palette());
    // Without a page the colour stays invalid, and the accent colour is used in its place below.
    const QColor context = m_page ? RibbonStyle::contextColor(m_page->contextColor(), colors.dark) : QColor();
    // The hover patch is left off the current tab, which already has its underline.
    if (RibbonStyle::isHovered(this) && !m_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.hover);
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 3, -2, -3), 4, 4);
    }

    const QString label = RibbonStyle::displayText(text());
    const QFontMetrics fm = fontMetrics();
    QColor textColor = colors.text;
    if (m_selected)
        textColor = context.isValid() ? ribbonContextTextColor(context, colors.dark)
                                      : (colors.dark ? colors.accent.lighter(135) : colors.accent.darker(115));
    // Tested after the selected state, so a disabled tab looks disabled even while current.
    if (!isEnabled())
        textColor = colors.disabledText;
    painter.setPen(textColor);
    // Cutting two pixels off the bottom lifts the centred text by one, away from the underline.
    painter.drawText(rect().adjusted(0, 0, 0, -2), Qt::AlignCenter | Qt::TextSingleLine, label);

    if (m_selected) {
        // The underline is as wide as the title, not the tab: a title of 60 in a tab of 86 puts it
        // at 13. It is 3 high and leaves 2 pixels free below.
        const int lineWidth = fm.horizontalAdvance(label);
        const QRectF line((width() - lineWidth) / 2.0, height() - 5, lineWidth, 3);
        painter.setPen(Qt::NoPen);
        painter.setBrush(context.isValid() ? context : colors.accent);
        painter.drawRoundedRect(line, 1.5, 1.5);
    }
    RibbonStyle::paintFocus(&painter, this, QRectF(rect()).adjusted(1, 2, -1, -2), colors);
}

// --- RibbonSystemButton -----------------------------------------------------------------------

RibbonSystemButton::RibbonSystemButton(QWidget *parent)
    : QToolButton(parent)
{
    RibbonStyle::prepareButton(this);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

// Eight pixels lower than a tab, so relayout() centres it with 4 pixels above and 4 below.
QSize RibbonSystemButton::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.horizontalAdvance(RibbonStyle::displayText(text())) + 30,
                 RibbonMetrics::of(this).tabHeight - 8);
}

void RibbonSystemButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const RibbonColors colors = RibbonStyle::colors(palette());
    QStyleOptionToolButton option;
    initStyleOption(&option);
    QColor fill = colors.accent;
    // Pressed is tested before hovered, because the pointer is normally over the button while it
    // is held down.
    if (option.state & QStyle::State_Sunken)
        fill = fill.darker(115);
    else if (RibbonStyle::isHovered(this))
        fill = fill.lighter(112);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setPen(colors.accentText);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, RibbonStyle::displayText(text()));
    // The focus outline appears only once focus has been moved with the keyboard in this window,
    // so a mouse click does not bring it up.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(colors.accentText, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5), 3, 3);
    }
}

// --- RibbonTabBar -----------------------------------------------------------------------------

RibbonTabBar::RibbonTabBar(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent() fills the whole row itself.
    setAutoFillBackground(false);
}

// No event filter goes on this button, unlike the tabs and the bar's own buttons, so whoever
// changes its text has to call relayout(), as RibbonBar::addSystemButton() does.
void RibbonTabBar::setSystemButton(QToolButton *button)
{
    m_systemButton = button;
    button->setParent(this);
    button->show();
    relayout();
}

void RibbonTabBar::insertTab(int index, RibbonTabButton *tab)
{
    tab->setParent(this);
    m_tabs.insert(std::clamp(index, 0, int(m_tabs.size())), tab);
    // Lets eventFilter() lay the row out again when the tab is shown or hidden later, for instance
    // with its page.
    tab->installEventFilter(this);
    tab->show();
    relayout();
}

void RibbonTabBar::addBarButton(QToolButton *button)
{
    button->setParent(this);
    m_barButtons.append(button);
    button->installEventFilter(this);
    button->show();
    relayout();
}

void RibbonTabBar::setQuickAccessBar(QWidget *bar)
{
    m_quickAccessBar = bar;
    bar->setParent(this);
    bar->installEventFilter(this);
    relayout();
}

QList<RibbonTabButton *> RibbonTabBar::visibleTabs() const
{
    QList<RibbonTabButton *> tabs;
    for (const auto &tab : m_tabs) {
        // A deleted tab leaves a null pointer in the list, which is skipped. isHidden() is asked
        // rather than isVisible() because the latter is false for all tabs until the window is
        // shown, and sizes are needed before that.
        if (tab && !tab->isHidden())
            tabs.append(tab);
    }
    return tabs;
}

// Groups neighbouring contextual tabs that share colour and title. For one plain tab, two tabs of
// context A and one of context B, the result is {1, 2} and {3, 3}. Positions refer to the list
// passed in; with visible tabs only, a hidden tab does not split a run.
QList<RibbonTabBar::ContextRun> RibbonTabBar::contextRuns(const QList<RibbonTabButton *> &tabs)
{
    QList<ContextRun> runs;
    for (int i = 0; i < tabs.size(); ++i) {
        RibbonPage *page = tabs.at(i)->page();
        if (!page || !page->isContextual())
            continue;
        int last = i;
        while (last + 1 < tabs.size() && tabs.at(last + 1)->page()
               && tabs.at(last + 1)->page()->contextColor() == page->contextColor()
               && tabs.at(last + 1)->page()->contextTitle() == page->contextTitle())
            ++last;
        runs.append(ContextRun{i, last});
        // Continues after the run, so its other tabs do not start runs of their own.
        i = last;
    }
    return runs;
}

QList<int> RibbonTabBar::tabWidths(const QList<RibbonTabButton *> &tabs) const
{
    QList<int> widths;
    for (RibbonTabButton *tab : tabs)
        widths.append(tab->sizeHint().width());
    // The tabs of one context widen together until the context title above them fits.
    QFont font = this->font();
    // Measures in the weight that paintEvent() uses for the title; a lighter one would come out
    // too narrow.
    font.setWeight(QFont::DemiBold);
    const QFontMetrics fm(font);
    for (const ContextRun &run : contextRuns(tabs)) {
        int runWidth = 0;
        for (int k = run.first; k <= run.last; ++k)
            runWidth += widths.at(k);
        const QString title = RibbonStyle::displayText(tabs.at(run.first)->page()->contextTitle());
        // The title is painted with 6 pixels of inset on either side, so 16 leaves a little to
        // spare.
        const int needed = fm.horizontalAdvance(title) + 16;
        const int count = run.last - run.first + 1;
        if (needed > runWidth) {
            // The shortfall is shared out rounded up: tabs of 60 and 70 under a title that needs
            // 151 lack 21, so each gains 11 and the run becomes 152. Rounding down would leave it
            // a pixel short.
            for (int k = run.first; k <= run.last; ++k)
                widths[k] += (needed - runWidth + count - 1) / count;
        }
    }
    return widths;
}

bool RibbonTabBar::hasHeader() const
{
    if (m_quickAccessBar && !m_quickAccessBar->isHidden())
        return true;
    const QList<RibbonTabButton *> tabs = visibleTabs();
    return std::any_of(tabs.cbegin(), tabs.cend(), [](RibbonTabButton *tab) {
        return tab->page() && tab->page()->isContextual();
    });
}

// Adds up the same margins and gaps that relayout() uses, so the two must change together. A
// system button of 70, tabs of 60 and 80 and one bar button of 24 give 12 + 78 + 140 + 26 = 256.
QSize RibbonTabBar::sizeHint() const
{
    const RibbonMetrics metrics = RibbonMetrics::of(this);
    int width = 2 * kTabBarSide;
    if (m_systemButton)
        width += m_systemButton->sizeHint().width() + 8;
    for (int tabWidth : tabWidths(visibleTabs()))
        width += tabWidth;
    for (const auto &button : m_barButtons) {
        if (button && !button->isHidden())
            width += button->sizeHint().width() + 2;
    }
    return QSize(width, metrics.tabHeight + (hasHeader() ? metrics.headerHeight : 0));
}

QSize RibbonTabBar::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

// Places the system button and then the tabs from the left, and the bar's own buttons from the
// right edge inwards. Without a header the row starts at the top; with one, everything but the
// quick-access bar moves down by its height.
void RibbonTabBar::relayout()
{
    const RibbonMetrics metrics = RibbonMetrics::of(this);
    const int header = hasHeader() ? metrics.headerHeight : 0;
    const int tabHeight = metrics.tabHeight;
    int x = kTabBarSide;
    if (m_systemButton) {
        const QSize size = m_systemButton->sizeHint();
        m_systemButton->setGeometry(x, header + (tabHeight - size.height()) / 2, size.width(), size.height());
        x += size.width() + 8;
    }
    const QList<RibbonTabButton *> tabs = visibleTabs();
    const QList<int> widths = tabWidths(tabs);
    for (int i = 0; i < tabs.size(); ++i) {
        tabs.at(i)->setGeometry(x, header, widths.at(i), tabHeight);
        x += widths.at(i);
    }
    int right = width() - kTabBarSide;
    // Runs backwards because placing starts at the right edge: the button added last ends up
    // rightmost.
    for (int i = m_barButtons.size() - 1; i >= 0; --i) {
        QToolButton *button = m_barButtons.at(i);
        if (!button || button->isHidden())
            continue;
        const QSize size = button->sizeHint();
        right -= size.width();
        button->setGeometry(right, header + (tabHeight - size.height()) / 2, size.width(), size.height());
        right -= 2;
    }
    if (m_quickAccessBar && !m_quickAccessBar->isHidden()) {
        const QSize size = m_quickAccessBar->sizeHint();
        // The quick-access bar may not reach into the tabs: with a header of 24, a bar that wants
        // 30 gets 24, and one of 18 sits 3 pixels down.
        const int height = std::min(size.height(), header);
        m_quickAccessBar->setGeometry(kTabBarSide, (header - height) / 2, size.width(), height);
    }
    // The preferred size may have changed with the tabs or the header, so the surrounding layout
    // has to ask again.
    updateGeometry();
    update();
}

void RibbonTabBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool RibbonTabBar::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // These two arrive when a child is itself shown or hidden, even if the row is not on screen
    // yet. The event is only observed and still reaches the child.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::LayoutRequest:
        relayout();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void RibbonTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const RibbonColors colors = RibbonStyle::colors(palette());
    painter.fillRect(rect(), colors.window);
    const RibbonMetrics metrics = RibbonMetrics::of(this);
    const int header = hasHeader() ? metrics.headerHeight : 0;
    // A visible contextual tab always brings a header, so no band is missed by leaving here.
    if (header == 0)
        return;

    // Consecutive tabs of one context share a band: a header with the context title over a
    // tinted strip behind their tabs.
    const QList<RibbonTabButton *> tabs = visibleTabs();
    for (const ContextRun &run : contextRuns(tabs)) {
        RibbonPage *page = tabs.at(run.first)->page();
        const QColor context = RibbonStyle::contextColor(page->contextColor(), colors.dark);
        const int left = tabs.at(run.first)->geometry().left();
        const int right = tabs.at(run.last)->geometry().right();
        // QRect::right() is the last pixel inside, hence the added one: from 100 to 219 is 120
        // pixels.
        const QRect band(left, 0, right - left + 1, header + metrics.tabHeight);
        painter.fillRect(QRect(band.left(), header, band.width(), metrics.tabHeight),
                         RibbonStyle::withAlpha(context, colors.dark ? 0.16 : 0.09));
        const QRect title(band.left(), 0, band.width(), header);
        painter.fillRect(title, RibbonStyle::withAlpha(context, colors.dark ? 0.32 : 0.20));
        // Painted after the tinted title background, so that the solid stripe stays on top of it;
        // the text area starts below its 3 pixels.
        painter.fillRect(QRect(band.left(), 0, band.width(), 3), context);
        QFont font = painter.font();
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        painter.setPen(ribbonContextTextColor(context, colors.dark));
        const QRect textRect = title.adjusted(6, 3, -6, 0);
        painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine,
                         QFontMetrics(font).elidedText(RibbonStyle::displayText(page->contextTitle()),
                                                       Qt::ElideRight, textRect.width()));
        painter.setFont(this->font());
    }
}

// --- RibbonPageArea ---------------------------------------------------------------------------

RibbonPageArea::RibbonPageArea(QWidget *parent)
    : QWidget(parent)
{
}

// Sizes the page at once, because resizeEvent() reaches only the page held at that moment and this
// one may have missed earlier changes. Null empties the panel.
void RibbonPageArea::setPage(RibbonPage *page)
{
    m_page = page;
    if (page)
        page->setGeometry(pageRect());
    update();
}

RibbonPage *RibbonPageArea::page() const
{
    return m_page;
}

// Keeps the page inside the painted panel border. An area of 400 by 120 gives a page of 384 by 112
// at (8, 2).
QRect RibbonPageArea::pageRect() const
{
    return rect().adjusted(kAreaSide + kAreaPadding, 1 + kAreaPadding / 2,
                           -kAreaSide - kAreaPadding, -kAreaBottom - kAreaPadding / 2);
}

QSize RibbonPageArea::sizeHint() const
{
    const int width = m_page ? m_page->sizeHint().width() : 0;
    // Adds back exactly what pageRect() takes away, 16 across and 8 down, so a page at the
    // preferred size gets the full group height.
    return QSize(width + 2 * (kAreaSide + kAreaPadding),
                 RibbonMetrics::of(this).groupHeight + 1 + kAreaPadding + kAreaBottom);
}

QSize RibbonPageArea::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

void RibbonPageArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_page)
        m_page->setGeometry(pageRect());
}

void RibbonPageArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const RibbonColors colors = RibbonStyle::colors(palette());
    painter.fillRect(rect(), colors.window);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.body);
    // The half pixels put the one-pixel border on whole pixels, which keeps its straight edges
    // sharp under antialiasing.
    const QRectF panel = QRectF(rect()).adjusted(kAreaSide + 0.5, 1.5, -kAreaSide - 0.5, -kAreaBottom - 0.5);
    painter.drawRoundedRect(panel, 6, 6);
}

// --- RibbonPopupFrame -------------------------------------------------------------------------

RibbonPopupFrame::RibbonPopupFrame(QWidget *parent)
    : QWidget(parent, Qt::Popup)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

// Size and position are set before showing, so the frame does not first appear elsewhere.
void RibbonPopupFrame::popup(const QPoint &globalPos, const QSize &size)
{
    resize(size);
    move(globalPos);
    show();
}

void RibbonPopupFrame::mousePressEvent(QMouseEvent *event)
{
    // Qt passes the press that closes a pop-up on to the widget under it; on the opener that
    // would open the pop-up again at once.
    const bool onOpener = m_opener && m_opener->isVisible()
                          && m_opener->rect().contains(m_opener->mapFromGlobal(event->globalPos()));
    // Set on every press, so that an earlier press on the opener leaves nothing behind, and before
    // the base class call, which closes the pop-up on a press outside it.
    setAttribute(Qt::WA_NoMouseReplay, onOpener);
    QWidget::mousePressEvent(event);
}

void RibbonPopupFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const RibbonColors colors = RibbonStyle::colors(palette());
    painter.fillRect(rect(), colors.body);
    painter.setPen(colors.border);
    // A one-pixel outline reaches a pixel beyond the rectangle's width and height, so both are
    // reduced to keep the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void RibbonPopupFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The filter sits on the application because releases go to the buttons inside, not to the
    // frame; it stays only while the frame is shown.
    qApp->installEventFilter(this);
}

void RibbonPopupFrame::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    qApp->removeEventFilter(this);
    // RibbonBar listens to this to clear the selected look of its tab.
    emit hidden();
}

bool RibbonPopupFrame::eventFilter(QObject *watched, QEvent *event)
{
    // A command run from the frame closes it, as a menu closes after its command.
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        // Only buttons and galleries inside the frame count as commands; a release on a label or
        // an empty spot leaves it open.
        if (isAncestorOf(widget)
            && (qobject_cast<QAbstractButton *>(widget) || qobject_cast<RibbonGallery *>(widget)))
            QTimer::singleShot(0, this, &QWidget::hide);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace RibbonKit
} // namespace Orvan
