// What pastes into a table idea's editor become: ideas imported beside the table, reference
// data as reference ideas under the bibliography, web addresses that may become image or
// reference ideas while their text goes into the cell, and the picture tags of cells
// edited in the image dialog.
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "editors/table/IdeaTableEditWidget.h"
#include "framework/undo/ClipboardMemory.h"
#include "persistence/mime/NodeMime.h"
#include "references/model/BibFieldIds.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/ui/TableImageDialog.h"
#include "tables/ui/TableView.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/editors/EditorTestHelpers.h"
#include "tests/framework/LocalHttpServer.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/TestRegistry.h"
#include "widgets/links/ImageLinkEditDialog.h"

#include <QBuffer>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

using EditorTest::answerMessageBox;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::DocUI::IdeaTableEditWidget;
using Orvan::TableLib::Table;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// Encodes a 6 by 4 red picture in memory, so the local server can hand out a real PNG without a
// file on disk. The buffer writes straight into the returned array.
QByteArray pastedPngBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EditorTest::filledImage(6, 4, Qt::red).save(&buffer, "PNG");
    return bytes;
}

// Reads the cell through the model's display role. An unwritten cell gives an empty text, which is
// why droppedDataDoesWhatPastingDoes() can compare it with QString().
QString pastedCellText(Table *table, int row, int column)
{
    return table->data(table->index(row, column), Qt::DisplayRole).toString();
}

} // namespace

// Every test starts from a fresh map with one table idea, "Prices", whose cell (0, 0) holds
// "apples" and whose cell (1, 1) is current but unwritten. A paste that goes to the wrong place
// therefore shows up either as a changed "apples" or as a cell that should not exist.
class tst_IdeaTablePaste : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ideasOfThisDocumentAddNothing();
    void ideasOfAnotherDocumentAreImportedBesideTheTable();
    void referenceDataBecomesReferenceIdeas();
    void outsideTextGoesIntoTheCurrentCell();
    void pastedWebPictureAsksAndKeepsTheAddressText_data();
    void pastedWebPictureAsksAndKeepsTheAddressText();
    void failedDownloadOffersAReferenceToTheAddress_data();
    void failedDownloadOffersAReferenceToTheAddress();
    void droppedDataDoesWhatPastingDoes_data();
    void droppedDataDoesWhatPastingDoes();
    void readOnlyEditorOffersNoPaste();
    void pictureTagIsEditedInTheImageDialog_data();
    void pictureTagIsEditedInTheImageDialog();

private:
    // Pastes through the "&Paste" entry of the editor's context menu; false without one.
    bool paste(QMimeData *data);
    // Drags the data from outside the program over the grid and drops it on the cell; true
    // when the grid took the drop.
    bool drop(const QMimeData *data, int row, int column);
    // Looks only at the direct children of the document node and keeps their order, so a test can
    // compare the result with the order of the pasted data.
    QList<IdeaNode *> ideasOfKind(int kind) const;

    // The editor is built on the document and the idea, so it is declared after the map: members
    // are destroyed in reverse order, and the editor goes first even without cleanup(). m_idea is
    // only borrowed from the map and must not be used once the map is gone.
    std::unique_ptr<IdeaMapFixture> m_map;
    std::unique_ptr<IdeaTableEditWidget> m_edit;
    IdeaNode *m_idea = nullptr;
};

void tst_IdeaTablePaste::init()
{
    // Clipboard contents outlive a single test. Both the remembered text and the clipboard itself
    // are emptied, so that nothing from the test before decides how a paste is treated.
    Orvan::UIUtil::forgetClipboardText();
    QApplication::clipboard()->clear();
    m_map = std::make_unique<IdeaMapFixture>();
    m_idea = m_map->idea(QStringLiteral("Prices"), Vec2D(0, 0), Kinds::Table);
    m_idea->table()->setData(m_idea->table()->index(0, 0), QStringLiteral("apples"));
    // Setting up the table may leave undo steps behind. Without them, the undo texts that the
    // tests read belong to the paste.
    m_map->doc()->clearUndoStack();
    m_edit = std::make_unique<IdeaTableEditWidget>(nullptr, m_map->doc(), m_idea, nullptr, nullptr, m_map->doc(),
                                                   false);
    m_edit->resize(500, 300);
    EditorTest::showFocused(m_edit.get());
    // The click makes (1, 1) the current cell, the one that pasted text is expected to land in.
    // The cell's rectangle is only meaningful once the editor has its size and is shown, so this
    // comes last.
    const QRect cell = m_edit->tableView()->visualRect(m_idea->table()->index(1, 1));
    QTest::mouseClick(m_edit->tableView()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

void tst_IdeaTablePaste::cleanup()
{
    // Takes down what depends on the map before the map: open questions first, then the editor,
    // then objects waiting for deferred deletion, which could still refer to the document.
    EditorTest::closeMessageBoxes();
    m_edit.reset();
    TestSupport::flushDeletions();
    m_map.reset();
}

// The clipboard takes ownership of the data, so callers allocate it with new and must neither
// delete it nor put it on the stack.
bool tst_IdeaTablePaste::paste(QMimeData *data)
{
    QApplication::clipboard()->setMimeData(data);
    // The menu is built after the clipboard is filled, so that whatever is decided while building
    // it, such as whether the entry is enabled, is decided for this data.
    std::unique_ptr<QMenu> menu(m_edit->buildContextMenu(m_edit->tableView()->viewport()->mapToGlobal(QPoint(5, 5))));
    QAction *entry = EditorTest::menuAction(menu.get(), QStringLiteral("&Paste"));
    if (!entry || !entry->isEnabled())
        return false;
    entry->trigger();
    return true;
}

// Plays the three events of a drag in the order Qt delivers them and stops at the first refusal,
// as a real drag would never reach the drop then. The data stays with the caller, unlike in
// paste().
bool tst_IdeaTablePaste::drop(const QMimeData *data, int row, int column)
{
    QWidget *grid = m_edit->tableView()->viewport();
    // The rectangle is in viewport coordinates, and the events are sent to the viewport, so the
    // point needs no mapping.
    const QPoint at = m_edit->tableView()->visualRect(m_idea->table()->index(row, column)).center();
    // Offering both actions leaves the choice to the grid. With copy alone on offer, the check of
    // the drop action at the end would say little.
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent dropped(QPointF(at), actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &dropped);
    // What lands is a copy: a move would have the source delete what it gave.
    return dropped.isAccepted() && dropped.dropAction() == Qt::CopyAction;
}

QList<IdeaNode *> tst_IdeaTablePaste::ideasOfKind(int kind) const
{
    QList<IdeaNode *> ideas;
    for (Orvan::Document::Node *node : m_map->docNode()->children()) {
        // Children that are no ideas give null here and are passed over.
        IdeaNode *idea = IdeaNode::castFromNode(node);
        if (idea && idea->ideaType() == kind)
            ideas << idea;
    }
    return ideas;
}

// An idea pasted into a table of its own map is neither copied nor written into the cell as text
// or link; the text editor makes a link of it instead.
void tst_IdeaTablePaste::ideasOfThisDocumentAddNothing()
{
    IdeaNode *goals = m_map->idea(QStringLiteral("Goals"), Vec2D(200, 0));
    m_map->doc()->clearUndoStack();
    // Counts all children of the document node and not just the ideas, so a link node added there
    // would be noticed as well. It is taken after "Goals" was made.
    const int ideas = m_map->docNode()->children().size();
    auto *data = new QMimeData;
    QVERIFY(Orvan::NodeMime::encode(data, {goals}));
    QVERIFY(paste(data));

    QCOMPARE(m_map->docNode()->children().size(), ideas);
    // cell() gives null while nothing has been put at the position, which is stricter than
    // comparing with an empty text.
    QVERIFY(!m_idea->table()->cell(1, 1));
    QCOMPARE(pastedCellText(m_idea->table(), 0, 0), QStringLiteral("apples"));
}

void tst_IdeaTablePaste::ideasOfAnotherDocumentAreImportedBesideTheTable()
{
    DocumentObj other(nullptr);
    other.createDefaultStructure();
    other.setState(2);
    // Placed far out on purpose: the table stands at (0, 0), so a copy that kept its x of 900
    // would miss the limit of 400 checked below.
    IdeaNode *elsewhere = IdeaNode::addIdea(Kinds::Text, other.documentNode(), 0, Vec2D(900, 900));
    elsewhere->setTitle(QStringLiteral("Elsewhere"));
    auto *data = new QMimeData;
    QVERIFY(Orvan::NodeMime::encode(data, {elsewhere}));
    QVERIFY(paste(data));

    // The idea is looked up by its title, as the pasted copy need not be the only text idea in the
    // map.
    const QList<IdeaNode *> texts = ideasOfKind(Kinds::Text);
    IdeaNode *copied = nullptr;
    for (IdeaNode *idea : texts) {
        if (idea->title() == QLatin1String("Elsewhere"))
            copied = idea;
    }
    QVERIFY(copied);
    QVERIFY(copied->document() == m_map->doc());
    // Placed at the table, not where it stood in the other map, and linked to nothing.
    QVERIFY(qAbs(copied->position(0).x - m_idea->position(0).x) < 400);
    QVERIFY(!copied->upIdea(0));
    QVERIFY(!m_idea->table()->cell(1, 1));
    QCOMPARE(pastedCellText(m_idea->table(), 0, 0), QStringLiteral("apples"));
}

// Two RIS records, each running from its TY line to its ER line, must give two reference ideas
// under the table's bibliography, without a question and without touching the cell.
void tst_IdeaTablePaste::referenceDataBecomesReferenceIdeas()
{
    auto *data = new QMimeData;
    data->setText(QStringLiteral("TY  - JOUR\nAU  - Smith, Jane\nTI  - Rivers\nPY  - 2020\nER  - \n"
                                 "TY  - BOOK\nAU  - Jones, Ann\nTI  - Lakes\nPY  - 2019\nER  - \n"));
    QVERIFY(paste(data));
    QVERIFY(!EditorTest::anyMessageBoxShown());

    const QList<IdeaNode *> references = ideasOfKind(Kinds::BibRef);
    QCOMPARE(references.size(), 2);
    IdeaNode *bibliography = m_idea->bibIdea(0, false);
    QVERIFY(bibliography);
    QStringList titles;
    for (IdeaNode *reference : references) {
        QCOMPARE(reference->upIdea(0), bibliography);
        // Unlike in a text, a new reference in a table is never folded away.
        QVERIFY(!reference->isCollapsed(0));
        titles << reference->refFieldValue(Orvan::BibRefLib::BibFieldIds::Title).toString();
    }
    // The ideas stand in the order of the records, which relies on ideasOfKind() keeping the order
    // of the children.
    QCOMPARE(titles, (QStringList{QStringLiteral("Rivers"), QStringLiteral("Lakes")}));
    QVERIFY(!m_idea->table()->cell(1, 1));
    QCOMPARE(m_map->doc()->undoStack()->undoText(), QStringLiteral("Insert Bibliographic Reference"));
    // Each reference is an undo step of its own: one undo takes back one of the two and leaves the
    // other.
    m_map->doc()->undoStack()->undo();
    QCOMPARE(ideasOfKind(Kinds::BibRef).size(), 1);
}

// Plain text goes into the cell without waiting for an answer, whereas the text editor first asks
// about a quotation. The ampersand shows that the text is not read as markup.
void tst_IdeaTablePaste::outsideTextGoesIntoTheCurrentCell()
{
    auto *data = new QMimeData;
    data->setText(QStringLiteral("pears & plums"));
    QVERIFY(paste(data));
    QCOMPARE(pastedCellText(m_idea->table(), 1, 1), QStringLiteral("pears & plums"));
    QCOMPARE(pastedCellText(m_idea->table(), 0, 0), QStringLiteral("apples"));
    QVERIFY(ideasOfKind(Kinds::BibRef).isEmpty());
}

void tst_IdeaTablePaste::pastedWebPictureAsksAndKeepsTheAddressText_data()
{
    // Standard buttons travel through the table as int and are cast back in the test, so the enum
    // needs no metatype of its own.
    QTest::addColumn<int>("answer");
    QTest::newRow("as image idea") << int(QMessageBox::Yes);
    QTest::newRow("into the cell") << int(QMessageBox::No);
}

void tst_IdeaTablePaste::pastedWebPictureAsksAndKeepsTheAddressText()
{
    QFETCH(int, answer);
    LocalHttpServer server;
    server.setBody(QStringLiteral("/pictures/sun.png"), pastedPngBytes());
    const QString address = server.url(QStringLiteral("/pictures/sun.png")).toString();
    auto *data = new QMimeData;
    data->setText(address);
    QVERIFY(paste(data));
    // The picture is fetched by the time paste() returns, and fetched once: neither the address in
    // the cell nor the question causes a second request.
    QCOMPARE(server.requestCount(QStringLiteral("/pictures/sun.png")), 1);
    // The address is in the cell before the question is answered.
    QCOMPARE(pastedCellText(m_idea->table(), 1, 1), address);
    QVERIFY(answerMessageBox(QStringLiteral("Paste as Image Idea?"), QMessageBox::StandardButton(answer)));

    const QList<IdeaNode *> images = ideasOfKind(Kinds::Image);
    // The idea's title is the file name without its suffix, so "/pictures/sun.png" gives "sun",
    // and the idea hangs under the table idea.
    if (answer == QMessageBox::Yes) {
        QCOMPARE(images.size(), 1);
        QCOMPARE(images.first()->title(), QStringLiteral("sun"));
        QCOMPARE(images.first()->upIdea(0), m_idea);
        QCOMPARE(m_map->doc()->undoStack()->undoText(), QStringLiteral("Insert Image Idea"));
    } else {
        // Declining only avoids the idea. The downloaded picture is still among the document's
        // images, under its full file name.
        QVERIFY(images.isEmpty());
        QVERIFY(m_map->doc()->hasImage(QStringLiteral("sun.png")));
    }
    // Neither answer alters the text that was put into the cell before the question.
    QCOMPARE(pastedCellText(m_idea->table(), 1, 1), address);
}

// The rows lie on both sides of the title's length limit and fail in different ways, one by a 404
// reply and one by a refused connection. An empty path selects the second.
void tst_IdeaTablePaste::failedDownloadOffersAReferenceToTheAddress_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("long address, not found") << QStringLiteral("/gone/rivers-of-europe.html") << true;
    // Nothing listens on port 1: the download fails at once.
    QTest::newRow("short address, refused") << QString() << false;
}

void tst_IdeaTablePaste::failedDownloadOffersAReferenceToTheAddress()
{
    QFETCH(QString, path);
    QFETCH(bool, shortened);
    LocalHttpServer server;
    LocalHttpServer::Route missing;
    missing.status = 404;
    missing.reason = "Not Found";
    server.setRoute(path, missing);
    const QUrl url = path.isEmpty() ? QUrl(QStringLiteral("http://127.0.0.1:1/")) : server.url(path);
    const QString address = url.toString();
    QCOMPARE(address.size() > 20, shortened);
    auto *data = new QMimeData;
    data->setText(address);
    QVERIFY(paste(data));
    QVERIFY(answerMessageBox(QStringLiteral("Paste Hyperlink as Bibliographic Reference?"), QMessageBox::Yes));

    const QList<IdeaNode *> references = ideasOfKind(Kinds::BibRef);
    QCOMPARE(references.size(), 1);
    using namespace Orvan::BibRefLib;
    QString shown = address;
    if (shortened)
        shown = shown.remove(QStringLiteral("http://")).left(20) + QStringLiteral("...");
    QCOMPARE(references.first()->refFieldValue(BibFieldIds::Title).toString(),
             QStringLiteral("Reference to %1").arg(shown));
    // Only the title is shortened; the address field and the cell keep the address in full.
    QCOMPARE(references.first()->refFieldValue(BibFieldIds::Url).toString(), address);
    QCOMPARE(references.first()->upIdea(0), m_idea->bibIdea(0, false));
    QCOMPARE(pastedCellText(m_idea->table(), 1, 1), address);
}

// An empty cellText means that nothing may be written to the cell, and an empty question that no
// box may open. The column texts counts added text ideas, references the reference ideas there are
// afterwards.
void tst_IdeaTablePaste::droppedDataDoesWhatPastingDoes_data()
{
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("cellText");
    QTest::addColumn<int>("texts");
    QTest::addColumn<int>("references");
    QTest::addColumn<QString>("question");
    // Nothing listens on port 1: the address's download fails at once.
    const QString address = QStringLiteral("http://127.0.0.1:1/");
    QTest::newRow("ideas of another map") << "ideas" << QString() << 1 << 0 << QString();
    QTest::newRow("reference data") << "references" << QString() << 0 << 1 << QString();
    QTest::newRow("web address") << "address" << address << 0 << 1
                                 << "Paste Hyperlink as Bibliographic Reference?";
    QTest::newRow("outside text") << "text" << "pears & plums" << 0 << 0 << QString();
}

void tst_IdeaTablePaste::droppedDataDoesWhatPastingDoes()
{
    QFETCH(QString, dropped);
    QFETCH(QString, cellText);
    QFETCH(int, texts);
    QFETCH(int, references);
    QFETCH(QString, question);
    // Declared outside the branch so that the source document is still alive when the drop is
    // handled.
    DocumentObj other(nullptr);
    // May live on the stack because drop() leaves the data with its caller.
    QMimeData data;
    if (dropped == QLatin1String("ideas")) {
        other.createDefaultStructure();
        other.setState(2);
        IdeaNode *elsewhere = IdeaNode::addIdea(Kinds::Text, other.documentNode(), 0, Vec2D(900, 900));
        elsewhere->setTitle(QStringLiteral("Elsewhere"));
        QVERIFY(Orvan::NodeMime::encode(&data, {elsewhere}));
    } else if (dropped == QLatin1String("references")) {
        data.setText(QStringLiteral("TY  - JOUR\nAU  - Smith, Jane\nTI  - Rivers\nPY  - 2020\nER  - \n"));
    } else if (dropped == QLatin1String("address")) {
        // Must match the address in the data row, which expects it in the cell character for
        // character.
        data.setText(QStringLiteral("http://127.0.0.1:1/"));
    } else {
        data.setText(QStringLiteral("pears & plums"));
    }
    // The map may hold text ideas already, so only the difference to this count is compared.
    const int textsBefore = ideasOfKind(Kinds::Text).size();

    QVERIFY(drop(&data, 2, 2));
    if (!question.isEmpty())
        QVERIFY(answerMessageBox(question, QMessageBox::Yes));
    // Checked after the expected question was answered, so it also catches a second box that
    // follows the first.
    QVERIFY(!EditorTest::anyMessageBoxShown());
    QCOMPARE(ideasOfKind(Kinds::Text).size() - textsBefore, texts);
    const QList<IdeaNode *> made = ideasOfKind(Kinds::BibRef);
    QCOMPARE(made.size(), references);
    if (references)
        QCOMPARE(made.first()->upIdea(0), m_idea->bibIdea(0, false));
    // Text lands on the cell dropped on, not on the current one.
    QCOMPARE(pastedCellText(m_idea->table(), 2, 2), cellText);
    QVERIFY(!m_idea->table()->cell(1, 1));
    QCOMPARE(pastedCellText(m_idea->table(), 0, 0), QStringLiteral("apples"));
}

void tst_IdeaTablePaste::readOnlyEditorOffersNoPaste()
{
    auto *data = new QMimeData;
    data->setText(QStringLiteral("TY  - JOUR\nTI  - Rivers\nER  - \n"));
    QApplication::clipboard()->setMimeData(data);
    // Shows that the data itself can be pasted, so that the refusal below can only come from the
    // read-only state.
    QVERIFY(m_edit->canPaste());
    m_edit->setReadOnly(true);
    QVERIFY(!m_edit->canPaste());
    // Calls the insertion directly, past the menu and canPaste(): the method has to refuse by
    // itself.
    m_edit->insertFromMimeData(QApplication::clipboard()->mimeData(), Orvan::TableLib::CellCoords());
    QVERIFY(ideasOfKind(Kinds::BibRef).isEmpty());
    // Nor does its grid take drops, which the table alone would.
    QMimeData text;
    text.setText(QStringLiteral("pears"));
    // Tried with plain text and with reference data, since the two end in different places when
    // accepted: a cell and the bibliography.
    QVERIFY(!drop(&text, 2, 2));
    QVERIFY(!drop(QApplication::clipboard()->mimeData(), 2, 2));
    QVERIFY(!m_idea->table()->cell(2, 2));
    QVERIFY(ideasOfKind(Kinds::BibRef).isEmpty());
}

void tst_IdeaTablePaste::pictureTagIsEditedInTheImageDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

// Hands a tag to the editor, changes its width in the dialog that opens and looks at the tag that
// comes back, once with OK and once with Cancel.
void tst_IdeaTablePaste::pictureTagIsEditedInTheImageDialog()
{
    QFETCH(bool, accept);
    // The tag has to carry the name that addImage() returns, which need not be the name asked for.
    const QString stored = m_map->doc()->addImage(QStringLiteral("sun"), EditorTest::filledImage(40, 20, Qt::red));
    Orvan::UIUtil::ImgTag tag;
    tag.setSrc(stored);
    tag.setWidth(40);
    tag.setHeight(20);
    QString shownSource;
    // The handler must be in place before editImgTag() is called, as that call gives back the
    // finished tag and leaves no moment to press a button in between. If another dialog came up,
    // shownSource would stay empty and the comparison below would fail.
    EditorTest::answerNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<Orvan::OrvanUtil::ImageLinkEditDialog *>(modal);
        if (!dialog)
            return;
        shownSource = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameLE"))->text();
        auto *width = dialog->findChild<QSpinBox *>(QStringLiteral("widthSB"));
        width->setFocus();
        // Selecting the old value makes the typed 80 replace the 40 instead of being added to its
        // digits.
        width->selectAll();
        QTest::keyClicks(width, QStringLiteral("80"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QTest::mouseClick(buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    const Orvan::UIUtil::ImgTag edited = m_edit->editImgTag(tag);
    QCOMPARE(shownSource, stored);
    QCOMPARE(edited.src(), stored);
    // Only the width was typed. With 40 by 20 as the start, a width of 80 gives a height of 80 *
    // 20 / 40 = 40; Cancel returns the tag with its old size.
    QCOMPARE(edited.width(), accept ? 80 : 40);
    // The picture's proportions are kept.
    QCOMPARE(edited.height(), accept ? 40 : 20);
    // The dialog must not stay behind as a child of the editor after either button.
    QVERIFY(!m_edit->findChild<Orvan::OrvanUtil::ImageLinkEditDialog *>());
}

TW_TEST_MAIN(tst_IdeaTablePaste)
#include "tst_ideatablepaste.moc"
