#pragma once

#include "app/docwindow/DocWindow.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/pages/SettingsPageFactoryTable.h"
#include "framework/pages/SettingsSubDialog.h"
#include "framework/pages/SettingsSubDialogFactory.h"
#include "ribbon/options/OptionsSubDialogFactory.h"
#include "ribbon/settings/SettingsDialog.h"
#include "ribbon/settings/SettingsUIManager.h"
#include "tests/ribbon/RibbonWindowFixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QStackedWidget>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace TestSupport {

// A page as the libraries still to come will make them: it notes what the dialog asks of it.
class FakeSettingsPage : public QWidget, public Orvan::OrvanUtil::SettingsSubDialog
{
public:
    FakeSettingsPage(QObject *document, QWidget *parent, bool withTabs)
        : QWidget(parent)
        , SettingsSubDialog(document)
    {
        if (withTabs) {
            m_tabs = new QTabWidget(this);
            for (int i = 0; i < 5; ++i)
                m_tabs->addTab(new QWidget, QStringLiteral("Tab %1").arg(i));
            (new QVBoxLayout(this))->addWidget(m_tabs);
        }
    }

    int applied = 0;
    bool refuseToShow = false;
    // The size the page would like, where it has room; its own by default.
    QSize preferredSize;

    QSize sizeHint() const override { return preferredSize.isValid() ? preferredSize : QWidget::sizeHint(); }
    bool closeDownOnApply = false;

    int currentTab() const { return m_tabs ? m_tabs->currentIndex() : -1; }

    void setSettingsContainer(Orvan::UIUtil::SettingsContainer *) override {}
    void loadFromDocumentSettings(Orvan::Document::DocumentSettings *) override {}
    void load() override {}
    void applyToDocumentSettings(Orvan::Document::DocumentSettings *) override {}
    void apply() override
    {
        ++applied;
        setRequiresCloseDown(closeDownOnApply);
    }
    void restoreDefaults() override {}
    QWidget *widget() override { return this; }
    QString helpPage() override { return QString(); }
    int settingsFlags() override { return 0; }
    void setCurrentTab(int index) override
    {
        if (m_tabs && index >= 0)
            m_tabs->setCurrentIndex(index);
    }
    bool canShow() override { return !refuseToShow; }

private:
    QTabWidget *m_tabs = nullptr;
};

// The factory of a page still to come, made once per process by its creating function.
class FakeSettingsPageFactory : public Orvan::OrvanUtil::SettingsSubDialogFactory
{
public:
    using Kind = Orvan::OrvanUtil::SettingsPageKind;

    struct Row
    {
        Kind kind;
        const char *title;
        int number;
        bool optionsPage;
        bool withTabs;
        bool enabled;
    };

    // The pages of the program other than the general page.
    static QVector<Row> rows()
    {
        return {
            {Kind::MapSettings, "Ideamap View", 1, false, false, true},
            {Kind::MapOptions, "Ideamap View", 2, true, false, true},
            {Kind::Presenter, "Presenter", 5, false, false, true},
            {Kind::Painter, "Painter", 11, true, false, true},
            {Kind::Speech, "Text-to-Speech", 10, true, false, true},
            {Kind::Spelling, "Spellchecker", 9, true, true, true},
            {Kind::TextView, "Text View", 3, false, true, true},
            {Kind::TableOfContents, "Table of Contents", 6, false, false, true},
            {Kind::ClipartViewer, "Clipart Viewer", 13, true, false, true},
            {Kind::PhraseBank, "Phrase Bank", 20, true, false, true},
            {Kind::Bibliography, "Bibliography", 17, false, false, true},
            {Kind::TextEditor, "Text Editor", 18, true, false, true},
            {Kind::ImageRefs, "Image Refs", 21, false, false, true},
            {Kind::TableRefs, "Table Refs", 22, false, false, true},
            {Kind::TableEditor, "Table Editor", 19, true, false, true},
            {Kind::Ribbon, "Ribbon", 13, true, false, false},
        };
    }

    // Registers every creating function, the general page's among them.
    static void registerAll()
    {
        Orvan::OptionsUI::OptionsSubDialogFactory::registerKind();
        for (const Row &row : rows()) {
            Orvan::OrvanUtil::SettingsPageFactoryTable::registerKind(row.kind, [row](Orvan::OrvanBase::Container *) {
                if (!live().contains(int(row.kind)))
                    new FakeSettingsPageFactory(row);
            });
        }
    }
    static void unregisterAll()
    {
        Orvan::OrvanUtil::SettingsPageFactoryTable::unregisterKind(Kind::GeneralProgram);
        for (const Row &row : rows())
            Orvan::OrvanUtil::SettingsPageFactoryTable::unregisterKind(row.kind);
    }

    // The live factory of a kind, null before its creating function ran.
    static FakeSettingsPageFactory *of(Kind kind) { return live().value(int(kind)); }
    // How many fake factories were ever made.
    static int &made()
    {
        static int count = 0;
        return count;
    }

    ~FakeSettingsPageFactory() override { live().remove(int(m_row.kind)); }

    bool pagesRefuse = false;
    bool closeDownOnApply = false;
    // The least size of the pages made from now on; none by default.
    QSize pageMinimumSize;
    // The size they would like; their own by default.
    QSize pageSizeHint;
    int closedCount = 0;
    QPointer<FakeSettingsPage> lastPage;

    QString title() override { return QLatin1String(m_row.title); }
    QPixmap icon() override
    {
        QPixmap pixmap(48, 48);
        pixmap.fill(Qt::darkCyan);
        return pixmap;
    }
    bool isEnabled() override { return m_row.enabled; }
    Orvan::OrvanUtil::SettingsSubDialog *createPage(Orvan::UIUtil::SettingsContainer *, QObject *document,
                                                    QWidget *parent) override
    {
        auto *page = new FakeSettingsPage(document, parent, m_row.withTabs);
        page->refuseToShow = pagesRefuse;
        page->closeDownOnApply = closeDownOnApply;
        if (pageMinimumSize.isValid())
            page->setMinimumSize(pageMinimumSize);
        page->preferredSize = pageSizeHint;
        lastPage = page;
        return page;
    }
    Orvan::UIUtil::SettingsContainer *createSettingsContainer(Orvan::Util::VariableContainer *,
                                                              Orvan::UIUtil::VariableTable *) override
    {
        return nullptr;
    }
    void dialogClosed() override { ++closedCount; }
    int pageNumber() override { return m_row.number; }
    bool isOptionsPage() override { return m_row.optionsPage; }

private:
    explicit FakeSettingsPageFactory(const Row &row)
        : m_row(row)
    {
        live().insert(int(row.kind), this);
        ++made();
    }

    static QMap<int, FakeSettingsPageFactory *> &live()
    {
        static QMap<int, FakeSettingsPageFactory *> factories;
        return factories;
    }

    Row m_row;
};

// Document windows with the settings commands, every settings page registered (the general
// page and stand-ins for the pages still to come) and, when asked, the ribbon.
class SettingsWindowFixture : public RibbonWindowFixture
{
public:
    explicit SettingsWindowFixture(bool ribbon = false)
        : RibbonWindowFixture(ribbon)
    {
        Orvan::SettingsUI::SettingsUIManager::registerKind();
        FakeSettingsPageFactory::registerAll();
    }
    ~SettingsWindowFixture()
    {
        FakeSettingsPageFactory::unregisterAll();
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Settings);
    }

    static Orvan::SettingsUI::SettingsUIManager *settingsOf(Orvan::DocWindowMan::DocWindow *window)
    {
        return window->container()->settingsUIManager();
    }

    // Opens the dialog as another manager does and hands it back (null when none opened).
    static Orvan::SettingsUI::SettingsDialog *launch(Orvan::DocWindowMan::DocWindow *window, int page, bool options,
                                                     int tab = -1)
    {
        Orvan::SettingsUI::SettingsUIManager *settings = settingsOf(window);
        settings->launchSettings(page, options, tab);
        return settings->dialog();
    }

    // The titles of the dialog's page buttons, in order.
    static QStringList buttonTitles(const Orvan::SettingsUI::SettingsDialog *dialog)
    {
        QStringList titles;
        for (QToolButton *button : dialog->pageButtons())
            titles.append(button->text());
        return titles;
    }

    // The parts of the dialog a person sees, by the names of its form.
    static QDialogButtonBox *boxOf(const QWidget *dialog)
    {
        return dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    }
    static QString groupTitleOf(const QWidget *dialog)
    {
        auto *group = dialog->findChild<QGroupBox *>(QStringLiteral("dialogGroupBox"));
        return group ? group->title() : QStringLiteral("(no group box)");
    }
    static QWidget *shownPageOf(const QWidget *dialog)
    {
        auto *pages = dialog->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        return pages ? pages->currentWidget() : nullptr;
    }

    // The visible non-modal box of that title, if any.
    static QMessageBox *visibleBox(const QString &title)
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->isVisible() && box->windowTitle() == title)
                return box;
        }
        return nullptr;
    }
    static QMessageBox *restartBox() { return visibleBox(QStringLiteral("Restart required")); }
};

// Answers the access-password prompts: types the given entry (or cancels when it is null)
// and ends a mismatch's Retry/Abort question with Abort. Arm it before the call that asks.
class PasswordAnswerer : public QObject
{
public:
    explicit PasswordAnswerer(const QString &entry)
        : m_entry(entry)
    {
        connect(&m_timer, &QTimer::timeout, this, &PasswordAnswerer::poll);
        m_timer.start(10);
    }

    int prompts() const { return m_prompts; }
    int mismatches() const { return m_mismatches; }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *input = qobject_cast<QInputDialog *>(modal)) {
            ++m_prompts;
            if (m_entry.isNull()) {
                input->reject();
                return;
            }
            if (auto *edit = input->findChild<QLineEdit *>())
                edit->setText(m_entry);
            input->accept();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            ++m_mismatches;
            if (QAbstractButton *abort = box->button(QMessageBox::Abort))
                abort->click();
            else
                box->reject();
        }
    }

    QString m_entry;
    QTimer m_timer;
    int m_prompts = 0;
    int m_mismatches = 0;
};

// Answers folder browsers only (the settings dialog is modal too and must stay): types the
// given folder and accepts, or cancels when it is null. Arm it before the click that asks.
class FolderAnswerer : public QObject
{
public:
    explicit FolderAnswerer(const QString &folder)
        : m_folder(folder)
    {
        connect(&m_timer, &QTimer::timeout, this, &FolderAnswerer::poll);
        m_timer.start(10);
    }

    int browsers() const { return m_browsers; }
    QString lastTitle() const { return m_lastTitle; }
    // The folder the last browser started in.
    QString lastStart() const { return m_lastStart; }

private:
    void poll()
    {
        auto *browser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!browser)
            return;
        ++m_browsers;
        m_lastTitle = browser->windowTitle();
        m_lastStart = browser->directory().absolutePath();
        if (m_folder.isNull()) {
            browser->reject();
            return;
        }
        if (auto *name = browser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(m_folder);
        else
            browser->selectFile(m_folder);
        static_cast<QDialog *>(browser)->accept();
    }

    QString m_folder;
    QTimer m_timer;
    int m_browsers = 0;
    QString m_lastTitle;
    QString m_lastStart;
};

} // namespace TestSupport
