/*
 * Tests the editor of an idea's body by feeding it clipboard and drop data and then looking at
 * three places: the text, the links in it and the ideas of the map. Each test gets a new map with
 * one idea, "Plan", and an empty editor on it. Data goes in through real key presses or drag
 * events, questions are answered by the title of their box, and links are compared by the id of
 * the idea they lead to. The last tests cover tool tips, the link dialog and the colours of the
 * editor.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "editors/ideatext/IdeaTextEditWidget.h"
#include "framework/undo/ClipboardMemory.h"
#include "persistence/mime/NodeMime.h"
#include "references/model/BibFieldIds.h"
#include "richtext/image/SvgxPictures.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/editors/EditorTestHelpers.h"
#include "tests/framework/LocalHttpServer.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/TestRegistry.h"
#include "widgets/links/HyperlinkEditDialog.h"

#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <memory>

using EditorTest::answerMessageBox;
using EditorTest::shownMessageBox;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::DocUI::IdeaTextEditWidget;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// A green bar of 20 by 10 that fills its whole area, so a pixel from its middle tells whether the
// picture was really painted.
const char PaintedSvg[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
                          "<rect width=\"20\" height=\"10\" fill=\"#00ff00\"/></svg>";

// The size of 6 by 4 matters: pastedWebPictureMayBecomeAnImageIdea() finds it again in the image
// idea.
QByteArray pngBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EditorTest::filledImage(6, 4, Qt::red).save(&buffer, "PNG");
    return bytes;
}

// The targets of the links in the editor's text, in order.
QStringList linkTargets(const QTextEdit *edit)
{
    QStringList targets;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // One link can be split into several fragments when its formatting changes, so a
            // target equal to the one before is not added again. Fragments leading to a, a and b
            // give a, b. Two links in a row to the same idea therefore count as one too.
            if (format.isAnchor() && (targets.isEmpty() || targets.last() != format.anchorHref()))
                targets << format.anchorHref();
        }
    }
    return targets;
}

// Builds the target that a link to an idea has in the text: a hash sign and the id, in the form
// QUuid writes it.
QString ideaHref(const IdeaNode *idea)
{
    return QLatin1Char('#') + idea->id().toString();
}

// Presses the button of the next modal message box with the title; other modal dialogs
// (the download's progress) are left to finish on their own.
void answerModalBox(const QString &title, QMessageBox::StandardButton button)
{
    // Returns at once and looks for the box every 10 ms from the event loop, so it has to be
    // called before the step that opens the box. The function is shared because it must hand
    // itself to the next timer.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [title, button, poll]() {
        // A modal dialog of another class gives null here and one with another title does not
        // match; in both cases the next look follows.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->windowTitle() == title) {
            // After the click the shared function is emptied, because it holds a pointer to itself
            // and would never be freed otherwise. That is possible while it runs, as the timer
            // works on a copy of its own.
            box->button(button)->click();
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(10, qApp, *poll);
    };
    QTimer::singleShot(10, qApp, *poll);
}

} // namespace

// The editor of a text idea's body, and what pastes and drops into it become.
class tst_IdeaTextEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ideasOfThisDocumentBecomeLinks();
    void ideasOfAnotherDocumentAreCopiedInAndLinked();
    void referenceDataBecomesReferenceIdeas();
    void copiedTextPastesBackWithoutQuestion();
    void outsideTextMayBecomeAQuotation_data();
    void outsideTextMayBecomeAQuotation();
    void addressTextBecomesALink_data();
    void addressTextBecomesALink();
    void svgPicturesMayBecomeImageIdeas_data();
    void svgPicturesMayBecomeImageIdeas();
    void droppedPictureFileBecomesAnImageIdeaInOneStep();
    void pastedWebPictureMayBecomeAnImageIdea();
    void pastedWebPageMayBecomeAReference();
    void linkToolTipNamesTheIdea();
    void editingALinkOffersEveryIdea();
    void followsTheTextViewColours();

private:
    void paste(QMimeData *data);
    void drop(QMimeData *data);
    QList<IdeaNode *> ideasOfKind(int kind) const;
    IdeaNode *ideaTitled(const QString &title) const;

    // Same order as the lifetimes require: the editor works on the map's document and has to be
    // destroyed before it.
    std::unique_ptr<IdeaMapFixture> m_map;
    std::unique_ptr<IdeaTextEditWidget> m_edit;
    IdeaNode *m_idea = nullptr;
};

void tst_IdeaTextEdit::init()
{
    // Set for the whole application. Clicks more than 20 ms apart do not count as a double click.
    QApplication::setDoubleClickInterval(20);
    // The editor treats text copied inside the program differently from outside text, so a text
    // remembered from an earlier test could keep the quotation question from appearing.
    Orvan::UIUtil::forgetClipboardText();
    QApplication::clipboard()->clear();
    m_map = std::make_unique<IdeaMapFixture>();
    m_idea = m_map->idea(QStringLiteral("Plan"), Vec2D(0, 0));
    m_map->doc()->clearUndoStack();
    m_edit = std::make_unique<IdeaTextEditWidget>(nullptr, m_map->doc(), m_idea, nullptr, nullptr, m_map->doc(),
                                                  false);
    m_edit->resize(500, 300);
    EditorTest::showFocused(m_edit.get());
}

void tst_IdeaTextEdit::cleanup()
{
    // A question may still be open when a test fails halfway. It is closed before the editor it
    // belongs to goes, and the document goes last.
    EditorTest::closeMessageBoxes();
    m_edit.reset();
    TestSupport::flushDeletions();
    m_map.reset();
}

// Pastes by Ctrl+V, so the editor's own key handling is part of the test. The clipboard takes
// ownership of the data; callers must not delete it.
void tst_IdeaTextEdit::paste(QMimeData *data)
{
    QApplication::clipboard()->setMimeData(data);
    m_edit->setFocus();
    QTest::keyClick(m_edit.get(), Qt::Key_V, Qt::ControlModifier);
}

// Drops at the text cursor and then deletes the data, so callers pass a heap object and must not
// touch it afterwards. Whether the events were accepted is not reported; the tests judge by what
// has become of the text and the map.
void tst_IdeaTextEdit::drop(QMimeData *data)
{
    const QPoint at = m_edit->cursorRect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_edit->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_edit->viewport(), &move);
    QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_edit->viewport(), &dropped);
    delete data;
}

QList<IdeaNode *> tst_IdeaTextEdit::ideasOfKind(int kind) const
{
    QList<IdeaNode *> ideas;
    for (Orvan::Document::Node *node : m_map->docNode()->children()) {
        IdeaNode *idea = IdeaNode::castFromNode(node);
        if (idea && idea->ideaType() == kind)
            ideas << idea;
    }
    return ideas;
}

// Gives the first idea with the title, or null if there is none, so the titles used in a test have
// to be distinct.
IdeaNode *tst_IdeaTextEdit::ideaTitled(const QString &title) const
{
    for (Orvan::Document::Node *node : m_map->docNode()->children()) {
        IdeaNode *idea = IdeaNode::castFromNode(node);
        if (idea && idea->title() == title)
            return idea;
    }
    return nullptr;
}

void tst_IdeaTextEdit::ideasOfThisDocumentBecomeLinks()
{
    IdeaNode *goals = m_map->idea(QStringLiteral("Goals"), Vec2D(200, 0));
    IdeaNode *risks = m_map->idea(QStringLiteral("Risks"), Vec2D(0, 200));
    auto *data = new QMimeData;
    // The order given here is the order in which the links are expected in the text.
    QVERIFY(Orvan::NodeMime::encode(data, {goals, risks}));
    // Taken after both ideas were made, so any copy the paste adds would raise the count.
    const int ideas = ideasOfKind(Kinds::Text).size();
    paste(data);

    QCOMPARE(ideasOfKind(Kinds::Text).size(), ideas);
    QCOMPARE(linkTargets(m_edit.get()), (QStringList{ideaHref(goals), ideaHref(risks)}));
    // The text of a link is the idea's title in square brackets.
    QVERIFY(m_edit->toPlainText().contains(QLatin1String("[Goals]")));
    QVERIFY(m_edit->toPlainText().contains(QLatin1String("[Risks]")));
    // The idea keeps its own record of the ideas its text links to, and the paste has to bring it
    // up to date along with the text.
    QCOMPARE(m_idea->textLinkedIdeaIds(0), (QList<QUuid>{goals->id(), risks->id()}));
}

// Ideas from another map cannot be linked to where they are, so they are copied into this one and
// the links lead to the copies. A reference idea among them is put under the bibliography of the
// edited idea.
void tst_IdeaTextEdit::ideasOfAnotherDocumentAreCopiedInAndLinked()
{
    DocumentObj other(nullptr);
    other.createDefaultStructure();
    other.setState(2);
    IdeaNode *elsewhere = IdeaNode::addIdea(Kinds::Text, other.documentNode(), 0, Vec2D(0, 0));
    elsewhere->setTitle(QStringLiteral("Elsewhere"));
    IdeaNode *source = IdeaNode::addIdea(Kinds::BibRef, other.documentNode(), 0, Vec2D(100, 0));
    source->setTitle(QStringLiteral("Smith 2020"));
    auto *data = new QMimeData;
    QVERIFY(Orvan::NodeMime::encode(data, {elsewhere, source}));
    paste(data);

    IdeaNode *copied = ideaTitled(QStringLiteral("Elsewhere"));
    IdeaNode *reference = ideaTitled(QStringLiteral("Smith 2020"));
    QVERIFY(copied && reference);
    // Makes sure that the link leads to an idea of the edited map and not to the source, which is
    // gone after the test.
    QVERIFY(copied->document() == m_map->doc());
    QCOMPARE(linkTargets(m_edit.get()), (QStringList{ideaHref(copied), ideaHref(reference)}));
    IdeaNode *bibliography = m_idea->bibIdea(0, false);
    QVERIFY(bibliography);
    QCOMPARE(reference->upIdea(0), bibliography);
    // A reference pasted into a text arrives folded, while the table editor leaves its new
    // references open.
    QVERIFY(reference->isCollapsed(0));
}

void tst_IdeaTextEdit::referenceDataBecomesReferenceIdeas()
{
    auto *data = new QMimeData;
    data->setText(QStringLiteral("TY  - JOUR\nAU  - Smith, Jane\nTI  - Rivers\nPY  - 2020\nER  - \n"
                                 "TY  - BOOK\nAU  - Jones, Ann\nTI  - Lakes\nPY  - 2019\nER  - \n"));
    paste(data);
    QVERIFY(!EditorTest::anyMessageBoxShown());
    const QList<IdeaNode *> references = ideasOfKind(Kinds::BibRef);
    QCOMPARE(references.size(), 2);
    IdeaNode *bibliography = m_idea->bibIdea(0, false);
    QVERIFY(bibliography);
    QStringList titles;
    for (IdeaNode *reference : references) {
        QCOMPARE(reference->upIdea(0), bibliography);
        titles << reference->refFieldValue(Orvan::BibRefLib::BibFieldIds::Title).toString();
    }
    QCOMPARE(titles, (QStringList{QStringLiteral("Rivers"), QStringLiteral("Lakes")}));
    // Besides the ideas under the bibliography, each record gets a link in the text, which the
    // table editor does not write.
    QCOMPARE(linkTargets(m_edit.get()).size(), 2);
    // One step per reference.
    m_map->doc()->undoStack()->undo();
    QCOMPARE(ideasOfKind(Kinds::BibRef).size(), 1);
}

// The counterpart to outsideTextMayBecomeAQuotation(): plain text that was copied in the editor
// goes in without the question that the same words from outside would raise.
void tst_IdeaTextEdit::copiedTextPastesBackWithoutQuestion()
{
    m_edit->setPlainText(QStringLiteral("Inside words"));
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(0);
    // Positions 0 to 6 cover "Inside".
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
    // Copying has to go through the editor's own shortcut. Filling the clipboard by hand, as
    // paste() does, would make this outside text.
    QTest::keyClick(m_edit.get(), Qt::Key_C, Qt::ControlModifier);
    m_edit->moveCursor(QTextCursor::End);
    QTest::keyClick(m_edit.get(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(!EditorTest::anyMessageBoxShown());
    QCOMPARE(m_edit->toPlainText(), QStringLiteral("Inside wordsInside"));
}

// The title quotes up to 20 characters. "Rivers <b>run</b> far" has 21 with its tags counted as
// plain characters, so it is cut to "Rivers <b>run</b> fa" and gets three dots; the text with 20
// is kept whole. An empty title stands for no reference.
void tst_IdeaTextEdit::outsideTextMayBecomeAQuotation_data()
{
    QTest::addColumn<QString>("quote");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("title");
    QTest::newRow("21 characters") << "Rivers <b>run</b> far" << int(QMessageBox::Yes)
                                   << "Reference to \"Rivers <b>run</b> fa...\"";
    QTest::newRow("20 characters") << "Rivers run far away." << int(QMessageBox::Yes)
                                   << "Reference to \"Rivers run far away.\"";
    QTest::newRow("not as quotation") << "Rivers <b>run</b> far" << int(QMessageBox::No) << QString();
}

void tst_IdeaTextEdit::outsideTextMayBecomeAQuotation()
{
    QFETCH(QString, quote);
    QFETCH(int, answer);
    QFETCH(QString, title);
    auto *data = new QMimeData;
    data->setText(quote);
    paste(data);
    // Nothing is inserted until the question is answered, unlike in a table cell, which has the
    // text at once.
    QVERIFY(m_edit->toPlainText().isEmpty());
    QMessageBox *question = shownMessageBox(QStringLiteral("Paste Text as Quotation?"));
    QVERIFY(question);
    QCOMPARE(question->text(),
             QStringLiteral("Do you want to paste this text as quotation and insert a bibliographic reference to it?"));
    QVERIFY(answerMessageBox(QStringLiteral("Paste Text as Quotation?"), QMessageBox::StandardButton(answer)));

    // The text arrives as text, whatever it looks like.
    QVERIFY2(m_edit->toPlainText().contains(quote), qPrintable(m_edit->toPlainText()));
    const QList<IdeaNode *> references = ideasOfKind(Kinds::BibRef);
    if (title.isEmpty()) {
        QVERIFY(references.isEmpty());
        // Declined, the text stands alone. With a reference there is a link beside it, which is
        // why the check before only asks whether the text is contained.
        QCOMPARE(m_edit->toPlainText(), quote);
        return;
    }
    QCOMPARE(references.size(), 1);
    IdeaNode *reference = references.first();
    using namespace Orvan::BibRefLib;
    QCOMPARE(reference->refFieldValue(BibFieldIds::Title).toString(), title);
    // The quote field holds the full text even where the title is shortened.
    QCOMPARE(reference->refFieldValue(BibFieldIds::Quote).toString(), quote);
    QCOMPARE(reference->refType(), BibFieldIds::WebPage);
    QCOMPARE(linkTargets(m_edit.get()), QStringList{ideaHref(reference)});
    // Answered while the box had the focus: the idea has the text all the same.
    QVERIFY(m_idea->plainText().contains(quote));
}

// An empty link means that the text is no address and ends up at the quotation question.
void tst_IdeaTextEdit::addressTextBecomesALink_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("link");
    QTest::newRow("address") << "mailto:team@example.org" << "mailto:team@example.org";
    // Space and line breaks around the address are dropped and the scheme is written in lower
    // case, but the letter case of the rest is kept.
    QTest::newRow("other letter case and spaces") << "  MAILTO:Team@Example.org \n" << "mailto:Team@Example.org";
    QTest::newRow("a local file stays a link") << "file:///tmp/secret.png" << "file:///tmp/secret.png";
    // Only a text that is an address as a whole becomes a link; one inside a sentence does not.
    QTest::newRow("words around it") << "write to mailto:team@example.org" << QString();
    // A word before a colon is not enough to count as an address.
    QTest::newRow("no address scheme") << "note:this" << QString();
}

void tst_IdeaTextEdit::addressTextBecomesALink()
{
    QFETCH(QString, text);
    QFETCH(QString, link);
    QTemporaryDir folder;
    // The file must exist and be a readable picture. Otherwise the row about the local file would
    // pass simply because there was nothing to load.
    const QString picture = folder.filePath(QStringLiteral("secret.png"));
    QVERIFY(EditorTest::filledImage(4, 4, Qt::red).save(picture));
    // The path in the row is only a placeholder for the file in the temporary folder. Rows without
    // it are left as they are.
    text.replace(QStringLiteral("/tmp/secret.png"), picture);
    link.replace(QStringLiteral("/tmp/secret.png"), picture);

    auto *data = new QMimeData;
    data->setText(text);
    paste(data);
    if (link.isEmpty()) {
        QVERIFY(linkTargets(m_edit.get()).isEmpty());
        QVERIFY(shownMessageBox(QStringLiteral("Paste Text as Quotation?")));
        return;
    }
    QVERIFY(!EditorTest::anyMessageBoxShown());
    QCOMPARE(linkTargets(m_edit.get()), QStringList{link});
    // The picture behind the file address must not have been loaded into the text.
    QVERIFY(EditorTest::imageFormats(m_edit->document()).isEmpty());
}

// An answer of 0 stands for no question at all, which is expected when the format is announced but
// its data is empty.
void tst_IdeaTextEdit::svgPicturesMayBecomeImageIdeas_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("imageIdeas");
    QTest::newRow("svgx as image idea")
        << "image/svgx" << Orvan::UIUtil::encodeSvgx(PaintedSvg) << int(QMessageBox::Yes) << 1;
    QTest::newRow("svg inline") << "image/svg+xml" << QByteArray(PaintedSvg) << int(QMessageBox::No) << 0;
    QTest::newRow("no picture in it") << "image/svg" << QByteArray() << 0 << 0;
}

void tst_IdeaTextEdit::svgPicturesMayBecomeImageIdeas()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(int, answer);
    QFETCH(int, imageIdeas);
    auto *data = new QMimeData;
    data->setData(format, bytes);
    // The text beside the picture has two uses: it becomes the title of the image idea, and it is
    // what gets pasted when there is no picture in the data.
    data->setText(QStringLiteral("green bar"));
    paste(data);
    if (answer == 0) {
        // Neither question: SVG data is never offered as a quotation.
        QVERIFY(!EditorTest::anyMessageBoxShown());
        QCOMPARE(m_edit->toPlainText(), QStringLiteral("green bar"));
        return;
    }
    QVERIFY(answerMessageBox(QStringLiteral("Paste as Image Idea?"), QMessageBox::StandardButton(answer)));
    const QList<IdeaNode *> images = ideasOfKind(Kinds::Image);
    QCOMPARE(images.size(), imageIdeas);
    if (imageIdeas) {
        QCOMPARE(images.first()->title(), QStringLiteral("green bar"));
        // The middle of the 20 by 10 picture. Green here shows that the SVG was painted and not
        // just stored as a blank image of the right size.
        QCOMPARE(images.first()->image().pixelColor(10, 5), QColor(Qt::green));
        QCOMPARE(linkTargets(m_edit.get()), QStringList{ideaHref(images.first())});
    } else {
        // Declined, the picture goes into the text itself and no idea is made for it.
        QCOMPARE(EditorTest::imageFormats(m_edit->document()).size(), 1);
    }
}

// A dropped picture file becomes an image idea below the edited one, with a link in the text, and
// a single undo has to take back both.
void tst_IdeaTextEdit::droppedPictureFileBecomesAnImageIdeaInOneStep()
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("sunrise.png"));
    QVERIFY(EditorTest::filledImage(8, 8, Qt::red).save(picture));
    // The editor needs some text of its own, so that the undo at the end can be seen to spare it.
    m_edit->setPlainText(QStringLiteral("Morning"));
    // Removes the step for the text just set. What is on the stack afterwards comes from the drop.
    m_map->doc()->clearUndoStack();
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(picture)});
    drop(data);

    const QList<IdeaNode *> images = ideasOfKind(Kinds::Image);
    QCOMPARE(images.size(), 1);
    IdeaNode *image = images.first();
    QCOMPARE(image->title(), QStringLiteral("sunrise"));
    QCOMPARE(image->upIdea(0), m_idea);
    // The edited idea stands at (0, 0), so the new one must have been given a place of its own.
    QVERIFY(image->position(0).x != 0 || image->position(0).y != 0);
    QCOMPARE(linkTargets(m_edit.get()), QStringList{ideaHref(image)});
    // The cursor reports that follow the drop change no text; the insertion is one step.
    Orvan::Document::DocumentUndoStack *stack = m_map->doc()->undoStack();
    const QString text = m_edit->toHtml();
    // Steps lying above the insertion are undone one by one, and the text must not change with any
    // of them. If the insertion is not found, the loop empties the stack and the comparison after
    // it fails.
    while (stack->canUndo() && stack->undoText() != QLatin1String("Insert Image Idea")) {
        stack->undo();
        QCOMPARE(m_edit->toHtml(), text);
    }
    QCOMPARE(stack->undoText(), QStringLiteral("Insert Image Idea"));
    // This one undo has to remove the idea and its link together and leave "Morning" as it was.
    stack->undo();
    QVERIFY(ideasOfKind(Kinds::Image).isEmpty());
    QVERIFY(linkTargets(m_edit.get()).isEmpty());
    QCOMPARE(m_edit->toPlainText(), QStringLiteral("Morning"));
}

void tst_IdeaTextEdit::pastedWebPictureMayBecomeAnImageIdea()
{
    LocalHttpServer server;
    server.setBody(QStringLiteral("/pictures/sun.png"), pngBytes());
    auto *data = new QMimeData;
    data->setText(server.url(QStringLiteral("/pictures/sun.png")).toString());
    paste(data);
    // The download is over when paste() returns, and asking the question does not start another
    // one.
    QCOMPARE(server.requestCount(QStringLiteral("/pictures/sun.png")), 1);
    QVERIFY(answerMessageBox(QStringLiteral("Paste as Image Idea?"), QMessageBox::Yes));
    const QList<IdeaNode *> images = ideasOfKind(Kinds::Image);
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first()->title(), QStringLiteral("sun"));
    QCOMPARE(images.first()->image().size(), QSize(6, 4));
    // The link to the new idea is the only one: the pasted address does not stay in the text as a
    // second link.
    QCOMPARE(linkTargets(m_edit.get()), QStringList{ideaHref(images.first())});
}

// A web address whose page can be read becomes a reference titled after the page's title element,
// here "Rivers of Europe", and the text links to that reference.
void tst_IdeaTextEdit::pastedWebPageMayBecomeAReference()
{
    LocalHttpServer server;
    server.setBody(QStringLiteral("/rivers.html"),
                   "<html><head><title>Rivers of Europe</title></head><body>Long text</body></html>");
    const QUrl address = server.url(QStringLiteral("/rivers.html"));
    auto *data = new QMimeData;
    data->setText(address.toString());
    // Set up before pasting, because the references are read right after paste() returns and the
    // question has to be answered by then.
    answerModalBox(QStringLiteral("Paste Hyperlink as Bibliographic Reference?"), QMessageBox::Yes);
    paste(data);

    const QList<IdeaNode *> references = ideasOfKind(Kinds::BibRef);
    QCOMPARE(references.size(), 1);
    using namespace Orvan::BibRefLib;
    QCOMPARE(references.first()->refFieldValue(BibFieldIds::Title).toString(), QStringLiteral("Rivers of Europe"));
    // Compared as URLs, so that a different spelling of the same address would not matter.
    QCOMPARE(references.first()->refFieldValue(BibFieldIds::Url).toUrl(), address);
    QCOMPARE(linkTargets(m_edit.get()), QStringList{ideaHref(references.first())});
}

void tst_IdeaTextEdit::linkToolTipNamesTheIdea()
{
    IdeaNode *goals = m_map->idea(QStringLiteral("Goals"), Vec2D(200, 0), Kinds::Hyperlink);
    // The tip names the kind of the idea and then its title in quotes, in place of the bare id in
    // the link.
    QCOMPARE(m_edit->anchorToolTip(ideaHref(goals)),
             QStringLiteral("%1 \"Goals\"").arg(Kinds::displayName(Kinds::Hyperlink)));
    const QString unknown = QLatin1Char('#') + QUuid::createUuid().toString();
    // An id that belongs to no idea, like an ordinary web address, is shown as it stands.
    QCOMPARE(m_edit->anchorToolTip(unknown), unknown);
    QCOMPARE(m_edit->anchorToolTip(QStringLiteral("https://example.org")), QStringLiteral("https://example.org"));
}

// Double clicks a link to "Goals", picks "Risks" in the dialog that opens and expects the same
// link to lead there afterwards.
void tst_IdeaTextEdit::editingALinkOffersEveryIdea()
{
    IdeaNode *goals = m_map->idea(QStringLiteral("Goals"), Vec2D(200, 0));
    IdeaNode *risks = m_map->idea(QStringLiteral("Risks"), Vec2D(0, 200));
    m_edit->insertIdeaLink(goals->id(), goals->title());

    QStringList offered;
    // Starts as true so that the check below fails if the handler never sets it.
    bool fileControls = true;
    EditorTest::answerNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        auto *ideas = dialog->findChild<QComboBox *>(QStringLiteral("ideaCB"));
        for (int i = 0; i < ideas->count(); ++i)
            offered << ideas->itemText(i);
        fileControls = dialog->findChild<QWidget *>(QStringLiteral("fileContainedCB"))->isVisible();
        // Selects the idea kind of link first, so that the choice in the list is the one that
        // counts when OK is pressed.
        dialog->findChild<QRadioButton *>(QStringLiteral("ideaTypeRB"))->click();
        ideas->setCurrentIndex(ideas->findText(QStringLiteral("Risks")));
        qobject_cast<Orvan::OrvanUtil::HyperlinkEditDialog *>(dialog)->okButton()->click();
    });
    // The character at position 2 lies inside the inserted link text, away from its edges.
    EditorTest::doubleClickViewport(m_edit.get(), EditorTest::pointOnCharacter(m_edit.get(), 2));
    // The dialog may open only once the event loop runs, so the test waits until the handler has
    // filled the list. The handler writes to local variables, which is one more reason not to go
    // on before it has run.
    QTRY_VERIFY(!offered.isEmpty());

    // Sorted because the order of the entries is not what is tested. "Plan" is expected as well:
    // an idea may link to itself.
    offered.sort();
    QCOMPARE(offered, (QStringList{QStringLiteral("Goals"), QStringLiteral("Plan"), QStringLiteral("Risks")}));
    QVERIFY(!fileControls);
    // The old target must be replaced and not joined by a second one; the wait allows the dialog
    // to close and the editor to apply the change.
    QTRY_COMPARE(linkTargets(m_edit.get()), QStringList{ideaHref(risks)});
}

// The editor takes its background from the document's text view style, both when it is built and
// while it is open. No event processing lies between the change and the last check, so the palette
// has to follow at once.
void tst_IdeaTextEdit::followsTheTextViewColours()
{
    Orvan::Document::TextViewStyle *style = m_idea->documentSettings()->textViewStyle();
    QCOMPARE(m_edit->palette().color(QPalette::Base), style->textViewBackgroundColor());
    style->setTextViewBackgroundColor(QColor(QStringLiteral("#203040")));
    QCOMPARE(m_edit->palette().color(QPalette::Base), QColor(QStringLiteral("#203040")));
}

TW_TEST_MAIN(tst_IdeaTextEdit)
#include "tst_ideatextedit.moc"
