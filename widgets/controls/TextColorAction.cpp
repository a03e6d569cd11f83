/*
 * Keeps an action's icon in step with its text colour. The constructors and setTextColor share one
 * path: the colour is stored, iconPixmap paints a fresh picture at the fixed icon size, and that
 * picture becomes the icon.
 */
#include "widgets/controls/TextColorAction.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace Orvan {
namespace OrvanWidgets {

TextColorAction::TextColorAction(const QString &text, const QKeySequence &shortcut, QObject *parent,
                                 const char *name, int iconSize)
    : Action(text, shortcut, parent, name)
    , m_iconSize(iconSize)
{
    setTextColor(m_color);
}

TextColorAction::TextColorAction(const QString &text, QObject *parent, int iconSize)
    : Action(text, parent)
    , m_iconSize(iconSize)
{
    setTextColor(m_color);
}

TextColorAction::~TextColorAction() = default;

void TextColorAction::setTextColor(const QColor &color)
{
    m_color = color;
    setIcon(QIcon(iconPixmap(color, m_iconSize)));
}

QPixmap TextColorAction::iconPixmap(const QColor &color, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font(QStringLiteral("Calisto MT"));
    font.setWeight(QFont::Bold);
    // QFont takes only sizes above zero, so tiny icons are held at 1: size 16 gives 6, size 4
    // would give 0.
    font.setPointSize(qMax(1, size / 2 - 2));
    painter.setFont(font);
    const QString letter = QStringLiteral("A");
    // The grey letter goes first, one pixel down and right; the black one painted over it leaves a
    // shadow.
    painter.setPen(Qt::gray);
    painter.drawText(QRect(1, 1, size - 2, size / 2 - 2), Qt::AlignCenter, letter);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, size - 2, size / 2 - 2), Qt::AlignCenter, letter);
    const QRect swatch(2, size / 2, size - 2, size - 2);
    painter.setPen(Qt::black);
    // Just a fully transparent colour counts as none; a half transparent one still fills the
    // swatch.
    if (color.alpha() != 0) {
        painter.setBrush(color);
        painter.drawRect(swatch);
    } else {
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(swatch);
        font.setPointSize(qMax(1, size / 4));
        painter.setFont(font);
        // Centred in the part of the swatch that is on the picture, so the word is whole.
        painter.drawText(swatch.intersected(QRect(0, 0, size, size)), Qt::AlignCenter, tr("none"));
    }
    return pixmap;
}

} // namespace OrvanWidgets
} // namespace Orvan
