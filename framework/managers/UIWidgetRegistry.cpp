/*
 * Records user-interface objects with their texts so that they can be found again by one string
 * key. The register functions choose a kind and go through addAction(), addButton() or addGiven(),
 * or straight to add(), which stores the entry. Texts and shortcuts are copied at registration and
 * do not follow later changes to the object. objectByName() also marks the entry as used, which
 * isUsed() reports.
 */
#include "framework/managers/UIWidgetRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QMenu>
#include <QWidget>

namespace Orvan {
namespace OrvanBase {

void UIWidgetRegistry::add(int kind, QObject *object, const QString &group, const QString &name,
                           const QString &text, const QString &toolTip, const QString &whatsThis,
                           const QKeySequence &shortcut)
{
    // Name comes first and nothing separates it from the group: "Bold" in group "Font" is stored
    // as "BoldFont". Lookups must join the two the same way.
    const QString key = name + group;
    // The first registration wins. A later one with the same key is dropped whole, so the earlier
    // object, texts and used mark stay.
    if (m_entries.contains(key))
        return;
    Entry entry;
    entry.kind = kind;
    entry.object = object;
    entry.group = group;
    entry.name = name;
    entry.text = text;
    entry.toolTip = toolTip;
    entry.whatsThis = whatsThis;
    entry.shortcut = shortcut;
    m_entries.insert(key, entry);
    // Reached only for a new key, so this adds each key once, in order of registration.
    m_keys.append(key);
}

// Reads everything but group and name from the action as it is now, so its texts and shortcut must
// be set before it is registered. An action without a tool tip of its own reports its text as one.
void UIWidgetRegistry::addAction(int kind, QAction *action, const QString &group, const QString &name)
{
    if (!action)
        return;
    add(kind, action, group, name, action->text(), action->toolTip(), action->whatsThis(), action->shortcut());
}

// The text comes from the caller rather than from the button, which may show only an icon; the
// tool tip, help text and shortcut are read from the button.
void UIWidgetRegistry::addButton(int kind, QAbstractButton *button, const QString &group, const QString &name,
                                 const QString &text)
{
    if (!button)
        return;
    add(kind, button, group, name, text, button->toolTip(), button->whatsThis(), button->shortcut());
}

void UIWidgetRegistry::addGiven(int kind, QObject *object, const QString &group, const QString &name,
                                const QString &text)
{
    if (!object)
        return;
    // The object is known only as a QObject, which has no tool tip, help text or shortcut to read,
    // so these are stored empty.
    add(kind, object, group, name, text, QString(), QString(), QKeySequence());
}

void UIWidgetRegistry::registerAction(QAction *action, const QString &group, const QString &name)
{
    addAction(ActionKind, action, group, name);
}

void UIWidgetRegistry::registerMenu(QMenu *menu, const QString &group, const QString &name)
{
    if (!menu)
        return;
    // The title serves as the text, and the shortcut is empty because a QMenu has none of its own.
    add(MenuKind, menu, group, name, menu->title(), menu->toolTip(), menu->whatsThis(), QKeySequence());
}

void UIWidgetRegistry::registerToolBar(QWidget *toolBar, const QString &group, const QString &name,
                                       const QString &text)
{
    addGiven(ToolBarKind, toolBar, group, name, text);
}

void UIWidgetRegistry::registerComboBox(QComboBox *comboBox, const QString &group, const QString &name,
                                        const QString &text)
{
    addGiven(ComboBoxKind, comboBox, group, name, text);
}

void UIWidgetRegistry::registerFontComboBox(QFontComboBox *comboBox, const QString &group, const QString &name,
                                            const QString &text)
{
    // A QFontComboBox is also a QComboBox and registerComboBox() would accept it; only this call
    // records it under its own kind.
    addGiven(FontComboBoxKind, comboBox, group, name, text);
}

void UIWidgetRegistry::registerFormatAction(QAction *action, const QString &group, const QString &name)
{
    addAction(FormatActionKind, action, group, name);
}

void UIWidgetRegistry::registerColorButton(QAbstractButton *button, const QString &group, const QString &name,
                                           const QString &text)
{
    addButton(ColorButtonKind, button, group, name, text);
}

void UIWidgetRegistry::registerToggleAction(QAction *action, const QString &group, const QString &name)
{
    // Stores the same data as registerAction(); the kind is what lets a reader of the entry tell
    // them apart.
    addAction(ToggleActionKind, action, group, name);
}

void UIWidgetRegistry::registerColorAction(QAction *action, const QString &group, const QString &name)
{
    addAction(ColorActionKind, action, group, name);
}

void UIWidgetRegistry::registerMenuButton(QAbstractButton *button, const QString &group, const QString &name,
                                          const QString &text)
{
    addButton(MenuButtonKind, button, group, name, text);
}

void UIWidgetRegistry::registerStyleButton(QAbstractButton *button, const QString &group, const QString &name,
                                           const QString &text)
{
    addButton(StyleButtonKind, button, group, name, text);
}

void UIWidgetRegistry::registerSelectionMenu(QObject *menu, const QString &group, const QString &name,
                                             const QString &text)
{
    addGiven(SelectionMenuKind, menu, group, name, text);
}

void UIWidgetRegistry::registerToolButtonMenu(QAbstractButton *button, const QString &group, const QString &name,
                                              const QString &text)
{
    addButton(ToolButtonMenuKind, button, group, name, text);
}

void UIWidgetRegistry::registerControlWidget(QWidget *widget, const QString &group, const QString &name,
                                             const QString &text)
{
    if (!widget)
        return;
    // Goes straight to add() because a plain QWidget has a tool tip and help text, which
    // addGiven() would leave empty, but no shortcut, which addButton() would ask for.
    add(ControlWidgetKind, widget, group, name, text, widget->toolTip(), widget->whatsThis(), QKeySequence());
}

void UIWidgetRegistry::registerGalleryControl(QObject *gallery, const QString &group, const QString &name,
                                              const QString &text)
{
    addGiven(GalleryControlKind, gallery, group, name, text);
}

QObject *UIWidgetRegistry::objectByName(const QString &key)
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return nullptr;
    // Every successful lookup leaves this mark, which is why the method is not const. Use entry()
    // or kindByName() to look without marking.
    it->used = true;
    return it->object.data();
}

int UIWidgetRegistry::kindByName(const QString &key) const
{
    const auto it = m_entries.constFind(key);
    // UnknownKind tells the caller that no such key was registered.
    return it == m_entries.constEnd() ? int(UnknownKind) : it->kind;
}

const UIWidgetRegistry::Entry *UIWidgetRegistry::entry(const QString &key) const
{
    const auto it = m_entries.constFind(key);
    // The pointer leads into m_entries itself, so use it at once and do not keep it across later
    // registrations.
    return it == m_entries.constEnd() ? nullptr : &it.value();
}

bool UIWidgetRegistry::isUsed(const QString &key) const
{
    const Entry *found = entry(key);
    // False both for an unknown key and for one not yet fetched: after "Bold" is registered in
    // "Font", isUsed("BoldFont") turns true only once objectByName("BoldFont") has run.
    return found && found->used;
}

} // namespace OrvanBase
} // namespace Orvan
