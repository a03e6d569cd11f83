#pragma once

#include "app/docwindow/DocWindow.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/DocumentSettings.h"
#include "core/Settings.h"
#include "framework/dialogs/LongMessageDialogImpl.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/pages/SettingsPageFactoryTable.h"
#include "framework/settings/FeatureManager.h"
#include "framework/settings/Features.h"
#include "ribbon/settings/SettingsDialog.h"
#include "ribbon/settings/SettingsUIManager.h"
#include "tests/ribbon/RibbonWindowFixture.h"
#include "textview/settings/TextViewSettingsPages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUndoCommand>

namespace TestSupport {

// Document windows with the settings commands and the text side's own settings pages, and what a
// person does in the Document Settings dialog: open it on a page, work its controls, press OK,
// Apply or Cancel.
class TextPagesFixture : public RibbonWindowFixture
{
public:
    TextPagesFixture()
        : RibbonWindowFixture(false)
    {
        Orvan::SettingsUI::SettingsUIManager::registerKind();
        Orvan::TView::registerSettingsPages();
    }
    ~TextPagesFixture()
    {
        using Orvan::OrvanUtil::SettingsPageKind;
        for (SettingsPageKind kind : {SettingsPageKind::TextView, SettingsPageKind::TableOfContents,
                                      SettingsPageKind::ImageRefs, SettingsPageKind::TableRefs})
            Orvan::OrvanUtil::SettingsPageFactoryTable::unregisterKind(kind);
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Settings);
    }

    // Turns the given feature switches off for the rest of the test, as the user's settings do
    // at start-up: the switches are read once, so the program's set is made again.
    static void switchOff(const QList<int> &features)
    {
        QStringList keys;
        for (int id : features)
            keys << Orvan::FeatureMan::Features::key(id);
        Orvan::Util::Settings::userSettings()->setValue(QStringLiteral("DisabledFeatures"), keys.join(QLatin1Char(',')));
        delete Orvan::FeatureMan::FeatureManager::instance();
        Orvan::FeatureMan::FeatureManager::create();
    }

    // A window on a new document. Building a new document's structure leaves steps on its stack;
    // they are cleared, so that a test sees only the steps the settings dialog records.
    static Orvan::DocWindowMan::DocWindow *openDocumentWindow()
    {
        Orvan::DocWindowMan::DocWindow *window = openWindow();
        documentOf(window)->undoStack()->clear();
        return window;
    }

    static Orvan::Document::DocumentObj *documentOf(Orvan::DocWindowMan::DocWindow *window)
    {
        return qobject_cast<Orvan::Document::DocumentObj *>(window->doc());
    }
    static Orvan::Document::DocumentSettings *settingsOf(Orvan::DocWindowMan::DocWindow *window)
    {
        return documentOf(window)->documentSettings();
    }
    // The texts of the document's undo steps, oldest first.
    static QStringList undoTexts(Orvan::DocWindowMan::DocWindow *window)
    {
        QStringList texts;
        Orvan::Document::DocumentUndoStack *stack = documentOf(window)->undoStack();
        for (int i = 0; i < stack->count(); ++i)
            texts << stack->command(i)->text();
        return texts;
    }

    // Opens the Document Settings dialog on a page and tab, as the window's other commands do.
    static Orvan::SettingsUI::SettingsDialog *openSettings(Orvan::DocWindowMan::DocWindow *window, int pageNumber,
                                                           int tab = -1)
    {
        Orvan::SettingsUI::SettingsUIManager *settings = window->container()->settingsUIManager();
        settings->launchSettings(pageNumber, false, tab);
        return settings->dialog();
    }
    // The page the dialog shows.
    static QWidget *shownPage(Orvan::SettingsUI::SettingsDialog *dialog)
    {
        return dialog ? dialog->pageWidget(dialog->currentPageIndex()) : nullptr;
    }

    static void press(Orvan::SettingsUI::SettingsDialog *dialog, QDialogButtonBox::StandardButton which)
    {
        auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QAbstractButton *button = box ? box->button(which) : nullptr;
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static QAbstractButton *boxButton(Orvan::SettingsUI::SettingsDialog *dialog, const QString &text)
    {
        auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }

    // A control of a page by its object name; a missing one ends the test program.
    template<typename Widget>
    static Widget *control(QWidget *page, const char *name)
    {
        auto *widget = page ? page->findChild<Widget *>(QLatin1String(name)) : nullptr;
        if (!widget)
            qFatal("The page has no %s", name);
        return widget;
    }

    // Brings the tab up by a click on its tab, as a person does.
    static void showTab(QWidget *page, const QString &title)
    {
        auto *tabs = control<QTabWidget>(page, "tabWidget");
        QTabBar *bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->tabText(i) == title)
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        }
        if (tabs->tabText(tabs->currentIndex()) != title)
            qWarning("No tab %s", qPrintable(title));
    }

    // A click on the check box's indicator.
    static void clickCheckBox(QCheckBox *box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    // Replaces the text of a line edit by typing, as a person does.
    static void retype(QLineEdit *edit, const QString &text)
    {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }

    // Picks the item of a closed combo box with the arrow keys.
    static void chooseItem(QComboBox *box, int index)
    {
        while (box->currentIndex() < index)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > index)
            QTest::keyClick(box, Qt::Key_Up);
    }
    static void chooseItem(QComboBox *box, const QString &text)
    {
        const int index = box->findText(text);
        if (index < 0)
            qWarning("No item %s", qPrintable(text));
        chooseItem(box, index);
    }

    // A click on an entry of a list or table.
    static void clickIndex(QAbstractItemView *view, const QModelIndex &index)
    {
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }

    // The dialog of the class the page opened and shows (colour and font choosers), else null.
    template<typename Dialog>
    static Dialog *openedDialog(QWidget *page)
    {
        const QList<Dialog *> dialogs = page->findChildren<Dialog *>();
        for (Dialog *dialog : dialogs) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    // The swatch's colour: the middle of its pixmap.
    static QColor swatchColor(const QLabel *swatch)
    {
        const QPixmap *pixmap = swatch->pixmap();
        if (!pixmap || pixmap->isNull())
            return QColor();
        return pixmap->toImage().pixelColor(pixmap->width() / 2, pixmap->height() / 2);
    }
};

// Answers the modal long-message dialogs (the help texts) with OK, noting what each showed.
// Arm it before the click that opens one; it ignores every other window.
class LongMessageCatcher : public QObject
{
public:
    struct Shown
    {
        QString title;
        QString text;
        QString longText;
        int buttons = 0;
        bool modal = false;
    };

    LongMessageCatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, &LongMessageCatcher::poll);
        m_timer.start(10);
    }

    QList<Shown> shown;

private:
    void poll()
    {
        auto *dialog = qobject_cast<Orvan::UIUtil::LongMessageDialogImpl *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        Shown seen;
        seen.title = dialog->windowTitle();
        seen.text = dialog->messageTL->text();
        seen.longText = dialog->longMessageTB->toPlainText();
        seen.buttons = dialog->buttonBox->buttons().size();
        seen.modal = dialog->isModal();
        shown << seen;
        if (QAbstractButton *ok = dialog->buttonBox->button(QDialogButtonBox::Ok))
            ok->click();
        else
            dialog->reject();
    }

    QTimer m_timer;
};

} // namespace TestSupport
