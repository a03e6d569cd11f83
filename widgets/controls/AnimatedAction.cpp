/*
 * Pulses an action's icon while the action is checked. The toggled signal starts or stops a timer,
 * and its ticks walk an index up and down the frame list. The timer follows the checked state
 * alone; whether the option is on is tested in the tick.
 */
#include "widgets/controls/AnimatedAction.h"

#include "framework/options/OptionsSettingsContainer.h"
#include "framework/options/OptionsSignaller.h"
#include "widgets/IconLookup.h"
#include "widgets/ProgramOptions.h"

#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace Orvan {
namespace OrvanWidgets {

namespace {
const int kAnimationIntervalMs = 200;
} // namespace

AnimatedAction::AnimatedAction(const char *iconName, const QString &text, const QKeySequence &shortcut,
                               QObject *parent, const char *name)
    : Action(databaseIcon(QString::fromLatin1(iconName)), text, shortcut, parent, name)
    , m_timer(new QTimer(this))
    , m_iconName(QString::fromLatin1(iconName))
{
    connect(m_timer, &QTimer::timeout, this, &AnimatedAction::tick);
    connect(this, &QAction::toggled, this, &AnimatedAction::actionToggled);
    m_frameIndex = m_restIndex;
    m_step = 1;
    // The signaller reports only later changes, so the present value is applied by hand.
    setAnimationEnabled(programOptions()->animateActionButtons());
    if (OptionsUI::OptionsSignaller *signaller = programOptionsSignaller())
        connect(signaller, &OptionsUI::OptionsSignaller::animateActionButtonsChanged, this,
                &AnimatedAction::setAnimationEnabled);
}

AnimatedAction::~AnimatedAction() = default;

QList<int> AnimatedAction::frameSizes(int buttonSize)
{
    const int count = buttonSize / 4;
    const int smallest = 3 * buttonSize / 4;
    const int canvas = 5 * buttonSize / 4;
    QList<int> sizes;
    // A single frame (buttons below 8 pixels) shows the icon at full canvas size.
    if (count == 1)
        sizes.append(canvas);
    // For a button size of 32 there are 8 frames between 24 and 40: 24, 26, 28, 30, 33, 35, 37 and
    // 40. The test for more than one frame also keeps the divisor above zero, and sizes below 4
    // give an empty list.
    for (int g = 0; count > 1 && g < count; ++g)
        sizes.append(int(double(g) / (count - 1) * (canvas - smallest) + smallest));
    return sizes;
}

bool AnimatedAction::isAnimating() const
{
    return m_timer->isActive();
}

void AnimatedAction::setAnimationEnabled(bool enabled)
{
    m_enabled = enabled;
    // Frames already drawn stay in memory when the option goes off; turning it on drops them, so
    // that they are redrawn for the current button size.
    if (!enabled)
        return;
    // The frames are drawn when they are first asked for: a window makes many animated
    // buttons, and few of them ever run. The size they will have is known now.
    m_frames.clear();
    m_restIndex = frameSizes(databaseButtonSize()).size() / 2;
}

const QList<QIcon> &AnimatedAction::ensureFrames() const
{
    if (m_enabled && m_frames.isEmpty())
        buildFrames();
    return m_frames;
}

void AnimatedAction::buildFrames() const
{
    const int buttonSize = databaseButtonSize();
    const int canvas = 5 * buttonSize / 4;
    const QIcon source = databaseIcon(m_iconName);
    const QList<int> sizes = frameSizes(buttonSize);
    m_frames.clear();
    for (int h : sizes) {
        QIcon frame;
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Disabled}) {
            QPixmap pixmap(canvas, canvas);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            // Centred, then shifted one pixel up and left: canvas 40 and side 24 give 20 - 12 - 1
            // = 7.
            const int offset = canvas / 2 - h / 2 - 1;
            painter.drawPixmap(offset, offset, source.pixmap(QSize(h, h), mode, QIcon::On));
            // Painting has to end before the icon takes its copy of the pixmap.
            painter.end();
            frame.addPixmap(pixmap, mode, QIcon::On);
        }
        m_frames.append(frame);
    }
    m_restIndex = sizes.size() / 2;
}

void AnimatedAction::actionToggled(bool on)
{
    if (on) {
        if (!m_timer->isActive())
            m_timer->start(kAnimationIntervalMs);
        return;
    }
    m_timer->stop();
    // The next run starts from the middle frame and grows first.
    m_frameIndex = m_restIndex;
    m_step = 1;
    setIcon(databaseIcon(m_iconName));
}

void AnimatedAction::tick()
{
    if (!m_enabled) {
        // Resetting the index makes the following ticks idle, although the timer keeps running.
        if (m_frameIndex != m_restIndex) {
            m_frameIndex = m_restIndex;
            m_step = 1;
            setIcon(databaseIcon(m_iconName));
        }
        return;
    }
    const QList<QIcon> &frames = ensureFrames();
    // Also covers an empty list and an index left over from a longer one.
    if (m_frameIndex < 0 || m_frameIndex >= frames.size())
        return;
    setIcon(frames.at(m_frameIndex));
    m_frameIndex += m_step;
    // With 8 frames the step turns at index 7 and again at index 0, so each end shows once per
    // swing and a full cycle takes 14 ticks, or 2.8 seconds.
    if (m_frameIndex > frames.size() - 2)
        m_step = -1;
    if (m_frameIndex < 1)
        m_step = 1;
}

} // namespace OrvanWidgets
} // namespace Orvan
