/*
 * Runs the command that opens a paint window on the picture of an idea and puts the result back.
 * Focus changes tell which view is followed; paintIdea() copies that view and its picture's id as
 * the source, so later focus changes do not redirect the painting. The checkable action and the
 * window mirror each other: unchecking closes the window, and closing the window unchecks the
 * action. Changed pictures return to the source through writeBack().
 */
#include "media/paint/ScribbleManager.h"

#include "core/Enums.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/MetaConnect.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/options/OptionsSignaller.h"
#include "framework/views/RibbonWindowIF.h"
#include "framework/views/ScribbleView.h"
#include "media/paint/ScribbleCanvas.h"
#include "media/paint/ScribbleWindow.h"
#include "widgets/ProgramOptions.h"
#include "widgets/windows/SDIMainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

namespace Orvan {
namespace Scribble {

namespace {

constexpr int ScribbleManagerCode = 19;
constexpr int ManagerPainterPage = 11;
constexpr int PaintToolsMenuId = 3;
constexpr int PaintInfoLevel = 3;
const char PaintCommandGroup[] = "scribbleman";

} // namespace

ScribbleManager::ScribbleManager(QObject *container)
    : Manager(ScribbleManagerCode, container)
{
    setObjectName(QStringLiteral("ScribbleManager"));
}

ScribbleManager::~ScribbleManager()
{
    // Done while the members still exist, since closing the window calls back into this object.
    clearUI();
}

void ScribbleManager::registerKind()
{
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::Scribble, [](OrvanBase::Container *container) {
        auto *manager = new ScribbleManager(container);
        // The container learns of the manager here as well as through the return value.
        container->setScribbleManager(manager);
        return manager;
    });
}

QString ScribbleManager::name() const
{
    return tr("ScribbleManager");
}

void ScribbleManager::setup(int pass, QObject *window)
{
    if (!window)
        return;
    // Pass 0 must come before pass 1, because placing needs the action made by creating. Other
    // passes do nothing.
    if (pass == 0)
        createActions(window);
    else if (pass == 1)
        placeActions(window);
}

void ScribbleManager::createActions(QObject *window)
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    auto *paint = new QAction(icons ? icons->icon(QStringLiteral("paint")) : QIcon(), tr("P&aint Idea"), window);
    paint->setObjectName(QStringLiteral("paintideascribbleman"));
    // The toggled signal also follows setChecked(), which is how paintIdeaClosed() reaches
    // paintIdea(false).
    connect(paint, &QAction::toggled, this, &ScribbleManager::paintIdea);
    paint->setCheckable(true);
    // Sets the visibility from the option now; the connection below keeps it in step with later
    // changes.
    paint->setVisible(OrvanWidgets::programOptions()->enableScribble());
    if (OptionsUI::OptionsSignaller *program = OrvanWidgets::programOptionsSignaller())
        connect(program, &OptionsUI::OptionsSignaller::enableScribbleChanged, paint, &QAction::setVisible);
    m_paintAction = paint;
    OrvanBase::Container *owner = container();
    if (owner)
        owner->registry()->registerAction(paint, QLatin1String(PaintCommandGroup), QStringLiteral("paintidea"));
    auto *ribbonWindow = dynamic_cast<OrvanBase::RibbonWindowIF *>(window);
    // The separate options command is made for ribbon windows alone.
    if (owner && ribbonWindow && ribbonWindow->isRibbonWindow()) {
        const QPixmap pixmap = icons ? icons->pixmap(QStringLiteral("paintoptions")) : QPixmap();
        auto *options = new QAction(QIcon(pixmap), tr("Paint Idea Options"), window);
        connect(options, &QAction::triggered, this, &ScribbleManager::onScribbleOptionsClicked);
        owner->registry()->registerAction(options, QLatin1String(PaintCommandGroup), QStringLiteral("paintideaoptions"));
        m_optionsAction = options;
    }
}

void ScribbleManager::placeActions(QObject *window)
{
    if (!m_paintAction)
        return;
    if (QToolBar *tools = OrvanBase::windowToolBar(container(), Global::Enums::ToolBarTools, window))
        tools->addAction(m_paintAction);
    OrvanBase::addMenuGroup(OrvanBase::windowMenu(container(), PaintToolsMenuId, window), {m_paintAction});
}

void ScribbleManager::connectDocumentLocks()
{
    // A unique connection, so calling this again does not make updateButtons() run twice per
    // clipboard change.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &ScribbleManager::updateButtons,
            Qt::UniqueConnection);
}

void ScribbleManager::clearUI()
{
    // Keeps askBeforeDropping() from putting a question while everything is being taken down;
    // paintIdea(false) writes a changed picture back without asking.
    m_closing = true;
    paintIdea(false);
    m_closing = false;
    // The window is the action's parent and may have deleted it already; the pointer is then null
    // and deleting it does nothing.
    delete m_paintAction.data();
    delete m_optionsAction.data();
}

void ScribbleManager::updateButtons()
{
    if (m_paintAction)
        m_paintAction->setEnabled(true);
}

// --- the followed view

void ScribbleManager::onObjectFocusActivated(QObject *object)
{
    Manager::onObjectFocusActivated(object);
    auto *view = dynamic_cast<ScribbleView *>(object);
    // An object that is no paintable view leaves the followed one in place.
    if (!view || object == m_viewObject)
        return;
    // The former view's signals are cut before the new one is connected, so it no longer triggers
    // updates here.
    if (m_viewObject)
        disconnect(m_viewObject.data(), nullptr, this, nullptr);
    OrvanBase::connectByName(object, "selectionChanged()", this, "updateButtons()");
    OrvanBase::connectByName(object, "stateChanged()", this, "updateButtons()");
    // Both pointers are set together. The interface pointer cannot notice that its view was
    // deleted, so m_viewObject is tested before m_view is used.
    m_viewObject = object;
    m_view = view;
}

void ScribbleManager::onObjectFocusDeactivated(QObject *object)
{
    Manager::onObjectFocusDeactivated(object);
    // The view stays the one painted for: the paint window or the clip-art panel takes the
    // focus on the way to the command.
    if (dynamic_cast<ScribbleView *>(object))
        disconnect(object, nullptr, this, nullptr);
}

void ScribbleManager::viewChanged(QObject *view)
{
    Manager::viewChanged(view);
    if (view && view == m_viewObject)
        updateButtons();
}

// --- the paint window

void ScribbleManager::paintIdea(bool on)
{
    if (!on) {
        if (!m_window)
            return;
        // Must happen while m_window is set, since writeBack() reads the canvas through it.
        if (m_window->canvas() && m_window->canvas()->isModified())
            writeBack();
        ScribbleWindow *window = m_window.data();
        // Cleared before closing, so the slots called by close() find no current window: no
        // question is asked and paintIdea() is not entered a second time for it.
        m_window.clear();
        window->close();
        return;
    }
    if (m_window) {
        // A second request brings the window up again on the idea's picture; strokes that
        // would be wiped go back to the idea they were painted for first.
        if (m_window->canvas()->isModified())
            writeBack();
        m_window->canvas()->clearImage();
    } else {
        OrvanBase::Container *owner = container();
        QMainWindow *main = owner ? owner->mainWindow() : nullptr;
        // A main window of another type gives null, and the paint window then has no parent.
        auto *parent = qobject_cast<OrvanWidgets::SDIMainWindow *>(main);
        auto *window = new ScribbleWindow(owner, parent);
        m_window = window;
        window->setWindowTitle(tr("Paint Idea"));
        // Slots run in the order they are connected, and the question must come first. When the
        // action is checked it stays silent, and paintIdeaClosed() then unchecks the action, which
        // runs paintIdea(false) and writes the picture back. When the action is unchecked that
        // path does not run, so the question is the one chance to keep the painting.
        connect(window, &OrvanWidgets::MainWindow::aboutToClose, this, &ScribbleManager::askBeforeDropping);
        connect(window, &OrvanWidgets::MainWindow::aboutToClose, this, &ScribbleManager::paintIdeaClosed);
        // Covers a window that is deleted without being closed first.
        connect(window, &QObject::destroyed, this, &ScribbleManager::paintIdeaClosed);
        connect(window, &ScribbleWindow::fileSaved, this, &ScribbleManager::handleFileSaved);
    }
    m_window->show();
    m_window->raise();
    // The source changes here, after any write-back above that was meant for the former idea.
    m_sourceObject = m_viewObject;
    m_source = m_viewObject ? m_view : nullptr;
    // The id ties the painting to this picture, so writeBack() can name it even if the selection
    // has moved on.
    m_sourceId = m_source ? m_source->imageSource() : QUuid();
    if (m_source) {
        // Asked for after show(), when the canvas has its size on screen. A null picture leaves
        // the canvas empty.
        const QImage picture = m_source->image(m_window->canvas()->size());
        if (!picture.isNull())
            m_window->canvas()->setImage(picture);
    }
}

void ScribbleManager::writeBack()
{
    if (!m_window || !m_window->canvas() || !m_window->canvas()->isModified())
        return;
    const QImage picture = m_window->canvas()->image();
    // Without a living source view there is nowhere to put the picture, and nothing is reported.
    if (picture.isNull() || !m_sourceObject || !m_source)
        return;
    // The view may refuse the picture, for which the log gets a message.
    if (!m_source->setImageFor(m_sourceId, picture))
        emitLogMessage(PaintInfoLevel, tr("The painted picture could not be put into the idea."));
}

void ScribbleManager::askBeforeDropping()
{
    // Closed by the window itself while the command was not checked (opened from the
    // clip-art panel): a painting would otherwise be lost without a word.
    if (m_closing || !m_window || (m_paintAction && m_paintAction->isChecked()))
        return;
    ScribbleCanvas *canvas = m_window->canvas();
    // Nothing painted or no idea to receive it means there is nothing to ask.
    if (!canvas || !canvas->isModified() || !m_source || !m_sourceObject)
        return;
    // Yes is the default, so pressing Enter keeps the work.
    const int answer = UIUtil::MsgBox::question(m_window, tr("Paint Idea"),
                                                tr("Put the painted picture into the idea?"),
                                                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        writeBack();
}

void ScribbleManager::paintIdeaClosed()
{
    // The end of an earlier window, deleted late, says nothing about the one open now.
    QObject *closing = sender();
    if (closing && m_window && closing != m_window.data())
        return;
    // If the action was checked, this runs paintIdea(false) through its toggled signal; if not,
    // nothing happens.
    if (m_paintAction)
        m_paintAction->setChecked(false);
}

void ScribbleManager::handleFileSaved(const QString &fileName)
{
    emit fileSaved(fileName);
}

void ScribbleManager::onScribbleOptionsClicked()
{
    // The settings manager is looked up at each click and called by method name, so its class need
    // not be known here. Without one the command does nothing.
    QObject *settings = OrvanBase::managerOfKind(container(), OrvanBase::ManagerKind::Settings);
    if (settings)
        QMetaObject::invokeMethod(settings, "launchSettings", Q_ARG(int, ManagerPainterPage), Q_ARG(bool, true), Q_ARG(int, -1));
}

} // namespace Scribble
} // namespace Orvan
