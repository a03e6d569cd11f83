/*
 * Gives a window its zoom, tilt, rotation and 3-D controls and ties them to the camera view that
 * has the focus. Setup pass 0 creates the controls and pass 1 places them, so their order matters.
 * Two views are tracked: commands go to the focused one, while the zoom display follows the last
 * view with a zoom factor, even after it loses the focus. A control changes the view, the view's
 * signals lead back here, and the zoom display and the 3-D check mark are then updated with
 * signals blocked, so the value is not sent round again.
 */
#include "media/camera/CameraManager.h"

#include "core/Enums.h"
#include "framework/app/AppEnv.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/MetaConnect.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/managers/WidgetActivationSwitcherQueue.h"
#include "framework/options/OptionsSignaller.h"
#include "framework/views/CameraView.h"
#include "framework/views/PieMenuIF.h"
#include "framework/views/RibbonWindowIF.h"
#include "media/animation/AnimationManager.h"
#include "platform/ribbon/RibbonSliderPane.h"
#include "platform/ribbon/RibbonStatusBar.h"
#include "widgets/controls/AnimatedAction.h"
#include "widgets/controls/ComboBox.h"
#include "widgets/controls/ThumbWheel.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMetaObject>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace Orvan {
namespace CameraMan {

namespace {

constexpr int CameraManagerCode = 7;
constexpr int ViewMenuId = 2;
constexpr int MapMenuId = 10;
// Position of "100%" in the zoom box's list, counted from 0 in 25, 50, 75, 100; it has to change
// if an entry is put before it.
constexpr int HundredPercentIndex = 3;
// Marks the zoom box's entry for a factor the list lacks.
constexpr int kSpareZoomRole = Qt::UserRole + 1;
// Slider positions are percentages, so the slider spans factors from 0.1 to 2.0.
constexpr int SliderMinimum = 10;
constexpr int SliderMaximum = 200;
constexpr int SliderStep = 10;
constexpr int SliderWidth = 130;
// The wheels' limits are in the unit that setTilt and setRotation take, since wheel values are
// passed to them unscaled.
constexpr int TiltRange = 9000;
constexpr int RotationRange = 18000;
constexpr int MenuPixmapSize = 16;
const char CommandGroup[] = "camera";

OrvanBase::AppEnv *options()
{
    return OrvanBase::AppEnv::instance();
}

IconDB::SVGIconDatabase *icons()
{
    return IconDB::SVGIconDatabase::instance();
}

QIcon svgIcon(const char *name)
{
    return icons() ? icons()->icon(QLatin1String(name)) : QIcon();
}

// Other sizes derive from this one: the fallback of 32 gives the zoom box a 16 px font and the
// tilt wheel a minimum of 32 by 160.
int standardIconSize()
{
    return icons() ? icons()->iconSize() : 32;
}

CameraView *cameraOf(QObject *object)
{
    return dynamic_cast<CameraView *>(object);
}

int percentOf(double factor)
{
    // Rounded, not truncated: 1.15 is "115%", and a slider position comes back as itself.
    return int(std::lround(factor * 100.0));
}

} // namespace

QString zoomText(double factor)
{
    return QString::number(percentOf(factor)) + QLatin1Char('%');
}

// Gives -1 for text without a percent sign, which setZoom ignores, and 0 when the rest is no whole
// number, as in "12.5%". The text " 75 %" loses the sign and the blanks and gives 0.75.
double zoomFromText(const QString &text)
{
    if (!text.contains(QLatin1Char('%')))
        return -1.0;
    QString digits = text;
    digits.remove(QLatin1Char('%'));
    bool ok = false;
    const int percent = digits.trimmed().toInt(&ok, 10);
    return ok ? percent / 100.0 : 0.0;
}

// The translated "To Fit" text is fetched once because setZoom and updateZoomCombo recognise the
// entry by comparing with it.
CameraManager::CameraManager(QObject *container)
    : Manager(CameraManagerCode, container)
    , DocGuard(container, tr("CameraManager"))
    , m_widgets(new CameraManagerUIWidgets)
    , m_toFitText(tr("To Fit"))
{
    setObjectName(QStringLiteral("CameraManager"));
}

CameraManager::~CameraManager()
{
    clearUI();
}

void CameraManager::registerKind()
{
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::Camera, [](OrvanBase::Container *container) {
        auto *manager = new CameraManager(container);
        container->setCameraManager(manager);
        return manager;
    });
}

QString CameraManager::name() const
{
    return tr("CameraManager");
}

CameraView *CameraManager::focusedView() const
{
    return cameraOf(m_focusedView.data());
}

bool CameraManager::lockedByOther() const
{
    return isDocLocked() && !isDocLockedByThis();
}

bool CameraManager::threeDOption() const
{
    return options()->enableThreeDeeView();
}

void CameraManager::setup(int pass, QObject *window)
{
    if (!m_widgets)
        return;
    if (pass == 0) {
        // Kept for updateRotateAndTiltToolBar, which does nothing until this window is visible.
        m_window = window;
        createCommands(window);
    } else if (pass == 1) {
        placeCommands(window);
    }
}

void CameraManager::createCommands(QObject *window)
{
    OrvanBase::Container *owner = container();
    OrvanBase::UIWidgetRegistry *registry = owner ? owner->registry() : nullptr;
    auto *main = qobject_cast<QMainWindow *>(window);
    const QLatin1String group(CommandGroup);

    // The zoom actions get no parent, so clearUI has to delete them.
    auto *zoomIn = new QAction(svgIcon("zoomin"), tr("Zoom &in"), nullptr);
    zoomIn->setShortcut(QKeySequence(tr("Ctrl+Up", "Zoom|In")));
    zoomIn->setWhatsThis(tr("Click this button to zoom in."));
    connect(zoomIn, &QAction::triggered, this, &CameraManager::zoomIn);
    auto *zoomOut = new QAction(svgIcon("zoomout"), tr("Zoom &out"), nullptr);
    zoomOut->setShortcut(QKeySequence(tr("Ctrl+Down", "Zoom|Out")));
    zoomOut->setWhatsThis(tr("Click this button to zoom out."));
    connect(zoomOut, &QAction::triggered, this, &CameraManager::zoomOut);
    auto *fit = new QAction(tr("Zoom to &Fit"), nullptr);
    connect(fit, &QAction::triggered, this, &CameraManager::zoomToFit);
    m_widgets->zoomIn = zoomIn;
    m_widgets->zoomOut = zoomOut;
    m_widgets->zoomToFit = fit;
    // The keys work wherever the focus is in the window, with or without a tool bar.
    if (main)
        main->addActions({zoomIn, zoomOut});
    if (registry) {
        registry->registerAction(zoomIn, group, QStringLiteral("zoomin"));
        registry->registerAction(zoomOut, group, QStringLiteral("zoomout"));
        registry->registerAction(fit, group, QStringLiteral("zoomtofit"));
    }

    // A box not placed in a tool bar gets no parent: the ribbon takes its inner box.
    auto *ribbonWindow = dynamic_cast<OrvanBase::RibbonWindowIF *>(window);
    const bool ribbon = ribbonWindow && ribbonWindow->isRibbonWindow();
    auto *combo = new OrvanWidgets::ComboBox(tr("Zoom"), standardIconSize(), ribbon ? nullptr : main);
    QFont font = combo->comboBox()->font();
    // Qt accepts only pixel sizes above 0, hence the lower bound of 1 for a tiny icon size.
    font.setPixelSize(std::max(1, standardIconSize() / 2));
    combo->setComboFont(font);
    combo->setDuplicatesEnabled(false);
    static const char *const items[] = {QT_TR_NOOP("25%"),  QT_TR_NOOP("50%"),  QT_TR_NOOP("75%"), QT_TR_NOOP("100%"),
                                        QT_TR_NOOP("125%"), QT_TR_NOOP("150%"), QT_TR_NOOP("200%")};
    for (const char *item : items)
        combo->insertItem(tr(item));
    combo->insertItem(m_toFitText);
    combo->setCurrentItemSilently(HundredPercentIndex);
    combo->comboBox()->setEditable(false);
    combo->comboBox()->setToolTip(tr("Zoom factor"));
    combo->comboBox()->setWhatsThis(tr("Shows the zoom factor of the current view as a percentage.<br><br>Click here "
                                       "to select from a list of zoom factors."));
    // activated fires when the user picks an entry, not on setCurrentIndex. The box can therefore
    // show 115% for a factor of 1.153 without setting the view to 1.15.
    connect(combo->comboBox(), QOverload<const QString &>::of(&QComboBox::activated), this, &CameraManager::setZoom);
    m_widgets->zoomCombo = combo;
    if (registry)
        registry->registerComboBox(combo->comboBox(), group, QStringLiteral("zoomfactor"), tr("Zoom Percent"));

    // The wheels' tool bars: the window's, or tool bars of the manager's own.
    OptionsUI::OptionsSignaller *signaller = options()->OptionsUI::OptionsSettingsContainer::signaller();
    QToolBar *tiltBar = OrvanBase::windowToolBar(owner, Global::Enums::ToolBarTiltWheel, window);
    // Without a tool bar from the window the manager adds its own and remembers it, since
    // placeCommands and showWheelBar later need to reach it.
    if (!tiltBar && main) {
        tiltBar = new QToolBar(main);
        tiltBar->setOrientation(Qt::Vertical);
        main->addToolBar(Qt::LeftToolBarArea, tiltBar);
        m_widgets->tiltToolBar = tiltBar;
    }
    QToolBar *rotationBar = OrvanBase::windowToolBar(owner, Global::Enums::ToolBarRotateWheel, window);
    if (!rotationBar && main) {
        rotationBar = new QToolBar(main);
        rotationBar->setOrientation(Qt::Horizontal);
        main->addToolBar(Qt::TopToolBarArea, rotationBar);
        m_widgets->rotationToolBar = rotationBar;
    }
    // This follows later changes of the option; placeCommands sets the state to begin with.
    if (signaller) {
        for (QToolBar *bar : {tiltBar, rotationBar}) {
            if (bar)
                connect(signaller, &OptionsUI::OptionsSignaller::enableThreeDeeViewChanged, bar, &QWidget::setEnabled);
        }
    }

    const int iconSize = standardIconSize();
    auto *tilt = new UIUtil::ThumbWheel(main, -TiltRange, TiltRange);
    tilt->setOrientation(Qt::Vertical);
    tilt->setMinimumSize(iconSize, 5 * iconSize);
    tilt->wrapAround = false;
    tilt->setToolTip(tr("Tilt idea map"));
    tilt->setWhatsThis(tr("Place the mouse on this thumbwheel, click and hold, then move the mouse up or down to tilt "
                          "the view forwards or backwards."));
    tilt->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *rotation = new UIUtil::ThumbWheel(main, -RotationRange, RotationRange);
    rotation->setOrientation(Qt::Horizontal);
    rotation->wrapAround = true;
    rotation->setToolTip(tr("Rotate around central idea"));
    rotation->setWhatsThis(tr("Place the mouse on this thumbwheel, click and hold, then move the mouse left or right "
                              "to rotate the view around the central idea."));
    rotation->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_widgets->tiltWheel = tilt;
    m_widgets->rotationWheel = rotation;
    if (registry) {
        registry->registerControlWidget(tilt, group, QStringLiteral("tiltangle"), tr("Tilt Angle"));
        registry->registerControlWidget(rotation, group, QStringLiteral("rotangle"), tr("Rotation Angle"));
    }

    auto *threeD = new OrvanWidgets::AnimatedAction("3dmode", tr("3D View"), QKeySequence(), window, "3dmode");
    threeD->setCheckable(true);
    threeD->setToolTip(tr("Enable 3D View"));
    threeD->setWhatsThis(tr("When pressed, you can rotate and tilt the mind map to give you a different view."));
    // toggled reaches enableThreeD for changes made by code too, so places that only show the
    // view's state block the action's signals.
    connect(threeD, &QAction::toggled, this, &CameraManager::enableThreeD);
    m_widgets->threeD = threeD;
    if (registry)
        registry->registerAction(threeD, group, QStringLiteral("3dview"));
    updateButtons();
}

void CameraManager::placeStatusBar(QObject *window)
{
    auto *main = qobject_cast<QMainWindow *>(window);
    if (!main)
        return;
    // A ribbon bar already put here, for instance by the animation manager, is reused; otherwise
    // the plain bar that statusBar() returns is replaced.
    auto *bar = qobject_cast<RibbonKit::RibbonStatusBar *>(main->statusBar());
    if (!bar) {
        bar = new RibbonKit::RibbonStatusBar(main);
        main->setStatusBar(bar);
    }
    if (m_widgets->threeD)
        bar->addAction(m_widgets->threeD);
    auto *percent = new QToolButton(bar);
    percent->setText(tr("100%"));
    percent->setAutoRaise(true);
    // Reserves room for four digits and the sign, to keep the slider from shifting as the text
    // grows from "75%" to "150%".
    percent->setMinimumWidth(QFontMetrics(bar->font()).horizontalAdvance(QStringLiteral("0000%")));
    bar->addPermanentWidget(percent, 0);
    auto *slider = new RibbonKit::RibbonSliderPane(bar);
    slider->setScrollButtons(true);
    slider->setRange(SliderMinimum, SliderMaximum);
    slider->setSingleStep(SliderStep);
    slider->setMaximumWidth(SliderWidth);
    // Set before valueChanged is connected, so the starting position does not zoom a view.
    slider->setSliderPosition(100);
    bar->addPermanentWidget(slider, 1);
    connect(slider, &RibbonKit::RibbonSliderPane::valueChanged, this, &CameraManager::onZoomSliderScroll);
    // Using the slider leaves the keyboard with the view.
    UIUtil::WidgetActivationSwitcherQueue::instance()->addIgnoredWidget(slider, true);
    m_widgets->zoomPercent = percent;
    m_widgets->zoomSlider = slider;
}

void CameraManager::placeCommands(QObject *window)
{
    auto *ribbonWindow = dynamic_cast<OrvanBase::RibbonWindowIF *>(window);
    if (ribbonWindow && ribbonWindow->isRibbonWindow())
        placeStatusBar(window);

    OrvanBase::Container *owner = container();
    QToolBar *zoomBar = OrvanBase::windowToolBar(owner, Global::Enums::ToolBarZoom, window);
    QMenu *viewMenu = OrvanBase::windowMenu(owner, ViewMenuId, window);
    QMenu *mapMenu = OrvanBase::windowMenu(owner, MapMenuId, window);
    // A separator is added only to a menu that already has entries, or it would come first.
    if (mapMenu && !mapMenu->actions().isEmpty())
        mapMenu->addSeparator();
    if (viewMenu && !viewMenu->actions().isEmpty())
        viewMenu->addSeparator();
    if (zoomBar) {
        zoomBar->addAction(m_widgets->zoomIn);
        zoomBar->addAction(m_widgets->zoomOut);
        if (m_widgets->zoomCombo)
            zoomBar->addWidget(m_widgets->zoomCombo);
    } else if (m_widgets->zoomCombo && m_widgets->zoomCombo->parentWidget()) {
        // A box with a parent but no tool bar would lie loose over the window's contents. In a
        // ribbon window it has no parent and does not get here.
        m_widgets->zoomCombo->hide();
    }
    if (viewMenu)
        viewMenu->addActions({m_widgets->zoomIn, m_widgets->zoomOut, m_widgets->zoomToFit});

    const bool threeD = threeDOption();
    // The lookup repeats the one in createCommands, so the wheel lands in the bar whose enabled
    // state follows the option.
    QToolBar *tiltBar = OrvanBase::windowToolBar(owner, Global::Enums::ToolBarTiltWheel, window);
    if (!tiltBar)
        tiltBar = m_widgets->tiltToolBar;
    if (tiltBar && m_widgets->tiltWheel) {
        tiltBar->setEnabled(threeD);
        tiltBar->addWidget(m_widgets->tiltWheel);
    }
    QToolBar *rotationBar = OrvanBase::windowToolBar(owner, Global::Enums::ToolBarRotateWheel, window);
    if (!rotationBar)
        rotationBar = m_widgets->rotationToolBar;
    if (rotationBar && m_widgets->rotationWheel) {
        rotationBar->setEnabled(threeD);
        rotationBar->addWidget(m_widgets->rotationWheel);
    }

    if (m_widgets->threeD) {
        if (mapMenu)
            mapMenu->addAction(m_widgets->threeD);
        if (QToolBar *mapBar = OrvanBase::windowToolBar(owner, Global::Enums::ToolBarMindMap, window))
            mapBar->addAction(m_widgets->threeD);
    }
    updateButtons();
}

void CameraManager::connectDocumentLocks()
{
    OrvanBase::followDocumentLocks(container(), this);
}

// Deleting the actions also takes them out of the menus, tool bars and window they were added to.
// The order matters for the zoom box: its inner box goes before the wrapper that provides it.
void CameraManager::clearUI()
{
    if (!m_widgets)
        return;
    // The tool bars stay: they belong to the window.
    delete m_widgets->rotationWheel.data();
    delete m_widgets->tiltWheel.data();
    delete m_widgets->zoomIn.data();
    delete m_widgets->zoomOut.data();
    if (m_widgets->zoomCombo) {
        // The ribbon may hold the inner box; it goes with its wrapper all the same.
        delete m_widgets->zoomCombo->comboBox();
        delete m_widgets->zoomCombo.data();
    }
    delete m_widgets->zoomToFit.data();
    delete m_widgets->threeD.data();
    delete m_widgets->zoomSlider.data();
    delete m_widgets->zoomPercent.data();
}

void CameraManager::docLocked(const QString &holder)
{
    // name() must give the same text as the constructor passes to DocGuard, or the manager's own
    // lock would be taken for another's.
    if (holder != name())
        updateButtons();
}

void CameraManager::docUnlocked(const QString &holder)
{
    if (holder != name())
        updateButtons();
}

void CameraManager::zoomIn()
{
    CameraView *view = focusedView();
    if (!view || !view->canZoom())
        return;
    view->zoomIn();
    // Refreshes the display directly, whether or not the view reports the new zoom by signal.
    updateZoomCombo();
}

void CameraManager::zoomOut()
{
    CameraView *view = focusedView();
    if (!view || !view->canZoom())
        return;
    view->zoomOut();
    updateZoomCombo();
}

void CameraManager::zoomToFit()
{
    if (CameraView *view = focusedView())
        view->zoomToFit();
}

void CameraManager::setZoom(const QString &text)
{
    CameraView *view = focusedView();
    if (!view || !view->hasZoomFactor())
        return;
    // "To Fit" has no percent sign and would come back from zoomFromText as -1, so it is handled
    // first.
    if (text == m_toFitText) {
        view->zoomToFit();
        return;
    }
    const double factor = zoomFromText(text);
    if (factor < 0.0)
        return;
    view->setZoomFactor(factor);
    // Reads the factor back from the view, so the box shows what the view accepted and not just
    // the text picked.
    updateZoomCombo();
}

void CameraManager::onZoomSliderScroll(int position)
{
    CameraView *view = focusedView();
    // Positions are whole percentages, so 75 sets a factor of 0.75.
    if (view && view->hasZoomFactor())
        view->setZoomFactor(position / 100.0);
}

// The signal's value is not used: the display may belong to a view other than the sender, so
// updateZoomCombo picks the view and asks it for its factor.
void CameraManager::handleZoomChanged(double)
{
    updateZoomCombo();
}

void CameraManager::flatView()
{
    CameraView *view = focusedView();
    if (!view)
        return;
    // The view is reset itself, not through the wheels, so this also works without wheels or
    // before connectWheels has joined them to it.
    view->setRotation(0);
    view->setTilt(0);
    if (m_widgets && m_widgets->rotationWheel)
        m_widgets->rotationWheel->setValue(0);
    if (m_widgets && m_widgets->tiltWheel)
        m_widgets->tiltWheel->setValue(0);
}

void CameraManager::findRotationCenter()
{
    CameraView *view = focusedView();
    if (view && view->canFindRotationCenter())
        view->findRotationCenter();
}

void CameraManager::ensureRotationCenterIsCentered()
{
    if (CameraView *view = focusedView())
        view->centerOn(view->rotationCenter());
}

// Shows or hides a wheel's bar in both places it can live: the window's, through the dock manager,
// and the manager's own, which exists only when the window supplied none.
void CameraManager::showWheelBar(int key, QToolBar *ownBar, bool visible)
{
    if (QObject *docks = OrvanBase::managerOfKind(container(), OrvanBase::ManagerKind::DockWidgets)) {
        // Called by name, so no dock manager type is needed here. Qt matches the arguments by type
        // name, which is why the enum is spelled with its full namespace. The direct connection
        // makes the call finish before this method goes on.
        QMetaObject::invokeMethod(docks, "setToolBarVisible", Qt::DirectConnection,
                                  Q_ARG(Orvan::Global::Enums::ToolBarKey, Global::Enums::ToolBarKey(key)),
                                  Q_ARG(bool, visible));
    }
    if (ownBar)
        ownBar->setVisible(visible);
}

void CameraManager::updateRotateAndTiltToolBar()
{
    // A window not yet visible is left alone, which covers the updateButtons calls made during
    // setup while it is hidden.
    auto *main = qobject_cast<QWidget *>(m_window.data());
    if (!main || !main->isVisible())
        return;
    if (QObject *docks = OrvanBase::managerOfKind(container(), OrvanBase::ManagerKind::DockWidgets))
        QMetaObject::invokeMethod(docks, "updateRotateAndTiltToolBar", Qt::DirectConnection);
}

// With no view able to switch, the check mark goes back to the view's state. Otherwise the wheels
// and their bars change first, then the view, and last the animation commands that depend on it.
void CameraManager::enableThreeD(bool on)
{
    CameraView *view = focusedView();
    if (!view || !view->canEnableThreeD()) {
        // Nothing to switch: the command shows the state there is.
        if (m_widgets && m_widgets->threeD && m_widgets->threeD->isChecked() != (view && view->isThreeDEnabled())) {
            // Unblocked, this correction would emit toggled and enter the method again.
            const QSignalBlocker blocker(m_widgets->threeD.data());
            m_widgets->threeD->setChecked(view && view->isThreeDEnabled());
        }
        return;
    }
    // When the view is already in the wanted mode, the bars and wheels are not touched again.
    if (view->isThreeDEnabled() == on)
        return;
    if (m_widgets && m_widgets->rotationWheel) {
        showWheelBar(Global::Enums::ToolBarRotateWheel, m_widgets->rotationToolBar, on);
        m_widgets->rotationWheel->setEnabled(on);
    }
    if (m_widgets && m_widgets->tiltWheel) {
        showWheelBar(Global::Enums::ToolBarTiltWheel, m_widgets->tiltToolBar, on);
        m_widgets->tiltWheel->setEnabled(on);
    }
    updateRotateAndTiltToolBar();
    view->setThreeDEnabled(on);
    // Auto-rotation depends on 3-D mode.
    if (OrvanBase::Container *owner = container()) {
        // Has to follow setThreeDEnabled: the animation manager asks the view anew whether it can
        // rotate, and stops a running rotation if it cannot.
        if (AnimMan::AnimationManager *animation = owner->animationManager())
            animation->updateButtons();
    }
}

void CameraManager::toggleThreeD()
{
    // Goes through the command instead of the view, so the check mark changes and its toggled
    // signal does the switching in enableThreeD.
    if (m_widgets && m_widgets->threeD)
        m_widgets->threeD->toggle();
}

// The view has already switched when it reports here, so only the check mark is brought in line;
// with the signal blocked, enableThreeD is not called for it.
void CameraManager::handleThreeDEnabledChanged(bool on)
{
    if (!m_widgets || !m_widgets->threeD)
        return;
    const QSignalBlocker blocker(m_widgets->threeD.data());
    m_widgets->threeD->setChecked(on);
}

void CameraManager::updateButtons()
{
    updateButtons(focusedView(), m_widgets.get());
}

// Works out the controls from the view and the document lock. A null view disables them, yet the
// zoom display keeps showing the last view with a zoom factor.
void CameraManager::updateButtons(CameraView *view, CameraManagerUIWidgets *widgets)
{
    if (!widgets)
        return;
    bool zoom = false;
    bool combo = false;
    bool threeD = false;
    bool rotate = false;
    bool tilt = false;
    if (view) {
        zoom = view->canZoom();
        combo = view->hasZoomFactor();
        threeD = view->canEnableThreeD();
        // The wheels need 3-D to be on as well as the view's ability: a view that can rotate but
        // is flat at the moment gives false.
        rotate = view->canRotate() && view->isThreeDEnabled();
        tilt = view->canTilt() && view->isThreeDEnabled();
    }
    // threeD is left out, so another holder's lock does not disable the 3-D command.
    if (lockedByOther()) {
        zoom = false;
        combo = false;
        rotate = false;
        tilt = false;
    }
    if (widgets->zoomIn)
        widgets->zoomIn->setEnabled(zoom);
    if (widgets->zoomOut)
        widgets->zoomOut->setEnabled(zoom);
    if (widgets->zoomCombo)
        widgets->zoomCombo->comboBox()->setEnabled(combo);
    if (widgets->zoomToFit)
        widgets->zoomToFit->setEnabled(view && view->canZoomToFit() && zoom);
    // A view without a zoom factor (the text) leaves the map's zoom on show.
    updateZoomCombo(view && view->hasZoomFactor() ? view : zoomShownView(), widgets);
    if (widgets->threeD) {
        widgets->threeD->setEnabled(threeD);
        // threeD is true only when there is a view, so the pointer can be used after it.
        const bool on = threeD && view->isThreeDEnabled();
        if (widgets->threeD->isChecked() != on) {
            const QSignalBlocker blocker(widgets->threeD.data());
            widgets->threeD->setChecked(on);
        }
    }
    if (widgets->rotationWheel || widgets->tiltWheel)
        updateRotateAndTiltToolBar();
    // The bar is touched only when the wheel's enabled state differs from the answer, so an update
    // that changes nothing leaves the bar's visibility alone.
    if (widgets->rotationWheel && widgets->rotationWheel->isEnabled() != rotate) {
        showWheelBar(Global::Enums::ToolBarRotateWheel, widgets->rotationToolBar, rotate);
        widgets->rotationWheel->setEnabled(rotate);
        if (rotate)
            widgets->rotationWheel->raise();
    }
    if (widgets->tiltWheel && widgets->tiltWheel->isEnabled() != tilt) {
        showWheelBar(Global::Enums::ToolBarTiltWheel, widgets->tiltToolBar, tilt);
        widgets->tiltWheel->setEnabled(tilt);
        if (tilt)
            widgets->tiltWheel->raise();
    }
}

void CameraManager::updateZoomCombo()
{
    // Chooses as updateButtons does: the focused view if it has a zoom factor, otherwise the view
    // whose zoom was last on show.
    CameraView *view = focusedView();
    updateZoomCombo(view && view->hasZoomFactor() ? view : zoomShownView(), m_widgets.get());
}

CameraView *CameraManager::zoomShownView() const
{
    return cameraOf(m_zoomShownView.data());
}

void CameraManager::showZoomOf(QObject *object)
{
    // The zoom shown follows its view whether or not the view has the focus: a map zoomed with
    // the wheel while the text has the keyboard, or refitted as its window settles.
    if (m_zoomShownView && m_zoomShownView != object)
        disconnect(m_zoomShownView.data(), SIGNAL(zoomChanged(double)), this, SLOT(handleZoomChanged(double)));
    m_zoomShownView = object;
    // The focus handlers call this for the same object after cutting its connections, so the link
    // is restored here; UniqueConnection keeps it single when it still stands.
    OrvanBase::connectByName(object, "zoomChanged(double)", this, "handleZoomChanged(double)", Qt::UniqueConnection);
}

void CameraManager::updateZoomCombo(CameraView *view, CameraManagerUIWidgets *widgets)
{
    if (!widgets || !view || !view->hasZoomFactor())
        return;
    const double factor = view->zoomFactor();
    const QString text = zoomText(factor);
    if (widgets->zoomCombo) {
        QComboBox *box = widgets->zoomCombo->comboBox();
        const QSignalBlocker blocker(box);
        // A factor the list lacks shows in one spare entry, in its place among the others and
        // before "To Fit", which stays offered; the entry goes when a listed factor returns.
        int spare = -1;
        for (int i = 0; i < box->count() && spare < 0; ++i) {
            if (box->itemData(i, kSpareZoomRole).toBool())
                spare = i;
        }
        int index = box->findText(text);
        // Removing the spare shifts the entries behind it, so the index is looked up again: with
        // "110%" at 4, "125%" is found at 5 and moves to 4.
        if (spare >= 0 && index != spare) {
            box->removeItem(spare);
            index = box->findText(text);
        }
        if (index < 0) {
            const int percent = percentOf(factor);
            // "To Fit" would parse as 0 and count as the smaller number, so the loop stops at it
            // by its text; 300% therefore lands just before it.
            int at = 0;
            while (at < box->count() && box->itemText(at) != m_toFitText
                   && QString(box->itemText(at)).remove(QLatin1Char('%')).toInt() < percent)
                ++at;
            box->insertItem(at, text);
            box->setItemData(at, true, kSpareZoomRole);
            index = at;
        }
        if (box->currentIndex() != index)
            box->setCurrentIndex(index);
    }
    if (widgets->zoomSlider) {
        // Blocked, or the slider's rounded percentage could come back through onZoomSliderScroll
        // and replace the view's factor.
        const QSignalBlocker blocker(widgets->zoomSlider.data());
        widgets->zoomSlider->setValue(percentOf(factor));
    }
    if (widgets->zoomPercent)
        widgets->zoomPercent->setText(text);
}

void CameraManager::onObjectFocusActivated(QObject *object)
{
    Manager::onObjectFocusActivated(object);
    CameraView *view = cameraOf(object);
    // Focus on an object that is no camera view changes nothing here, and neither does the current
    // view getting it again.
    if (!view || object == m_focusedView)
        return;
    if (m_focusedView) {
        // This cuts all of the old view's signals to the manager, zoomChanged among them. If its
        // zoom is on show, showZoomOf connects that one signal again.
        disconnect(m_focusedView.data(), nullptr, this, nullptr);
        if (m_focusedView == m_zoomShownView)
            showZoomOf(m_zoomShownView.data());
        // With no view set, updateButtons first disables the controls; the new view's state is
        // read later, by viewChanged or through the signals connected below.
        m_focusedView.clear();
        updateButtons();
    }
    OrvanBase::connectByName(object, "selectionChanged()", this, "updateButtons()");
    OrvanBase::connectByName(object, "stateChanged()", this, "updateButtons()");
    // A view with a zoom factor takes over the zoom display, and showZoomOf connects its signal;
    // the other branch connects the signal without changing which view is shown.
    if (view->hasZoomFactor())
        showZoomOf(object);
    else
        OrvanBase::connectByName(object, "zoomChanged(double)", this, "handleZoomChanged(double)");
    if (view->canEnableThreeD())
        OrvanBase::connectByName(object, "threeDEnabledChanged(bool)", this, "handleThreeDEnabledChanged(bool)");
    m_focusedView = object;
}

void CameraManager::onObjectFocusDeactivated(QObject *object)
{
    Manager::onObjectFocusDeactivated(object);
    if (!cameraOf(object))
        return;
    disconnect(object, nullptr, this, nullptr);
    // The disconnect above also cut the zoom signal, which the display still needs while the view
    // is without the focus.
    if (object == m_zoomShownView)
        showZoomOf(object);
    if (object == m_focusedView)
        m_focusedView.clear();
    // Comes after m_focusedView is cleared, so the commands of a view that lost the focus end up
    // disabled.
    updateButtons();
}

// Joins the wheels and the view in both directions: the view's signals set the wheels, and wheel
// moves call the view. Rotation and tilt are handled apart because a view may offer only one of
// them, but both wheels must exist.
void CameraManager::connectWheels(QObject *viewObject, CameraView *view)
{
    UIUtil::ThumbWheel *rotation = m_widgets->rotationWheel;
    UIUtil::ThumbWheel *tilt = m_widgets->tiltWheel;
    if (!rotation || !tilt)
        return;
    // view is a plain interface pointer to the same object, so each lambda tests this guard before
    // using it.
    const QPointer<QObject> guard(viewObject);
    if (view->canRotate()) {
        // viewChanged can come again for the same view, so old links between the two are removed
        // first; otherwise one wheel move would call the view several times.
        disconnect(viewObject, nullptr, rotation, nullptr);
        disconnect(rotation, nullptr, viewObject, nullptr);
        OrvanBase::connectByName(viewObject, "rotChanged(double)", rotation, "setValue(double)");
        connect(rotation, &QAbstractSlider::valueChanged, viewObject, [guard, view](int value) {
            if (guard)
                view->setRotation(value);
        });
        // The wheel takes over the view's angle with signals blocked, or this first value would be
        // written back to the view.
        const QSignalBlocker blocker(rotation);
        rotation->setValue(view->rotation());
    }
    if (view->canTilt()) {
        disconnect(viewObject, nullptr, tilt, nullptr);
        disconnect(tilt, nullptr, viewObject, nullptr);
        OrvanBase::connectByName(viewObject, "tiltChanged(double)", tilt, "setValue(double)");
        connect(tilt, &QAbstractSlider::valueChanged, viewObject, [guard, view](int value) {
            if (guard)
                view->setTilt(value);
        });
        const QSignalBlocker blocker(tilt);
        tilt->setValue(view->tilt());
    }
}

void CameraManager::viewChanged(QObject *object)
{
    Manager::viewChanged(object);
    // Only the focused view drives the controls, so changes of other views are dropped.
    if (!object || object != m_focusedView)
        return;
    updateButtons();
    if (CameraView *view = cameraOf(object))
        connectWheels(object, view);
}

void CameraManager::viewRemoved(QObject *object)
{
    Manager::viewRemoved(object);
    // m_focusedView is still set at this point, so null is passed explicitly to disable the
    // controls.
    if (object && object == m_focusedView)
        updateButtons(nullptr, m_widgets.get());
}

void CameraManager::addToPieMenu(CameraView *view, UIUtil::PieMenuIF *menu, bool readOnly)
{
    (void)view;
    if (!menu || readOnly || !m_widgets || !m_widgets->threeD || !threeDOption())
        return;
    // The command may be deleted or disabled while the menu is open, so the callback holds a
    // guarded pointer and tests both when the entry is picked.
    QPointer<QAction> action(m_widgets->threeD.data());
    menu->insertItem(svgIcon("3dmode"), action, [action]() {
        if (action && action->isEnabled())
            action->toggle();
    });
}

void CameraManager::addToContextMenu(CameraView *view, QMenu *menu, bool readOnly)
{
    if (!menu || !view || readOnly || !m_widgets)
        return;
    if (threeDOption()) {
        const QPixmap pixmap = icons() ? icons()->pixmap(QStringLiteral("3dmode"), MenuPixmapSize) : QPixmap();
        // This entry belongs to the menu and shows the given view's state at this moment. Picking
        // it toggles the shared command, which works on the focused view.
        QAction *entry = menu->addAction(QIcon(pixmap), tr("&3D Mode"));
        entry->setCheckable(true);
        entry->setChecked(view->isThreeDEnabled());
        entry->setEnabled(view->canEnableThreeD());
        connect(entry, &QAction::triggered, this, &CameraManager::toggleThreeD);
    }
    // Comes after the 3-D entry, so a view that cannot zoom still gets that one.
    if (!view->canZoom())
        return;
    if (!menu->actions().isEmpty())
        menu->addSeparator();
    menu->addSeparator();
    // The zoom entries are the shared actions, so what updateButtons disabled, for instance under
    // another holder's lock, is disabled here as well.
    if (m_widgets->zoomIn)
        menu->addAction(m_widgets->zoomIn);
    if (m_widgets->zoomOut)
        menu->addAction(m_widgets->zoomOut);
    if (view->canZoomToFit() && m_widgets->zoomToFit)
        menu->addAction(m_widgets->zoomToFit);
}

} // namespace CameraMan
} // namespace Orvan
