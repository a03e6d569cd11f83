#pragma once

#include <QVariantAnimation>

namespace Orvan {
namespace UIUtil {

// A variant animation that says when it starts and stops running; listeners follow its
// inherited valueChanged signal.
class VariantAnimation : public QVariantAnimation
{
    Q_OBJECT
public:
    explicit VariantAnimation(QObject *parent = nullptr);

signals:
    void started();
    void stopped();

protected:
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;
    void updateCurrentValue(const QVariant &value) override;
};

} // namespace UIUtil
} // namespace Orvan
