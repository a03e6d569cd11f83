/*
 * Builds a ribbon from three tables: pages first, then groups, then items, and at the end it hides
 * what stayed empty. The order matters, because a group finds its page and an item its group
 * through the maps in m_content that the step before filled. Commands are looked up by key during
 * the build, so one registered later does not appear. m_rowCounts carries the result of addItems()
 * to the hiding step, as the number of successful rows per group key. m_placedWidgets remembers
 * widgets already handed to a group.
 */
#include "ribbon/ribbon/RibbonBuilder.h"

#include "framework/managers/UIWidgetRegistry.h"
#include "framework/managers/WidgetActivationSwitcherQueue.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonControl.h"
#include "platform/ribbon/RibbonGroup.h"
#include "platform/ribbon/RibbonPage.h"
#include "platform/ribbon/RibbonToolBarControl.h"
#include "ribbon/ribbon/RibbonComboMirror.h"
#include "ribbon/ribbon/RibbonTables.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QLatin1String>
#include <QMenu>
#include <QToolButton>

namespace Orvan {
namespace RibbonMan {

namespace {

using Registry = OrvanBase::UIWidgetRegistry;
using SizeDefinition = RibbonKit::RibbonControlSizeDefinition;

// The context number every contextual page of the ribbon gets.
constexpr int kRibbonContextColor = 3;
// Kinds a group takes as plain widgets, besides the combo boxes; no registration makes them yet.
constexpr int kPlainWidgetKind = 8;
constexpr int kSecondPlainWidgetKind = 9;

// Null texts in a table become null strings, so optional fields such as a launcher can be tested
// with isEmpty().
QString ribbonTableText(const char *text)
{
    return text ? QString::fromLatin1(text) : QString();
}

// The action kinds that tool bars and menus accept. This is not the set addPlainItem() takes:
// colour actions pass only here, toggle actions only there.
bool isRibbonActionKind(int kind)
{
    return kind == Registry::ActionKind || kind == Registry::FormatActionKind || kind == Registry::ColorActionKind;
}

} // namespace

RibbonBuilder::RibbonBuilder(RibbonKit::RibbonBar *bar, OrvanBase::UIWidgetRegistry *registry,
                             RibbonContent *content)
    : m_bar(bar)
    , m_registry(registry)
    , m_content(content)
{
}

void RibbonBuilder::build(const RibbonPageDef *pages, const RibbonGroupDef *groups, const RibbonItemDef *items)
{
    if (!m_bar || !m_registry || !m_content)
        return;
    addPages(pages);
    addGroups(groups);
    addItems(items);
    hideEmptyGroupsAndPages();
}

void RibbonBuilder::addPages(const RibbonPageDef *pages)
{
    // A null table counts as an empty one. Keys have to be unique, since insert() replaces an
    // earlier page of the same key and groups would then reach only the later one.
    for (const RibbonPageDef *row = pages; row && row->key; ++row) {
        const QString caption = ribbonTableText(row->caption);
        RibbonKit::RibbonPage *page = m_bar->addPage(caption);
        m_content->pages.insert(ribbonTableText(row->key), page);
        if (row->contextual) {
            page->setContextColor(kRibbonContextColor);
            page->setContextTitle(caption);
            // A contextual page starts hidden, and hideEmptyGroupsAndPages() passes over it, so
            // nothing in this class shows it again.
            page->hide();
        }
    }
}

void RibbonBuilder::addGroups(const RibbonGroupDef *groups)
{
    for (const RibbonGroupDef *row = groups; row && row->groupKey; ++row) {
        // An unknown page key and a page already destroyed both give null here.
        RibbonKit::RibbonPage *page = m_content->pages.value(ribbonTableText(row->pageKey)).data();
        if (!page)
            continue;
        RibbonKit::RibbonGroup *group = page->addGroup(ribbonTableText(row->caption));
        group->setTitleElideMode(Qt::ElideNone);
        const QString key = ribbonTableText(row->groupKey);
        m_content->groups.insert(key, group);
        // The zero entry is needed even if no item follows: hideEmptyGroupsAndPages() walks
        // m_rowCounts, so a group missing from it would stay visible without any command.
        m_rowCounts.insert(key, 0);

        const QString launcher = ribbonTableText(row->launcher);
        QAction *action = nullptr;
        // The corner button needs a plain action. With no launcher named, another kind, or an
        // object that is gone, action stays null and the button is hidden below.
        if (!launcher.isEmpty() && m_registry->kindByName(launcher) == Registry::ActionKind)
            action = qobject_cast<QAction *>(m_registry->objectByName(launcher));
        if (action)
            group->setOptionButtonAction(action);
        group->setOptionButtonVisible(action != nullptr);
    }
}

void RibbonBuilder::addItems(const RibbonItemDef *items)
{
    for (const RibbonItemDef *row = items; row && row->name; ++row) {
        const QString groupKey = ribbonTableText(row->groupKey);
        RibbonKit::RibbonGroup *group = m_content->groups.value(groupKey).data();
        if (!group)
            continue;
        // A row counts for its group only when it put a command there: a group of commands
        // that no manager offers yet stays out of sight.
        const QString name = ribbonTableText(row->name);
        // A semicolon marks a list, whose first part names its form. "toolbar;a;separator;b"
        // becomes one tool bar with a, a separator and b, and counts as one row however many
        // commands it holds. The large flag has no effect on lists.
        const bool added = name.contains(QLatin1Char(';')) ? addItemList(group, name)
                                                           : addPlainItem(group, name, row->large);
        if (added)
            ++m_rowCounts[groupKey];
    }
}

bool RibbonBuilder::addItemList(RibbonKit::RibbonGroup *group, const QString &itemList)
{
    // Empty parts are kept: they name nothing, so they add nothing.
    QStringList parts = itemList.split(QLatin1Char(';'));
    // split() returns at least one part, so takeFirst() is valid. What remains in parts are the
    // keys alone.
    const QString form = parts.takeFirst();
    if (form == QLatin1String("toolbar"))
        return addToolBar(group, parts);
    if (form == QLatin1String("menu"))
        return addMenuButton(group, parts);
    // An unknown form adds nothing, and its row does not count for the group.
    return false;
}

bool RibbonBuilder::addToolBar(RibbonKit::RibbonGroup *group, QStringList keys)
{
    auto *control = new RibbonKit::RibbonToolBarControl(group);
    bool added = false;
    for (const QString &key : qAsConst(keys)) {
        // The word is tested before the registry is asked, so a command registered under the key
        // "separator" could not be placed in a tool bar. A separator does not set added: a bar of
        // separators alone leaves its group empty.
        if (key == QLatin1String("separator")) {
            control->addSeparator();
            continue;
        }
        const int kind = m_registry->kindByName(key);
        QObject *object = m_registry->objectByName(key);
        if (!object)
            continue;
        if (isRibbonActionKind(kind)) {
            if (auto *action = qobject_cast<QAction *>(object)) {
                control->addAction(action);
                added = true;
            }
        } else if (kind == Registry::ComboBoxKind || kind == Registry::FontComboBoxKind) {
            // A tool bar takes a mirror even when the registered box has not been placed yet. The
            // box is not entered in m_placedWidgets either, so it stays free for the first plain
            // row that names it.
            if (QWidget *mirror = makeMirror(kind, qobject_cast<QComboBox *>(object))) {
                control->addWidget(mirror);
                added = true;
            }
        } else if (kind == Registry::ColorButtonKind || kind == Registry::StyleButtonKind) {
            // The registered button itself goes in, with no mirror and no entry in
            // m_placedWidgets.
            if (auto *widget = qobject_cast<QWidget *>(object)) {
                control->addWidget(widget);
                added = true;
            }
        }
    }
    // The control joins the group even when no key was found. The false result then only keeps the
    // row from being counted.
    group->addControl(control);
    control->show();
    return added;
}

bool RibbonBuilder::addMenuButton(RibbonKit::RibbonGroup *group, QStringList keys)
{
    // takeFirst() needs a list that is not empty.
    if (keys.isEmpty())
        return false;
    const QString leadKey = keys.takeFirst();
    // The lead has to be a plain action, a narrower rule than for the entries after it. Without it
    // the whole row is dropped, even if later keys are registered.
    if (m_registry->kindByName(leadKey) != Registry::ActionKind)
        return false;
    auto *lead = qobject_cast<QAction *>(m_registry->objectByName(leadKey));
    if (!lead)
        return false;
    // The lead only lends the button its icon and text. In "menu;a;b;c" the button looks like a,
    // while the menu opens with b and c; to offer a as an entry as well, the row has to name it
    // twice.
    QMenu *menu = group->addMenu(lead->icon(), lead->text(), Qt::ToolButtonFollowStyle);
    // The button was made for the menu's own action, so its control is found by that action and
    // not by the lead. The same small image with a label is set for all three sizes, so these
    // settings do not change as the group shrinks.
    if (RibbonKit::RibbonControl *control = group->controlByAction(menu->menuAction())) {
        for (auto stage : {SizeDefinition::GroupLarge, SizeDefinition::GroupMedium, SizeDefinition::GroupSmall}) {
            control->sizeDefinition(stage)->setImageSize(SizeDefinition::ImageSmall);
            control->sizeDefinition(stage)->setLabelVisible(true);
        }
    }
    for (const QString &key : qAsConst(keys)) {
        if (!isRibbonActionKind(m_registry->kindByName(key)))
            continue;
        if (auto *action = qobject_cast<QAction *>(m_registry->objectByName(key)))
            menu->addAction(action);
    }
    // The row counts as soon as the button exists, also when none of the entry keys was found.
    return true;
}

bool RibbonBuilder::addPlainItem(RibbonKit::RibbonGroup *group, const QString &key, bool large)
{
    const int kind = m_registry->kindByName(key);
    QObject *object = m_registry->objectByName(key);
    if (!object)
        return false;
    // The kind decides how the object is cast. If the object is not of the expected class, the
    // cast gives null and the row adds nothing.
    switch (kind) {
    case Registry::ActionKind:
    case Registry::FormatActionKind:
    case Registry::ToggleActionKind: {
        auto *action = qobject_cast<QAction *>(object);
        if (!action)
            return false;
        group->addAction(action, large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon, nullptr,
                         QToolButton::MenuButtonPopup);
        // A small item also keeps a small image in the GroupPopup size; a large one is left with
        // that size's default.
        if (!large) {
            if (RibbonKit::RibbonControl *control = group->controlByAction(action))
                control->sizeDefinition(SizeDefinition::GroupPopup)->setImageSize(SizeDefinition::ImageSmall);
        }
        return true;
    }
    case Registry::ComboBoxKind:
    case Registry::FontComboBoxKind:
        if (QWidget *widget = comboForPlacement(kind, qobject_cast<QComboBox *>(object))) {
            group->addWidget(widget);
            return true;
        }
        return false;
    case kPlainWidgetKind:
    case kSecondPlainWidgetKind:
        // The first row naming the widget gets it. A later row adds nothing and does not count,
        // because these kinds have no mirror to offer.
        if (auto *widget = qobject_cast<QWidget *>(object)) {
            if (!m_placedWidgets.contains(widget)) {
                m_placedWidgets.insert(widget);
                group->addWidget(widget);
                return true;
            }
        }
        return false;
    case Registry::SelectionMenuKind:
        // The idea-status button: a ribbon window has no Tools tool bar to hold it, so the
        // group that names it does, shown (its manager made it hidden, for a tool bar to show).
        if (auto *widget = qobject_cast<QWidget *>(object)) {
            if (!m_placedWidgets.contains(widget)) {
                m_placedWidgets.insert(widget);
                // Beside its marker the button names the status it sets, as a small button does.
                if (auto *button = qobject_cast<QToolButton *>(widget))
                    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                widget->show();
                group->addWidget(widget);
                return true;
            }
        }
        return false;
    case Registry::MenuKind:
        // A registered menu drops down from a button of its own title and icon.
        if (auto *menu = qobject_cast<QMenu *>(object)) {
            QAction *button = group->addAction(menu->icon(), menu->title(),
                                               large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon,
                                               menu, QToolButton::InstantPopup);
            // The button is enabled, and tells what it does, as the menu's own entry does.
            const auto follow = [button, menu]() {
                button->setEnabled(menu->menuAction()->isEnabled());
                button->setToolTip(menu->menuAction()->toolTip());
            };
            // The first call sets the starting state, since changed() reports only later changes.
            // With button as the context object, the connection ends when the button is destroyed,
            // so the lambda never uses a deleted one.
            follow();
            QObject::connect(menu->menuAction(), &QAction::changed, button, follow);
            return true;
        }
        return false;
    case Registry::GalleryControlKind:
        if (auto *control = qobject_cast<RibbonKit::RibbonControl *>(object)) {
            group->addControl(control);
            return true;
        }
        return false;
    default:
        // Tool bars, the tool buttons and spin boxes of kinds 11 and 14 to 19 have no
        // place of their own in a group.
        return false;
    }
}

QWidget *RibbonBuilder::comboForPlacement(int kind, QComboBox *registered)
{
    if (!registered)
        return nullptr;
    // A widget has one parent: the box goes to the first group that names it, and a later
    // group gets a mirror, as tool-bar controls do.
    if (m_placedWidgets.contains(registered))
        return makeMirror(kind, registered);
    // If groups A and B both name a box, A gets the box itself and B, finding it in the set, gets
    // a mirror. The order of the item rows therefore decides who holds the original.
    m_placedWidgets.insert(registered);
    return registered;
}

QWidget *RibbonBuilder::makeMirror(int kind, QComboBox *registered)
{
    if (!registered)
        return nullptr;
    QComboBox *mirror = nullptr;
    if (kind == Registry::FontComboBoxKind) {
        // A box registered as a font box that is not a QFontComboBox casts to null, and
        // createFont() then answers null, so no mirror is made.
        QFontComboBox *fontMirror = RibbonComboMirror::createFont(qobject_cast<QFontComboBox *>(registered));
        if (fontMirror)
            m_content->fontComboMirrors.append(fontMirror);
        mirror = fontMirror;
    } else {
        mirror = RibbonComboMirror::create(registered);
        if (mirror)
            m_content->comboMirrors.append(mirror);
    }
    if (!mirror)
        return nullptr;
    // Focus inside the mirror is a control's, never a view's.
    UIUtil::WidgetActivationSwitcherQueue::instance()->addIgnoredWidget(mirror, true);
    return mirror;
}

void RibbonBuilder::hideEmptyGroupsAndPages()
{
    // Pages with at least one counted group. With row counts 0 and 2 on one page, the first group
    // is hidden and the page stays; with 0 and 0 both groups are hidden and the page never enters
    // the set.
    QSet<RibbonKit::RibbonPage *> shownPages;
    for (auto it = m_rowCounts.constBegin(); it != m_rowCounts.constEnd(); ++it) {
        RibbonKit::RibbonGroup *group = m_content->groups.value(it.key()).data();
        if (!group)
            continue;
        if (it.value() > 0)
            shownPages.insert(group->page());
        else
            group->hide();
    }
    // A page without a command shows no tab; the contextual pages keep their own rule.
    for (const QPointer<RibbonKit::RibbonPage> &page : qAsConst(m_content->pages)) {
        // This has to run after the loop over the groups, because any later group could still add
        // its page to the set.
        if (page && !page->isContextual() && !shownPages.contains(page.data()))
            page->setVisible(false);
    }
}

} // namespace RibbonMan
} // namespace Orvan
