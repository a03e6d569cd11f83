#pragma once

#include "framework/managers/Container.h"
#include "framework/managers/Manager.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "platform/ribbon/RibbonGalleryControl.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QMenu>
#include <QPair>
#include <QPointer>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QVector>

#include <functional>

namespace TestSupport {

// A manager that registers made-up commands under the keys a test names, each as the kind of
// object the key's kind stands for: what the managers still to come will register, so that a
// test can fill the ribbon's tables without them.
// (No Q_OBJECT: a test header has no moc run; find it with dynamic_cast.)
class FakeCommands : public Orvan::OrvanBase::Manager
{
public:
    using Command = QPair<int, QString>; // kind, key
    // Gives a made object its looks (text, icon, entries) before it is registered.
    using Decorator = std::function<void(QObject *object, const QString &key)>;

    FakeCommands(QObject *container, const QVector<Command> &commands, Decorator decorate = {})
        : Manager(0, container)
        , m_commands(commands)
        , m_decorate(std::move(decorate))
    {
    }
    ~FakeCommands() override
    {
        for (const QPointer<QObject> &object : qAsConst(m_objects))
            delete object.data();
    }

    // Made by containers of the kind from now on (until unregistered).
    static void registerAs(Orvan::OrvanBase::ManagerKind kind, const QVector<Command> &commands,
                           const Decorator &decorate = {})
    {
        Orvan::OrvanBase::ManagerFactoryTable::registerKind(
            kind, [commands, decorate](Orvan::OrvanBase::Container *container) {
                return new FakeCommands(container, commands, decorate);
            });
    }

    QObject *object(const QString &key) const
    {
        for (const QPointer<QObject> &object : m_objects) {
            if (object && object->objectName() == key)
                return object;
        }
        return nullptr;
    }

    void setup(int pass, QObject *) override
    {
        if (pass != 0 || !container())
            return;
        Orvan::OrvanBase::UIWidgetRegistry *registry = container()->registry();
        for (const Command &command : qAsConst(m_commands)) {
            QObject *made = make(command.first, command.second);
            made->setObjectName(command.second);
            if (m_decorate)
                m_decorate(made, command.second);
            m_objects.append(made);
            registry->add(command.first, made, QString(), command.second, command.second, QString(), QString(),
                          QKeySequence());
        }
    }
    void connectDocumentLocks() override {}
    void clearUI() override {}
    QString name() const override { return QStringLiteral("FakeCommands"); }

    void updateButtons() override {}

private:
    static QObject *make(int kind, const QString &key)
    {
        using Registry = Orvan::OrvanBase::UIWidgetRegistry;
        switch (kind) {
        case Registry::MenuKind:
            return new QMenu(key);
        case Registry::ComboBoxKind: {
            auto *box = new QComboBox;
            box->addItems({"50%", "75%", "100%", "125%", "150%", "200%"});
            box->setToolTip(key);
            return box;
        }
        case Registry::FontComboBoxKind:
            return new QFontComboBox;
        case Registry::ColorButtonKind:
        case Registry::StyleButtonKind:
        case Registry::SelectionMenuKind:
        case Registry::ToolButtonMenuKind: {
            auto *button = new QToolButton;
            button->setText(key);
            return button;
        }
        case Registry::ControlWidgetKind:
            return new QSpinBox;
        case Registry::GalleryControlKind:
            return new Orvan::RibbonKit::RibbonGalleryControl;
        default: {
            auto *action = new QAction(key, nullptr);
            action->setCheckable(kind == Registry::FormatActionKind);
            return action;
        }
        }
    }

    QVector<Command> m_commands;
    Decorator m_decorate;
    QVector<QPointer<QObject>> m_objects;
};

} // namespace TestSupport
