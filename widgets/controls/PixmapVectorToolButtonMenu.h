#pragma once

#include "widgets/controls/ToolButtonMenu.h"

#include <QList>
#include <QPair>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVector>

namespace Orvan {
namespace OrvanWidgets {

// A menu of (picture, text) entries given at run time. Every activation, from the menu or
// from the button, reports the entry's index once through clicked(int).
class PixmapVectorToolButtonMenu : public UIUtil::ToolButtonMenu
{
    Q_OBJECT
public:
    PixmapVectorToolButtonMenu(QWidget *parent, const QString &title, int iconSize);
    ~PixmapVectorToolButtonMenu() override;

    // Replaces the entries; the first becomes the one shown.
    void setItems(const QVector<QPair<QPixmap, QString>> &items);
    // The button and every entry.
    void setEnabled(bool enabled);
    QList<QAction *> entries() const;

signals:
    void currentIndexChanged(int index);
    void clicked(int index);

public slots:
    // Shows the entry without reporting it; an index out of range changes nothing.
    void setCurrentIndex(int index);
    void handleClicked();
    void handleTriggered(QAction *action);

private:
    QList<QPointer<QAction>> m_entries;
};

} // namespace OrvanWidgets
} // namespace Orvan
