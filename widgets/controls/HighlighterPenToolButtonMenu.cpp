/*
 * Fills a tool button's menu with one highlighter action per colour, an entry for no highlight and
 * a reset entry. A triggered pen becomes the button's default action, and that default action is
 * the only record of the current colour: setCurrentColor sets it and currentColor reads it back.
 * The pens are held through guarded pointers, so loops that use a pen check it first.
 */
#include "widgets/controls/HighlighterPenToolButtonMenu.h"

#include "richtext/TextForms.h"
#include "widgets/controls/HighlighterPenAction.h"

#include <QMenu>
#include <QMetaType>

namespace Orvan {
namespace OrvanWidgets {

HighlighterPenToolButtonMenu::HighlighterPenToolButtonMenu(QWidget *parent, int iconSize)
    : UIUtil::ToolButtonMenu(parent)
{
    // Registering the type by name lets lists of colours travel through queued connections.
    qRegisterMetaType<QList<QColor>>("QList<QColor>");
    menu()->setTitle(tr("Text Highlighter"));
    const char *const colours[] = {"#ffff00", "#00ff00", "#0000ff", "#ff00ff", "#ff0000",
                                   "#808080", "#c0c0c0", "#000000", "#000000"};
    const int count = int(sizeof(colours) / sizeof(colours[0]));
    for (int i = 0; i < count; ++i) {
        auto *pen = new HighlighterPenAction(this, iconSize);
        // The last entry takes the highlight away.
        if (i == count - 1) {
            pen->setColor(Qt::transparent);
            // Has to follow setColor, which names an untitled action after its colour and would
            // overwrite this text.
            pen->setText(tr("none"));
        } else {
            pen->setColor(UIUtil::colorFromString(QString::fromLatin1(colours[i])));
        }
        // Direct connections run in the order they were made, so the default action has already
        // changed when applyHighlighterPen is reached.
        connect(pen, QOverload<const QColor &>::of(&HighlighterPenAction::triggered), this,
                &HighlighterPenToolButtonMenu::setCurrentColor);
        connect(pen, QOverload<const QColor &>::of(&HighlighterPenAction::triggered), this,
                &HighlighterPenToolButtonMenu::applyHighlighterPen);
        m_palette.append(pen);
        menu()->addAction(pen);
    }
    // Stays out of m_palette, so setEnabled and the colour lookups pass it by. Its plain triggered
    // signal goes to resetHighlighterPen and does not change the current colour.
    m_reset = new HighlighterPenAction(this, iconSize);
    m_reset->setTitle(tr("Reset all..."));
    connect(m_reset.data(), &QAction::triggered, this, &HighlighterPenToolButtonMenu::resetHighlighterPen);
    menu()->addAction(m_reset.data());
    // Needs the filled palette; the first pen is the current colour until another is chosen.
    setDefaultAction(m_palette.first().data());
}

HighlighterPenToolButtonMenu::~HighlighterPenToolButtonMenu() = default;

HighlighterPenAction *HighlighterPenToolButtonMenu::resetEntry() const
{
    return m_reset.data();
}

QList<HighlighterPenAction *> HighlighterPenToolButtonMenu::paletteEntries() const
{
    QList<HighlighterPenAction *> result;
    // An entry is null if its action has been deleted, so positions still match the palette.
    for (const QPointer<HighlighterPenAction> &pen : m_palette)
        result.append(pen.data());
    return result;
}

void HighlighterPenToolButtonMenu::setEnabled(bool enabled)
{
    // The qualified call reaches Qt's version instead of calling this method again.
    QToolButton::setEnabled(enabled);
    for (const QPointer<HighlighterPenAction> &pen : qAsConst(m_palette)) {
        if (pen)
            pen->setEnabled(enabled);
    }
}

void HighlighterPenToolButtonMenu::setCurrentColor(const QColor &color)
{
    for (const QPointer<HighlighterPenAction> &pen : qAsConst(m_palette)) {
        // The first pen with an equal colour wins; a colour outside the palette leaves the current
        // pen in place.
        if (pen && pen->color() == color) {
            setDefaultAction(pen.data());
            return;
        }
    }
}

QColor HighlighterPenToolButtonMenu::currentColor()
{
    for (const QPointer<HighlighterPenAction> &pen : qAsConst(m_palette)) {
        if (pen && pen.data() == defaultAction())
            return pen->color();
    }
    // Reached when no palette pen is the default action; the answer then equals the colour of the
    // entry without highlight.
    return QColor(Qt::transparent);
}

void HighlighterPenToolButtonMenu::setColorPalette(const QList<QColor> &)
{
}

QList<QColor> HighlighterPenToolButtonMenu::colorPalette()
{
    return QList<QColor>();
}

} // namespace OrvanWidgets
} // namespace Orvan
