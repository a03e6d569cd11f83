/*
 * Supplies the shared behaviour of document views: activation state with its border, log
 * forwarding, menu entries and empty defaults for content. A switcher's signals run the activation
 * slots, which update the state first and then announce it. Views override image() and its
 * companions, and the helpers here work through those overrides.
 */
#include "framework/views/DocViewFrame.h"

#include "framework/managers/Container.h"
#include "framework/views/DocViewFrameMenuFiller.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/MetaConnect.h"
#include "framework/managers/WidgetActivationSwitcher.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Orvan {
namespace DocWindowMan {

DocViewFrame::DocViewFrame(QWidget *parent, const char *name, Qt::WindowFlags flags, QObject *container,
                           bool framed)
    : QFrame(parent, flags)
    , m_container(container)
    , m_framed(framed)
    , m_id(QUuid::createUuid())
{
    if (name)
        setObjectName(QString::fromUtf8(name));
    // An unframed view keeps QFrame's default focus policy and border; a framed one starts raised,
    // matching m_active being false.
    if (m_framed) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(2);
        setMidLineWidth(2);
        setFocusPolicy(Qt::ClickFocus);
    }
    auto *switcher = new UIUtil::WidgetActivationSwitcher(this, this);
    // The slots are virtual, so a view's override runs through these same connections.
    connect(switcher, qOverload<>(&UIUtil::WidgetActivationSwitcher::activated), this,
            &DocViewFrame::onDocViewFrameActivated);
    connect(switcher, qOverload<>(&UIUtil::WidgetActivationSwitcher::deactivated), this,
            &DocViewFrame::onDocViewFrameDeactivated);
}

DocViewFrame::~DocViewFrame() = default;

void DocViewFrame::connectLogMessages()
{
    auto *container = qobject_cast<OrvanBase::Container *>(m_container.data());
    if (!container || !container->logTarget())
        return;
    // Qt::UniqueConnection keeps a repeated call from delivering each message twice.
    OrvanBase::connectByName(this, "logMessage(int,QString)", container->logTarget(), "logMessage(int,QString)",
                             Qt::UniqueConnection);
}

void DocViewFrame::postStartup()
{
}

void DocViewFrame::disconnectDocument()
{
}

bool DocViewFrame::isActive() const
{
    return m_active;
}

void DocViewFrame::setActive(bool active)
{
    // A repeated call with the same state ends here, leaving the border alone.
    if (active == m_active)
        return;
    if (active) {
        m_active = true;
        if (m_framed)
            setFrameShadow(QFrame::Sunken);
    } else {
        if (m_framed)
            setFrameShadow(QFrame::Raised);
        m_active = false;
    }
}

QImage DocViewFrame::image() const
{
    return QImage();
}

QImage DocViewFrame::imageFitting(const QSize &size) const
{
    const QImage whole = image();
    // A null image is returned as it is, because there is nothing to scale. Otherwise the result
    // fits inside the size: 800x600 asked to fit 400x400 becomes 400x300.
    return whole.isNull() ? whole : whole.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool DocViewFrame::hasImage() const
{
    return false;
}

QPicture DocViewFrame::picture(bool) const
{
    return QPicture();
}

bool DocViewFrame::hasPicture() const
{
    return false;
}

QString DocViewFrame::imageMap() const
{
    return QString();
}

QString DocViewFrame::selectedText() const
{
    return QString();
}

bool DocViewFrame::hasSelectedText() const
{
    return false;
}

void DocViewFrame::emitLogMessage(int level, const QString &text)
{
    emit logMessage(level, text);
}

void DocViewFrame::addToContextMenu(QMenu *menu, bool readOnly)
{
    // The filler's answer whether it added an entry is dropped here.
    auto *filler = OrvanBase::managerInterface<DocViewFrameMenuFiller>(m_container, OrvanBase::ManagerKind::DocWindows);
    if (filler)
        filler->addFullScreenAction(this, menu, readOnly);
}

void DocViewFrame::addWindowMenuEntries(QMenu *menu)
{
    auto *filler = OrvanBase::managerInterface<DocViewFrameMenuFiller>(m_container, OrvanBase::ManagerKind::DocWindows);
    if (filler)
        filler->addWindowMenuEntries(this, menu);
}

void DocViewFrame::refresh(bool)
{
}

void DocViewFrame::reload()
{
}

void DocViewFrame::copyImageToClipboard()
{
    QGuiApplication::clipboard()->setImage(image());
}

void DocViewFrame::reset()
{
}

void DocViewFrame::onDocViewFrameActivated()
{
    // The state is set before the signal, so receivers already see isActive() as true. The signal
    // goes out even if the frame was active before, whereas calling setActive() directly announces
    // nothing.
    setActive(true);
    emit activated(this);
}

void DocViewFrame::onDocViewFrameDeactivated()
{
    // Same order as on activation: receivers find the frame already inactive.
    setActive(false);
    emit deactivated(this);
}

} // namespace DocWindowMan
} // namespace Orvan
