/*
 * Makes a second combo box that works on a registered one's model and keeps the two in step.
 * Choices travel from the mirror to the registered box by connected signals. The current entry
 * travels back in two ways: through currentIndexChanged, and through an event filter that compares
 * the two indexes before the mirror is shown or painted.
 */
#include "ribbon/ribbon/RibbonComboMirror.h"

#include <QComboBox>
#include <QEvent>
#include <QFontComboBox>
#include <QSignalBlocker>
#include <QWidget>

namespace Orvan {
namespace RibbonMan {

// The mirror is the parent of this object, so the plain m_mirror pointer cannot outlive its
// target. The registered box may go first and is therefore held weakly.
RibbonComboMirror::RibbonComboMirror(QComboBox *mirror, QComboBox *registered)
    : QObject(mirror)
    , m_mirror(mirror)
    , m_registered(registered)
{
    mirror->installEventFilter(this);
}

QComboBox *RibbonComboMirror::create(QComboBox *registered)
{
    if (!registered)
        return nullptr;
    auto *mirror = new QComboBox(registered->parentWidget());
    share(mirror, registered);
    return mirror;
}

QFontComboBox *RibbonComboMirror::createFont(QFontComboBox *registered)
{
    if (!registered)
        return nullptr;
    auto *mirror = new QFontComboBox(registered->parentWidget());
    share(mirror, registered);
    // share() sees only a QComboBox, so the signal that a font box adds is connected here.
    QObject::connect(mirror, &QFontComboBox::currentFontChanged, registered, &QFontComboBox::currentFontChanged);
    return mirror;
}

void RibbonComboMirror::share(QComboBox *mirror, QComboBox *registered)
{
    mirror->setDuplicatesEnabled(registered->duplicatesEnabled());
    mirror->setWhatsThis(registered->whatsThis());
    mirror->setToolTip(registered->toolTip());
    mirror->setModel(registered->model());
    // The entry is set before the connections below exist; otherwise the registered box would
    // announce this first selection as a user's choice.
    mirror->setCurrentIndex(registered->currentIndex());

    // Signal to signal: the registered box announces the mirror's choice as its own, while
    // its own current entry stays as its manager left it.
    QObject::connect(mirror, qOverload<int>(&QComboBox::activated), registered, qOverload<int>(&QComboBox::activated));
    QObject::connect(mirror, qOverload<const QString &>(&QComboBox::activated), registered,
                     qOverload<const QString &>(&QComboBox::activated));
    QObject::connect(mirror, qOverload<int>(&QComboBox::currentIndexChanged), registered,
                     qOverload<int>(&QComboBox::currentIndexChanged));
    QObject::connect(mirror, qOverload<const QString &>(&QComboBox::currentIndexChanged), registered,
                     qOverload<const QString &>(&QComboBox::currentIndexChanged));
    QObject::connect(mirror, &QComboBox::currentTextChanged, registered, &QComboBox::currentTextChanged);
    QObject::connect(mirror, &QComboBox::editTextChanged, registered, &QComboBox::editTextChanged);
    QObject::connect(mirror, qOverload<int>(&QComboBox::highlighted), registered,
                     qOverload<int>(&QComboBox::highlighted));
    QObject::connect(mirror, qOverload<const QString &>(&QComboBox::highlighted), registered,
                     qOverload<const QString &>(&QComboBox::highlighted));

    // No pointer is kept, because the object is deleted with the mirror, its parent.
    new RibbonComboMirror(mirror, registered);
    // The mirror follows silently: an echo would make the registered box announce its own
    // change a second time.
    QObject::connect(registered, qOverload<int>(&QComboBox::currentIndexChanged), mirror, [mirror](int index) {
        const QSignalBlocker blocker(mirror);
        mirror->setCurrentIndex(index);
    });
}

void RibbonComboMirror::followRegistered()
{
    // The comparison also ends the repainting: with the mirror at 2 and the registered box at 4,
    // the first paint moves the mirror to 4, and the paint this causes finds them equal. A choice
    // in the mirror that is not carried over to the registered box is undone here in the same way.
    if (!m_registered || m_mirror->currentIndex() == m_registered->currentIndex())
        return;
    const QSignalBlocker blocker(m_mirror);
    m_mirror->setCurrentIndex(m_registered->currentIndex());
}

bool RibbonComboMirror::eventFilter(QObject *watched, QEvent *event)
{
    // Managers set their boxes with signals blocked; the mirror catches up before it is seen.
    if (watched == m_mirror && (event->type() == QEvent::Show || event->type() == QEvent::Paint))
        followRegistered();
    // The event is passed on, so the mirror still shows and paints itself.
    return QObject::eventFilter(watched, event);
}

} // namespace RibbonMan
} // namespace Orvan
