#pragma once

#include "widgets/controls/PixmapVectorToolButtonMenu.h"

#include <QString>
#include <QVector>

namespace Orvan {
namespace Document {
class IdeaMapStyle;
}

namespace IdeaStatusMan {

// The idea-status button: one entry per status marker of an idea-map style whose picture
// the marker database holds. A marker without a picture gets no entry, so an entry's
// position and the status it stands for can differ; the menu translates between them.
class IdeaStatusToolButtonMenu : public Orvan::OrvanWidgets::PixmapVectorToolButtonMenu
{
    Q_OBJECT
public:
    IdeaStatusToolButtonMenu(QWidget *parent, Orvan::Document::IdeaMapStyle *style);
    ~IdeaStatusToolButtonMenu() override;

    // Rebuilds the entries from the style; without a style the entries stay.
    void setIdeaMapStyle(Orvan::Document::IdeaMapStyle *style);
    void clearEntries();

    // The status an entry stands for, and the entry of a status; -1 when there is none.
    int statusOfEntry(int entry) const;
    int entryOfStatus(int status) const;

public slots:
    void handleIdeaStatusMarkerChanged(int index, const QString &text, const QString &fileName);

private:
    QVector<int> m_statuses;
};

} // namespace IdeaStatusMan
} // namespace Orvan
