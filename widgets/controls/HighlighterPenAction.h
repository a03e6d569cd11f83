#pragma once

#include "widgets/controls/Action.h"

#include <QColor>

namespace Orvan {
namespace OrvanWidgets {

// One colour of the text highlighter: its icon is a highlighter pen in that colour, and it
// reports the colour when triggered. Without a title it is named after its colour.
class HighlighterPenAction : public Action
{
    Q_OBJECT
public:
    HighlighterPenAction(QObject *parent, int iconSize);
    ~HighlighterPenAction() override;

    QColor color() const { return m_color; }
    QString title() const { return m_title; }

signals:
    void triggered(const QColor &color);

public slots:
    void setColor(const QColor &color);
    void setTitle(const QString &title);
    void handleTriggered();

private:
    void updateIcon();

    QColor m_color = Qt::transparent;
    QString m_title;
    int m_iconSize;
};

} // namespace OrvanWidgets
} // namespace Orvan
