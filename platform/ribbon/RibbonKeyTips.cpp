/*
 * Drives the ribbon by keyboard: Alt alone, F10 or Alt with a tab's letter puts letter badges on
 * controls, and typing those letters runs them. An application-wide event filter feeds keys to
 * handleKey, which opens the tab-row tips or hands the key to handleTipKey while tips are active.
 * Targets are gathered from the widget tree, given unique tips by assignTips, then shown by
 * showTips, which keeps tips and badges in step. m_level and m_popup record whether the tab row, a
 * page or a pop-up is tipped, so that stepBack knows where to return, and m_typed holds the
 * characters typed so far.
 */
#include "platform/ribbon/RibbonKeyTips.h"

#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonBarParts.h"
#include "platform/ribbon/RibbonButton.h"
#include "platform/ribbon/RibbonGallery.h"
#include "platform/ribbon/RibbonGroup.h"
#include "platform/ribbon/RibbonPage.h"
#include "platform/ribbon/RibbonQuickAccessBar.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace Orvan {
namespace RibbonKit {

namespace {

// Upper case, to match both the upper-cased candidates and Qt's codes for the letter keys. The
// order counts too: a caption with no free character of its own takes the first free one from the
// left, so letters go before digits.
const QString kTipCharacters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

// The letters a caption offers for its tip, best first: the marked letter, the first letters
// of its words, then its other letters and digits.
QString tipCandidates(const QString &caption)
{
    // Earlier characters win in assignTips, so the order of the three passes sets the preference.
    // "Save &As" gives "ASVE": A is marked, S starts a word, V and E follow, and repeats are
    // dropped.
    QString ordered;
    const auto offer = [&ordered](QChar c) {
        const QChar upper = c.toUpper();
        if (kTipCharacters.contains(upper) && !ordered.contains(upper))
            ordered += upper;
    };
    // Looks for the first single ampersand. A doubled one stands for a literal ampersand in Qt
    // captions, so both characters are stepped over. Stopping one short of the end keeps at(i + 1)
    // in range.
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (caption.at(i + 1) != QLatin1Char('&')) {
                offer(caption.at(i + 1));
                break;
            }
            ++i;
        }
    }
    bool wordStart = true;
    for (QChar c : caption) {
        if (c.isLetterOrNumber()) {
            if (wordStart)
                offer(c);
            wordStart = false;
        } else if (c != QLatin1Char('&')) {
            // Any character other than a letter, digit or ampersand ends a word. The ampersand is
            // left out because a marker inside a word must not make the next letter look like a
            // word start.
            wordStart = true;
        }
    }
    for (QChar c : caption)
        offer(c);
    return ordered;
}

// The key a key event types as a tip character, or a null character.
QChar tipCharacterOf(const QKeyEvent *event)
{
    // Qt's codes for these keys equal the character codes of 'A' to 'Z' and '0' to '9', so the
    // code converts directly and Shift makes no difference to a letter.
    const int key = event->key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return QChar(key);
    return QChar();
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Alt || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta
           || key == Qt::Key_AltGr;
}

// The caption only feeds the choice of letters, so the search goes from the most specific name to
// the least. An empty result is allowed: assignTips then hands out a free character.
QString captionOf(const QWidget *widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        if (!button->text().isEmpty())
            return button->text();
        if (const auto *tool = qobject_cast<const QToolButton *>(widget)) {
            if (tool->defaultAction())
                return tool->defaultAction()->text();
        }
    }
    if (!widget->toolTip().isEmpty())
        return widget->toolTip();
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    // A gallery or box without a name of its own goes by its group's title.
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (const auto *group = qobject_cast<const RibbonGroup *>(up))
            return group->title();
    }
    return QString();
}

// Tells the two apart by parent: a group's controls are children of its content widget, so a
// RibbonButton directly under the group is taken for the one it folds into.
bool isFoldButton(const QWidget *widget)
{
    return qobject_cast<const RibbonButton *>(widget) && qobject_cast<const RibbonGroup *>(widget->parentWidget());
}

// Runs what a tip reaches, as a click or the keyboard would.
void runTipTarget(QWidget *target)
{
    // The combo box and tool button tests come before the general cases, because a QToolButton is
    // also a QAbstractButton and would otherwise just be clicked, without its menu being looked
    // at.
    if (auto *combo = qobject_cast<QComboBox *>(target)) {
        combo->setFocus(Qt::ShortcutFocusReason);
        combo->showPopup();
    } else if (auto *tool = qobject_cast<QToolButton *>(target)) {
        // A button with a menu opens it, a split one too: its menu holds the choices the
        // button's own part repeats, and the keys move through them.
        const QMenu *menu = tool->menu() ? tool->menu() : (tool->defaultAction() ? tool->defaultAction()->menu() : nullptr);
        if (menu && !menu->actions().isEmpty())
            tool->showMenu();
        else
            tool->click();
    } else if (auto *button = qobject_cast<QAbstractButton *>(target)) {
        button->click();
    } else {
        target->setFocus(Qt::ShortcutFocusReason);
    }
}

// The box that shows a tip over what it reaches. Large controls and tabs carry it under
// their middle, the small ones of a group's rows at their left end, so that the tips of three
// stacked rows stay apart.
QLabel *makeKeyTipBadge(const QString &tip, QWidget *target, bool tabRow)
{
    // The badge is a child of the target's window, not of the target, so it can overhang the
    // control. For a target in a pop-up that window is the pop-up itself.
    QWidget *window = target->window();
    auto *badge = new QLabel(tip, window);
    badge->setObjectName(QStringLiteral("ribbonKeyTip"));
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge->setAlignment(Qt::AlignCenter);
    QFont font = badge->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 0.85);
    badge->setFont(font);
    badge->setStyleSheet(QStringLiteral("QLabel { background: #fdfdfd; color: #1e1e1e; border: 1px solid #5f5f5f;"
                                        " border-radius: 2px; padding: 0px 3px; }"));
    // Sizing has to wait until the font and style sheet are set, since both change the size hint.
    // The width is then raised to at least the height, so a narrow letter still gets a square box.
    badge->adjustSize();
    badge->resize(std::max(badge->width(), badge->height()), badge->height());
    const QRect area(target->mapTo(window, QPoint()), target->size());
    // With a badge 16 pixels high, a control outside the tab row must be over 40 pixels high to
    // count as tall. Its badge then starts 8 pixels above the bottom edge, or 5 in the tab row,
    // and hangs over the rest.
    const bool tall = tabRow || target->height() > 2 * badge->height() + 8;
    const int below = tabRow ? badge->height() / 3 : badge->height() / 2;
    QPoint at = tall ? QPoint(area.center().x() - badge->width() / 2, area.bottom() - below)
                     : QPoint(area.left() + 2, area.center().y() - badge->height() / 2 + 2);
    // Keeps the badge inside the window, where a child widget would be clipped. The inner max
    // keeps the upper bound from going below 0, which std::clamp does not allow; a window smaller
    // than the badge puts it at 0.
    at.setX(std::clamp(at.x(), 0, std::max(0, window->width() - badge->width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, window->height() - badge->height())));
    badge->move(at);
    badge->show();
    badge->raise();
    return badge;
}

} // namespace

RibbonKeyTips::RibbonKeyTips(RibbonBar *bar)
    : QObject(bar)
    , m_bar(bar)
{
    // Filtering on the application lets the tips see keys before the focused widget does, wherever
    // the focus is. It also means events of unrelated windows arrive here, hence the ownsWidget
    // checks on key events.
    qApp->installEventFilter(this);
}

RibbonKeyTips::~RibbonKeyTips()
{
    qApp->removeEventFilter(this);
    clearTips();
}

QHash<QString, QWidget *> RibbonKeyTips::shownTips() const
{
    QHash<QString, QWidget *> shown;
    for (const auto &tip : m_tips) {
        if (tip.second)
            shown.insert(tip.first, tip.second);
    }
    return shown;
}

// Returns one tip per caption, in the same order, avoiding the reserved ones. Earlier captions
// choose first: "Copy", "Cut" and "Clear" get C, U and L, as C is gone after the first.
QStringList RibbonKeyTips::assignTips(const QStringList &captions, const QStringList &reserved)
{
    QStringList tips;
    for (int i = 0; i < captions.size(); ++i)
        tips.append(QString());
    QSet<QString> singles(reserved.cbegin(), reserved.cend());
    const auto takeFree = [&singles](const QString &choices) {
        for (QChar c : choices) {
            if (!singles.contains(QString(c))) {
                singles.insert(QString(c));
                return QString(c);
            }
        }
        return QString();
    };
    for (int i = 0; i < captions.size(); ++i)
        tips[i] = takeFree(tipCandidates(captions.at(i)));
    // A caption whose letters are all taken, or that has none, takes any free character.
    QList<int> leftover;
    for (int i = 0; i < captions.size(); ++i) {
        if (tips.at(i).isEmpty())
            tips[i] = takeFree(kTipCharacters);
        if (tips.at(i).isEmpty())
            leftover.append(i);
    }
    if (leftover.isEmpty())
        return tips;
    // Two characters start with one that is no single tip; free one from the last single tips
    // when every character is taken.
    QString firsts;
    for (QChar c : kTipCharacters) {
        if (!singles.contains(QString(c)))
            firsts += c;
    }
    // Walks from the end so that the earlier, better placed captions keep their single letters.
    // With 37 captions and nothing reserved, the first 36 use up the characters; the 36th gives
    // its own back, and it and the 37th get pairs starting with it. Reserved tips belong to
    // targets outside this list and cannot be freed.
    for (int i = captions.size() - 1; firsts.isEmpty() && i >= 0; --i) {
        if (tips.at(i).size() == 1 && !reserved.contains(tips.at(i))) {
            firsts += tips.at(i);
            singles.remove(tips.at(i));
            tips[i].clear();
            leftover.prepend(i);
        }
    }
    QSet<QString> pairs;
    for (int i : qAsConst(leftover)) {
        const QString candidates = tipCandidates(captions.at(i));
        QChar first = firsts.isEmpty() ? QLatin1Char('Z') : firsts.at(0);
        for (QChar c : candidates) {
            if (firsts.contains(c)) {
                first = c;
                break;
            }
        }
        // The second character may equal another caption's single tip, because by then m_typed
        // holds the first one and matching is done on the whole string. Only the pair has to be
        // unique.
        for (QChar second : QString(candidates + kTipCharacters)) {
            const QString pair = QString(first) + second;
            if (!pairs.contains(pair)) {
                tips[i] = pair;
                pairs.insert(pair);
                break;
            }
        }
    }
    return tips;
}

bool RibbonKeyTips::ownsWidget(const QWidget *widget) const
{
    const QWidget *window = m_bar->window();
    if (!widget || !m_bar->isVisible())
        return false;
    // The ribbon's own pop-ups count as the window; dialogs and menus over it do not.
    const QWidget *own = widget->window();
    if (own != window && !qobject_cast<const RibbonPopupFrame *>(own))
        return false;
    // parentWidget() goes on past window borders, so a pop-up frame is accepted when it hangs
    // below this bar's window and refused when it belongs to another ribbon window.
    for (const QWidget *up = widget; up; up = up->parentWidget()) {
        if (up == window)
            return true;
    }
    return false;
}

bool RibbonKeyTips::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        // Qt sends ShortcutOverride before KeyPress. Accepting the first makes Qt deliver the key
        // as a press instead of firing a shortcut, so handleKey claims the key there and acts on
        // the press that follows.
        if (watched->isWidgetType() && ownsWidget(static_cast<QWidget *>(watched)))
            return handleKey(static_cast<QKeyEvent *>(event), event->type() == QEvent::ShortcutOverride);
        break;
    case QEvent::KeyRelease:
        // Alt acts on release, when it is known that no other key was pressed with it. In Alt+H
        // the H press clears m_altAlone, so letting go of Alt does not close the tips just opened.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt && m_altAlone && watched->isWidgetType()
            && ownsWidget(static_cast<QWidget *>(watched))) {
            m_altAlone = false;
            if (isActive())
                leave();
            else if (!QApplication::activePopupWidget())
                showTabRowTips();
        }
        break;
    // The event is not consumed, so the click or wheel turn still reaches its widget after the
    // tips are gone.
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        m_altAlone = false;
        if (isActive())
            leave();
        break;
    case QEvent::WindowDeactivate:
    case QEvent::Resize:
        // Badges are placed once and do not follow a resize. The pop-up level is exempt because
        // its badges live in the pop-up's own window, not in the one reporting the change.
        if (watched == m_bar->window() && isActive() && m_level != Level::Popup)
            leave();
        break;
    default:
        break;
    }
    return false;
}

bool RibbonKeyTips::handleKey(QKeyEvent *event, bool overrideOnly)
{
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Updated on real presses only: the override pass would count the key twice, and auto-repeat
    // of a held key says nothing new.
    if (!overrideOnly && !event->isAutoRepeat())
        m_altAlone = event->key() == Qt::Key_Alt && (modifiers & ~Qt::AltModifier) == Qt::NoModifier;
    // Must precede the pop-up test below, since at the pop-up level a ribbon pop-up is open and
    // the keys still belong to the tips.
    if (isActive())
        return handleTipKey(event, overrideOnly);
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    if (event->key() == Qt::Key_F10 && modifiers == Qt::NoModifier) {
        event->accept();
        if (!overrideOnly)
            showTabRowTips();
        return true;
    }
    const QChar typed = tipCharacterOf(event);
    if (modifiers != Qt::AltModifier || typed.isNull())
        return false;
    // Alt with a tab's letter: straight to the tips of that tab's page (or the File menu).
    bool reached = false;
    // Only a tip of one character can match here. Other Alt combinations return false and stay
    // available to menus and shortcuts.
    for (const auto &tip : tipsFor(tabRowTargets()))
        reached = reached || tip.first == QString(typed);
    if (!reached)
        return false;
    event->accept();
    if (overrideOnly)
        return true;
    // handleTipKey searches m_tips, so the tab-row tips have to be shown before the letter is
    // passed on.
    showTabRowTips();
    return handleTipKey(event, false);
}

bool RibbonKeyTips::handleTipKey(QKeyEvent *event, bool overrideOnly)
{
    const int key = event->key();
    // Pressing a modifier neither ends the tips nor counts as typing. Modifiers held with a letter
    // are ignored as well, which lets handleKey pass on a letter pressed with Alt.
    if (isModifierKey(key))
        return false;
    const QChar typed = tipCharacterOf(event);
    const bool ours = !typed.isNull() || key == Qt::Key_Escape || key == Qt::Key_Backspace || key == Qt::Key_F10;
    if (!ours) {
        // Any other key leaves the tips and does what it does.
        if (!overrideOnly)
            leave();
        return false;
    }
    event->accept();
    if (overrideOnly)
        return true;
    if (key == Qt::Key_F10) {
        leave();
    } else if (key == Qt::Key_Escape || (key == Qt::Key_Backspace && m_typed.isEmpty())) {
        stepBack();
    } else if (key == Qt::Key_Backspace) {
        m_typed.chop(1);
        filterTips();
    } else {
        // With tips JA and JB, typing J finds no exact tip but two that begin with it, so the
        // other badges are hidden; A then activates JA. A character that leads nowhere is taken
        // back, and the badges stay as they were.
        m_typed += typed;
        QWidget *exact = nullptr;
        bool any = false;
        for (const auto &tip : qAsConst(m_tips)) {
            if (!tip.second || !tip.first.startsWith(m_typed))
                continue;
            any = true;
            if (tip.first == m_typed)
                exact = tip.second;
        }
        if (exact)
            activate(exact);
        else if (!any)
            m_typed.chop(1);
        else
            filterTips();
    }
    return true;
}

QList<RibbonKeyTips::Target> RibbonKeyTips::tabRowTargets() const
{
    QList<QToolButton *> row;
    for (QToolButton *button : m_bar->findChildren<QToolButton *>()) {
        QWidget *parent = button->parentWidget();
        if (button->isVisible() && (qobject_cast<RibbonTabBar *>(parent) || qobject_cast<RibbonQuickAccessBar *>(parent)))
            row.append(button);
    }
    // Top to bottom, then left to right, in the bar's coordinates because the buttons have
    // different parents. The order fixes the quick-access numbers and who chooses a letter first.
    // Past nine quick-access buttons, the tip comes from the caption.
    std::sort(row.begin(), row.end(), [this](QToolButton *a, QToolButton *b) {
        const QPoint pa = a->mapTo(m_bar, QPoint());
        const QPoint pb = b->mapTo(m_bar, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    // File is "F" and the quick-access buttons are numbered, as everywhere.
    QList<Target> targets;
    int quickAccess = 0;
    for (QToolButton *button : qAsConst(row)) {
        QString tip;
        if (qobject_cast<RibbonSystemButton *>(button))
            tip = QStringLiteral("F");
        else if (qobject_cast<RibbonQuickAccessBar *>(button->parentWidget()) && quickAccess < 9)
            tip = QString::number(++quickAccess);
        targets.append({button, captionOf(button), tip});
    }
    return targets;
}

void RibbonKeyTips::showTabRowTips()
{
    m_level = Level::TabRow;
    m_popup = nullptr;
    showTips(tipsFor(tabRowTargets()));
}

void RibbonKeyTips::showPageTips()
{
    m_level = Level::Page;
    m_popup = nullptr;
    RibbonPage *page = m_bar->currentPage();
    if (!page) {
        leave();
        return;
    }
    showTips(tipsFor(pageTargets(page)));
}

void RibbonKeyTips::showPopupTips(QWidget *popup)
{
    m_level = Level::Popup;
    m_popup = popup;
    showTips(tipsFor(pageTargets(popup)));
}

QList<RibbonKeyTips::Target> RibbonKeyTips::pageTargets(QWidget *root) const
{
    QList<Target> targets;
    // Goes down through plain containers and stops at a control, so the line edit inside a combo
    // box gets no tip of its own. Child windows such as menus are skipped, and a disabled control
    // is neither tipped nor searched.
    std::function<void(QWidget *)> walk = [&](QWidget *parent) {
        for (QObject *child : parent->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (!widget || widget->isWindow() || !widget->isVisibleTo(root) || widget->size().isEmpty())
                continue;
            const bool control = qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSpinBox *>(widget)
                                 || qobject_cast<RibbonGallery *>(widget) || qobject_cast<QLineEdit *>(widget)
                                 || qobject_cast<QAbstractButton *>(widget);
            if (!control) {
                walk(widget);
            } else if (widget->isEnabled()) {
                targets.append({widget, captionOf(widget), QString()});
            }
        }
    };
    walk(root);
    return targets;
}

QList<QPair<QString, QWidget *>> RibbonKeyTips::tipsFor(const QList<Target> &targets)
{
    QStringList captions;
    QStringList taken;
    QList<int> open;
    for (int i = 0; i < targets.size(); ++i) {
        if (targets.at(i).fixedTip.isEmpty()) {
            open.append(i);
            captions.append(targets.at(i).caption);
        } else {
            taken.append(targets.at(i).fixedTip);
        }
    }
    // The assigned tips follow the order of the targets without a fixed tip, so next advances only
    // on those. A target left with an empty tip is dropped and gets no badge.
    const QStringList assigned = assignTips(captions, taken);
    QList<QPair<QString, QWidget *>> tips;
    for (int i = 0, next = 0; i < targets.size(); ++i) {
        const QString tip = targets.at(i).fixedTip.isEmpty() ? assigned.value(next++) : targets.at(i).fixedTip;
        if (targets.at(i).widget && !tip.isEmpty())
            tips.append({tip, targets.at(i).widget});
    }
    return tips;
}

void RibbonKeyTips::showTips(const QList<QPair<QString, QWidget *>> &tips)
{
    // m_level must be set before this call, as it decides the badge placement and the fallback
    // below. An empty pop-up or page steps back one level; the tab row does not, which ends the
    // chain.
    clearTips();
    m_typed.clear();
    for (const auto &tip : tips) {
        QWidget *target = tip.second;
        m_tips.append({tip.first, target});
        QLabel *badge = makeKeyTipBadge(tip.first, target, m_level == Level::TabRow);
        m_badges.append(badge);
    }
    if (m_tips.isEmpty() && m_level != Level::TabRow)
        stepBack();
}

void RibbonKeyTips::filterTips()
{
    // Badge i belongs to tip i because showTips appends to both lists together; anything that
    // changes one list must change the other.
    for (int i = 0; i < m_tips.size() && i < m_badges.size(); ++i) {
        if (m_badges.at(i))
            m_badges.at(i)->setVisible(m_tips.at(i).first.startsWith(m_typed));
    }
}

void RibbonKeyTips::activate(QWidget *target)
{
    QPointer<QWidget> guard(target);
    if (qobject_cast<RibbonTabButton *>(target) || isFoldButton(target)) {
        // A page or a folded group: its commands get tips next, once it is laid out.
        clearTips();
        runTipTarget(target);
        // The pop-up is looked for first, because a folded group, or a tab that opens its page in
        // a pop-up, has its commands there and not in the bar.
        QTimer::singleShot(0, this, [this]() {
            if (QWidget *popup = openPopup())
                showPopupTips(popup);
            else
                showPageTips();
        });
        return;
    }
    QWidget *frame = target->window();
    const bool inPopup = qobject_cast<RibbonPopupFrame *>(frame) != nullptr;
    // Clears the badges before the command runs, so none stay on screen behind a menu or dialog.
    // The guard turns null if the target is destroyed before the timer fires.
    leave();
    // Run after the key's own handling: a menu or dialog it opens runs a loop of its own.
    QTimer::singleShot(0, this, [guard, frame, inPopup]() {
        if (!guard)
            return;
        runTipTarget(guard);
        // A command run from a pop-up closes it, as a click does; a box keeps it for its list.
        if (inPopup && frame && qobject_cast<QAbstractButton *>(guard.data()))
            frame->hide();
    });
}

void RibbonKeyTips::stepBack()
{
    m_typed.clear();
    if (m_level == Level::Popup) {
        if (m_popup)
            m_popup->hide();
        // Another ribbon pop-up may still be open under the one just hidden, and its tips come
        // back first. With a minimized bar and no pop-up there is no page on view, so the tab row
        // is next.
        if (QWidget *popup = openPopup())
            showPopupTips(popup);
        else if (m_bar->isMinimized())
            showTabRowTips();
        else
            showPageTips();
    } else if (m_level == Level::Page) {
        showTabRowTips();
    } else {
        leave();
    }
}

void RibbonKeyTips::leave()
{
    clearTips();
    m_typed.clear();
    m_level = Level::TabRow;
    m_popup = nullptr;
}

void RibbonKeyTips::clearTips()
{
    m_tips.clear();
    // A badge is a child of its target's window and may already have been deleted with it; the
    // QPointer is then null and the delete does nothing.
    for (const QPointer<QLabel> &badge : qAsConst(m_badges))
        delete badge.data();
    m_badges.clear();
}

QWidget *RibbonKeyTips::openPopup() const
{
    QWidget *popup = QApplication::activePopupWidget();
    // A menu or a combo box list is also an active pop-up but is not a ribbon frame, so it gives
    // null and the caller turns to the page or tab row.
    return qobject_cast<RibbonPopupFrame *>(popup) && ownsWidget(popup) ? popup : nullptr;
}

} // namespace RibbonKit
} // namespace Orvan
