/*
 * Steps a presentation in a document window from a floating tool bar. begin() reads the document's
 * style into the members, starts the timer when stepping is automatic, tells the target view to
 * start, installs the event filters and then sizes and places the dock. Buttons, mouse signals and
 * presenter keys end in the same click slots, which call the PresentationView interface of
 * m_target, while the timer calls the view itself. Stopping undoes this in the order timer, mouse,
 * filters, view, and emits stop() last. The target sits in a QPointer, so it may turn null between
 * calls.
 */
#include "media/presentation/PresentationControl.h"

#include "document/model/DocumentObj.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/PresentationStyle.h"
#include "framework/docs/DocContainer.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/views/PresentationView.h"
#include "richtext/UIHelpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QSize>
#include <QMainWindow>
#include <QMetaMethod>
#include <QMetaObject>
#include <QTimer>
#include <QToolButton>

namespace Orvan {
namespace PresentationMan {

namespace {

constexpr int PanelMargin = 20;

// text and toolTip stay untranslated here and go through tr() in the constructor. icon serves
// twice, as the key into the icon database and as the button's object name.
struct ButtonRow
{
    const char *text;
    const char *toolTip;
    const char *icon;
};

// Rows follow the order of the Button enum, because the constructor uses one index for the row,
// the handler and m_buttons: index 2 gives the Stop row, handleStopClicked() and m_buttons[Stop].
// The translation context has to match the qualified class name, or tr() does not find the
// translated text.
const ButtonRow kButtons[PresentationControl::ButtonCount] = {
    {QT_TRANSLATE_NOOP("Orvan::PresentationMan::PresentationControl", "Rewind"),
     QT_TRANSLATE_NOOP("Orvan::PresentationMan::PresentationControl", "Restart Presentation"), "previoustrack"},
    {QT_TRANSLATE_NOOP("Orvan::PresentationMan::PresentationControl", "Previous"),
     QT_TRANSLATE_NOOP("Orvan::PresentationMan::PresentationControl", "Previous Idea"), "backgreen"},
    {QT_TRANSLATE_NOOP("Orvan::PresentationMan::PresentationControl", "Stop"),
     QT_TRANSLATE_NOOP("Orvan::PresentationMan::PresentationControl", "Stop Presentation"), "stop"},
    {QT_TRANSLATE_NOOP("Orvan::PresentationMan::PresentationControl", "Next"),
     QT_TRANSLATE_NOOP("Orvan::PresentationMan::PresentationControl", "Next Idea"), "forwardgreen"},
    {QT_TRANSLATE_NOOP("Orvan::PresentationMan::PresentationControl", "Zoom In"),
     QT_TRANSLATE_NOOP("Orvan::PresentationMan::PresentationControl", "Zoom In"), "zoomin"},
    {QT_TRANSLATE_NOOP("Orvan::PresentationMan::PresentationControl", "Zoom Out"),
     QT_TRANSLATE_NOOP("Orvan::PresentationMan::PresentationControl", "Zoom Out"), "zoomout"},
};

// The mouse signals a presenting window offers, and the buttons they stand for.
struct MouseRoute
{
    const char *signal;
    const char *slot;
};

// connectMouse() looks these up by name at run time, so they must be normalised signatures without
// spaces or argument names. A name that either class lacks is skipped silently, so renaming a slot
// loses its mouse route without a compiler error.
const MouseRoute kMouseRoutes[] = {
    {"leftClicked()", "handleNextClicked()"},
    {"rightClicked()", "handlePreviousClicked()"},
    {"doubleClicked()", "handleStopClicked()"},
    {"escapeHit()", "handleStopClicked()"},
};

// The keys presenters use: on, back, to the start and out.
struct KeyRoute
{
    Qt::Key key;
    PresentationControl::Button step;
};

// stepForKey() takes the first match, so a key belongs here once. A route to a button other than
// Next, Previous or Rewind lands in the default case of eventFilter(), which stops the
// presentation; a zoom key would need a case of its own there.
const KeyRoute kKeyRoutes[] = {
    {Qt::Key_Right, PresentationControl::Next},        {Qt::Key_Down, PresentationControl::Next},
    {Qt::Key_PageDown, PresentationControl::Next},     {Qt::Key_Space, PresentationControl::Next},
    {Qt::Key_Return, PresentationControl::Next},       {Qt::Key_Enter, PresentationControl::Next},
    {Qt::Key_N, PresentationControl::Next},            {Qt::Key_Left, PresentationControl::Previous},
    {Qt::Key_Up, PresentationControl::Previous},       {Qt::Key_PageUp, PresentationControl::Previous},
    {Qt::Key_Backspace, PresentationControl::Previous}, {Qt::Key_P, PresentationControl::Previous},
    {Qt::Key_Home, PresentationControl::Rewind},       {Qt::Key_Escape, PresentationControl::Stop},
};

} // namespace

// The buttons have to exist before loadIcons() and onOrientationChanged() run, because both go
// through m_buttons without a null check. The style values keep their defaults until begin() reads
// them.
PresentationControl::PresentationControl(QDockWidget *parent, QObject *taskOwner, Document::PresentationStyle *style,
                                         Qt::DockWidgetArea area)
    : QToolBar(parent)
    , Task(taskOwner)
    , m_dock(parent)
{
    (void)style;
    (void)area;
    setObjectName(QStringLiteral("PresentationControl"));
    using Handler = void (PresentationControl::*)();
    const Handler handlers[ButtonCount] = {&PresentationControl::handleRewindClicked,
                                           &PresentationControl::handlePreviousClicked,
                                           &PresentationControl::handleStopClicked,
                                           &PresentationControl::handleNextClicked,
                                           &PresentationControl::handleZoomInClicked,
                                           &PresentationControl::handleZoomOutClicked};
    for (int i = 0; i < ButtonCount; ++i) {
        auto *button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setText(tr(kButtons[i].text));
        button->setToolTip(tr(kButtons[i].toolTip));
        button->setObjectName(QLatin1String(kButtons[i].icon));
        // The panel's keys step the presentation: a button with the focus would take Space
        // and Return for itself.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, handlers[i]);
        addWidget(button);
        m_buttons[i] = button;
    }
    // While presenting, eventFilter() claims a plain Escape before this shortcut can fire. Both
    // ways end in handleStopClicked().
    m_buttons[Stop]->setShortcut(QKeySequence(tr("Esc")));
    m_buttonSize = UIUtil::buttonSizePixels(m_iconSize);
    loadIcons();
    if (parent)
        connect(parent, &QDockWidget::dockLocationChanged, this, &PresentationControl::onDockLocationChanged);
    connect(this, &QToolBar::orientationChanged, this, &PresentationControl::onOrientationChanged);
    connect(this, &QToolBar::visibilityChanged, this, &PresentationControl::onVisibilityChanged);
    // A new tool bar is already horizontal, so no orientationChanged signal would come to give the
    // buttons their first style.
    onOrientationChanged(Qt::Horizontal);
}

PresentationControl::~PresentationControl()
{
    // The presented window's events stop reaching a panel that is going: deleting the Escape
    // key below tells that window a child has gone, while this panel and its dock are half
    // destroyed.
    if (m_target)
        m_target->removeEventFilter(this);
    if (m_takingKeys)
        qApp->removeEventFilter(this);
    // The timer is created without a parent, so it has to be deleted here. If begin() never ran,
    // the pointer is null and the delete does nothing.
    delete m_timer.data();
}

int PresentationControl::automaticPeriod(int ideaWait, int animationTime)
{
    // Both values are in seconds: the defaults of 10 and 5 give (10 + 5) * 1000 = 15000 ms. The
    // sum has to stay at or below 2147483, or the product overflows int.
    return (ideaWait + animationTime) * 1000;
}

// The offset counts from the area's top left corner. A window of 800 x 600 and a panel of 300 x 80
// give right = 800 - 300 - 20 = 480 and bottom = 600 - 80 - 20 = 500, so position 3 yields (480,
// 500). A panel larger than the window makes these values negative. An unknown position leaves
// offset untouched, and a null offset only asks whether the position is valid.
bool PresentationControl::panelOffset(int position, const QSize &windowSize, const QSize &panelSize, QPoint *offset)
{
    const int right = windowSize.width() - panelSize.width() - PanelMargin;
    const int bottom = windowSize.height() - panelSize.height() - PanelMargin;
    QPoint at;
    switch (position) {
    case 0:
        at = QPoint(PanelMargin, PanelMargin);
        break;
    case 1:
        at = QPoint(right, PanelMargin);
        break;
    case 2:
        at = QPoint(PanelMargin, bottom);
        break;
    case 3:
        at = QPoint(right, bottom);
        break;
    default:
        return false;
    }
    if (offset)
        *offset = at;
    return true;
}

void PresentationControl::setTarget(QObject *target)
{
    // connectMouse() works on m_target, so the old window has to be disconnected before the
    // pointer is replaced, or its clicks would go on to step the new one.
    if (m_target && m_target != target)
        connectMouse(false);
    m_target = target;
}

PresentationView *PresentationControl::targetView() const
{
    // The cast gives null both for a target that has been deleted and for one that does not
    // implement the interface, so callers test the result before each use.
    return dynamic_cast<PresentationView *>(m_target.data());
}

void PresentationControl::activate(QObject *)
{
}

void PresentationControl::deactivate()
{
}

// Automatic stepping runs on the QTimer that begin() creates, so the task's ticks have nothing to
// do.
void PresentationControl::tick(double)
{
}

// Needs m_buttonSize to be worked out from m_iconSize beforehand. Without an icon database the
// buttons keep the icons they have but still take the new size.
void PresentationControl::loadIcons()
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    setIconSize(QSize(m_buttonSize, m_buttonSize));
    for (int i = 0; i < ButtonCount; ++i) {
        if (icons)
            m_buttons[i]->setIcon(QIcon(icons->pixmap(QLatin1String(kButtons[i].icon), m_buttonSize)));
        m_buttons[i]->setIconSize(QSize(m_buttonSize, m_buttonSize));
    }
}

// A null style keeps the values of the last presentation, or the defaults before the first one.
void PresentationControl::applyStyle(const Document::PresentationStyle *style)
{
    if (!style)
        return;
    m_grabMouseControl = style->presentationGrabMouseControl();
    m_automatic = style->presentationAutomatic();
    m_animationTime = style->presentationAnimationTime();
    m_ideaWait = style->presentationIdeaWait();
    m_controlPanelPosition = style->presentationControlPanelPosition();
    m_useFullScreen = style->presentationUseFullScreen();
    if (style->presentationIconSize() != m_iconSize) {
        m_iconSize = style->presentationIconSize();
        m_buttonSize = UIUtil::buttonSizePixels(m_iconSize);
        loadIcons();
    }
}

// Goes through the meta-objects because the target is known only as a QObject, and a window need
// not offer all of these signals.
void PresentationControl::connectMouse(bool on)
{
    QObject *target = m_target.data();
    if (!target)
        return;
    const QMetaObject *from = target->metaObject();
    const QMetaObject *to = metaObject();
    for (const MouseRoute &route : kMouseRoutes) {
        const int signal = from->indexOfSignal(route.signal);
        const int slot = to->indexOfSlot(route.slot);
        if (signal < 0 || slot < 0)
            continue;
        // begin() may run again on the same target; the unique connection keeps one click from
        // stepping twice.
        if (on)
            connect(target, from->method(signal), this, to->method(slot), Qt::UniqueConnection);
        else
            disconnect(target, from->method(signal), this, to->method(slot));
    }
}

// The style is reached through holder, document and settings, and a missing link leaves it null.
// Its values are copied before the view is asked to prepare, so they are in place even when the
// view declines. The mouse routes and button states then stay as they were.
void PresentationControl::prepareTarget()
{
    PresentationView *view = targetView();
    auto *holder = dynamic_cast<DocLib::DocContainer *>(m_target.data());
    Document::PresentationStyle *style = nullptr;
    if (holder) {
        auto *document = qobject_cast<Document::DocumentObj *>(holder->doc());
        Document::DocumentSettings *settings = document ? document->documentSettings() : nullptr;
        style = settings ? settings->presentationStyle() : nullptr;
        applyStyle(style);
    }
    if (!view || !view->preparePresentation(style))
        return;
    // Passing false takes off routes that are still connected when the style no longer wants the
    // mouse.
    connectMouse(m_grabMouseControl);
    for (Button which : {Next, Previous, Stop})
        m_buttons[which]->setEnabled(holder != nullptr);
}

// prepareTarget() comes first because the period, the full-screen choice and the panel's corner
// all come from the style it reads. fitDock() has to precede placeControl(), since the right and
// bottom corners are worked out from the dock's size.
void PresentationControl::begin()
{
    prepareTarget();
    if (!m_timer) {
        m_timer = new QTimer;
        // automaticTimeout() starts the timer again after each step, so the wait counts from the
        // end of the step.
        m_timer->setSingleShot(true);
        connect(m_timer.data(), &QTimer::timeout, this, &PresentationControl::automaticTimeout);
    }
    if (m_automatic)
        m_timer->start(automaticPeriod(m_ideaWait, m_animationTime));
    if (PresentationView *view = targetView())
        view->beginPresentation();
    // The window may reach its full-screen size only after this: the panel follows it.
    if (auto *window = qobject_cast<QWidget *>(m_target.data()))
        window->installEventFilter(this);
    // The presenter's keys work wherever the person's keyboard is, the presented window or
    // the panel, before any view or button there takes them: shortcuts of the window, of the
    // panel's Stop button and the map's own keys all wanted the same keys.
    if (!m_takingKeys) {
        // A filter on the application sees events for widgets of other windows too, so
        // isInPresentation() has to narrow them down.
        qApp->installEventFilter(this);
        m_takingKeys = true;
    }
    show();
    fitDock();
    placeControl();
}

void PresentationControl::fitDock()
{
    if (!m_dock || !m_dock->isFloating())
        return;
    // The panel shows every button, none behind the tool bar's extension arrow: it is sized
    // once the buttons have the icons and style of this presentation.
    if (layout())
        layout()->activate();
    // The dock's own hint adds its frame and title bar around the tool bar's.
    const QSize needed = m_dock->sizeHint().expandedTo(sizeHint());
    m_dock->setMinimumSize(needed);
    // The dock may grow here but does not shrink: a need of 400 x 90 and a dock of 300 x 120 give
    // 400 x 120.
    m_dock->resize(needed.expandedTo(m_dock->size()));
}

// Serves two installations, on the target window and on the application. A resize of the target
// while presenting therefore arrives twice, and placing the panel twice gives the same position.
bool PresentationControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target && m_useFullScreen && m_dock && m_dock->isVisible()
        && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeControl();
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    Button step = ButtonCount;
    // The type test has to come before the cast, which holds only for key events. Accepting a
    // ShortcutOverride makes Qt deliver the key as an ordinary press instead of firing a shortcut,
    // and that press comes back here to step. Accepting the press also keeps it from going on to
    // the parent widget and stepping again. A held key repeats the press, and the step with it.
    if (m_takingKeys && key && stepForKey(static_cast<QKeyEvent *>(event), &step) && isInPresentation(watched)) {
        // Claimed before any shortcut; the press itself steps.
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            switch (step) {
            case Next: handleNextClicked(); break;
            case Previous: handlePreviousClicked(); break;
            case Rewind: handleRewindClicked(); break;
            default: handleStopClicked(); break;
            }
        }
        return true;
    }
    return QToolBar::eventFilter(watched, event);
}

// Compares top-level windows, so the target has to be one itself for its keys to count. A dialog
// opened over the presentation is its own window and keeps its keys. Objects that are not widgets,
// such as the QWindow a key event passes first, are turned down, so the press steps only once it
// reaches a widget.
bool PresentationControl::isInPresentation(QObject *object) const
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return false;
    const QWidget *window = widget->window();
    return window == m_target.data() || (m_dock && window == m_dock->window());
}

bool PresentationControl::stepForKey(const QKeyEvent *key, Button *step) const
{
    // The keypad flag is masked out so that Enter and the arrows on the keypad step as well. Any
    // other modifier disqualifies the key: Ctrl+P and Shift+Space go on to whatever else handles
    // them.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    for (const KeyRoute &route : kKeyRoutes) {
        if (key->key() == route.key) {
            *step = route.step;
            return true;
        }
    }
    return false;
}

// Can run repeatedly: removing a filter that is not installed does nothing, and the flag guards
// the one on the application.
void PresentationControl::stopFollowingWindow()
{
    if (m_target)
        m_target->removeEventFilter(this);
    if (m_takingKeys) {
        qApp->removeEventFilter(this);
        m_takingKeys = false;
    }
}

void PresentationControl::placeControl()
{
    auto *window = qobject_cast<QWidget *>(m_target.data());
    if (!m_dock || !m_dock->isFloating() || !window)
        return;
    // In a window the panel is placed the first time only, and then stays where the user
    // puts it; a full-screen presentation always has it in its corner.
    if (!m_useFullScreen && m_placedOnce)
        return;
    m_placedOnce = true;
    // A window keeps its commands in view: the panel goes over the views there.
    QRect area(window->pos(), window->size());
    auto *main = qobject_cast<QMainWindow *>(window);
    if (!m_useFullScreen && main && main->centralWidget()) {
        QWidget *views = main->centralWidget();
        area = QRect(views->mapToGlobal(QPoint(0, 0)), views->size());
    }
    QPoint offset;
    if (!panelOffset(m_controlPanelPosition, area.size(), m_dock->size(), &offset))
        return;
    // Area and dock position are both in screen coordinates. Views of 1000 x 700 at (100, 150), a
    // dock of 300 x 80 and position 3 give the offset (680, 600) and so the point (780, 750).
    m_dock->move(area.topLeft() + offset);
    m_dock->raise();
    m_dock->show();
    // Keys go on stepping with the panel active, because isInPresentation() accepts the dock's
    // window too.
    m_dock->activateWindow();
}

void PresentationControl::handleRewindClicked()
{
    automaticTimerStop();
    if (PresentationView *view = targetView())
        view->firstIdea();
}

// Going back, like rewinding, ends automatic stepping until the next begin() or a call to
// automaticTimerRestart().
void PresentationControl::handlePreviousClicked()
{
    automaticTimerStop();
    if (PresentationView *view = targetView())
        view->previousIdea();
}

// Leaves the automatic timer running, so the next timed step comes after the time that was left: a
// click 12 seconds into a period of 15 leaves 3.
void PresentationControl::handleNextClicked()
{
    if (PresentationView *view = targetView())
        view->nextIdea();
}

// The filters go before the view ends the presentation, so a resize on leaving full screen no
// longer moves the panel. A listener to stop() may call this slot again, so each step has to bear
// a second run.
void PresentationControl::handleStopClicked()
{
    automaticTimerStop();
    connectMouse(false);
    stopFollowingWindow();
    if (PresentationView *view = targetView())
        view->endPresentation();
    emit stop();
}

void PresentationControl::automaticTimeout()
{
    if (!m_automatic)
        return;
    if (PresentationView *view = targetView())
        view->nextIdea();
    // The timer starts again whatever nextIdea() did, so stepping goes on until something stops
    // it.
    automaticTimerRestart();
}

void PresentationControl::automaticTimerRestart()
{
    if (m_automatic && m_timer)
        m_timer->start(automaticPeriod(m_ideaWait, m_animationTime));
}

void PresentationControl::automaticTimerStop()
{
    if (m_timer)
        m_timer->stop();
}

void PresentationControl::handleZoomInClicked()
{
    if (PresentationView *view = targetView())
        view->presentationZoomIn();
}

void PresentationControl::handleZoomOutClicked()
{
    if (PresentationView *view = targetView())
        view->presentationZoomOut();
}

void PresentationControl::onDockLocationChanged(Qt::DockWidgetArea)
{
}

void PresentationControl::onOrientationChanged(Qt::Orientation orientation)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Qt::ToolButtonStyle style = Qt::ToolButtonFollowStyle;
    if (orientation == Qt::Horizontal)
        style = Qt::ToolButtonTextUnderIcon;
    else if (orientation == Qt::Vertical)
        style = Qt::ToolButtonTextBesideIcon;
    // Buttons put in with addWidget() do not take over the tool bar's style, so each one is set
    // directly.
    for (QToolButton *button : m_buttons)
        button->setToolButtonStyle(style);
}

void PresentationControl::onVisibilityChanged(bool)
{
}

// Runs the same sequence as handleStopClicked(), so a step added to one belongs in the other.
void PresentationControl::endFromPanel()
{
    automaticTimerStop();
    connectMouse(false);
    stopFollowingWindow();
    if (PresentationView *view = targetView())
        view->endPresentation();
    emit stop();
}

void PresentationControl::closeEvent(QCloseEvent *event)
{
    endFromPanel();
    QToolBar::closeEvent(event);
}

// When the manager hides the dock after a stop, the event arrives here as not spontaneous, so the
// presentation is not ended once more.
void PresentationControl::hideEvent(QHideEvent *event)
{
    // Hidden by the window system (the window minimised) while still shown: the presentation
    // ends as when the panel closes. A hide the program asks for does nothing more.
    if (event->spontaneous() && isVisible())
        endFromPanel();
    QToolBar::hideEvent(event);
}

} // namespace PresentationMan
} // namespace Orvan
