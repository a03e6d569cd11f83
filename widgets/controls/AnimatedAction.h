#pragma once

#include "widgets/controls/Action.h"

#include <QList>

class QTimer;

namespace Orvan {
namespace OrvanWidgets {

// A command for a long-running mode whose icon pulses (grows and shrinks) while it is
// checked. Follows the program option "animateactionbuttons".
class AnimatedAction : public Action
{
    Q_OBJECT
public:
    AnimatedAction(const char *iconName, const QString &text, const QKeySequence &shortcut, QObject *parent,
                   const char *name);
    ~AnimatedAction() override;

    // The sides of the frames for a button size: evenly from 3/4 to 5/4 of it, one frame per
    // four pixels.
    static QList<int> frameSizes(int buttonSize);

    bool animationEnabled() const { return m_enabled; }
    QList<QIcon> frames() const { return ensureFrames(); }
    int frameIndex() const { return m_frameIndex; }
    int restIndex() const { return m_restIndex; }
    bool isAnimating() const;

public slots:
    void tick();
    void actionToggled(bool on);
    void setAnimationEnabled(bool enabled);

private:
    const QList<QIcon> &ensureFrames() const;
    void buildFrames() const;

    bool m_enabled = false;
    QTimer *m_timer;
    QString m_iconName;
    mutable QList<QIcon> m_frames;
    int m_frameIndex = 0;
    int m_step = 1;
    mutable int m_restIndex = 0;
};

} // namespace OrvanWidgets
} // namespace Orvan
