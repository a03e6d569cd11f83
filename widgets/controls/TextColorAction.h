#pragma once

#include "widgets/controls/Action.h"

#include <QColor>

namespace Orvan {
namespace OrvanWidgets {

// The text-colour command: its icon is a letter A over a swatch of the current colour.
class TextColorAction : public Action
{
    Q_OBJECT
public:
    TextColorAction(const QString &text, const QKeySequence &shortcut, QObject *parent, const char *name,
                    int iconSize);
    TextColorAction(const QString &text, QObject *parent, int iconSize);
    ~TextColorAction() override;

    QColor textColor() const { return m_color; }
    // The icon's picture for a colour; the transparent colour shows the word "none".
    static QPixmap iconPixmap(const QColor &color, int size);

public slots:
    void setTextColor(const QColor &color);

private:
    QColor m_color = Qt::black;
    int m_iconSize;
};

} // namespace OrvanWidgets
} // namespace Orvan
