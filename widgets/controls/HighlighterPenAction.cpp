/*
 * Keeps an action's icon, text and tool tip in step with one highlighter colour. Setting the
 * colour redraws the icon and, while no title is set, renames the action; triggering it sends the
 * colour along.
 */
#include "widgets/controls/HighlighterPenAction.h"

#include "richtext/NamedColors.h"
#include "widgets/IconLookup.h"
#include "widgets/controls/ImageUtils.h"

#include <QPixmap>

namespace Orvan {
namespace OrvanWidgets {

HighlighterPenAction::HighlighterPenAction(QObject *parent, int iconSize)
    : Action(parent)
    , m_iconSize(iconSize)
{
    updateIcon();
    setText(UIUtil::colorToText(m_color));
    setToolTip(tr("Text Highlighter"));
    // QAction's own signal carries a checked flag, so handleTriggered turns it into the overload
    // with the colour.
    connect(this, &QAction::triggered, this, &HighlighterPenAction::handleTriggered);
}

HighlighterPenAction::~HighlighterPenAction() = default;

void HighlighterPenAction::updateIcon()
{
    // The pen picture is drawn in pure red, which is the part that takes the colour.
    const QPixmap pen = databasePixmap(QStringLiteral("highlighterpenred"));
    if (pen.isNull()) {
        setIcon(QIcon());
        return;
    }
    // Recolouring comes before scaling because smooth scaling blends the pure red with its
    // neighbours into in-between shades.
    const QImage coloured = UIUtil::replaceColor(pen.toImage(), QColor(255, 0, 0), m_color);
    setIcon(QIcon(QPixmap::fromImage(
        coloured.scaled(m_iconSize, m_iconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))));
}

void HighlighterPenAction::setColor(const QColor &color)
{
    m_color = color;
    updateIcon();
    // A title takes precedence over the colour's name, so a later colour change leaves its text
    // alone.
    if (m_title.isEmpty()) {
        setText(UIUtil::colorToText(m_color));
        setToolTip(tr("Text Highlighter"));
    }
}

void HighlighterPenAction::setTitle(const QString &title)
{
    m_title = title;
    setText(title);
}

void HighlighterPenAction::handleTriggered()
{
    emit triggered(m_color);
}

} // namespace OrvanWidgets
} // namespace Orvan
