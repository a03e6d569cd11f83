// The "Bibliography" page of the Document Settings dialog in a real document window: its
// controls, the rules that tie them together, what OK and Cancel leave in the document, and
// the help behind each row.

#include "document/styles/BibStyle.h"
#include "references/model/BibUtils.h"
#include "references/settings/BibSettingsDialog.h"
#include "references/settings/BibSettingsHelpTexts.h"
#include "references/settings/BibSettingsSubDialogFactory.h"
#include "tests/support/TestRegistry.h"
#include "tests/textview/TextPagesFixture.h"

#include <QDir>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>

#include <memory>

using Orvan::BibRefLib::BibUtils;
using Orvan::BibSettingsUI::BibSettingsDialog;
using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::BibStyle;
using TestSupport::LongMessageCatcher;
using TestSupport::TextPagesFixture;

namespace {

// Passed to openSettings to pick the page. openPage checks the class of the page it gets, so an
// index that no longer fits shows up as a null page.
const int BibliographyPage = 17;

// Gives the document's own style, which the tests fill before opening the page and read again
// after OK or Cancel. The page edits a separate working style in between.
BibStyle *bibStyleOf(DocWindow *window)
{
    return TextPagesFixture::settingsOf(window)->bibStyle();
}

// Callers use the result at once, so the name and the widget class must both match a control on
// the page.
template<typename Widget>
Widget *pageControl(QWidget *page, const char *name)
{
    return TextPagesFixture::control<Widget>(page, name);
}

// Compares with tabText, which keeps the mnemonic ampersand, so callers pass "L&ist Style" and not
// "List Style". A title that matches no tab clicks nothing. Tests call this before they click or
// type in a tab's controls, which are hidden while another tab is current.
void showPageTab(QWidget *page, const QString &title)
{
    auto *tabs = pageControl<QTabWidget>(page, "refStyleTabWidget");
    QTabBar *bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabText(i) == title)
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    }
}

// Types a macro into a table cell as a person does: a double click opens the editor.
void typeIntoCell(QTableWidget *table, int row, const QString &text)
{
    const QModelIndex index = table->model()->index(row, 1);
    // Has to come before visualRect, which gives the cell's place in the viewport at the current
    // scroll position. A click for a row out of view would otherwise miss the table's visible
    // part.
    table->scrollTo(index);
    const QPoint at = table->visualRect(index).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    QLineEdit *editor = nullptr;
    QVERIFY(QTest::qWaitFor([&]() {
        // Only a visible line edit counts, as a closed editor can remain as a hidden child until
        // the event loop deletes it.
        for (QLineEdit *open : table->viewport()->findChildren<QLineEdit *>()) {
            if (open->isVisible())
                editor = open;
        }
        return editor != nullptr;
    }));
    // Selects the old macro so that the typed text replaces it and is not added to it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the edit from the event loop.
    QTRY_COMPARE(table->item(row, 1)->text(), text);
}

// Finds a row by the reference type id, which the name cell carries as its item type. skip passes
// over that many matches and is only counted down on a match: with type 19 in two rows, skip 1
// fails the test at the first row, drops to 0 and returns the second. Gives -1 when there are too
// few matches.
int rowOfType(const QTableWidget *table, int type, int skip = 0)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->type() == type && skip-- == 0)
            return row;
    }
    return -1;
}

} // namespace

// Each test presets the document's style, opens the page, works its controls by mouse and keyboard
// and then reads the style back. Qt Test runs init and cleanup around every test function and
// every data row, so no window, dialog or page registration carries over.
class tst_BibSettingsPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pageShowsTheStyle();
    void choosingACitationStyle_data();
    void choosingACitationStyle();
    void okIsOneUndoStepAndCancelChangesNothing();
    void valuesTheControlsCannotShow();
    void macroTablesEditTheirType();
    void helpButtonsShowTheirTexts();
    void macroHelpListsEveryVariable();

private:
    // Also stores the dialog in m_dialog, which the tests need for pressing OK or Cancel.
    QWidget *openPage(DocWindow *window);

    std::unique_ptr<TextPagesFixture> m_fixture;
    // The dialog opened last. Tests set it to null after pressing OK, so that cleanup only closes
    // a dialog that a test left open or that a failed check left behind.
    Orvan::SettingsUI::SettingsDialog *m_dialog = nullptr;
};

void tst_BibSettingsPage::init()
{
    m_fixture = std::make_unique<TextPagesFixture>();
    // The page kind has to be registered before a settings dialog is opened, as openPage expects
    // to find the page in it.
    Orvan::BibSettingsUI::BibSettingsSubDialogFactory::registerKind();
}

// Works back from the test: the dialog is closed while the fixture still exists, then the fixture
// goes, and last the registration from init is undone so that the next init can register again.
void tst_BibSettingsPage::cleanup()
{
    if (m_dialog)
        m_dialog->close();
    m_dialog = nullptr;
    m_fixture.reset();
    Orvan::OrvanUtil::SettingsPageFactoryTable::unregisterKind(Orvan::OrvanUtil::SettingsPageKind::Bibliography);
}

// Returns null when the shown page is not the bibliography page, so callers check the result
// before looking up controls.
QWidget *tst_BibSettingsPage::openPage(DocWindow *window)
{
    m_dialog = TextPagesFixture::openSettings(window, BibliographyPage);
    QWidget *page = TextPagesFixture::shownPage(m_dialog);
    return qobject_cast<BibSettingsDialog *>(page) ? page : nullptr;
}

void tst_BibSettingsPage::pageShowsTheStyle()
{
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    BibStyle *style = bibStyleOf(window);
    style->setBibTitle(QStringLiteral("Works Cited"));
    // Zero means no limit, which the example label has to show as "All Authors" below.
    style->setMaxNoAuthorsInList(0);
    style->setListTextMacroForType(1, QStringLiteral("%author% (%year%). <i>%title%</i>."));
    QWidget *page = openPage(window);
    QVERIFY(page);
    // Pictures of the page's tabs beside the test, to look at.
    const QDir folder(QCoreApplication::applicationDirPath());
    for (int tab = 0; tab < 3; ++tab) {
        pageControl<QTabWidget>(page, "refStyleTabWidget")->setCurrentIndex(tab);
        QVERIFY(m_dialog->grab().save(folder.filePath(QStringLiteral("bibliography-page-%1.png").arg(tab))));
    }
    // Back to the first tab after the pictures, so that the checks start from a known state.
    pageControl<QTabWidget>(page, "refStyleTabWidget")->setCurrentIndex(0);
    QCOMPARE(Orvan::BibSettingsUI::BibSettingsSubDialogFactory::instance()->title(), QStringLiteral("Bibliography"));
    auto *tabs = pageControl<QTabWidget>(page, "refStyleTabWidget");
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("In-&Text Citation Style"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("L&ist Style"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("C&aption Style"));
    QCOMPARE(pageControl<QLineEdit>(page, "bibTitleLE")->text(), QStringLiteral("Works Cited"));
    QCOMPARE(pageControl<QLabel>(page, "maxNoAuthorsInListExampleTL")->text(), QStringLiteral("All Authors"));
    auto *refStyle = pageControl<QComboBox>(page, "refStyleCB");
    QCOMPARE(refStyle->count(), BibUtils::refStyles().size());
    // The item data holds the style id. The item's index is a different number and must not be
    // used as the id.
    QCOMPARE(refStyle->currentData().toInt(), style->refStyle());
    QCOMPARE(pageControl<QLabel>(page, "refStyleDescriptionTL")->text(), BibUtils::refStyleDescription(style->refStyle()));
    auto *inList = pageControl<QComboBox>(page, "authorInListAlgorithmCB");
    // Only forms 2 and 3 are offered for the list, out of the six that BibUtils knows.
    QCOMPARE(inList->count(), 2);
    QCOMPARE(inList->itemData(0).toInt(), 2);
    QCOMPARE(inList->itemData(1).toInt(), 3);

    auto *list = pageControl<QTableWidget>(page, "listRefStyleTW");
    // One row for each entry of refTypes, so a type that is listed twice there also gets two rows.
    QCOMPARE(list->rowCount(), BibUtils::refTypes().size());
    QCOMPARE(list->horizontalHeaderItem(0)->text(), QStringLiteral("Reference Type"));
    QCOMPARE(list->horizontalHeaderItem(1)->text(), QStringLiteral("Macro"));
    QVERIFY(list->verticalHeader()->isHidden());
    const int row = rowOfType(list, 1);
    QCOMPARE(list->item(row, 0)->text(), BibUtils::refTypeName(1));
    QCOMPARE(list->item(row, 1)->text(), QStringLiteral("%author% (%year%). <i>%title%</i>."));
    // A type's name is no macro: its cell cannot be edited.
    QVERIFY(!(list->item(row, 0)->flags() & Qt::ItemIsEditable));
    QVERIFY(list->item(row, 1)->flags() & Qt::ItemIsEditable);
    QCOMPARE(pageControl<QTableWidget>(page, "captionRefStyleTW")->rowCount(), list->rowCount());
}

// from and to are citation style ids, 1 for Indexed and 2 for Harvard. The macro column is what
// the document holds before the choice. Only an empty macro is filled with "[%index%]"; one that
// has text, such as "(%index%)", is kept.
void tst_BibSettingsPage::choosingACitationStyle_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("macro");
    QTest::addColumn<QString>("expectedMacro");
    QTest::addColumn<int>("expectedOrder");
    QTest::newRow("indexed fills an empty macro") << 2 << 1 << "" << "[%index%]" << 1;
    QTest::newRow("indexed keeps a macro") << 2 << 1 << "(%index%)" << "(%index%)" << 1;
    QTest::newRow("harvard") << 1 << 2 << "" << "" << 2;
}

void tst_BibSettingsPage::choosingACitationStyle()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, macro);
    QFETCH(QString, expectedMacro);
    QFETCH(int, expectedOrder);
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    BibStyle *style = bibStyleOf(window);
    style->setRefStyle(from);
    // The order starts out matching the old style, so the expected order can only come from the
    // choice. Going from 2 to 1, it starts at 2 and must end at 1.
    style->setSortOrder(from == 1 ? 1 : 2);
    // Both id macros get the same start value, since the checks below expect the same result in
    // both fields.
    style->setInTextIdStyleString(macro);
    style->setInListIdStyleString(macro);
    QWidget *page = openPage(window);
    QVERIFY(page);

    auto *refStyle = pageControl<QComboBox>(page, "refStyleCB");
    // findData turns the style id into the item's index, which is what chooseItem takes.
    TextPagesFixture::chooseItem(refStyle, refStyle->findData(to));
    QCOMPARE(pageControl<QLineEdit>(page, "inTextIdStyleStringLE")->text(), expectedMacro);
    QCOMPARE(pageControl<QLineEdit>(page, "inListIdStyleStringLE")->text(), expectedMacro);
    auto *order = pageControl<QComboBox>(page, "sortOrderCB");
    QCOMPARE(order->currentData().toInt(), expectedOrder);
    QCOMPARE(order->currentText(), BibUtils::sortOrderName(expectedOrder));
    QCOMPARE(pageControl<QLabel>(page, "sortOrderDescriptionTL")->text(), BibUtils::sortOrderDescription(expectedOrder));
    QCOMPARE(pageControl<QLabel>(page, "refStyleDescriptionTL")->text(), BibUtils::refStyleDescription(to));
    // The two groups of controls exclude each other: the author name forms apply to Harvard, the
    // id macro and its help button to Indexed.
    const bool harvard = to == 2;
    QCOMPARE(pageControl<QComboBox>(page, "authorAlgorithmCB")->isEnabled(), harvard);
    QCOMPARE(pageControl<QComboBox>(page, "authorInListAlgorithmCB")->isEnabled(), harvard);
    QCOMPARE(pageControl<QLineEdit>(page, "inTextIdStyleStringLE")->isEnabled(), !harvard);
    QCOMPARE(pageControl<QPushButton>(page, "inTextIdStyleStringHelpPB")->isEnabled(), !harvard);
}

void tst_BibSettingsPage::okIsOneUndoStepAndCancelChangesNothing()
{
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    BibStyle *style = bibStyleOf(window);
    // Harvard with its own order and an empty macro, so that the later switch to Indexed has to
    // change style, order and macro together.
    style->setRefStyle(2);
    style->setSortOrder(2);
    style->setInTextIdStyleString(QString());
    // Presetting the style may leave steps behind. With the stack emptied, undoTexts lists only
    // what the dialog adds.
    TextPagesFixture::documentOf(window)->undoStack()->clear();
    // The XML covers the whole style, so one comparison finds a change in any stored value, also
    // in those the test does not name.
    const QString before = style->toXmlString();

    // Cancel after changes, a table cell among them: the document keeps its style.
    QWidget *page = openPage(window);
    QVERIFY(page);
    TextPagesFixture::retype(pageControl<QLineEdit>(page, "unknownAuthorLE"), QStringLiteral("Anon."));
    showPageTab(page, QStringLiteral("L&ist Style"));
    auto *list = pageControl<QTableWidget>(page, "listRefStyleTW");
    typeIntoCell(list, rowOfType(list, 1), QStringLiteral("%title%"));
    TextPagesFixture::press(m_dialog, QDialogButtonBox::Cancel);
    QCOMPARE(style->toXmlString(), before);
    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList());

    // OK after switching to Indexed: every changed value in one step, undone as one.
    page = openPage(window);
    QVERIFY(page);
    auto *refStyle = pageControl<QComboBox>(page, "refStyleCB");
    TextPagesFixture::chooseItem(refStyle, refStyle->findData(1));
    TextPagesFixture::retype(pageControl<QLineEdit>(page, "unknownAuthorLE"), QStringLiteral("Anon."));
    TextPagesFixture::press(m_dialog, QDialogButtonBox::Ok);
    m_dialog = nullptr;
    QCOMPARE(style->refStyle(), 1);
    QCOMPARE(style->sortOrder(), 1);
    QCOMPARE(style->inTextIdStyleString(), QStringLiteral("[%index%]"));
    QCOMPARE(style->unknownAuthorString(), QStringLiteral("Anon."));
    // Style, order, macro and author text have all changed, yet there is a single entry, and the
    // one undo below has to restore them all.
    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList{"Bibliography Style"});
    TextPagesFixture::documentOf(window)->undoStack()->undo();
    QCOMPARE(style->toXmlString(), before);

    // OK on an untouched page records nothing.
    openPage(window);
    // The undone step is still on the stack as one that can be redone, so it is cleared before OK
    // for the empty list below to mean anything.
    TextPagesFixture::documentOf(window)->undoStack()->clear();
    TextPagesFixture::press(m_dialog, QDialogButtonBox::Ok);
    m_dialog = nullptr;
    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList());
}

void tst_BibSettingsPage::valuesTheControlsCannotShow()
{
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    BibStyle *style = bibStyleOf(window);
    // Form 1 ("Last Name") is not offered for the list, and fewer than one author per citation
    // cannot be.
    style->setAuthorNameInListAlgorithm(1);
    // The spin box cannot go below 1, so this value is shown as 1 and written back as 1 by OK.
    style->setMaxNoAuthorsInText(0);
    // Not zero at first, so the example label starts empty and must change when 0 is typed.
    style->setMaxNoAuthorsInList(2);
    QWidget *page = openPage(window);
    QVERIFY(page);
    auto *inList = pageControl<QComboBox>(page, "authorInListAlgorithmCB");
    const int shown = inList->currentData().toInt();
    // Either offered form will do. The one shown is remembered, because OK has to store that same
    // form.
    QVERIFY(shown == 2 || shown == 3);
    QCOMPARE(pageControl<QSpinBox>(page, "maxNoAuthorsInTextSB")->value(), 1);
    QCOMPARE(pageControl<QLabel>(page, "maxNoAuthorsInListExampleTL")->text(), QString());
    showPageTab(page, QStringLiteral("L&ist Style"));
    auto *listMax = pageControl<QSpinBox>(page, "maxNoAuthorsInListSB");
    listMax->setFocus();
    // Selects the 2 in the box so that the typed 0 replaces it; otherwise the digit would be added
    // to it.
    QTest::keyClick(listMax, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(listMax, QStringLiteral("0"));
    QCOMPARE(pageControl<QLabel>(page, "maxNoAuthorsInListExampleTL")->text(), QStringLiteral("All Authors"));
    TextPagesFixture::press(m_dialog, QDialogButtonBox::Ok);
    m_dialog = nullptr;
    // Opening the page and pressing OK replaces values that the controls cannot show, even where
    // the user touched nothing: form 1 becomes the shown form, and 0 authors in the text becomes
    // 1.
    QCOMPARE(style->authorNameInListAlgorithm(), shown);
    QCOMPARE(style->maxNoAuthorsInText(), 1);
    QCOMPARE(style->maxNoAuthorsInList(), 0);
}

void tst_BibSettingsPage::macroTablesEditTheirType()
{
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    QWidget *page = openPage(window);
    QVERIFY(page);
    showPageTab(page, QStringLiteral("C&aption Style"));
    auto *captions = pageControl<QTableWidget>(page, "captionRefStyleTW");
    // Two rows share one type ("Film" and "Film still photograph"): both show its name and
    // edit its one macro.
    int shared = -1;
    // Looks for the repeated type in the table itself, so the test does not depend on its id. The
    // check after the loop fails if no type is repeated.
    for (int type : BibUtils::refTypes()) {
        if (BibUtils::refTypes().count(type) > 1)
            shared = type;
    }
    QVERIFY(shared > 0);
    const int first = rowOfType(captions, shared);
    // A skip of 1 passes over the first row of the type.
    const int second = rowOfType(captions, shared, 1);
    QVERIFY(first >= 0 && second > first);
    QCOMPARE(captions->item(first, 0)->text(), captions->item(second, 0)->text());
    // Edits the later row on purpose: lookups by type alone find the first one, so this shows that
    // an edit in either place reaches the shared macro and the other row.
    typeIntoCell(captions, second, QStringLiteral("%title% (%year%)"));
    QCOMPARE(captions->item(second, 1)->text(), QStringLiteral("%title% (%year%)"));
    QCOMPARE(captions->item(first, 1)->text(), QStringLiteral("%title% (%year%)"));
    auto *bibPage = qobject_cast<BibSettingsDialog *>(page);
    // The working style is what the page edits. It has the macro as soon as the cell is committed,
    // before OK.
    QCOMPARE(bibPage->workingStyle()->captionStyleForType(shared).macro, QStringLiteral("%title% (%year%)"));
    // The document has it only after OK.
    QCOMPARE(bibStyleOf(window)->captionStyleForType(shared).macro == QStringLiteral("%title% (%year%)"), false);
    TextPagesFixture::press(m_dialog, QDialogButtonBox::Ok);
    m_dialog = nullptr;
    QCOMPARE(bibStyleOf(window)->captionStyleForType(shared).macro, QStringLiteral("%title% (%year%)"));
}

void tst_BibSettingsPage::helpButtonsShowTheirTexts()
{
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    // Indexed is needed here, since the help button for the macro in the text is disabled under
    // Harvard and a click on it would do nothing.
    bibStyleOf(window)->setRefStyle(1);
    QWidget *page = openPage(window);
    QVERIFY(page);
    // Collects the help buttons by the end of their object names, so the count below changes when
    // a row with such a button is added or removed.
    const QList<QPushButton *> buttons = page->findChildren<QPushButton *>(QRegularExpression(QStringLiteral("HelpPB$")));
    QCOMPARE(buttons.size(), 20);
    QCOMPARE(pageControl<QPushButton>(page, "dateFormatHelpPB")->text(), QStringLiteral("&Help..."));
    QCOMPARE(pageControl<QPushButton>(page, "inListIndentHelpPB")->text(), QStringLiteral("&Help..."));
    QCOMPARE(pageControl<QPushButton>(page, "bibTitleHelpPB")->text(), QStringLiteral("Help..."));

    // Has to exist before the first click, as it records the messages that the clicks bring up.
    LongMessageCatcher catcher;
    // The order matters: the entries of catcher.shown are checked by position below, with the list
    // limit at 0, the text limit at 1 and the macro help at 2.
    const char *clicked[] = {"maxNoAuthorsInListHelpPB", "maxNoAuthorsInTextHelpPB", "inTextIdStyleStringHelpPB"};
    for (const char *name : clicked) {
        QPushButton *button = pageControl<QPushButton>(page, name);
        button->window()->activateWindow();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(catcher.shown.size(), 3);
    for (const LongMessageCatcher::Shown &shown : qAsConst(catcher.shown)) {
        QVERIFY(shown.modal);
        QCOMPARE(shown.buttons, 1);
    }
    QCOMPARE(catcher.shown.at(0).title, QStringLiteral("Max No. Authors in Reference"));
    QCOMPARE(catcher.shown.at(0).text, QStringLiteral("Max No. Authors in List Entry Description"));
    QVERIFY(catcher.shown.at(0).longText.trimmed().endsWith(QStringLiteral("Note if set to zero, all authors will be included (!)")));
    QVERIFY(catcher.shown.at(1).longText.trimmed().endsWith(QStringLiteral("Note: this has to be set to at least 1.")));
    QCOMPARE(catcher.shown.at(2).title, QStringLiteral("Reference Id in Text"));
    QVERIFY(catcher.shown.at(2).longText.contains(QStringLiteral("%id%")));
    QVERIFY(catcher.shown.at(2).longText.contains(QStringLiteral("Bold text")));
}

void tst_BibSettingsPage::macroHelpListsEveryVariable()
{
    using namespace Orvan::BibSettingsUI;
    // These three texts describe macros and so carry the table of variables. The last check of the
    // test shows that the text for HelpInTextIdConcat does not.
    for (int help : {HelpInTextIdStyle, HelpInListIdStyle, HelpInTextQuoteStyle}) {
        const QString body = helpBody(help);
        // Captures the word between the percent signs in the first cell of a row, so a row that
        // starts with %id% gives "id".
        QRegularExpressionMatchIterator rows =
            QRegularExpression(QStringLiteral("<tr><td>%(\\w+)%</td>")).globalMatch(body);
        QStringList keys;
        while (rows.hasNext())
            keys << rows.next().captured(1);
        QCOMPARE(keys.size(), 49);
        QCOMPARE(keys.mid(0, 2), (QStringList{"id", "tag"}));
        // Builds the expected list from BibUtils in table order, so a new field has to appear in
        // the help at the same place. The count of 49 above must then change too.
        QCOMPARE(keys, [] {
            QStringList all;
            for (int field : BibUtils::fieldTypes())
                all << BibUtils::fieldKey(field);
            return all;
        }());
        // Variables, then the style tags, then the end of the page.
        QVERIFY(body.indexOf(QStringLiteral("%id%")) < body.indexOf(QStringLiteral("&lt;b&gt;")));
        QVERIFY(body.trimmed().endsWith(QStringLiteral("</body></html>")));
    }
    QVERIFY(helpBody(HelpInTextIdStyle).startsWith(QStringLiteral("<html><body>The macro used for the reference")));
    QVERIFY(!helpBody(HelpInTextIdConcat).contains(QStringLiteral("%id%")));
}

TW_TEST_MAIN(tst_BibSettingsPage)
#include "tst_bibsettingspage.moc"
