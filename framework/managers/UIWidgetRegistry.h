#pragma once

#include <QHash>
#include <QKeySequence>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QAction;
class QComboBox;
class QFontComboBox;
class QMenu;
class QWidget;

namespace Orvan {
namespace OrvanBase {

// The named commands of one window: every action, menu and control a manager creates is
// registered under its name followed by its group ("filenew" + "docman"), so that the
// ribbon and menu builders can find and place it by kind.
class UIWidgetRegistry
{
public:
    enum Kind {
        UnknownKind = 0,
        ActionKind = 1,
        MenuKind = 3,
        ToolBarKind = 4,
        ComboBoxKind = 5,
        FontComboBoxKind = 6,
        FormatActionKind = 7,
        ColorButtonKind = 11,
        ToggleActionKind = 13,
        ColorActionKind = 14,
        MenuButtonKind = 15,
        StyleButtonKind = 16,
        SelectionMenuKind = 17,
        ToolButtonMenuKind = 18,
        ControlWidgetKind = 19,
        GalleryControlKind = 20,
    };

    struct Entry
    {
        int kind = UnknownKind;
        QPointer<QObject> object;
        QString group;
        QString name;
        QString text;
        QString toolTip;
        QString whatsThis;
        QKeySequence shortcut;
        bool used = false;
    };

    UIWidgetRegistry() = default;
    UIWidgetRegistry(const UIWidgetRegistry &) = delete;
    UIWidgetRegistry &operator=(const UIWidgetRegistry &) = delete;

    // The first registration of a key wins; later ones are ignored.
    void add(int kind, QObject *object, const QString &group, const QString &name, const QString &text,
             const QString &toolTip, const QString &whatsThis, const QKeySequence &shortcut);

    void registerAction(QAction *action, const QString &group, const QString &name);
    void registerMenu(QMenu *menu, const QString &group, const QString &name);
    void registerToolBar(QWidget *toolBar, const QString &group, const QString &name, const QString &text);
    void registerComboBox(QComboBox *comboBox, const QString &group, const QString &name, const QString &text);
    void registerFontComboBox(QFontComboBox *comboBox, const QString &group, const QString &name,
                              const QString &text);
    void registerFormatAction(QAction *action, const QString &group, const QString &name);
    void registerColorButton(QAbstractButton *button, const QString &group, const QString &name,
                             const QString &text);
    void registerToggleAction(QAction *action, const QString &group, const QString &name);
    void registerColorAction(QAction *action, const QString &group, const QString &name);
    void registerMenuButton(QAbstractButton *button, const QString &group, const QString &name,
                            const QString &text);
    void registerStyleButton(QAbstractButton *button, const QString &group, const QString &name,
                             const QString &text);
    void registerSelectionMenu(QObject *menu, const QString &group, const QString &name, const QString &text);
    void registerToolButtonMenu(QAbstractButton *button, const QString &group, const QString &name,
                                const QString &text);
    void registerControlWidget(QWidget *widget, const QString &group, const QString &name, const QString &text);
    void registerGalleryControl(QObject *gallery, const QString &group, const QString &name, const QString &text);

    // Marks the entry used; null for an unknown key or a deleted object.
    QObject *objectByName(const QString &key);
    // 0 for an unknown key; the kind stays known after the object is deleted.
    int kindByName(const QString &key) const;

    bool contains(const QString &key) const { return m_entries.contains(key); }
    // Null for an unknown key.
    const Entry *entry(const QString &key) const;
    bool isUsed(const QString &key) const;
    // Keys in the order of their first registration.
    QStringList keys() const { return m_keys; }

private:
    void addAction(int kind, QAction *action, const QString &group, const QString &name);
    void addButton(int kind, QAbstractButton *button, const QString &group, const QString &name,
                   const QString &text);
    void addGiven(int kind, QObject *object, const QString &group, const QString &name, const QString &text);

    QHash<QString, Entry> m_entries;
    QStringList m_keys;
};

} // namespace OrvanBase
} // namespace Orvan
