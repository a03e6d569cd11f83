/*
 * Opens the real Document Settings dialog in a real document window and checks that its pages fit
 * and read well. Before each test a fresh window fixture is built and the program's manager
 * factories are registered, so a window opened afterwards gets the real managers and settings
 * pages. The dialog is then reached either through the window's registered command or through a
 * ribbon group's corner button, and its pages are turned by clicking their buttons. The free
 * functions flatten a page into a list of readable strings, which one test searches for keywords.
 */
#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/startup/MainStartup.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonBarParts.h"
#include "platform/ribbon/RibbonGroup.h"
#include "platform/ribbon/RibbonPage.h"
#include "ribbon/ribbon/RibbonManager.h"
#include "ribbon/settings/SettingsDialog.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using Orvan::DocWindowMan::DocWindow;
using Orvan::SettingsUI::SettingsDialog;
using TestSupport::DocWindowFixture;

namespace {

// Every text of an item model, its children's too.
void collectModelTexts(const QAbstractItemModel *model, const QModelIndex &parent, QStringList &texts)
{
    // The walk goes depth first. An index without children ends the recursion because its row
    // count is 0.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            // A role the model does not answer gives an empty string here; textsOf() drops those
            // at the end.
            for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)})
                texts.append(index.data(role).toString());
            // By Qt's convention children hang under column 0, so descending from that column
            // alone visits each child once.
            if (column == 0)
                collectModelTexts(model, index, texts);
        }
    }
    // This runs at every level of the recursion, so a header text can be listed more than once.
    // That does no harm, as the list is only searched.
    for (int column = 0; column < model->columnCount(parent); ++column)
        texts.append(model->headerData(column, Qt::Horizontal).toString());
}

// What a person can read on a page: labels, buttons, titles, tabs, lists, tips.
QStringList textsOf(QWidget *page)
{
    QStringList texts;
    // findChildren() leaves out the page itself, hence the prepend. It does return hidden widgets,
    // so texts on tabs that are not in front are gathered without switching to them.
    QList<QWidget *> widgets = page->findChildren<QWidget *>();
    widgets.prepend(page);
    for (QWidget *widget : qAsConst(widgets)) {
        texts.append(widget->toolTip());
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts.append(label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts.append(button->text());
        else if (auto *box = qobject_cast<QGroupBox *>(widget))
            texts.append(box->title());
        else if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts.append(tabs->tabText(i));
        }
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                texts.append(combo->itemText(i));
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            // A view may have no model yet. Starting at the view's root index keeps to the part of
            // the model that the view shows.
            if (view->model())
                collectModelTexts(view->model(), view->rootIndex(), texts);
        }
    }
    // A null QString compares equal to an empty one, so this removes both kinds.
    texts.removeAll(QString());
    return texts;
}

} // namespace

class tst_DocumentSettingsPages : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around every data row, not just once for each test
    // function, so no row sees the window of another.
    void init();
    void cleanup();
    void everyPageFitsTheDialogAcross_data();
    void everyPageFitsTheDialogAcross();
    void pagesShowNoInternalNames();
    void ideaColorLauncherOpensTheMapPageWithinTheWindow();

private:
    // The Document Settings dialog of a new document's window, opened by its command.
    SettingsDialog *openDocumentSettings(const QSize &windowSize);

    // Held by pointer so that cleanup() can destroy it at a chosen moment, before the factories
    // are unregistered.
    std::unique_ptr<DocWindowFixture> m_fixture;
};

void tst_DocumentSettingsPages::init()
{
    m_fixture = std::make_unique<DocWindowFixture>();
    // The program's own managers and settings pages, as the program registers them.
    Orvan::OrvanApp::MainStartup::registerManagers();
    Orvan::DocMan::DocumentManagerSingleton::instance()->setDocumentSuffix(QStringLiteral("twvd"));
    Orvan::DocMan::DocumentManagerSingleton::instance()->setTemplateSuffix(QStringLiteral("twvt"));
}

void tst_DocumentSettingsPages::cleanup()
{
    // The reverse of the order in init(): the fixture goes first, then the factories, which live
    // in a static table and would otherwise still be there for the next row.
    m_fixture.reset();
    for (Orvan::OrvanBase::ManagerKind kind : Orvan::OrvanBase::ManagerFactoryTable::creationOrder())
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
}

// Returns null as soon as a step fails, and callers must check for it. QVERIFY cannot be used in
// here, because on failure it returns without a value.
SettingsDialog *tst_DocumentSettingsPages::openDocumentSettings(const QSize &windowSize)
{
    DocWindowFixture::setShowRibbon(true);
    DocWindow *window = DocWindowFixture::openWindow();
    window->resize(windowSize);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    // The cast gives null both for an unknown name and for an object that is not an action, so one
    // check covers the two.
    auto *launch = qobject_cast<QAction *>(
        window->container()->registry()->objectByName(QStringLiteral("launchsettingssettingsui")));
    if (!launch)
        return nullptr;
    launch->trigger();
    // Asked once, without waiting, so trigger() has to return with the dialog already created. A
    // command that blocked until the dialog closed would hold the test at the line before.
    auto *dialog = window->findChild<SettingsDialog *>(QStringLiteral("settingsdialog"));
    if (!dialog || !QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    return dialog;
}

void tst_DocumentSettingsPages::everyPageFitsTheDialogAcross_data()
{
    QTest::addColumn<QString>("title");

    // The title serves as row name and as the text looked up on the page buttons, so a failing row
    // names its page.
    for (const char *title : {"Ideamap View", "Text View", "Table of Contents", "Image Refs", "Table Refs"})
        QTest::newRow(title) << QString::fromLatin1(title);
}

// At the window's first size no page of the real dialog, on none of its tabs, needs a
// horizontal scroll bar: the page area gives each page the width it asks for.
void tst_DocumentSettingsPages::everyPageFitsTheDialogAcross()
{
    QFETCH(QString, title);
    // The window's size when nothing is remembered.
    SettingsDialog *dialog = openDocumentSettings(QSize(1008, 730));
    QVERIFY(dialog);
    auto *area = dialog->findChild<QScrollArea *>(QStringLiteral("groupBoxScrollArea"));
    QVERIFY(area);
    QToolButton *pageButton = nullptr;
    for (QToolButton *button : dialog->pageButtons()) {
        if (button->text() == title)
            pageButton = button;
    }
    QVERIFY2(pageButton, "the dialog lists the page");
    QTest::mouseClick(pageButton, Qt::LeftButton);
    // The page is fetched once, right after the click, so the click must have changed the current
    // index by then. The retry below waits only for this page to become visible and does not fetch
    // another.
    QWidget *page = dialog->pageWidget(dialog->currentPageIndex());
    QTRY_VERIFY(page && page->isVisible());

    QList<QTabWidget *> tabWidgets = page->findChildren<QTabWidget *>();
    // A page without tabs still gets one pass of the loop below. With tabs, only the first tab
    // widget found is stepped through.
    const int tabs = tabWidgets.isEmpty() ? 1 : tabWidgets.first()->count();
    // A horizontal scroll bar whose maximum is 0 has nothing to scroll. Both size hints are
    // compared as well, so a page squeezed below the width it asks for fails even without a scroll
    // bar.
    QVERIFY2(page->minimumSizeHint().width() <= page->width() && page->sizeHint().width() <= page->width()
                 && area->horizontalScrollBar()->maximum() == 0,
             qPrintable(QStringLiteral("%1: %2 wide, asks for %3 (at least %4)")
                            .arg(title)
                            .arg(page->width())
                            .arg(page->sizeHint().width())
                            .arg(page->minimumSizeHint().width())));
    for (int tab = 0; tab < tabs; ++tab) {
        if (!tabWidgets.isEmpty())
            tabWidgets.first()->setCurrentIndex(tab);
        const QString where = tabWidgets.isEmpty() ? title : title + QLatin1String(", ") + tabWidgets.first()->tabText(tab);
        // Retried because the layout may settle only after events that follow the tab change.
        QTRY_VERIFY2(area->horizontalScrollBar()->maximum() == 0,
                     qPrintable(QStringLiteral("%1 scrolls across by %2")
                                    .arg(where)
                                    .arg(area->horizontalScrollBar()->maximum())));
        // A field cut by the page's edge is as unreadable as one behind a scroll bar.
        for (QWidget *field : page->findChildren<QWidget *>()) {
            // Widgets on the other tabs are hidden and get their turn when their tab is in front.
            // A child that is a window of its own does not lie within the page.
            if (!field->isVisible() || field->isWindow())
                continue;
            // QRect::right() is left + width - 1 on both sides of the comparison. A field at x 10
            // that is 90 wide ends at 99, which just fits a page 100 wide.
            const QRect fieldRect(field->mapTo(page, QPoint(0, 0)), field->size());
            QVERIFY2(fieldRect.right() <= page->rect().right(),
                     qPrintable(QStringLiteral("%1: %2 ends at %3 in a page %4 wide")
                                    .arg(where, field->objectName())
                                    .arg(fieldRect.right())
                                    .arg(page->width())));
        }
    }
    dialog->reject();
}

// The Idea Color group's corner button opens the settings of the map's ideas, in a dialog no
// taller than the window at its first size.
void tst_DocumentSettingsPages::ideaColorLauncherOpensTheMapPageWithinTheWindow()
{
    DocWindowFixture::setShowRibbon(true);
    DocWindow *window = DocWindowFixture::openWindow();
    // The window's size when nothing is remembered.
    window->resize(QSize(1008, 730));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    Orvan::RibbonMan::RibbonManager *ribbon = window->container()->ribbonManager();
    QVERIFY(ribbon);
    Orvan::RibbonKit::RibbonGroup *colours = ribbon->group(QStringLiteral("ideasettings"));
    QVERIFY(colours && colours->isOptionButtonVisible());
    Orvan::RibbonKit::RibbonPage *style = ribbon->page(QStringLiteral("style"));
    QVERIFY(style);
    Orvan::RibbonKit::RibbonTabButton *tab = nullptr;
    // The tab is recognised by the page it belongs to, not by its label. Its page must be in front
    // before the group's corner button can be seen and clicked.
    for (auto *candidate : style->ribbonBar()->findChildren<Orvan::RibbonKit::RibbonTabButton *>()) {
        if (candidate->page() == style)
            tab = candidate;
    }
    QVERIFY(tab);
    QTest::mouseClick(tab, Qt::LeftButton);
    QToolButton *launcher = nullptr;
    for (QToolButton *button : colours->findChildren<QToolButton *>()) {
        // The corner button has no name to go by here; it is the one that carries the group's
        // option action.
        if (button->defaultAction() == colours->optionButtonAction())
            launcher = button;
    }
    QVERIFY(launcher);
    QTRY_VERIFY(launcher->isVisible());
    QTest::mouseClick(launcher, Qt::LeftButton);
    SettingsDialog *dialog = nullptr;
    // The assignment is inside the condition so that every retry searches again; a dialog that
    // appears late is still found, and a null result stops before isVisible().
    QTRY_VERIFY((dialog = window->findChild<SettingsDialog *>(QStringLiteral("settingsdialog"))) && dialog->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // value() gives null for an index out of range, which the next check reports instead of
    // crashing.
    QToolButton *current = dialog->pageButtons().value(dialog->currentPageIndex());
    QVERIFY(current);
    QCOMPARE(current->text(), QStringLiteral("Ideamap View"));
    QVERIFY2(dialog->height() <= window->height(),
             qPrintable(QStringLiteral("%1 high over a window %2 high").arg(dialog->height()).arg(window->height())));
    // Leaves a picture of the dialog beside the test program, so the test also fails where that
    // folder cannot be written.
    QVERIFY(dialog->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("idea-color-settings.png"))));
    dialog->reject();
}

// The pages name things as a person knows them, never by the program's keywords.
void tst_DocumentSettingsPages::pagesShowNoInternalNames()
{
    SettingsDialog *dialog = openDocumentSettings(QSize(1000, 750));
    QVERIFY(dialog);
    // The word boundaries make whole words count: "Bib" is caught, "Bibliography" passes. "bibref"
    // needs its own entry because "bib" does not match inside it.
    const QRegularExpression keyword(
        QStringLiteral("\\b(imagedummy|listofimagerefs|listoftablerefs|bibref|bib)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QList<QToolButton *> pageButtons = dialog->pageButtons();
    for (int i = 0; i < pageButtons.size(); ++i) {
        QTest::mouseClick(pageButtons.at(i), Qt::LeftButton);
        // Relies on the buttons being in the order of the page indexes; the same i picks the page
        // widget below.
        QTRY_COMPARE(dialog->currentPageIndex(), i);
        for (const QString &text : textsOf(dialog->pageWidget(i))) {
            QVERIFY2(!keyword.match(text).hasMatch(),
                     qPrintable(QStringLiteral("%1: \"%2\"").arg(pageButtons.at(i)->text(), text)));
        }
    }
    dialog->reject();
}

TW_TEST_MAIN(tst_DocumentSettingsPages)
#include "tst_documentsettingspages.moc"
