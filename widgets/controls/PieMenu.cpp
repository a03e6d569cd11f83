/*
 * Shows a round pop-up menu of sectors, turns mouse and keyboard input into a highlighted item,
 * and carries out the chosen one. Mouse events record the pointer position and the current index;
 * presses, releases, keys and the hover timer all lead to handleSelection(), which opens a
 * sub-menu, runs an action or cancels. Sub-menus report to their parent through activated(),
 * canceled() and canceledAll(), so a choice or a cancel travels up the chain. Painting and hit
 * testing both build on sectorStart(), which keeps the drawn sectors and the clickable ones in
 * step.
 */
#include "widgets/controls/PieMenu.h"

#include "framework/managers/MetaConnect.h"
#include "widgets/WidgetsLogging.h"

#include <QAction>
#include <QBitmap>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QRegularExpression>
#include <QScreen>

#include <cmath>

namespace Orvan {
namespace UIUtil {

namespace {

const double kTwoPi = 2.0 * M_PI;
const int kHoverDelayMs = 250;
// Moves with a button held past this count make a gesture rather than a wobbly click.
const int kGestureMoves = 6;

// QPainter takes angles in sixteenths of a degree: a quarter turn is 90 * 16 = 1440 units and a
// full circle 5760. The result is truncated toward zero.
int pieSixteenths(double radians)
{
    return int(radians * 360.0 * 16.0 / kTwoPi);
}

QColor pieMean(const QColor &a, const QColor &b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// Keeps every other pixel, so an icon looks greyed out behind an open sub-menu.
QPixmap pieCheckerboard(const QPixmap &pixmap)
{
    QImage pattern(pixmap.size(), QImage::Format_Mono);
    pattern.fill(0);
    for (int y = 0; y < pattern.height(); ++y) {
        for (int x = 0; x < pattern.width(); ++x) {
            if ((x + y) % 2 == 1)
                pattern.setPixel(x, y, 1);
        }
    }
    QPixmap result = pixmap;
    result.setMask(QBitmap::fromImage(pattern));
    return result;
}

// Menu texts carry mnemonic marks ("&New"); a pie menu has no mnemonics, so the mark is not
// drawn and "&&" shows one ampersand.
QString pieDisplayText(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // The mark is skipped and the character after it is taken as it stands, so "&New" gives
        // "New" and "A&&B" gives "A&B". An ampersand at the very end marks nothing and is kept.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown.append(text.at(i));
    }
    return shown;
}

} // namespace

// Starts true because no press has been seen yet. It is static because a drag can begin in one
// menu and go on in its sub-menu, where dragging() must still know that a button is down.
bool PieMenu::s_noButtonHeld = true;

// ---- PieMenuItem -------------------------------------------------------------------------

PieMenuItem::PieMenuItem(QWidget *parent)
    : QWidget(parent, Qt::Popup)
{
}

PieMenuItem::~PieMenuItem() = default;

void PieMenuItem::setText(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("<[^>/]*br[^>]*>"));
    static const QRegularExpression paragraph(QStringLiteral("<[^>/]*p[^>]*>"));
    static const QRegularExpression anyTag(QStringLiteral("<[^>]+>"));
    QString plain = text;
    // The two replacements must run before anyTag, which would otherwise remove the same tags and
    // join the words around them. Their patterns refuse a slash before the letters, so a closing
    // paragraph tag adds no second space.
    plain.replace(lineBreak, QStringLiteral(" "));
    plain.replace(paragraph, QStringLiteral(" "));
    plain.remove(anyTag);
    if (plain.size() < text.size())
        qCDebug(lcWidgets) << "PieMenuItem::setText: HTML support not implemented until Qt 4.1. All tags removed "
                              "from text.";
    m_text = plain;
    emit changed();
}

void PieMenuItem::setIcon(const QIcon &icon)
{
    m_icon = icon;
    emit changed();
}

// ---- PieMenuAction -----------------------------------------------------------------------

PieMenuAction::PieMenuAction(const QIcon &icon, const QString &text, QAction *action)
    : m_action(action)
{
    setIcon(icon);
    setText(text);
    // Without an action the item is still shown and can be chosen, but activated() has no
    // connection from here.
    if (!action)
        return;
    connect(action, &QAction::changed, this, &PieMenuAction::handleActionChanged);
    // Whether the action is checkable is read once, here. A later change of that property does not
    // rewire the item.
    if (action->isCheckable()) {
        connect(action, &QAction::toggled, this, &PieMenuAction::handleToggled);
        connect(this, &PieMenuAction::activated, action, &QAction::toggle);
    } else {
        connect(this, &PieMenuAction::activated, action, &QAction::trigger);
    }
}

PieMenuAction::PieMenuAction(const QIcon &icon, const QString &text, QObject *receiver, const char *member)
{
    setIcon(icon);
    setText(text);
    OrvanBase::connectByName(this, "activated()", receiver, member);
}

PieMenuAction::PieMenuAction(const QString &text, QObject *receiver, const char *member)
    : PieMenuAction(QIcon(), text, receiver, member)
{
}

PieMenuAction::~PieMenuAction() = default;

QAction *PieMenuAction::action() const
{
    return m_action.data();
}

void PieMenuAction::handleToggled(bool)
{
}

// Follows only the icon; the text given at construction stays. setIcon() emits changed(), which
// redraws the menu when the item was added through insertAction(). The action may be gone by now,
// hence the check.
void PieMenuAction::handleActionChanged()
{
    if (m_action)
        setIcon(m_action->icon());
}

// ---- PieMenu: items and geometry ---------------------------------------------------------

PieMenu::PieMenu(const QString &title, QWidget *parent, const char *name, int innerRadius, int outerRadius)
    : PieMenuItem(parent)
{
    setText(title);
    init(name, innerRadius, outerRadius);
}

PieMenu::PieMenu(const QIcon &icon, QWidget *parent, const char *name, int innerRadius, int outerRadius)
    : PieMenuItem(parent)
{
    setIcon(icon);
    init(name, innerRadius, outerRadius);
}

// The menu owns its items, sub-menus included, and deletes them here. In a destructor the virtual
// call reaches PieMenu's own removeItemAt(), even if a subclass overrides it.
PieMenu::~PieMenu()
{
    removeItemAt(-1);
}

void PieMenu::init(const char *name, int innerRadius, int outerRadius)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    m_innerRadius = innerRadius;
    m_outerRadius = outerRadius;
    // The odd side leaves a true centre pixel: an outer radius of 100 gives a side of 201 with its
    // centre at (100, 100).
    m_canvas = QPixmap(2 * outerRadius + 1, 2 * outerRadius + 1);
    // Without tracking, Qt reports moves only while a button is held, and plain hovering could not
    // change the highlight.
    setMouseTracking(true);
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(kHoverDelayMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, &PieMenu::hoverAlert);
}

void PieMenu::insertItemAt(PieMenuItem *item, int index)
{
    if (index < 0 || index > m_items.size())
        index = m_items.size();
    m_items.insert(index, item);
}

void PieMenu::insertItem(const QIcon &icon, QObject *receiver, const char *member, int index)
{
    insertItemAt(new PieMenuAction(icon, QString(), receiver, member), index);
}

void PieMenu::insertItem(const QString &text, QObject *receiver, const char *member, int index)
{
    insertItemAt(new PieMenuAction(text, receiver, member), index);
}

void PieMenu::insertItem(PieMenu *subMenu, int index)
{
    if (!subMenu)
        return;
    insertItemAt(subMenu, index);
    subMenu->m_iconSize = m_iconSize;
    // Only the parameterless activated() means that a choice was made. The overload with an index
    // is also emitted when a menu opens a nested one, and connecting that would close the chain
    // too early.
    connect(subMenu, QOverload<>::of(&PieMenu::activated), this, &PieMenu::subMenuSelected);
    connect(subMenu, &PieMenu::canceled, this, &PieMenu::subMenuCanceled);
    connect(subMenu, &PieMenu::canceledAll, this, &PieMenu::allCanceled);
    connect(subMenu, &PieMenuItem::changed, this, &PieMenu::redraw);
}

void PieMenu::insertAction(QAction *action, const QIcon &icon, const QString &text, int index)
{
    QIcon prepared = icon;
    if (prepared.isNull() && action)
        prepared = action->icon();
    const QSize wanted(m_iconSize, m_iconSize);
    // An icon that lacks the wanted size is scaled once from its widest pixmap, the taller one
    // winning a tie. With 16x16 and 48x48 on offer and 32x32 wanted, the 48x48 one is scaled down.
    // An icon that lists no sizes is used as it is.
    const QList<QSize> sizes = prepared.isNull() ? QList<QSize>() : prepared.availableSizes();
    if (!sizes.isEmpty() && !sizes.contains(wanted)) {
        QSize best = sizes.first();
        for (const QSize &size : sizes) {
            if (size.width() > best.width() || (size.width() == best.width() && size.height() > best.height()))
                best = size;
        }
        const QImage image = prepared.pixmap(best).toImage();
        prepared = QIcon(QPixmap::fromImage(image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    }
    auto *item = new PieMenuAction(prepared, text, action);
    insertItemAt(item, index);
    connect(item, &PieMenuItem::changed, this, &PieMenu::redraw);
}

PieMenuItem *PieMenu::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index).data() : nullptr;
}

void PieMenu::removeItemAt(int index)
{
    if (index < 0) {
        // The list is emptied before the deletes, so code that runs during them finds no items
        // instead of a half-deleted list. Items destroyed elsewhere are null by now, and deleting
        // null does nothing.
        const QList<QPointer<PieMenuItem>> items = m_items;
        m_items.clear();
        for (const QPointer<PieMenuItem> &item : items)
            delete item.data();
        return;
    }
    if (index >= m_items.size())
        return;
    delete m_items.takeAt(index).data();
}

void PieMenu::setInnerRadius(int radius)
{
    m_innerRadius = radius;
}

void PieMenu::setOuterRadius(int radius)
{
    m_outerRadius = radius;
    const int side = 2 * radius + 1;
    m_canvas = m_canvas.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QSize PieMenu::sizeHint() const
{
    return QSize(2 * m_outerRadius + 1, 2 * m_outerRadius + 1);
}

QPoint PieMenu::centre() const
{
    return rect().center();
}

double PieMenu::distanceFromCentre(const QPoint &pos) const
{
    const QPoint d = pos - centre();
    return std::sqrt(double(d.x()) * d.x() + double(d.y()) * d.y());
}

// Screen y grows downward, so acos alone is right only above the centre and the lower half is
// mirrored. Straight up gives pi/2, straight down 2pi - pi/2 = 3pi/2. The centre itself has no
// direction and returns -1, which indexAtAngle() turns into no item.
double PieMenu::angleAt(const QPoint &pos) const
{
    const QPoint c = centre();
    const double dx = pos.x() - c.x();
    const double dy = pos.y() - c.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0)
        return -1.0;
    double a = std::acos(dx / length);
    if (dy >= 0)
        a = kTwoPi - a;
    return a;
}

int PieMenu::totalWeight() const
{
    int total = 0;
    // A destroyed item still counts as weight 1, as it does in sectorStart() and indexAtAngle().
    // The three must agree, or the sectors would not fill the circle exactly.
    for (const QPointer<PieMenuItem> &item : m_items)
        total += item ? item->weight() : 1;
    return total;
}

double PieMenu::sectorStart(int k) const
{
    const int count = m_items.size();
    if (count == 0)
        return 0.0;
    const double unit = kTwoPi / totalWeight();
    const auto weightOf = [this](int i) { return m_items.at(i) ? m_items.at(i)->weight() : 1; };
    // Half of item 0's share is taken off pi/2 to centre that item at the top. With four items of
    // weight 1 the unit is pi/2 and the sectors start at pi/4, 3pi/4, 5pi/4 and 7pi/4.
    double start = M_PI / 2 - weightOf(0) * unit / 2;
    while (start < 0)
        start += kTwoPi;
    // Brings any index into range, negative ones too, so callers can ask for index + 1 after the
    // last item and get the start of item 0.
    k = ((k % count) + count) % count;
    for (int j = 0; j < k; ++j)
        start += weightOf(j) * unit;
    while (start > kTwoPi)
        start -= kTwoPi;
    return start;
}

double PieMenu::middleAngle(int index) const
{
    const double s = sectorStart(index);
    const double t = sectorStart(index + 1);
    // A sector that crosses angle 0 has its end below its start. For the last of four equal items,
    // s is 7pi/4 and t is pi/4, so a full turn is added and the middle is 2pi, pointing right. A
    // lone item has s equal to t and takes the same path.
    return s < t ? (s + t) / 2 : (s + t + kTwoPi) / 2;
}

int PieMenu::indexAtAngle(double angle) const
{
    if (m_items.isEmpty() || angle < 0)
        return -1;
    const double unit = kTwoPi / totalWeight();
    double s = sectorStart(0);
    for (int i = 0; i < m_items.size(); ++i) {
        const double e = s + (m_items.at(i) ? m_items.at(i)->weight() : 1) * unit;
        // The running end is not wrapped at 2pi, so an angle is tried again one turn later. The
        // last of four equal items covers 7pi/4 to 9pi/4, and an angle of 0.1 is found there only
        // as 0.1 + 2pi. Each start is excluded and each end included, so neighbours do not both
        // claim a border.
        if ((s < angle && angle <= e) || (s < angle + kTwoPi && angle + kTwoPi <= e))
            return i;
        s = e;
    }
    return -1;
}

int PieMenu::indexAt(const QPoint &pos) const
{
    return indexAtAngle(angleAt(pos));
}

// ---- PieMenu: showing and choosing -------------------------------------------------------

void PieMenu::popup(const QPoint &globalPos)
{
    m_lastActivated = -1;
    m_subMenuOpen = false;
    const QSize size = sizeHint();
    resize(size);
    QPoint topLeft = globalPos - QPoint(size.width() / 2, size.height() / 2);
    QScreen *screen = QGuiApplication::screenAt(globalPos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        // The left and top edges are applied first, then the right and bottom ones, which win if
        // the menu is larger than the screen. On a screen 1920 wide, a menu 201 wide asked for at
        // x = 1900 starts at 1800 and is moved back to 1719.
        topLeft.setX(qMax(topLeft.x(), area.left()));
        topLeft.setY(qMax(topLeft.y(), area.top()));
        if (topLeft.x() + size.width() > area.x() + area.width())
            topLeft.setX(area.x() + area.width() - size.width());
        if (topLeft.y() + size.height() > area.y() + area.height())
            topLeft.setY(area.y() + area.height() - size.height());
    }
    move(topLeft);
    // Must follow move(), because mapFromGlobal() depends on the window's position. showEvent()
    // works the index out again with the radii taken into account.
    m_currentIndex = indexAt(mapFromGlobal(QCursor::pos()));
    show();
}

void PieMenu::showEvent(QShowEvent *event)
{
    PieMenuItem::showEvent(event);
    // Emitted before the highlight is worked out, so items that a directly connected receiver adds
    // now are already counted.
    emit aboutToShow();
    if (!m_maskBuilt) {
        QBitmap mask(m_canvas.size());
        generateMask(&mask);
        m_maskBuilt = true;
    }
    m_moveCount = 0;
    m_lastPos = mapFromGlobal(QCursor::pos());
    const double d = distanceFromCentre(m_lastPos);
    if (d < m_innerRadius)
        m_currentIndex = -1;
    else if (d > m_outerRadius)
        m_currentIndex = -2;
    else
        m_currentIndex = indexAt(m_lastPos);
}

void PieMenu::hideEvent(QHideEvent *event)
{
    PieMenuItem::hideEvent(event);
    // m_lastActivated is still -1 when no item of this menu itself was run since popup(), and the
    // hide is then reported as a cancel.
    if (m_lastActivated == -1)
        emit canceled();
    m_currentIndex = -2;
    // Hiding a menu also hides its open sub-menu, whose own hideEvent() does the same, so the
    // levels below close in turn.
    hideSubMenu();
}

void PieMenu::generateMask(QBitmap *mask)
{
    mask->fill(Qt::color0);
    QPainter painter(mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::color1);
    painter.setBrush(Qt::color1);
    painter.drawEllipse(mask->rect().adjusted(0, 0, -1, -1));
    painter.end();
    // The same mask goes on the canvas and on the window, so the corners outside the circle are
    // not part of the window.
    m_canvas.setMask(*mask);
    setMask(*mask);
}

// True from the seventh move on with a button held. handleSelection() then treats the input as a
// gesture and not as a click.
bool PieMenu::dragging() const
{
    return !s_noButtonHeld && m_moveCount > kGestureMoves;
}

// Decides what an input does from its reasons and the stored position and index. A press, key or
// drag release can run an action; hovering can only open a sub-menu. Callers must update m_lastPos
// and m_currentIndex first.
void PieMenu::handleSelection(int reasons)
{
    if (!isVisible())
        return;
    m_hoverTimer.stop();
    const double d = distanceFromCentre(m_lastPos);
    const bool inCentre = d < m_innerRadius;
    const bool outside = d > m_outerRadius;
    // A drag may end beyond the rim, where the direction alone picks the item. Over the centre it
    // selects nothing and only closes an open sub-menu.
    if (reasons & Drag) {
        if (inCentre) {
            hideSubMenu();
            if (reasons & Hover)
                m_hoverTimer.start();
            return;
        }
    } else if (!(reasons & Key)) {
        // A plain click has already acted on its press, so its release must not act a second time.
        if (reasons & Release)
            return;
        if (inCentre || outside) {
            if ((reasons & Hover) && m_shownSubMenu >= 0)
                hideSubMenu();
            if (!(reasons & Press))
                return;
            // A press outside cancels the whole chain, while one in the centre closes just this
            // menu, whose hideEvent() then emits canceled().
            if (outside)
                emit canceledAll();
            emit aboutToHide();
            hide();
            return;
        }
    }

    // Copied because hiding a sub-menu can change the member: its canceled() signal runs
    // subMenuCanceled() here, which sets m_currentIndex to -2.
    const int i = m_currentIndex;
    PieMenuItem *item = itemAt(i);
    if (!item)
        return;
    if (auto *subMenu = qobject_cast<PieMenu *>(item)) {
        if (i == m_shownSubMenu)
            return;
        hideSubMenu();
        emit activated(i);
        m_subMenuOpen = true;
        m_hoverTimer.stop();
        m_shownSubMenu = i;
        subMenu->popup(mapToGlobal(centre()));
        redraw();
        return;
    }
    hideSubMenu();
    if (reasons & Hover)
        return;
    emit activated(i);
    if (auto *action = qobject_cast<PieMenuAction *>(item))
        action->activate();
    // Set before the menu hides, or hideEvent() would report this choice as a cancel.
    m_lastActivated = i;
    subMenuSelected();
}

// Does nothing unless a sub-menu is recorded as shown, so callers need not check first. The
// sub-menu's hide can already reset this menu's state through canceled(); the assignments below
// also cover a hide that sends no such signal.
void PieMenu::hideSubMenu()
{
    if (m_shownSubMenu < 0 || m_shownSubMenu >= m_items.size())
        return;
    auto *subMenu = qobject_cast<PieMenu *>(m_items.at(m_shownSubMenu).data());
    if (!subMenu)
        return;
    emit subMenu->aboutToHide();
    subMenu->hide();
    m_shownSubMenu = -1;
    m_subMenuOpen = false;
    redraw();
}

void PieMenu::hoverAlert()
{
    handleSelection(Hover | (dragging() ? Drag : 0));
}

void PieMenu::subMenuSelected()
{
    // The parent's subMenuSelected() is connected to this signal and runs to its end before the
    // next line, so the outermost menu hides first.
    emit activated();
    emit aboutToHide();
    hide();
}

void PieMenu::resetAfterSubMenu()
{
    m_shownSubMenu = -1;
    m_moveCount = 0;
    m_currentIndex = -2;
    m_hoverTimer.stop();
    m_subMenuOpen = false;
    // The press that closed the sub-menu is still to be followed by its release, which must not
    // select anything in this menu.
    m_ignoreNextRelease = true;
}

void PieMenu::subMenuCanceled()
{
    resetAfterSubMenu();
    redraw();
}

void PieMenu::allCanceled()
{
    resetAfterSubMenu();
    emit aboutToHide();
    hide();
    // Passes the cancel one level up, where the parent's allCanceled() does the same, until the
    // outermost menu is closed.
    emit canceledAll();
    redraw();
}

void PieMenu::redraw()
{
    repaint();
}

void PieMenu::mousePressEvent(QMouseEvent *event)
{
    m_hoverTimer.stop();
    s_noButtonHeld = false;
    m_lastPos = event->pos();
    m_currentIndex = indexAt(m_lastPos);
    if (m_subMenuOpen && m_shownSubMenu != m_currentIndex)
        hideSubMenu();
    handleSelection(Press);
    // Cleared after the selection so that a gesture is counted from this press on.
    m_moveCount = 0;
}

void PieMenu::mouseMoveEvent(QMouseEvent *event)
{
    m_lastPos = event->pos();
    const double d = distanceFromCentre(m_lastPos);
    // Past its own rim a sub-menu hands the move to its parent, so the pointer can reach the
    // parent's other items. The position is mapped again from global coordinates, as each menu
    // measures from its own centre.
    if (auto *parentMenu = qobject_cast<PieMenu *>(parentWidget())) {
        if (d > m_outerRadius) {
            QMouseEvent moved(event->type(), parentMenu->mapFromGlobal(event->globalPos()), event->globalPos(),
                              event->button(), event->buttons(), event->modifiers());
            parentMenu->mouseMoveEvent(&moved);
            return;
        }
    }
    ++m_moveCount;
    const bool buttonHeld = event->buttons() != Qt::NoButton;
    s_noButtonHeld = !buttonHeld;
    int index;
    // Beyond the rim an item is still picked by direction while a sub-menu is open or a gesture is
    // under way; otherwise the index there is -2.
    if (d >= m_innerRadius && (m_subMenuOpen || d <= m_outerRadius || (buttonHeld && m_moveCount > kGestureMoves)))
        index = indexAt(m_lastPos);
    else
        index = d < m_innerRadius ? -1 : -2;
    if (index != m_currentIndex) {
        m_currentIndex = index;
        emit highlighted(index);
        redraw();
        // Restarted at each change of highlight, so a sub-menu opens only after the pointer has
        // stayed 250 ms on the same item.
        m_hoverTimer.start();
    }
    // Dragging out past the rim over a sub-menu opens it at once.
    PieMenuItem *item = itemAt(m_currentIndex);
    if (item && item->itemType() == 1 && d > m_outerRadius && buttonHeld && m_moveCount > kGestureMoves) {
        m_hoverTimer.stop();
        handleSelection(Drag | Hover);
    }
}

void PieMenu::mouseReleaseEvent(QMouseEvent *event)
{
    m_hoverTimer.stop();
    if (m_ignoreNextRelease) {
        m_ignoreNextRelease = false;
        // The click that cancelled a sub-menu selects nothing here.
        if (s_noButtonHeld || m_moveCount <= kGestureMoves) {
            s_noButtonHeld = true;
            return;
        }
    }
    m_lastPos = event->pos();
    // With a sub-menu open, the release is no choice in this menu.
    if (!m_subMenuOpen)
        handleSelection(Release | (dragging() ? Drag : 0));
    // Both values are reset only after the selection, because dragging() reads them to tell a
    // gesture from a click.
    m_moveCount = 0;
    s_noButtonHeld = true;
}

bool PieMenu::focusNextPrevChild(bool)
{
    // Returning false makes QWidget pass Tab and Backtab on to keyPressEvent().
    return false;
}

void PieMenu::keyPressEvent(QKeyEvent *event)
{
    const int count = m_items.size();
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_moveCount = 0;
        handleSelection(Key);
        // A sub-menu opened by key starts with its first item highlighted, replacing the index its
        // showEvent() took from the mouse position, so the keyboard can go on from there.
        if (m_subMenuOpen) {
            if (auto *subMenu = qobject_cast<PieMenu *>(itemAt(m_shownSubMenu))) {
                subMenu->m_currentIndex = 0;
                subMenu->redraw();
            }
        }
        break;
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
        // No cancel signal is needed here, as hideEvent() sends canceled().
        emit aboutToHide();
        hide();
        break;
    case Qt::Key_Tab:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (count == 0)
            break;
        // Indexes grow counter-clockwise, so stepping down moves the highlight clockwise. From
        // item 0 of four, -1 wraps to 3, the item on the right.
        if (--m_currentIndex < 0)
            m_currentIndex += count;
        redraw();
        break;
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (count == 0)
            break;
        if (++m_currentIndex >= count)
            m_currentIndex -= count;
        redraw();
        break;
    default:
        break;
    }
}

// ---- PieMenu: painting -------------------------------------------------------------------

QColor PieMenu::shade(const QColor &colour) const
{
    // Dims the colours while a sub-menu lies on top. A factor of 125 divides the brightness by
    // 1.25, so 200 becomes 160.
    return m_subMenuOpen ? colour.darker(125) : colour;
}

void PieMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(&m_canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect r = m_canvas.rect().adjusted(0, 0, -1, -1);
    const QPoint c = r.center();
    // The order matters: the centre disc covers the tips of the sectors, and arrows and labels go
    // on top of both.
    paintSectors(painter, r);
    paintCentre(painter, r);
    paintArrows(painter, c);
    paintLabels(painter, c);
    painter.end();
    QPainter widgetPainter(this);
    widgetPainter.drawPixmap(0, 0, m_canvas);
}

void PieMenu::paintSectors(QPainter &painter, const QRect &r)
{
    const QPalette &pal = palette();
    // A lone item starts and ends at the same angle, which would give a pie of zero span, so the
    // whole canvas is filled instead.
    if (m_items.size() < 2) {
        const bool lit = m_currentIndex == 0 && itemAt(0);
        painter.fillRect(m_canvas.rect(), shade(lit ? pal.color(QPalette::Highlight) : pal.color(QPalette::Window)));
        return;
    }
    painter.setPen(QPen(shade(pal.color(QPalette::Mid)), 1));
    for (int i = 0; i < m_items.size(); ++i) {
        painter.setBrush(shade(i == m_currentIndex ? pal.color(QPalette::Highlight) : pal.color(QPalette::Window)));
        const double start = sectorStart(i);
        double span = sectorStart(i + 1) - start;
        // The sector that crosses angle 0 gives a negative difference. For the last of four equal
        // items, pi/4 - 7pi/4 is -3pi/2, and a full turn makes it pi/2.
        if (span < 0)
            span += kTwoPi;
        painter.drawPie(r, pieSixteenths(start), pieSixteenths(span));
    }
}

void PieMenu::paintCentre(QPainter &painter, const QRect &r)
{
    const QPalette &pal = palette();
    const QPoint c = r.center();
    QRect k(c.x() - m_innerRadius, c.y() - m_innerRadius, 2 * m_innerRadius + 1, 2 * m_innerRadius + 1);
    const QColor fill = shade(m_currentIndex == -1 ? pal.color(QPalette::Highlight) : pal.color(QPalette::Window));
    const QColor dark = shade(pal.color(QPalette::Dark));
    QColor light = shade(pal.color(QPalette::Light));
    light.setAlpha(128);

    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPie(k, 0, 5760);
    painter.setBrush(Qt::NoBrush);
    const auto arc = [&painter](const QColor &colour, const QRect &on, int start) {
        painter.setPen(QPen(colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawArc(on, start, 2880);
    };
    // Each arc is a half circle of 2880 units. One from 720 (45 degrees) covers the upper left,
    // one from 3600 (225 degrees) the lower right. Dark above and light below makes the centre
    // look sunken, and the reverse makes the rim look raised.
    arc(light, k, 3600);
    arc(dark, k, 720);
    arc(light, r, 720);
    arc(dark, r, 3600);
    if (m_innerRadius > 0) {
        k.adjust(1, 1, -1, -1);
        // The light colour is half transparent, so the second pass over the same ring strengthens
        // it.
        for (int pass = 0; pass < 2; ++pass) {
            arc(dark, k, 3600);
            arc(light, k, 720);
        }
    }

    // The cancel cross, a third of the centre's size.
    const QPoint kc = k.center();
    // With an inner radius of 30, k has been shrunk to 29 on each side, and 29 / 3 gives a cross
    // reaching 9 pixels from the centre.
    const QRect cross(QPoint(kc.x() + (k.left() - kc.x()) / 3, kc.y() + (k.top() - kc.y()) / 3),
                      QPoint(kc.x() + (k.right() - kc.x()) / 3, kc.y() + (k.bottom() - kc.y()) / 3));
    const QColor crossColour =
        shade(m_currentIndex == -1 ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
    painter.setPen(QPen(crossColour, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}

void PieMenu::paintArrows(QPainter &painter, const QPoint &c)
{
    const QPalette &pal = palette();
    for (int i = 0; i < m_items.size(); ++i) {
        if (!qobject_cast<PieMenu *>(itemAt(i)))
            continue;
        const bool current = i == m_currentIndex;
        const QColor text = pal.color(current ? QPalette::HighlightedText : QPalette::Text);
        const QColor back = pal.color(current ? QPalette::Highlight : QPalette::Window);
        painter.setBrush(shade(text));
        painter.setPen(shade(pieMean(back, text)));
        const double a = m_items.size() > 1 ? middleAngle(i) : 0.0;
        const auto corner = [&c](double angle, int radius) {
            return QPoint(c.x() + int(std::cos(angle) * radius), c.y() + int(-std::sin(angle) * radius));
        };
        QPolygon triangle;
        // The tip lies 2 pixels inside the rim and the base 6 pixels inside, 0.1 radians to either
        // side. With an outer radius of 100 the base corners are about 9 pixels from the arrow's
        // axis.
        triangle << corner(a, m_outerRadius - 2) << corner(a - 0.1, m_outerRadius - 6)
                 << corner(a + 0.1, m_outerRadius - 6);
        painter.drawPolygon(triangle, Qt::OddEvenFill);
    }
}

void PieMenu::paintLabels(QPainter &painter, const QPoint &c)
{
    const QPalette &pal = palette();
    const double r = (m_innerRadius + m_outerRadius) * 0.5;
    for (int i = 0; i < m_items.size(); ++i) {
        PieMenuItem *item = itemAt(i);
        if (!item)
            continue;
        const double m = middleAngle(i);
        const QPoint point(c.x() + int(std::cos(m) * r), c.y() + int(-std::sin(m) * r));
        const QString text = pieDisplayText(item->text());
        const QRect textBounds = text.isEmpty() ? QRect() : painter.fontMetrics().boundingRect(text);
        const int tw = text.isEmpty() ? 0 : textBounds.width();
        const int th = text.isEmpty() ? 0 : textBounds.height();
        QPixmap pixmap = item->icon().isNull() ? QPixmap() : item->icon().pixmap(m_iconSize, m_iconSize);
        const int pw = pixmap.isNull() ? 0 : pixmap.width();
        const int ph = pixmap.isNull() ? 0 : pixmap.height();
        // Icon and text are centred together as one row. With an icon 32 wide and a text 40 wide,
        // the icon starts 36 pixels left of the point and the text 4 pixels left of it.
        const int left = point.x() - (pw + tw) / 2;
        if (!pixmap.isNull()) {
            if (m_subMenuOpen)
                pixmap = pieCheckerboard(pixmap);
            painter.drawPixmap(QRect(left, point.y() - ph / 2, pw, ph), pixmap);
        }
        if (!text.isEmpty()) {
            const int top = point.y() - th / 2;
            painter.setPen(shade(pal.color(i == m_currentIndex ? QPalette::HighlightedText : QPalette::Text)));
            // drawText() takes the left end of the baseline, not a top corner, which is why the
            // height is added to top.
            painter.drawText(QPoint(left + pw, top + th), text);
        }
    }
}

} // namespace UIUtil
} // namespace Orvan
