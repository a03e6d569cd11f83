/*
 * Drives the table and image caption pages of the Document Settings dialog with simulated clicks
 * and key presses, then checks the page's controls, the document's styles and its undo steps. The
 * kind string, "Table" or "Image", runs through the helpers, which turn it into a page number, tab
 * title, control names or style object, so one test body serves both pages. A test first arranges
 * sets in the document and clears the undo stack, then opens the dialog, works the page and
 * presses a button. Edits stay in the page until OK or Apply writes them to the document, so saved
 * values are read back only after that press.
 */
#include "document/styles/CaptionSet.h"
#include "document/styles/ImageStyle.h"
#include "document/styles/TableStyle.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"
#include "tests/textview/TextPagesFixture.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::CaptionSet;
using Orvan::Document::CaptionStyle;
using Orvan::Document::DocumentSettings;
using Orvan::SettingsUI::SettingsDialog;
using TestSupport::LongMessageCatcher;
using TestSupport::TextPagesFixture;

namespace {

// The two pages differ in their kind of item: "Table" or "Image".
int pageNumberOf(const QString &kind)
{
    // Only the exact text "Table" picks the table page; anything else counts as images. The other
    // helpers here split the same way, so a third kind would need a branch in each of them.
    return kind == QLatin1String("Table") ? 22 : 21;
}

QString setsTabOf(const QString &kind)
{
    // The ampersand is the tab's shortcut mark and has to be kept: showTab compares this text with
    // the tab's raw text, and a title without it would match no tab.
    return kind == QLatin1String("Table") ? QStringLiteral("T&able Sets") : QStringLiteral("I&mage Sets");
}

// An object name of the page's form with the kind put in ("%1" as in "new%1SetTB", "%2" lower case).
QByteArray nameOf(const QString &kind, const char *pattern)
{
    // For "Table", "default%1SetNameCB" becomes "defaultTableSetNameCB" and "%2SetsLW" becomes
    // "tableSetsLW". A pattern without a placeholder, such as "inTextConcatHelpPB", comes back
    // unchanged, so names shared by both pages can go through here as well.
    QString name = QString::fromLatin1(pattern);
    return name.replace(QLatin1String("%1"), kind).replace(QLatin1String("%2"), kind.toLower()).toLatin1();
}

template<typename Widget>
Widget *kindControl(QWidget *page, const QString &kind, const char *pattern)
{
    // The byte array is a temporary that lives until the end of the whole expression, so the
    // pointer stays valid during the call. The result is never null, since control() ends the
    // program when the name is missing; callers use it unchecked.
    return TextPagesFixture::control<Widget>(page, nameOf(kind, pattern).constData());
}

// The style both kinds have in common, for what does not depend on tables or images: the shared
// scheme and the numbered strings. The casts give both branches of the conditional one type. The
// sets and the default name have separate accessors per kind, so setsOf, defaultNameOf and
// arrangeSets branch for themselves.
CaptionStyle *styleOf(DocWindow *window, const QString &kind)
{
    DocumentSettings *settings = TextPagesFixture::settingsOf(window);
    return kind == QLatin1String("Table") ? static_cast<CaptionStyle *>(settings->tableStyle())
                                          : static_cast<CaptionStyle *>(settings->imageStyle());
}

// Copies the document's sets into a list of the base type, so that a test can compare both kinds
// with the same code. The list is a snapshot: fetch it again after OK or an undo to see the new
// state.
QList<CaptionSet> setsOf(DocWindow *window, const QString &kind)
{
    DocumentSettings *settings = TextPagesFixture::settingsOf(window);
    QList<CaptionSet> sets;
    if (kind == QLatin1String("Table")) {
        for (const CaptionSet &set : settings->tableStyle()->tableSets())
            sets << set;
    } else {
        for (const CaptionSet &set : settings->imageStyle()->imageSets())
            sets << set;
    }
    return sets;
}

QString defaultNameOf(DocWindow *window, const QString &kind)
{
    DocumentSettings *settings = TextPagesFixture::settingsOf(window);
    return kind == QLatin1String("Table") ? settings->tableStyle()->defaultTableSetName()
                                          : settings->imageStyle()->defaultImageSetName();
}

// Gives the document's style these sets and default set name; the history starts after it.
void arrangeSets(DocWindow *window, const QString &kind, const QList<CaptionSet> &sets, const QString &defaultName)
{
    // The range constructors below build a TableSet or ImageSet from each CaptionSet, so the tests
    // need to handle only the base type. The default name is stored as given, even when no set
    // bears it; defaultBoxFallsBackToTheFirstSet depends on that. Clearing the stack comes last,
    // so that steps left by the setters do not show up in undoTexts. A caller that changes the
    // style afterwards has to clear the stack again.
    DocumentSettings *settings = TextPagesFixture::settingsOf(window);
    if (kind == QLatin1String("Table")) {
        settings->tableStyle()->setTableSets(QList<Orvan::Document::TableSet>(sets.cbegin(), sets.cend()));
        settings->tableStyle()->setDefaultTableSetName(defaultName);
    } else {
        settings->imageStyle()->setImageSets(QList<Orvan::Document::ImageSet>(sets.cbegin(), sets.cend()));
        settings->imageStyle()->setDefaultImageSetName(defaultName);
    }
    TextPagesFixture::documentOf(window)->undoStack()->clear();
}

// The number style equals the row in the page's scheme boxes, which have five entries: 3 is "Roman
// Lower Case (i,ii,...)" and 4 is "Roman Upper Case (I,II,...)". A value of 5 is therefore outside
// the boxes, which setEditorEditsOnlyTheCurrentSet uses on purpose.
CaptionSet namedSet(const QString &name, const QString &description = QString(), int numberStyle = 0)
{
    CaptionSet set;
    set.setName(name);
    set.setDescription(description);
    set.setNumberStyle(numberStyle);
    return set;
}

// A style as a file leaves it when its sets have schemes of their own: no shared scheme, the sets
// "figure" (roman lower) and "plate" (alphabetic upper), "figure" the default.
void arrangeSeparateSchemes(DocWindow *window, const QString &kind)
{
    // The style is changed before arrangeSets runs, because that call ends by clearing the undo
    // stack. In the other order the two changes here could remain as steps, and the tests that
    // expect an empty history or undo everything would start from the wrong point.
    styleOf(window, kind)->setSameNumberStyles(false);
    styleOf(window, kind)->setNumberStyle(Orvan::Util::NumberStyleUnknown);
    arrangeSets(window, kind,
                {namedSet(QStringLiteral("figure"), QString(), 3), namedSet(QStringLiteral("plate"), QString(), 2)},
                QStringLiteral("figure"));
}

QStringList listTexts(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Opens the page of the kind on its sets tab.
QWidget *openSetsTab(SettingsDialog *dialog, const QString &kind)
{
    // Works on the page the dialog shows at this moment, so the dialog must have been opened on
    // the page number of the same kind. Fetch the page again after reopening the dialog.
    QWidget *page = TextPagesFixture::shownPage(dialog);
    TextPagesFixture::showTab(page, setsTabOf(kind));
    return page;
}

void clickSet(QWidget *page, const QString &kind, int row)
{
    // The row counts from 0 in the order the sets were arranged. A real click is used, so the set
    // becomes current the way the page expects and its values load into the editor fields.
    auto *list = kindControl<QListWidget>(page, kind, "%2SetsLW");
    TextPagesFixture::clickIndex(list, list->model()->index(row, 0));
}

// The visible question box of that title (the image page asks without blocking).
QMessageBox *openQuestion(const QString &title)
{
    // A message box is a window of its own even when it has a parent, so it is found among the
    // top-level widgets. The visibility check skips boxes already answered but not yet destroyed,
    // which matters when one test asks the same question several times.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible() && box->windowTitle() == title)
            return box;
    }
    return nullptr;
}

// Clicks the minus button and answers the question with Yes.
void deleteWithYes(QWidget *page, const QString &kind)
{
    // The table question is modal and holds up the click until it is answered, so the answerer has
    // to exist before the click. The image question leaves the click free to return, so the box is
    // looked up and answered afterwards. A failed check in here leaves only this helper: the test
    // is marked failed, but its body runs on.
    auto *minus = kindControl<QToolButton>(page, kind, "delete%1SetTB");
    if (kind == QLatin1String("Table")) {
        TestSupport::DialogAnswerer yes(QDialogButtonBox::Yes);
        QTest::mouseClick(minus, Qt::LeftButton);
        QCOMPARE(yes.answered(), 1);
        QCOMPARE(yes.lastTitle(), QStringLiteral("Delete Table Set?"));
        return;
    }
    QTest::mouseClick(minus, Qt::LeftButton);
    QMessageBox *question = openQuestion(QStringLiteral("Delete Image Set?"));
    QVERIFY(question);
    QVERIFY(!question->isModal());
    QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
}

// Each row's text is used literally by the helpers to build names and choose branches, so its
// spelling and capital letter matter.
void addKindColumn()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("tables") << QStringLiteral("Table");
    QTest::newRow("images") << QStringLiteral("Image");
}

} // namespace

// Qt Test runs the private slots in turn and calls a slot once per row of the slot with the same
// name plus "_data". The last test has no data slot because the non-blocking question exists only
// on the image page. Each test makes its own fixture before it opens a window, since the fixture's
// constructor registers the settings pages and its destructor removes them again.
class tst_CaptionPages : public QObject
{
    Q_OBJECT

private slots:
    void untouchedOkRecordsNothing_data() { addKindColumn(); }
    void untouchedOkRecordsNothing();
    void deletingTheOnlySetKeepsItsNameAsDefault_data() { addKindColumn(); }
    void deletingTheOnlySetKeepsItsNameAsDefault();
    void newSetTakesTheFirstFreeName_data();
    void newSetTakesTheFirstFreeName();
    void renamingTheDefaultSetRenamesTheDefault_data() { addKindColumn(); }
    void renamingTheDefaultSetRenamesTheDefault();
    void setEditorEditsOnlyTheCurrentSet_data() { addKindColumn(); }
    void setEditorEditsOnlyTheCurrentSet();
    void separateSchemesSurviveAnUntouchedOk_data() { addKindColumn(); }
    void separateSchemesSurviveAnUntouchedOk();
    void oneSchemeForAllSetsReachesEverySet_data() { addKindColumn(); }
    void oneSchemeForAllSetsReachesEverySet();
    void inTextFieldsReachTheDocumentOnApply_data() { addKindColumn(); }
    void inTextFieldsReachTheDocumentOnApply();
    void defaultBoxFallsBackToTheFirstSet_data() { addKindColumn(); }
    void defaultBoxFallsBackToTheFirstSet();
    void helpButtonsShowOneDialogEach_data() { addKindColumn(); }
    void helpButtonsShowOneDialogEach();
    void imageDeleteQuestionTakesTheSetCurrentWhenAnswered();
};

void tst_CaptionPages::untouchedOkRecordsNothing()
{
    // Filling the page's controls from the document must not count as an edit. The checks before
    // OK pin down how a new document appears: one scheme shared by its sets, so the shared box is
    // enabled and the set's own box is not, and no set current, so the delete button is off.
    QFETCH(QString, kind);
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, pageNumberOf(kind));
    QWidget *page = openSetsTab(dialog, kind);
    auto *scheme = kindControl<QComboBox>(page, kind, "%2ReferencesNumberingSchemeCB");
    QCOMPARE(scheme->count(), 5);
    QCOMPARE(scheme->itemText(3), QStringLiteral("Roman Lower Case (i,ii,...)"));
    QCOMPARE(scheme->currentData().toInt(), 0);
    QVERIFY(scheme->isEnabled());
    QVERIFY(!kindControl<QComboBox>(page, kind, "%2SetNumberingSchemeCB")->isEnabled());
    QCOMPARE(kindControl<QComboBox>(page, kind, "default%1SetNameCB")->currentText(), defaultNameOf(window, kind));
    QVERIFY(!kindControl<QToolButton>(page, kind, "delete%1SetTB")->isEnabled());
    // Looking at a set is no change either.
    clickSet(page, kind, 1);
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList());
}

void tst_CaptionPages::deletingTheOnlySetKeepsItsNameAsDefault()
{
    QFETCH(QString, kind);
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    arrangeSets(window, kind, {namedSet(QStringLiteral("figure"), QStringLiteral("drawings"))},
                QStringLiteral("figure"));
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, pageNumberOf(kind));
    QWidget *page = openSetsTab(dialog, kind);
    auto *list = kindControl<QListWidget>(page, kind, "%2SetsLW");
    QCOMPARE(listTexts(list), QStringList({"figure (drawings)"}));
    clickSet(page, kind, 0);
    QCOMPARE(kindControl<QLineEdit>(page, kind, "%2SetNameLE")->text(), QStringLiteral("figure"));
    auto *minus = kindControl<QToolButton>(page, kind, "delete%1SetTB");
    QVERIFY(minus->isEnabled());

    // Deleting the last set empties the list and the editor, but the default box keeps the name
    // "figure" as its one entry, and OK stores it beside an empty list of sets. This differs from
    // opening the page on a document that has no sets, where the box starts empty and OK stores an
    // empty name.
    deleteWithYes(page, kind);
    QCOMPARE(list->count(), 0);
    QCOMPARE(kindControl<QLineEdit>(page, kind, "%2SetNameLE")->text(), QString());
    QVERIFY(!minus->isEnabled());
    auto *defaults = kindControl<QComboBox>(page, kind, "default%1SetNameCB");
    QCOMPARE(defaults->count(), 1);
    QCOMPARE(defaults->currentText(), QStringLiteral("figure"));

    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(setsOf(window, kind).size(), 0);
    QCOMPARE(defaultNameOf(window, kind), QStringLiteral("figure"));
}

void tst_CaptionPages::newSetTakesTheFirstFreeName_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("added");

    // The plain name is tried first, then "(1)", "(2)" and so on. With the plain name and "(1)"
    // taken the result is "(2)"; with the plain name and "(2)" taken the gap at "(1)" is filled.
    // The comparison is case-sensitive, so "New Table Set" leaves "new table set" free.
    QTest::newRow("tables, two taken") << QStringLiteral("Table")
                                       << QStringList({"new table set", "new table set (1)"})
                                       << QStringLiteral("new table set (2)");
    QTest::newRow("tables, a gap") << QStringLiteral("Table") << QStringList({"new table set", "new table set (2)"})
                                   << QStringLiteral("new table set (1)");
    QTest::newRow("tables, other case") << QStringLiteral("Table") << QStringList({"New Table Set"})
                                        << QStringLiteral("new table set");
    QTest::newRow("images, one taken") << QStringLiteral("Image") << QStringList({"new image set"})
                                       << QStringLiteral("new image set (1)");
}

void tst_CaptionPages::newSetTakesTheFirstFreeName()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, names);
    QFETCH(QString, added);

    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    QList<CaptionSet> sets;
    // The existing sets get scheme 3, so a new set that copied its scheme from a neighbour would
    // fail the checks for 0 below.
    for (const QString &name : names)
        sets << namedSet(name, QString(), 3);
    arrangeSets(window, kind, sets, names.first());
    // Whatever scheme the other sets use, a new one starts at the first.
    styleOf(window, kind)->setSameNumberStyles(false);
    TextPagesFixture::documentOf(window)->undoStack()->clear();

    SettingsDialog *dialog = TextPagesFixture::openSettings(window, pageNumberOf(kind));
    QWidget *page = openSetsTab(dialog, kind);
    QTest::mouseClick(kindControl<QToolButton>(page, kind, "new%1SetTB"), Qt::LeftButton);
    auto *list = kindControl<QListWidget>(page, kind, "%2SetsLW");
    QCOMPARE(list->count(), names.size() + 1);
    // A set without a description is listed with empty brackets.
    QCOMPARE(list->item(names.size())->text(), added + QStringLiteral(" ()"));
    // The new set is also made current: its name stands in the editor and the delete button is
    // enabled without a click on the list.
    QCOMPARE(kindControl<QLineEdit>(page, kind, "%2SetNameLE")->text(), added);
    QCOMPARE(kindControl<QComboBox>(page, kind, "%2SetNumberingSchemeCB")->currentIndex(), 0);
    QVERIFY(kindControl<QToolButton>(page, kind, "delete%1SetTB")->isEnabled());

    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    const QList<CaptionSet> saved = setsOf(window, kind);
    QCOMPARE(saved.size(), names.size() + 1);
    QCOMPARE(saved.last().name(), added);
    QCOMPARE(saved.last().numberStyle(), 0);
}

void tst_CaptionPages::renamingTheDefaultSetRenamesTheDefault()
{
    QFETCH(QString, kind);
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    arrangeSets(window, kind, {namedSet(QStringLiteral("figure"), QStringLiteral("drawings")),
                               namedSet(QStringLiteral("plate"), QStringLiteral("photos"))},
                QStringLiteral("figure"));
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, pageNumberOf(kind));
    QWidget *page = openSetsTab(dialog, kind);
    auto *list = kindControl<QListWidget>(page, kind, "%2SetsLW");
    auto *defaults = kindControl<QComboBox>(page, kind, "default%1SetNameCB");
    auto *name = kindControl<QLineEdit>(page, kind, "%2SetNameLE");

    // The list entry and the default box follow the typing at once, before anything is applied.
    // The description in brackets stays as it was, because only the name field is edited.
    clickSet(page, kind, 0);
    TextPagesFixture::retype(name, QStringLiteral("diagram"));
    QCOMPARE(listTexts(list), QStringList({"diagram (drawings)", "plate (photos)"}));
    QCOMPARE(defaults->currentText(), QStringLiteral("diagram"));

    // Another set may take the same name; the default stays with the first.
    clickSet(page, kind, 1);
    TextPagesFixture::retype(name, QStringLiteral("diagram"));
    TextPagesFixture::retype(kindControl<QLineEdit>(page, kind, "%2SetDescriptionLE"), QStringLiteral("charts"));
    QCOMPARE(listTexts(list), QStringList({"diagram (drawings)", "diagram (charts)"}));
    // The list may be too narrow for an entry; its tool tip follows the edits.
    QCOMPARE(list->item(1)->toolTip(), QStringLiteral("diagram (charts)"));
    // This has to be checked before OK. Once both sets are called "diagram", the saved default
    // name is the same whichever of them is the default, so only the row in the box tells them
    // apart.
    QCOMPARE(defaults->currentIndex(), 0);

    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(defaultNameOf(window, kind), QStringLiteral("diagram"));
    const QList<CaptionSet> saved = setsOf(window, kind);
    QCOMPARE(saved.at(0).name(), QStringLiteral("diagram"));
    QCOMPARE(saved.at(1).name(), QStringLiteral("diagram"));
    QCOMPARE(saved.at(1).description(), QStringLiteral("charts"));
}

void tst_CaptionPages::setEditorEditsOnlyTheCurrentSet()
{
    QFETCH(QString, kind);
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    arrangeSets(window, kind, {namedSet(QStringLiteral("figure")), namedSet(QStringLiteral("plate"), QString(), 5)},
                QStringLiteral("figure"));
    // With a shared scheme the set's own scheme box is disabled and would take no keys, so sharing
    // is turned off first. That comes after arrangeSets, hence the second clearing of the stack.
    styleOf(window, kind)->setSameNumberStyles(false);
    TextPagesFixture::documentOf(window)->undoStack()->clear();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, pageNumberOf(kind));
    QWidget *page = openSetsTab(dialog, kind);
    auto *scheme = kindControl<QComboBox>(page, kind, "%2SetNumberingSchemeCB");
    auto *singular = kindControl<QLineEdit>(page, kind, "%2SetInTextInSentenceSingularLE");

    // No set current: typing changes no set.
    QTest::keyClicks(kindControl<QLineEdit>(page, kind, "%2SetNameLE"), QStringLiteral("lost"));
    QTest::keyClicks(singular, QStringLiteral("lost"));

    // The text typed while no set was current is gone: the field now shows the empty value of
    // "figure". The saved name checked at the end shows that "lost" did not get into the set
    // either.
    clickSet(page, kind, 0);
    QCOMPARE(singular->text(), QString());
    TextPagesFixture::chooseItem(scheme, QStringLiteral("Roman Upper Case (I,II,...)"));
    QTest::keyClicks(singular, QStringLiteral("fig."));
    // A set whose scheme is none of the five shows no scheme.
    clickSet(page, kind, 1);
    QCOMPARE(scheme->currentIndex(), -1);
    QCOMPARE(singular->text(), QString());
    // Going to the other set and back proves that the edits are kept per set. Loading "plate" puts
    // the box at -1, and that must be written neither to "plate", which still has 5 after OK, nor
    // to "figure", which keeps 4.
    clickSet(page, kind, 0);
    QCOMPARE(scheme->currentText(), QStringLiteral("Roman Upper Case (I,II,...)"));
    QCOMPARE(singular->text(), QStringLiteral("fig."));

    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    const QList<CaptionSet> saved = setsOf(window, kind);
    QCOMPARE(saved.size(), 2);
    QCOMPARE(saved.at(0).name(), QStringLiteral("figure"));
    QCOMPARE(saved.at(0).numberStyle(), 4);
    QCOMPARE(saved.at(0).string(CaptionSet::InTextSingular), QStringLiteral("fig."));
    QCOMPARE(saved.at(1).numberStyle(), 5);
    QCOMPARE(saved.at(1).string(CaptionSet::InTextSingular), QString());
}

void tst_CaptionPages::separateSchemesSurviveAnUntouchedOk()
{
    QFETCH(QString, kind);
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    arrangeSeparateSchemes(window, kind);

    SettingsDialog *dialog = TextPagesFixture::openSettings(window, pageNumberOf(kind));
    QWidget *page = openSetsTab(dialog, kind);
    auto *scheme = kindControl<QComboBox>(page, kind, "%2ReferencesNumberingSchemeCB");
    QVERIFY(!kindControl<QCheckBox>(page, kind, "%2SetsHaveTheSameNumberingSchemeCB")->isChecked());
    QVERIFY(!scheme->isEnabled());
    // An unknown shared scheme is shown as no selection. OK must not take this -1, or a first
    // entry put in its place, for a choice and spread it over the sets: the schemes 3 and 2 have
    // to survive with no undo step recorded.
    QCOMPARE(scheme->currentIndex(), -1);
    QVERIFY(kindControl<QComboBox>(page, kind, "%2SetNumberingSchemeCB")->isEnabled());
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);

    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList());
    const QList<CaptionSet> saved = setsOf(window, kind);
    QCOMPARE(saved.at(0).numberStyle(), 3);
    QCOMPARE(saved.at(1).numberStyle(), 2);
}

void tst_CaptionPages::oneSchemeForAllSetsReachesEverySet()
{
    QFETCH(QString, kind);
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    arrangeSeparateSchemes(window, kind);

    SettingsDialog *dialog = TextPagesFixture::openSettings(window, pageNumberOf(kind));
    QWidget *page = openSetsTab(dialog, kind);
    auto *same = kindControl<QCheckBox>(page, kind, "%2SetsHaveTheSameNumberingSchemeCB");
    auto *scheme = kindControl<QComboBox>(page, kind, "%2ReferencesNumberingSchemeCB");
    auto *setScheme = kindControl<QComboBox>(page, kind, "%2SetNumberingSchemeCB");
    // Ticking the box swaps which scheme box can be used: the shared one is enabled and the set's
    // own is disabled. Choosing the third entry then gives number style 2 for the style itself and
    // for both sets, so "figure" goes from 3 to 2 while "plate" already had it.
    TextPagesFixture::clickCheckBox(same);
    QVERIFY(scheme->isEnabled());
    QVERIFY(!setScheme->isEnabled());
    TextPagesFixture::chooseItem(scheme, QStringLiteral("Alphabetic Upper Case (A,B,...)"));
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);

    CaptionStyle *style = styleOf(window, kind);
    QVERIFY(style->sameNumberStyles());
    QCOMPARE(style->numberStyle(), 2);
    for (const CaptionSet &set : setsOf(window, kind))
        QCOMPARE(set.numberStyle(), 2);
    // The change is undone as it was made.
    Orvan::Document::DocumentUndoStack *undo = TextPagesFixture::documentOf(window)->undoStack();
    // OK may record more than one step, so the loop undoes until nothing is left. It stops at the
    // arranged state and not before it, because arrangeSets emptied the stack: sharing is off
    // again and "figure" is back at 3.
    while (undo->canUndo())
        undo->undo();
    QVERIFY(!style->sameNumberStyles());
    QCOMPARE(setsOf(window, kind).at(0).numberStyle(), 3);
}

void tst_CaptionPages::inTextFieldsReachTheDocumentOnApply()
{
    QFETCH(QString, kind);
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    CaptionStyle *style = styleOf(window, kind);
    // Index 1 is the string behind the indirect reference field and index 3 the one behind the
    // empty caption field, as the two comparisons with the freshly opened page confirm.
    const QString original = style->string(1);

    SettingsDialog *dialog = TextPagesFixture::openSettings(window, pageNumberOf(kind));
    QWidget *page = TextPagesFixture::shownPage(dialog);
    auto *indirect = kindControl<QLineEdit>(page, kind, "inTextIndirect%1ReferenceMacroLE");
    QCOMPARE(indirect->text(), original);
    QCOMPARE(kindControl<QLineEdit>(page, kind, "inCaptionEmptyMacroLE")->text(), style->string(3));
    TextPagesFixture::retype(indirect, QStringLiteral("(<i>%title%</i>)"));
    TextPagesFixture::press(dialog, QDialogButtonBox::Cancel);
    QCOMPARE(style->string(1), original);

    // Cancel threw away the first edit, so the page is opened again and the edit repeated. The
    // page and the field are looked up anew, because the earlier pointers belong to the page as it
    // was before Cancel.
    dialog = TextPagesFixture::openSettings(window, pageNumberOf(kind));
    page = TextPagesFixture::shownPage(dialog);
    indirect = kindControl<QLineEdit>(page, kind, "inTextIndirect%1ReferenceMacroLE");
    TextPagesFixture::retype(indirect, QStringLiteral("(<i>%title%</i>)"));
    // An export takes what the page shows, before it is applied.
    QTest::mouseClick(TextPagesFixture::boxButton(dialog, QStringLiteral("E&xport Settings...")), Qt::LeftButton);
    // The export leaves a settings record as a child of the dialog. It already holds the typed
    // text while the document's style still has the original, which shows that the page is read
    // into the record and not into the document.
    QPointer<DocumentSettings> record = dialog->findChild<DocumentSettings *>();
    QVERIFY(record);
    CaptionStyle *exported = kind == QLatin1String("Table") ? static_cast<CaptionStyle *>(record->tableStyle())
                                                            : static_cast<CaptionStyle *>(record->imageStyle());
    QCOMPARE(exported->string(1), QStringLiteral("(<i>%title%</i>)"));
    QCOMPARE(style->string(1), original);
    // A notice may or may not appear after the export; one that does is closed, so that it does
    // not stand in the way of the clicks that follow.
    if (QMessageBox *notice = TextPagesFixture::visibleMessageBox())
        notice->close();

    // Unlike OK, Apply leaves the dialog open, so the undo happens while it is still showing and
    // Cancel closes it at the end. One changed field gives exactly one step, named after the kind,
    // such as "Table Style setting: stringChanged".
    TextPagesFixture::press(dialog, QDialogButtonBox::Apply);
    QCOMPARE(style->string(1), QStringLiteral("(<i>%title%</i>)"));
    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList({kind + QStringLiteral(" Style setting: stringChanged")}));
    TextPagesFixture::documentOf(window)->undoStack()->undo();
    QCOMPARE(style->string(1), original);
    TextPagesFixture::press(dialog, QDialogButtonBox::Cancel);
}

void tst_CaptionPages::defaultBoxFallsBackToTheFirstSet()
{
    QFETCH(QString, kind);
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    // No set is called "nothing", so the box falls back to its first entry, "figure". OK then
    // stores what the box shows, which means that here the document changes although nobody
    // touched a control.
    arrangeSets(window, kind, {namedSet(QStringLiteral("figure")), namedSet(QStringLiteral("plate"))},
                QStringLiteral("nothing"));
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, pageNumberOf(kind));
    QWidget *page = openSetsTab(dialog, kind);
    QCOMPARE(kindControl<QComboBox>(page, kind, "default%1SetNameCB")->currentText(), QStringLiteral("figure"));
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(defaultNameOf(window, kind), QStringLiteral("figure"));

    // With no sets there is nothing to fall back to: the old default "figure" is not offered, the
    // box stays empty and OK stores an empty name.
    arrangeSets(window, kind, {}, QStringLiteral("figure"));
    dialog = TextPagesFixture::openSettings(window, pageNumberOf(kind));
    page = openSetsTab(dialog, kind);
    QCOMPARE(kindControl<QComboBox>(page, kind, "default%1SetNameCB")->count(), 0);
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(defaultNameOf(window, kind), QString());
}

void tst_CaptionPages::helpButtonsShowOneDialogEach()
{
    QFETCH(QString, kind);
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, pageNumberOf(kind));
    QWidget *page = TextPagesFixture::shownPage(dialog);
    // The order matters: the catcher notes the dialogs in the order they open, so entry i of its
    // list belongs to button i here and to title i below.
    const char *const buttons[] = {
        "inTextDirect%1ReferenceMacroHelpPB", "inTextIndirect%1ReferenceMacroHelpPB", "inList%1ReferenceMacroHelpPB",
        "inTextConcatHelpPB", "inTextLastConcatHelpPB", "inCaptionMacroHelpPB", "inCaptionEmptyMacroHelpPB",
    };
    const QString macroTitle = QStringLiteral("In-Text %1 Reference Macro").arg(kind);
    const QStringList titles = {macroTitle,
                                macroTitle,
                                macroTitle,
                                QStringLiteral("Text to connect two references"),
                                QStringLiteral("Text to connect last two references"),
                                macroTitle,
                                macroTitle};
    // The catcher must exist before the first click. Each help dialog is modal and holds up the
    // click; the catcher's timer fires meanwhile, notes the dialog and presses its OK button, so
    // the next click finds the page free again. A count of 7 then means one dialog for each
    // button.
    LongMessageCatcher catcher;
    for (const char *button : buttons)
        QTest::mouseClick(kindControl<QPushButton>(page, kind, button), Qt::LeftButton);
    QCOMPARE(catcher.shown.size(), 7);
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(catcher.shown.at(i).title, titles.at(i));
        QCOMPARE(catcher.shown.at(i).buttons, 1);
        QVERIFY(catcher.shown.at(i).modal);
    }
    QCOMPARE(catcher.shown.at(3).text, QStringLiteral("Text to connect two references Description"));
    QVERIFY(catcher.shown.at(0).longText.contains(QStringLiteral("direct references")));
    QVERIFY(catcher.shown.at(1).longText.contains(QStringLiteral("indirect references")));
    // The in-list help ends like the caption helps: the variables, then the style tags.
    const QString inList = catcher.shown.at(2).longText;
    QVERIFY(inList.contains(QStringLiteral("The in-list reference style")));
    QVERIFY(inList.contains(QStringLiteral("%") + kind.toLower() + QStringLiteral("set%")));
    QVERIFY(inList.indexOf(QStringLiteral("Bold text")) > inList.indexOf(QStringLiteral("%ref%")));
    // Compares the two texts from the first "Variable" to their end, so the introductions may
    // differ while the lists of variables and style tags must be the same.
    QCOMPARE(inList.mid(inList.indexOf(QStringLiteral("Variable"))),
             catcher.shown.at(5).longText.mid(catcher.shown.at(5).longText.indexOf(QStringLiteral("Variable"))));
    QVERIFY(!catcher.shown.at(3).longText.contains(QStringLiteral("Variable")));

    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList());
}

void tst_CaptionPages::imageDeleteQuestionTakesTheSetCurrentWhenAnswered()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    arrangeSets(window, QStringLiteral("Image"),
                {namedSet(QStringLiteral("figure")), namedSet(QStringLiteral("plate")),
                 namedSet(QStringLiteral("photo"))},
                QStringLiteral("figure"));
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, 21);
    QWidget *page = openSetsTab(dialog, QStringLiteral("Image"));
    auto *list = TextPagesFixture::control<QListWidget>(page, "imageSetsLW");
    auto *minus = TextPagesFixture::control<QToolButton>(page, "deleteImageSetTB");
    QCOMPARE(minus->toolTip(), QStringLiteral("remove selected image set"));

    // The question names "figure", but Yes deletes the set that is current at the time of the
    // answer. Here that is "plate", so "figure" and "photo" remain.
    clickSet(page, QStringLiteral("Image"), 0);
    QTest::mouseClick(minus, Qt::LeftButton);
    QMessageBox *question = openQuestion(QStringLiteral("Delete Image Set?"));
    QVERIFY(question);
    QCOMPARE(question->text(), QStringLiteral("Do you want to delete image set 'figure'?"));
    // The page stays usable while the question is open: another set is chosen meanwhile.
    clickSet(page, QStringLiteral("Image"), 1);
    QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
    QCOMPARE(listTexts(list), QStringList({"figure ()", "photo ()"}));

    // A Yes after the editor was cleared deletes nothing.
    clickSet(page, QStringLiteral("Image"), 0);
    QTest::mouseClick(minus, Qt::LeftButton);
    question = openQuestion(QStringLiteral("Delete Image Set?"));
    QVERIFY(question);
    DocumentSettings imported(nullptr, nullptr, nullptr);
    // The earlier deletion exists only in the page; the document still has its three sets, so this
    // copy has three as well. Importing it refills the list and leaves no set current while the
    // question is still open, which is why the Yes below finds nothing to delete and the count is
    // 3.
    imported.imageStyle()->copyFrom(TextPagesFixture::settingsOf(window)->imageStyle());
    dialog->startImportingSettings(DocumentSettings::Image, &imported);
    QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
    QCOMPARE(list->count(), 3);

    // No answers the question without deleting.
    clickSet(page, QStringLiteral("Image"), 2);
    QTest::mouseClick(minus, Qt::LeftButton);
    question = openQuestion(QStringLiteral("Delete Image Set?"));
    QVERIFY(question);
    // After No the set is still current, as the enabled delete button shows.
    QTest::mouseClick(question->button(QMessageBox::No), Qt::LeftButton);
    QCOMPARE(list->count(), 3);
    QVERIFY(minus->isEnabled());
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    // The history stays empty although a set was deleted on the way: the import brought back the
    // same three sets the document has, so OK finds no difference to record.
    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList());
}

TW_TEST_MAIN(tst_CaptionPages)
#include "tst_captionpages.moc"
