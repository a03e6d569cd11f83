/*
 * Drives the editor of a bibliographic reference, and the person dialog it opens, with simulated
 * keys and clicks, then checks what reached the idea, the table rows and the undo stack. Every
 * test starts from a fresh map with one reference of type 1 and an empty undo stack, so a step
 * count covers only what the test did after its own last clearing. The editor is built after the
 * reference has been prepared, either by shownEditor() or inside a floating window. Fields are
 * named by id and looked up as rows when needed, because the rows depend on the reference type.
 * The editor is taken down before the map that holds its idea.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentUndoStack.h"
#include "editors/bibref/BibRefAuthorEdit.h"
#include "editors/bibref/IdeaBibRefEdit.h"
#include "editors/bibref/IdeaBibRefEditSubWindowWidget.h"
#include "editors/bibref/IdeaBibRefFieldsModel.h"
#include "references/model/BibRefAuthorsModel.h"
#include "references/model/BibUtils.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/editors/EditorTestHelpers.h"
#include "tests/editors/OpenedUrls.h"
#include "tests/support/TestRegistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using Orvan::BibRefLib::BibUtils;
using Orvan::Document::IdeaNode;
using Orvan::DocUI::BibRefAuthorEdit;
using Orvan::DocUI::IdeaBibRefEdit;
using Orvan::DocUI::IdeaBibRefFieldsModel;
using Orvan::UIUtil::Vec2D;
using EditorTest::control;

namespace {

// These are field ids, not table rows: the same id can stand on another row, or on none, once the
// reference type changes. Type ids are a separate numbering, though both are plain ints.
constexpr int AuthorField = 5;
constexpr int TitleField = 24;
constexpr int UrlField = 28;
constexpr int DoiField = 29;
constexpr int AccessDateField = 32;
// This type lists both the web address and the access date, so the tests of those two fields
// switch to it from the type 1 that init() sets.
constexpr int WebPageType = 14;

// The visible row of the field in the editor's table; -1 when the type does not list it.
int rowOfField(const IdeaBibRefFieldsModel *model, int field)
{
    // The model is searched afresh on each call, so a row found before a change of type must be
    // looked up again after it.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->fieldIdAt(row) == field)
            return row;
    }
    return -1;
}

QTableView *fieldTable(IdeaBibRefEdit *editor)
{
    return control<QTableView>(editor, "bibRefFieldsTV");
}

void clickCell(QTableView *table, int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // visualRect() answers in viewport coordinates, so the click has to go to the viewport; sent
    // to the table itself it would be off by the size of the headers.
    const QRect cell = table->visualRect(table->model()->index(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, cell.center());
}

// The open cell editor of the view: the one with the focus (closed ones linger until deleted).
template <typename T>
T *openCellEditor(QAbstractItemView *view)
{
    // Null when nothing has the focus, when the focused widget is not a T, or when it lies outside
    // this view. The tests use both answers: they wait for an editor before typing and for null to
    // know that it has closed.
    T *editor = qobject_cast<T *>(QApplication::focusWidget());
    return editor && view->isAncestorOf(editor) ? editor : nullptr;
}

// The person list text the dialog's model makes of the persons.
QString personList(const QStringList &lastNames)
{
    Orvan::BibRefLib::BibRefAuthorsModel model;
    // The rows must exist before setData() can address them. Only column 0, the last name, is
    // filled.
    model.insertRows(0, lastNames.size());
    for (int row = 0; row < lastNames.size(); ++row)
        model.setData(model.index(row, 0), lastNames.at(row));
    return model.personListText();
}

} // namespace

// The editor of an idea's bibliographic reference and its person dialog.
class tst_BibRefEdit : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the first test and cleanupTestCase() once after the last, while
    // init() and cleanup() run around each test and around each data row of a test.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void referenceWithoutTypeBecomesArticle();
    void changingTheTypeReplacesTheRows();
    void typedValueIsOneUndoStep();
    void accessDateIsEditedAsADate();
    // QtTest pairs a slot ending in _data with the test of the same name and calls it first to
    // build the rows that the test fetches, so the two must be renamed together.
    void ctrlClickOpensWebAddresses_data();
    void ctrlClickOpensWebAddresses();
    void personListOpensAsOtherFieldsOpen_data();
    void personListOpensAsOtherFieldsOpen();
    void personDialogButtons();
    void lockedReferenceIsShownOnly();
    void deletedIdeaTakesNothing();
    void embeddedEditorHasNoTitle();
    void closingTheWindowKeepsTheTypedTitle();

private:
    // Call it once the reference is set up as the test needs it. The returned pointer is owned by
    // m_editor and is valid until that is reset or replaced.
    IdeaBibRefEdit *shownEditor(bool withTitle = false);

    // Declared before m_editor, so that plain destruction, which runs in reverse order, also
    // deletes the editor before the map.
    std::unique_ptr<IdeaMapFixture> m_map;
    std::unique_ptr<IdeaBibRefEdit> m_editor;
    // Not owned here: m_map makes the idea in init(), and the pointer is of no use once the map is
    // gone.
    IdeaNode *m_ref = nullptr;
    EditorTest::OpenedUrls m_opened;
};

void tst_BibRefEdit::initTestCase()
{
    // Has to be in place before a test clicks an address, since the click test compares what
    // m_opened has collected.
    m_opened.catchOpening(false);
}

void tst_BibRefEdit::cleanupTestCase()
{
    m_opened.release();
}

void tst_BibRefEdit::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    m_ref = m_map->idea(QStringLiteral("Darwin 1859"), Vec2D(0, 0), Orvan::Document::IdeaNodeTypes::BibRef);
    m_ref->setRefType(1);
    // Cleared after the idea has its type, so that the preparation does not count when a test
    // expects 0 or 1 undo steps.
    m_map->doc()->clearUndoStack();
    // m_opened outlives the single test, so without this an address opened in one data row would
    // still be listed in the next.
    m_opened.opened.clear();
    m_opened.asked.clear();
}

void tst_BibRefEdit::cleanup()
{
    // The order matters: the editor refers to the idea and goes first, deferred deletions then run
    // while the map still exists, and the map goes last.
    m_editor.reset();
    TestSupport::flushDeletions();
    m_map.reset();
}

IdeaBibRefEdit *tst_BibRefEdit::shownEditor(bool withTitle)
{
    m_editor = std::make_unique<IdeaBibRefEdit>(m_ref, nullptr, withTitle, nullptr);
    m_editor->resize(500, 400);
    // openCellEditor() recognises a cell editor by the keyboard focus, so the editor must be shown
    // and focused before keys are sent.
    EditorTest::showFocused(m_editor.get());
    return m_editor.get();
}

void tst_BibRefEdit::referenceWithoutTypeBecomesArticle()
{
    m_ref->setRefType(0);
    m_map->doc()->clearUndoStack();
    // Opening the editor is enough to turn type 0 into type 1. The change is an undoable step: the
    // stack, cleared just before, holds 1 afterwards, and one undo brings 0 back.
    IdeaBibRefEdit *editor = shownEditor();
    QCOMPARE(m_ref->refType(), 1);
    QCOMPARE(control<QComboBox>(editor, "bibRefTypeCB")->currentData().toInt(), 1);
    QCOMPARE(editor->fieldsModel()->rowCount(), BibUtils::refTypeFields(1, false).size());
    QCOMPARE(m_map->doc()->undoStack()->count(), 1);
    m_map->doc()->undoStack()->undo();
    QCOMPARE(m_ref->refType(), 0);
}

void tst_BibRefEdit::changingTheTypeReplacesTheRows()
{
    m_ref->setRefFieldValue(TitleField, QStringLiteral("On the Origin of Species"));
    m_ref->setRefFieldValue(DoiField, QStringLiteral("10.5962/bhl.title.68064"));
    // Type 2 does not list field 13, so this value shows what happens to data whose row is missing
    // after the change.
    m_ref->setRefFieldValue(13, QStringLiteral("Journal only"));
    m_map->doc()->clearUndoStack();
    IdeaBibRefEdit *editor = shownEditor();
    auto *types = control<QComboBox>(editor, "bibRefTypeCB");
    types->setFocus();
    // Picked by the type id stored as item data, because the position of an entry in the box need
    // not equal its id.
    types->setCurrentIndex(types->findData(2));

    QCOMPARE(m_ref->refType(), 2);
    QCOMPARE(m_map->doc()->undoStack()->undoText(), QStringLiteral("change ref type"));
    IdeaBibRefFieldsModel *model = editor->fieldsModel();
    const QList<BibUtils::FieldType> bookFields = BibUtils::refTypeFields(2, false);
    // The count is compared first, so the loop cannot ask for a row past the end; the loop then
    // checks the order of the fields too.
    QCOMPARE(model->rowCount(), bookFields.size());
    for (int row = 0; row < bookFields.size(); ++row)
        QCOMPARE(model->fieldIdAt(row), bookFields.at(row));
    const int titleRow = rowOfField(model, TitleField);
    QCOMPARE(model->index(titleRow, IdeaBibRefFieldsModel::ValueColumn).data().toString(),
             QStringLiteral("On the Origin of Species"));
    // The journal is no field of a book: kept in the reference, only not shown.
    QCOMPARE(rowOfField(model, 13), -1);
    QCOMPARE(m_ref->refFieldValue(13).toString(), QStringLiteral("Journal only"));
    QCOMPARE(types->toolTip(), BibUtils::refTypeDescription(2));

    // The editor is not told about the undo: the type box and the rows must follow the reference
    // back to type 1 by themselves.
    m_map->doc()->undoStack()->undo();
    QCOMPARE(types->currentData().toInt(), 1);
    QCOMPARE(model->rowCount(), BibUtils::refTypeFields(1, false).size());
}

void tst_BibRefEdit::typedValueIsOneUndoStep()
{
    IdeaBibRefEdit *editor = shownEditor();
    QTableView *table = fieldTable(editor);
    const int row = rowOfField(editor->fieldsModel(), TitleField);
    const QModelIndex value = editor->fieldsModel()->index(row, IdeaBibRefFieldsModel::ValueColumn);

    // Opening and leaving the cell editor unchanged records nothing.
    table->setCurrentIndex(value);
    QTest::keyClick(table, Qt::Key_F2);
    QTRY_VERIFY(openCellEditor<QLineEdit>(table));
    // Return and not Escape, so that this is a commit of unchanged text rather than a cancelled
    // edit.
    QTest::keyClick(openCellEditor<QLineEdit>(table), Qt::Key_Return);
    // Waiting for the close keeps the next F2 from meeting the editor of the first round.
    QTRY_VERIFY(!openCellEditor<QLineEdit>(table));
    QCOMPARE(m_map->doc()->undoStack()->count(), 0);

    table->setCurrentIndex(value);
    QTest::keyClick(table, Qt::Key_F2);
    QLineEdit *cellEditor = nullptr;
    // The assignment sits inside the condition so that each poll looks again, and cellEditor ends
    // up as the editor that finally received the focus.
    QTRY_VERIFY((cellEditor = openCellEditor<QLineEdit>(table)));
    // The ampersand and angle brackets would come back changed if the text were escaped as HTML on
    // its way to the reference.
    QTest::keyClicks(cellEditor, QStringLiteral("Origin & <Species>"));
    QTest::keyClick(cellEditor, Qt::Key_Return);
    QTRY_COMPARE(m_ref->refFieldValue(TitleField).toString(), QStringLiteral("Origin & <Species>"));
    // The 18 typed characters make 1 step, because the value is recorded when the cell editor
    // commits and not at each key.
    QCOMPARE(m_map->doc()->undoStack()->count(), 1);
    QCOMPARE(m_map->doc()->undoStack()->undoText(), QStringLiteral("change ref data"));

    m_map->doc()->undoStack()->undo();
    // Undo takes the field back to having no value at all, which is an invalid variant and not an
    // empty string.
    QVERIFY(!editor->fieldsModel()->index(row, IdeaBibRefFieldsModel::ValueColumn).data().isValid());
}

void tst_BibRefEdit::accessDateIsEditedAsADate()
{
    m_ref->setRefType(WebPageType);
    m_ref->setRefFieldValue(AccessDateField, QDate(2026, 1, 15));
    IdeaBibRefEdit *editor = shownEditor();
    QTableView *table = fieldTable(editor);
    const int row = rowOfField(editor->fieldsModel(), AccessDateField);
    QVERIFY(row >= 0);
    table->setCurrentIndex(editor->fieldsModel()->index(row, IdeaBibRefFieldsModel::ValueColumn));
    QTest::keyClick(table, Qt::Key_F2);
    QDateEdit *dateEditor = nullptr;
    QTRY_VERIFY((dateEditor = openCellEditor<QDateEdit>(table)));
    QCOMPARE(dateEditor->date(), QDate(2026, 1, 15));
    // The Up key steps the current section, so the day is chosen first: 15 January becomes 16
    // January, while another section would change the month or the year.
    dateEditor->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(dateEditor, Qt::Key_Up);
    QCOMPARE(dateEditor->date(), QDate(2026, 1, 16));
    QTest::keyClick(dateEditor, Qt::Key_Return);
    QTRY_VERIFY(!openCellEditor<QDateEdit>(table));
    const QVariant stored = m_ref->refFieldValue(AccessDateField);
    // The type is checked apart from the value, because toDate() also converts a suitable string
    // and would hide a date stored as text.
    QCOMPARE(stored.userType(), int(QMetaType::QDate));
    QCOMPARE(stored.toDate(), QDate(2026, 1, 16));

    // The web address is stored as typed text.
    const int urlRow = rowOfField(editor->fieldsModel(), UrlField);
    table->setCurrentIndex(editor->fieldsModel()->index(urlRow, IdeaBibRefFieldsModel::ValueColumn));
    QTest::keyClick(table, Qt::Key_F2);
    QLineEdit *lineEditor = nullptr;
    QTRY_VERIFY((lineEditor = openCellEditor<QLineEdit>(table)));
    QTest::keyClicks(lineEditor, QStringLiteral("https://example.org/origin"));
    QTest::keyClick(lineEditor, Qt::Key_Return);
    // An unset field holds no string, so polling for the type also waits for the commit. The text
    // itself is not compared here.
    QTRY_COMPARE(m_ref->refFieldValue(UrlField).userType(), int(QMetaType::QString));
}

void tst_BibRefEdit::ctrlClickOpensWebAddresses_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    // Carried as an int and turned back into Qt::KeyboardModifiers for the click.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<QUrl>>("opened");
    QTest::addColumn<bool>("asked");
    QTest::newRow("web address") << WebPageType << UrlField << QStringLiteral("https://example.org/origin")
                                 << int(Qt::ControlModifier)
                                 << QList<QUrl>{QUrl(QStringLiteral("https://example.org/origin"))} << false;
    // The field holds the bare DOI, and the expected address is the resolver's with that text
    // appended. The list has one entry, so opening anything else as well would fail.
    QTest::newRow("DOI through the resolver only")
        << 1 << DoiField << QStringLiteral("10.5962/bhl.title.68064") << int(Qt::ControlModifier)
        << QList<QUrl>{QUrl(QStringLiteral("https://doi.org/10.5962/bhl.title.68064"))} << false;
    // No opening is recorded here, yet a question is: this differs from the refused program below,
    // where both stay empty.
    QTest::newRow("other scheme asks first") << WebPageType << UrlField
                                             << QStringLiteral("ftp://example.org/origin.pdf")
                                             << int(Qt::ControlModifier) << QList<QUrl>() << true;
    QTest::newRow("program refused") << WebPageType << UrlField << QStringLiteral("/usr/bin/env")
                                     << int(Qt::ControlModifier) << QList<QUrl>() << false;
    QTest::newRow("without Ctrl") << WebPageType << UrlField << QStringLiteral("https://example.org/origin")
                                  << int(Qt::NoModifier) << QList<QUrl>() << false;
    // Ctrl has to be held alone: with Shift added the click opens nothing, just as without Ctrl.
    QTest::newRow("Ctrl and Shift") << WebPageType << UrlField << QStringLiteral("https://example.org/origin")
                                    << int(Qt::ControlModifier | Qt::ShiftModifier) << QList<QUrl>() << false;
}

void tst_BibRefEdit::ctrlClickOpensWebAddresses()
{
    QFETCH(int, type);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(int, modifiers);
    QFETCH(QList<QUrl>, opened);
    QFETCH(bool, asked);
    // Type and value are both set before the editor is shown, since the type decides whether the
    // field has a row to click.
    m_ref->setRefType(type);
    m_ref->setRefFieldValue(field, value);
    IdeaBibRefEdit *editor = shownEditor();
    const int row = rowOfField(editor->fieldsModel(), field);
    clickCell(fieldTable(editor), row, IdeaBibRefFieldsModel::ValueColumn, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_opened.opened, opened);
    QCOMPARE(!m_opened.asked.isEmpty(), asked);

    // The hint is checked for every data row, so it must stand on the name cell even when the
    // value is one that a click refuses.
    const QString hint = editor->fieldsModel()
                             ->index(row, IdeaBibRefFieldsModel::NameColumn)
                             .data(Qt::ToolTipRole)
                             .toString();
    QCOMPARE(hint, QStringLiteral("%1 (Ctrl-click to launch/view)").arg(BibUtils::fieldDescription(field)));
}

void tst_BibRefEdit::personListOpensAsOtherFieldsOpen_data()
{
    // Of the 8 combinations 4 are run: the key and the floating window are each tried with OK, and
    // Cancel only with a double click in the embedded editor.
    QTest::addColumn<bool>("floating");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("accept");
    QTest::newRow("double click, OK") << false << false << true;
    QTest::newRow("double click, Cancel") << false << false << false;
    QTest::newRow("edit key, OK") << false << true << true;
    QTest::newRow("floating window, double click, OK") << true << false << true;
}

// A list of persons opens in the person dialog the way any other field opens its cell editor, the
// dialog in front of the editor and modal to it; the persons then read as a reader writes them.
void tst_BibRefEdit::personListOpensAsOtherFieldsOpen()
{
    QFETCH(bool, floating);
    QFETCH(bool, byKey);
    QFETCH(bool, accept);
    IdeaBibRefEdit *editor = nullptr;
    std::unique_ptr<QWidget> window;
    if (floating) {
        window.reset(new Orvan::DocUI::IdeaBibRefEditSubWindowWidget(nullptr, m_ref, nullptr, m_map->doc(),
                                                                     m_ref->title()));
        window->resize(500, 400);
        // The unique_ptr owns this window, so closing it must not delete it as well.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        EditorTest::showFocused(window.get());
        editor = window->findChild<IdeaBibRefEdit *>();
        QVERIFY(editor);
    } else {
        editor = shownEditor();
    }
    QTableView *table = fieldTable(editor);
    const int row = rowOfField(editor->fieldsModel(), AuthorField);
    const QModelIndex value = editor->fieldsModel()->index(row, IdeaBibRefFieldsModel::ValueColumn);

    // One click selects, as on any other field.
    clickCell(table, row, IdeaBibRefFieldsModel::NameColumn);
    clickCell(table, row, IdeaBibRefFieldsModel::ValueColumn);
    // Lets queued work run, so that a dialog opened late by the clicks would be found by the next
    // check.
    QCoreApplication::processEvents();
    QVERIFY(!editor->findChild<BibRefAuthorEdit *>());

    if (byKey) {
        table->setCurrentIndex(value);
        QTest::keyClick(table, Qt::Key_F2);
    } else {
        const QRect cell = table->visualRect(value);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }
    BibRefAuthorEdit *dialog = nullptr;
    QTRY_VERIFY((dialog = editor->findChild<BibRefAuthorEdit *>()) && dialog->isVisible());
    // Guards against one double click or key press opening the dialog twice.
    QCOMPARE(editor->findChildren<BibRefAuthorEdit *>().size(), 1);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Person List"));
    QCOMPARE(dialog->parentWidget(), editor);
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    // Activation is reported by the window system and can come after the dialog is visible, hence
    // the polling.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(dialog));
    // No line editor of its own opened under the dialog.
    QVERIFY(!openCellEditor<QLineEdit>(table));

    // An empty field opens with one row whose last name is being edited; the first name gives
    // the initials.
    auto *persons = control<QTableView>(dialog, "authorsTV");
    QCOMPARE(persons->model()->rowCount(), 1);
    QLineEdit *cellEditor = nullptr;
    QTRY_VERIFY((cellEditor = openCellEditor<QLineEdit>(persons)));
    QTest::keyClicks(cellEditor, QStringLiteral("Green"));
    QTest::keyClick(cellEditor, Qt::Key_Tab);
    // For a moment after Tab the old editor may still have the focus. The empty text tells the new
    // first-name editor from the old one, which holds "Green".
    QTRY_VERIFY((cellEditor = openCellEditor<QLineEdit>(persons)) && cellEditor->text().isEmpty());
    QTest::keyClicks(cellEditor, QStringLiteral("Alice"));
    QTest::keyClick(cellEditor, Qt::Key_Tab);
    QTRY_COMPARE(persons->model()->index(0, 2).data().toString(), QStringLiteral("A."));

    // Turns null when the dialog is destroyed, so the wait below shows that OK and Cancel both
    // delete the dialog and do not merely hide it.
    QPointer<BibRefAuthorEdit> guard(dialog);
    auto *buttons = control<QDialogButtonBox>(dialog, "buttonBox");
    QTest::mouseClick(buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    if (accept) {
        // The reference stores last name, first name and initials split by commas, while the table
        // shows the same person as "Green, Alice A.", so the two texts must not be compared with
        // each other.
        QCOMPARE(m_ref->refFieldValue(AuthorField).toString(), QStringLiteral("Green,Alice,A."));
        QCOMPARE(m_map->doc()->undoStack()->count(), 1);
        QCOMPARE(editor->fieldsModel()->index(row, IdeaBibRefFieldsModel::ValueColumn).data().toString(),
                 QStringLiteral("Green, Alice A."));
    } else {
        // A person was typed into the dialog before Cancel, yet neither a value nor an undo step
        // may remain.
        QVERIFY(!m_ref->refFieldValue(AuthorField).isValid());
        QCOMPARE(m_map->doc()->undoStack()->count(), 0);
    }
    // In the floating case m_editor is empty and this does nothing; that window is deleted when
    // the local pointer leaves scope, still before cleanup() drops the map.
    m_editor.reset();
}

void tst_BibRefEdit::personDialogButtons()
{
    BibRefAuthorEdit dialog(personList({QStringLiteral("Adams"), QStringLiteral("Brown")}), nullptr);
    EditorTest::showFocused(&dialog);
    auto *persons = control<QTableView>(&dialog, "authorsTV");
    QAbstractItemModel *model = persons->model();
    // Reads the model on each call, so a comparison covers order as well as content. A row without
    // a last name shows up as an empty string.
    auto lastNames = [model]() {
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString();
        return names;
    };
    auto press = [&dialog](const char *name) { QTest::mouseClick(control<QPushButton>(&dialog, name), Qt::LeftButton); };

    // Add with the last row current appends.
    clickCell(persons, 1, 0);
    press("addPB");
    QCOMPARE(lastNames(), QStringList({QStringLiteral("Adams"), QStringLiteral("Brown"), QString()}));
    // The new row is row 2 of 0 to 2 and becomes the current one; being the last, it has nowhere
    // to move down to, so that button is off.
    QCOMPARE(persons->currentIndex().row(), 2);
    QVERIFY(!control<QPushButton>(&dialog, "moveDownPB")->isEnabled());
    QTRY_VERIFY(openCellEditor<QLineEdit>(persons));
    // Escape ends only the editing: the blank row stays and is still counted in the lists below.
    QTest::keyClick(openCellEditor<QLineEdit>(persons), Qt::Key_Escape);
    QTRY_VERIFY(!openCellEditor<QLineEdit>(persons));

    // Add with an earlier row current inserts before it.
    clickCell(persons, 0, 0);
    press("addPB");
    QCOMPARE(lastNames(), QStringList({QString(), QStringLiteral("Adams"), QStringLiteral("Brown"), QString()}));
    QTRY_VERIFY(openCellEditor<QLineEdit>(persons));
    QTest::keyClick(openCellEditor<QLineEdit>(persons), Qt::Key_Escape);
    QTRY_VERIFY(!openCellEditor<QLineEdit>(persons));

    // Move Down on the last row does nothing; Move Up moves and follows the row.
    clickCell(persons, 3, 0);
    press("moveDownPB");
    // Only the count is compared here; a changed order would show in the full comparison after
    // Move Up.
    QCOMPARE(lastNames().size(), 4);
    clickCell(persons, 2, 0);
    press("moveUpPB");
    // Row 2, "Brown", changes places with row 1, "Adams". The current row goes along to 1, so the
    // deletion below removes "Brown" and not "Adams".
    QCOMPARE(lastNames(), QStringList({QString(), QStringLiteral("Brown"), QStringLiteral("Adams"), QString()}));
    QCOMPARE(persons->currentIndex().row(), 1);

    press("deletePB");
    QCOMPARE(lastNames(), QStringList({QString(), QStringLiteral("Adams"), QString()}));
    // With the button off after a deletion, pressing it again at once cannot remove a neighbouring
    // row.
    QVERIFY(!control<QPushButton>(&dialog, "deletePB")->isEnabled());
}

void tst_BibRefEdit::lockedReferenceIsShownOnly()
{
    m_ref->setIsLocked(true);
    // Cleared after locking, so that canUndo() at the end speaks only of what the editor and the
    // double click did.
    m_map->doc()->clearUndoStack();
    IdeaBibRefEdit *editor = shownEditor(true);
    QVERIFY(!control<QComboBox>(editor, "bibRefTypeCB")->isEnabled());
    QVERIFY(control<QLineEdit>(editor, "titleLE")->isReadOnly());
    const int row = rowOfField(editor->fieldsModel(), TitleField);
    const QModelIndex value = editor->fieldsModel()->index(row, IdeaBibRefFieldsModel::ValueColumn);
    QVERIFY(!(value.flags() & Qt::ItemIsEditable));
    QTableView *table = fieldTable(editor);
    const QModelIndex authors =
        editor->fieldsModel()->index(rowOfField(editor->fieldsModel(), AuthorField), IdeaBibRefFieldsModel::ValueColumn);
    // Persons are edited in a dialog and not in a cell editor, so the missing editable flag on the
    // title says nothing about them. The gesture that opens the dialog on an unlocked reference is
    // therefore tried here.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(authors).center());
    QCoreApplication::processEvents();
    QVERIFY(!editor->findChild<BibRefAuthorEdit *>());
    QVERIFY(!m_map->doc()->undoStack()->canUndo());
}

void tst_BibRefEdit::deletedIdeaTakesNothing()
{
    IdeaBibRefEdit *editor = shownEditor(true);
    IdeaBibRefFieldsModel *model = editor->fieldsModel();
    // Taken while the row exists. After the deletion the model has 0 rows and this index is out of
    // date, which is the case setData() has to turn down.
    const QModelIndex value = model->index(rowOfField(model, TitleField), IdeaBibRefFieldsModel::ValueColumn);
    IdeaNode::deleteIdea(m_ref);
    TestSupport::flushDeletions();
    // The editor has to notice the deletion by itself. From here on m_ref must not be used.
    QTRY_VERIFY(!editor->editedIdea());
    // A write that reaches nothing is not reported as done.
    QVERIFY(!model->setData(value, QStringLiteral("lost")));
    QCOMPARE(model->rowCount(), 0);
    // There is no result to compare: the test passes if both calls return with no idea behind the
    // editor.
    editor->setSafe();
    editor->refresh();
}

void tst_BibRefEdit::embeddedEditorHasNoTitle()
{
    IdeaBibRefEdit *editor = shownEditor(false);
    QVERIFY(!control<QLineEdit>(editor, "titleLE")->isVisible());
    // The title field exists but is hidden, so this call must neither write its content to the
    // idea nor add an undo step.
    editor->setSafe();
    QCOMPARE(m_ref->title(), QStringLiteral("Darwin 1859"));
    QCOMPARE(m_map->doc()->undoStack()->count(), 0);
}

void tst_BibRefEdit::closingTheWindowKeepsTheTypedTitle()
{
    // Held by a plain pointer because this window deletes itself after closing; the person list
    // test turns that off to own its window.
    auto *window = new Orvan::DocUI::IdeaBibRefEditSubWindowWidget(nullptr, m_ref, nullptr, m_map->doc(),
                                                                    m_ref->title());
    window->showUI();
    auto *title = control<QLineEdit>(window, "titleLE");
    QCOMPARE(title->text(), QStringLiteral("Darwin 1859"));
    EditorTest::showFocused(title);
    // With the old title selected, the typed text replaces it instead of being added to it.
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Origin"));
    QPointer<QWidget> guard(window);
    window->close();
    // Checked straight after close(), without polling and without Return having been pressed, so
    // the title must be written during the close itself.
    QCOMPARE(m_ref->title(), QStringLiteral("Origin"));
    QTRY_VERIFY(!guard);
}

TW_TEST_MAIN(tst_BibRefEdit)
#include "tst_bibrefedit.moc"
