#include "editors/status/IdeaStatusToolButtonMenu.h"

#include "document/styles/IdeaMapStyle.h"
#include "framework/icons/MarkerDatabaseImpl.h"
#include "widgets/IconLookup.h"

#include <QAction>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QStringList>

namespace Orvan {
namespace IdeaStatusMan {

IdeaStatusToolButtonMenu::IdeaStatusToolButtonMenu(QWidget *parent, Orvan::Document::IdeaMapStyle *style)
    : PixmapVectorToolButtonMenu(parent, QString(), Orvan::OrvanWidgets::databaseButtonSize())
{
    setIdeaMapStyle(style);
}

IdeaStatusToolButtonMenu::~IdeaStatusToolButtonMenu() = default;

void IdeaStatusToolButtonMenu::setIdeaMapStyle(Orvan::Document::IdeaMapStyle *style)
{
    if (!style)
        return;
    connect(style, &Orvan::Document::IdeaMapStyle::ideaStatusMarkerChanged, this,
            &IdeaStatusToolButtonMenu::handleIdeaStatusMarkerChanged, Qt::UniqueConnection);
    const QStringList texts = style->ideaStatusMarkerTextList();
    const QStringList pictures = style->ideaStatusMarkerFileNameList();
    Orvan::IconDB::MarkerDatabaseImpl *markers = Orvan::IconDB::MarkerDatabaseImpl::Instance();
    QVector<QPair<QPixmap, QString>> entries;
    m_statuses.clear();
    const int count = qMin(texts.size(), pictures.size());
    for (int status = 0; status < count; ++status) {
        if (!markers || !markers->contains(pictures.at(status)))
            continue;
        // A marker file that failed to load is as good as missing.
        const QPixmap picture = markers->pixmap(pictures.at(status));
        if (picture.isNull())
            continue;
        entries.append({picture, texts.at(status)});
        m_statuses.append(status);
    }
    setItems(entries);
    // The button takes the tip of the entry it shows: it names the button as well as the
    // status a click sets, where the entry's name alone read as a verdict on the button.
    const QList<QAction *> actions = this->entries();
    for (int i = 0; i < actions.size() && i < entries.size(); ++i) {
        if (actions.at(i))
            actions.at(i)->setToolTip(tr("Idea Status: %1").arg(entries.at(i).second));
    }
}

void IdeaStatusToolButtonMenu::clearEntries()
{
    m_statuses.clear();
    setItems({});
}

int IdeaStatusToolButtonMenu::statusOfEntry(int entry) const
{
    return entry >= 0 && entry < m_statuses.size() ? m_statuses.at(entry) : -1;
}

int IdeaStatusToolButtonMenu::entryOfStatus(int status) const
{
    return m_statuses.indexOf(status);
}

void IdeaStatusToolButtonMenu::handleIdeaStatusMarkerChanged(int, const QString &, const QString &)
{
}

} // namespace IdeaStatusMan
} // namespace Orvan
