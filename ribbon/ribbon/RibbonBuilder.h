#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class QComboBox;
class QFontComboBox;
class QWidget;

namespace Orvan {
namespace OrvanBase {
class UIWidgetRegistry;
}
namespace RibbonKit {
class RibbonBar;
class RibbonGroup;
class RibbonPage;
class RibbonToolBarControl;
}

namespace RibbonMan {

struct RibbonGroupDef;
struct RibbonItemDef;
struct RibbonPageDef;

// What a build made, by key. Every object belongs to the ribbon's widget tree; these are only
// weak pointers to it.
struct RibbonContent
{
    QMap<QString, QPointer<RibbonKit::RibbonPage>> pages;
    QMap<QString, QPointer<RibbonKit::RibbonGroup>> groups;
    // The second boxes made for combo boxes already shown elsewhere; kept, never read again.
    QList<QPointer<QComboBox>> comboMirrors;
    QList<QPointer<QFontComboBox>> fontComboMirrors;
};

// Turns page, group and item tables into pages, groups and controls of a ribbon bar, finding
// every command by its key in the window's registry. What it cannot find it leaves out: a page
// that is not there drops its groups, a group that is not there drops its items, and a key
// nobody registered (or whose object is gone) adds nothing. A group none of whose rows added a
// command is hidden, and so is a page (other than a contextual one) without a shown group.
class RibbonBuilder
{
public:
    RibbonBuilder(RibbonKit::RibbonBar *bar, OrvanBase::UIWidgetRegistry *registry, RibbonContent *content);

    // Each table ends with a record whose texts are null.
    void build(const RibbonPageDef *pages, const RibbonGroupDef *groups, const RibbonItemDef *items);

private:
    void addPages(const RibbonPageDef *pages);
    void addGroups(const RibbonGroupDef *groups);
    void addItems(const RibbonItemDef *items);
    // Each answers whether it put a command into the group.
    bool addItemList(RibbonKit::RibbonGroup *group, const QString &itemList);
    bool addToolBar(RibbonKit::RibbonGroup *group, QStringList keys);
    bool addMenuButton(RibbonKit::RibbonGroup *group, QStringList keys);
    bool addPlainItem(RibbonKit::RibbonGroup *group, const QString &key, bool large);
    // The registered widget of a kind 5 or 6 key for a control: the box itself the first time,
    // a mirror working on its data once the box is placed elsewhere.
    QWidget *comboForPlacement(int kind, QComboBox *registered);
    QWidget *makeMirror(int kind, QComboBox *registered);
    void hideEmptyGroupsAndPages();

    RibbonKit::RibbonBar *m_bar;
    OrvanBase::UIWidgetRegistry *m_registry;
    RibbonContent *m_content;
    QHash<QString, int> m_rowCounts;
    QSet<QWidget *> m_placedWidgets;
};

} // namespace RibbonMan
} // namespace Orvan
