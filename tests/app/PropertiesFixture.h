#pragma once

#include "app/properties/DocumentPropertiesDialog.h"
#include "core/Settings.h"
#include "document/model/DocumentObj.h"
#include "framework/settings/Features.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QSettings>
#include <QTest>

#include <memory>

namespace TestSupport {

// The properties dialog of a document as a person meets it, shown as a window of its own: not
// modal, so that an answerer a test arms meets only the boxes the dialog opens.
class PropertiesDialogDriver
{
public:
    explicit PropertiesDialogDriver(Orvan::Document::DocumentObj *document)
        : m_dialog(new Orvan::DocMan::DocumentPropertiesDialog(document))
    {
        m_dialog->show();
        QApplication::setActiveWindow(m_dialog);
        if (!QTest::qWaitForWindowExposed(m_dialog))
            qWarning("the properties dialog was not shown");
    }
    ~PropertiesDialogDriver() { delete m_dialog.data(); }
    PropertiesDialogDriver(const PropertiesDialogDriver &) = delete;
    PropertiesDialogDriver &operator=(const PropertiesDialogDriver &) = delete;

    Orvan::DocMan::DocumentPropertiesDialog *dialog() const { return m_dialog.data(); }
    bool isOpen() const { return m_dialog && m_dialog->isVisible(); }

    template<typename Widget>
    Widget *find(const char *name) const
    {
        return m_dialog ? m_dialog->findChild<Widget *>(QLatin1String(name)) : nullptr;
    }

    QTabWidget *tabs() const { return find<QTabWidget>("tabWidget"); }

    // The object names of the pages, in tab order.
    QStringList pages() const
    {
        QStringList names;
        for (int i = 0; i < tabs()->count(); ++i)
            names.append(tabs()->widget(i)->objectName());
        return names;
    }

    // Clicks the page's tab; false when the page is not there.
    bool showPage(const char *name) const
    {
        const int index = tabs()->indexOf(find<QWidget>(name));
        if (index < 0)
            return false;
        QTabBar *bar = tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        return tabs()->currentIndex() == index;
    }

    // Replaces the text of a line edit by typing.
    static void retype(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Toggles a check box from the keyboard.
    static void toggle(QAbstractButton *box)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }

    void press(QDialogButtonBox::StandardButton which) const
    {
        const auto *box = find<QDialogButtonBox>(nullptr);
        QAbstractButton *button = box ? box->button(which) : nullptr;
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            qWarning("the dialog has no such button");
    }

    void click(const char *buttonName) const
    {
        if (QAbstractButton *button = find<QAbstractButton>(buttonName))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            qWarning("no button %s", buttonName);
    }

private:
    QPointer<Orvan::DocMan::DocumentPropertiesDialog> m_dialog;
};

// The message boxes that are shown without waiting for an answer, by their texts; each is
// closed once read.
inline QStringList takeShownMessages()
{
    QStringList texts;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible()) {
            texts.append(box->windowTitle() + QStringLiteral(": ") + box->text());
            box->close();
        }
    }
    return texts;
}

// A live, empty document in a program whose given feature switches are off (the switches are
// read once, as the program's services start).
class SwitchedOffDocument
{
public:
    explicit SwitchedOffDocument(const QList<int> &switchedOff)
    {
        QStringList keys;
        for (int id : switchedOff)
            keys.append(Orvan::FeatureMan::Features::key(id));
        Orvan::Util::Settings::userSettings()->setValue(QStringLiteral("DisabledFeatures"), keys.join(QLatin1Char(',')));
        m_services = std::make_unique<ProgramServices>();
        m_document = std::make_unique<Orvan::Document::DocumentObj>(nullptr);
        m_document->createDefaultStructure();
        m_document->setState(2);
        m_document->clearUndoStack();
    }
    ~SwitchedOffDocument()
    {
        m_document.reset();
        flushDeletions();
        m_services.reset();
    }
    SwitchedOffDocument(const SwitchedOffDocument &) = delete;
    SwitchedOffDocument &operator=(const SwitchedOffDocument &) = delete;

    Orvan::Document::DocumentObj *doc() const { return m_document.get(); }

private:
    SettingsSandbox m_sandbox;
    std::unique_ptr<ProgramServices> m_services;
    std::unique_ptr<Orvan::Document::DocumentObj> m_document;
};

} // namespace TestSupport
