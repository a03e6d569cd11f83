/*
 * Assembles the menu behind the ribbon's system button from ordinary QMenu entries, pop-up pages
 * headed by a painted caption, and one widget action that holds a row of push buttons. The menu
 * and its pages each set their own style object, since a widget's style does not pass to its
 * children. Split entries and the button row close the menu first and trigger their action
 * afterwards. The mouse and key handlers pick out those cases and leave the rest to QMenu. Just
 * before the menu shows, the button row is moved back to the end if entries have followed it.
 */
#include "platform/ribbon/RibbonSystemMenu.h"

#include "platform/ribbon/RibbonStyle.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QWidgetAction>

namespace Orvan {
namespace RibbonKit {

namespace {

// The caption band at the top of a pop-up page.
class RibbonPopupCaption : public QWidget
{
public:
    RibbonPopupCaption(const QString &caption, QWidget *parent)
        : QWidget(parent)
        , m_caption(caption)
    {
        // Set on the widget rather than on the painter, so that sizeHint() measures with the same
        // weight that paintEvent() draws.
        QFont bold = font();
        bold.setWeight(QFont::DemiBold);
        setFont(bold);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics fm = fontMetrics();
        // The text is drawn 12 pixels in from either side, which leaves 4 of the 28 spare: a
        // caption 100 pixels wide asks for 128.
        return QSize(fm.horizontalAdvance(m_caption) + 28, fm.height() + 12);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const RibbonColors colors = RibbonStyle::colors(palette());
        painter.fillRect(rect(), RibbonStyle::mix(colors.window, colors.text, 0.06));
        painter.setPen(colors.border);
        painter.drawLine(rect().bottomLeft(), rect().bottomRight());
        painter.setPen(colors.text);
        // The rectangle stops a pixel short of the bottom, where the border line runs.
        painter.drawText(rect().adjusted(12, 0, -12, -1), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
    }

private:
    QString m_caption;
};

// The system menu and its pages draw as the application's menus do, with room for larger
// icons and a little more air, as a program's main menu deserves.
class RibbonSystemMenuStyle : public QProxyStyle
{
public:
    // A proxy style takes ownership of its base, so it gets a fresh instance created by name;
    // handing over QApplication::style() itself would tie the shared style's life to one menu.
    RibbonSystemMenuStyle()
        : QProxyStyle(QStyleFactory::create(QApplication::style()->objectName()))
    {
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_SmallIconSize)
            return 24;
        if (metric == PM_MenuHMargin)
            return QProxyStyle::pixelMetric(metric, option, widget) + 4;
        if (metric == PM_MenuVMargin)
            return QProxyStyle::pixelMetric(metric, option, widget) + 3;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        // An item of 100 by 22 pixels becomes 124 by 30; an empty size stays as it is, so an item
        // that takes no room gains none.
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_MenuItem && !result.isEmpty())
            result += QSize(24, 8);
        return result;
    }
};

void ribbonUseSystemMenuStyle(QMenu *menu)
{
    auto *style = new RibbonSystemMenuStyle;
    // QWidget::setStyle() does not take ownership: as a child of the menu, the style is deleted
    // with it.
    style->setParent(menu);
    menu->setStyle(style);
}

} // namespace

RibbonPageSystemPopup::RibbonPageSystemPopup(const QString &caption, QWidget *parent)
    : QMenu(caption, parent)
    , m_caption(caption)
{
    ribbonUseSystemMenuStyle(this);
    auto *header = new QWidgetAction(this);
    header->setDefaultWidget(new RibbonPopupCaption(RibbonStyle::displayText(caption), this));
    // A heading, not an entry: the keyboard passes over it.
    header->setEnabled(false);
    addAction(header);
}

RibbonSystemMenu::RibbonSystemMenu(QWidget *parent)
    : QMenu(parent)
{
    ribbonUseSystemMenuStyle(this);
    connect(this, &QMenu::aboutToShow, this, &RibbonSystemMenu::keepBarLast);
}

RibbonPageSystemPopup *RibbonSystemMenu::addPageSystemPopup(const QString &caption, QAction *action,
                                                            bool split)
{
    if (!action)
        return nullptr;
    // The page is a child of this menu, which thereby owns it; QAction::setMenu() just links it to
    // the entry.
    auto *popup = new RibbonPageSystemPopup(caption, this);
    if (!actions().contains(action))
        addAction(action);
    action->setMenu(popup);
    if (split && !isSplitEntry(action))
        m_splitEntries.append(action);
    return popup;
}

bool RibbonSystemMenu::isSplitEntry(QAction *action) const
{
    // The null test matters: a pointer in the list turns null when its action is deleted, and a
    // null argument would then match it.
    return action && m_splitEntries.contains(action);
}

QAction *RibbonSystemMenu::addPopupBarAction(const QString &text)
{
    // The row is built with the first button, so a menu without bar actions shows no separator or
    // empty strip. The leading stretch pushes the buttons to the right end, in the order they were
    // added.
    if (!m_barAction) {
        m_barWidget = new QWidget(this);
        auto *layout = new QHBoxLayout(m_barWidget);
        layout->setContentsMargins(8, 4, 8, 4);
        layout->setSpacing(6);
        layout->addStretch(1);
        m_barSeparator = addSeparator();
        m_barAction = new QWidgetAction(this);
        m_barAction->setDefaultWidget(m_barWidget);
        addAction(m_barAction);
    }
    // A child of the menu but not one of its entries: the button stands for it.
    auto *action = new QAction(text, this);
    // The marked letter shows underlined, as in the entries above; the menu answers it.
    auto *button = new QPushButton(text, m_barWidget);
    button->setFocusPolicy(Qt::TabFocus);
    m_barWidget->layout()->addWidget(button);
    // Closing comes first, so that a dialog opened by the action does not come up while the pop-up
    // is still open.
    connect(button, &QPushButton::clicked, action, [this, action]() {
        close();
        action->trigger();
    });
    // Later changes to the action are copied to its button; with the button as context, the
    // connection ends when the button goes.
    connect(action, &QAction::changed, button, [button, action]() {
        button->setText(action->text());
        button->setEnabled(action->isEnabled());
        button->setVisible(action->isVisible());
        button->setToolTip(action->toolTip());
    });
    m_barActions.append(action);
    return action;
}

QList<QAction *> RibbonSystemMenu::popupBarActions() const
{
    QList<QAction *> actions;
    for (const auto &action : m_barActions) {
        if (action)
            actions.append(action);
    }
    return actions;
}

void RibbonSystemMenu::keepBarLast()
{
    // Entries added after the first bar button would otherwise land under the row.
    if (!m_barAction || actions().constLast() == m_barAction)
        return;
    // Removing detaches the two actions without deleting them, so they can be added again: A,
    // separator, row, B becomes A, B, separator, row.
    removeAction(m_barSeparator);
    removeAction(m_barAction);
    addAction(m_barSeparator);
    addAction(m_barAction);
}

void RibbonSystemMenu::runSplitEntry(QAction *action)
{
    close();
    action->trigger();
}

void RibbonSystemMenu::mouseReleaseEvent(QMouseEvent *event)
{
    QAction *action = actionAt(event->pos());
    // isSplitEntry() is false for null, so a release outside the entries does not reach
    // isEnabled(). The release is kept from QMenu, which would open the submenu of such an entry
    // instead of running it.
    if (event->button() == Qt::LeftButton && isSplitEntry(action) && action->isEnabled()) {
        runSplitEntry(action);
        return;
    }
    QMenu::mouseReleaseEvent(event);
}

void RibbonSystemMenu::keyPressEvent(QKeyEvent *event)
{
    // The row of buttons answers its marked letters as the entries above it do.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && !event->text().isEmpty()) {
        // A typed "s" becomes the key S, and with Alt added it equals the mnemonic of "&Save",
        // whether or not Alt is held. A text without a marked letter gives an empty sequence and
        // does not match. The row is asked before QMenu, so its letters win over equal ones in the
        // entries, and the first button added wins within the row.
        const QKeySequence typed(event->text().at(0).toUpper().unicode());
        for (const QPointer<QAction> &bar : qAsConst(m_barActions)) {
            if (bar && bar->isEnabled() && bar->isVisible() && QKeySequence::mnemonic(bar->text()) == QKeySequence(Qt::ALT | typed[0])) {
                close();
                bar->trigger();
                return;
            }
        }
    }
    // Return on a split entry runs it like a click; the keys that open its page still reach QMenu
    // below.
    QAction *action = activeAction();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isSplitEntry(action)
        && action->isEnabled()) {
        runSplitEntry(action);
        return;
    }
    QMenu::keyPressEvent(event);
}

} // namespace RibbonKit
} // namespace Orvan
