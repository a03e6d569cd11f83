/*
 * Reports running and not running as signals; a pause counts as stopped and a resume as started.
 */
#include "widgets/controls/VariantAnimation.h"

namespace Orvan {
namespace UIUtil {

VariantAnimation::VariantAnimation(QObject *parent)
    : QVariantAnimation(parent)
{
}

void VariantAnimation::updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    QVariantAnimation::updateState(newState, oldState);
    // Going from Paused to Stopped emits nothing, as stopped was already sent.
    if (oldState == Running && (newState == Stopped || newState == Paused))
        emit stopped();
    else if (newState == Running && (oldState == Stopped || oldState == Paused))
        emit started();
}

// Left empty: QVariantAnimation emits valueChanged itself.
void VariantAnimation::updateCurrentValue(const QVariant &)
{
}

} // namespace UIUtil
} // namespace Orvan
