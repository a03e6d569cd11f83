/*
 * Tests the phrase-bank tree model on real files: small documents are built from idea nodes,
 * written by the program's own exporter, loaded into the model and then read back through the
 * ordinary item-model interface. Settings sandbox, program services and a temporary folder are set
 * up before a test function and taken down after it, so no test sees what another left behind.
 * Most tests attach Qt's model tester before loading, which makes the model's own signals and
 * indexes part of the check. The parser for single phrase lines is tested apart from the model,
 * with a table of lines and expected results.
 */
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "language/phrasebank/PhraseBankTreeItem.h"
#include "language/phrasebank/PhraseBankTreeModel.h"
#include "language/phrasebank/PhraseLine.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::PhraseBankMan::PhraseBankTreeModel;
using Orvan::PhraseBankMan::PhraseLine;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// Wraps each line in its own paragraph and escapes it, so that markup characters stay text. An
// empty line gives an empty paragraph: {"a<b", ""} becomes "<p>a&lt;b</p><p></p>".
QString paragraphs(const QStringList &lines)
{
    QString html;
    for (const QString &line : lines)
        html += QStringLiteral("<p>") + line.toHtmlEscaped() + QStringLiteral("</p>");
    return html;
}

} // namespace

class tst_PhraseBankModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function, and once per row for a function
    // with data, so parsesPhraseLines() gets them eight times.
    void init();
    void cleanup();
    void parsesPhraseLines_data();
    void parsesPhraseLines();
    void categoriesAndPhrases();
    void informationRowsAndParents();
    void hyperlinkCategory();
    void failedFilesAddNothing();
    void clearAndReload();
    void dragsThePhraseText();

private:
    // A phrase-bank file written by the program's own native writer; the lines are the body
    // of its top category "Letters".
    QString writeBank(const QString &name,
                      const QStringList &letters = {"#note", "", "bold:Hello", "World"});

    // Filled by init() and released by cleanup() in a fixed order; writeBank() needs the folder to
    // exist.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_PhraseBankModel::init()
{
    // The sandbox comes first, so that the services live entirely inside it.
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_dir = std::make_unique<QTemporaryDir>();
}

void tst_PhraseBankModel::cleanup()
{
    // Objects handed to deleteLater() are destroyed here, while the services still exist;
    // otherwise they could outlive them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
    m_dir.reset();
}

// Builds the document in memory, exports it to a byte buffer and stores that in the temporary
// folder. Returns the path, or an empty string if the file could not be written in full. A second
// call with the same name overwrites the first file. The file object closes on return, so the
// caller finds the content complete on disk.
QString tst_PhraseBankModel::writeBank(const QString &name, const QStringList &lettersBody)
{
    DocumentObj doc(nullptr);
    doc.initializeStructure();
    Orvan::Document::LayeredNode *layered = doc.documentNode();
    IdeaNode *letters = IdeaNode::addIdea(Kinds::Text, layered, 0, Vec2D(0, 0));
    letters->setTitle(QStringLiteral("Letters"));
    letters->setText(paragraphs(lettersBody));
    IdeaNode *formal = IdeaNode::addIdea(Kinds::Text, layered, 0, Vec2D(300, 0));
    formal->setTitle(QStringLiteral("Formal"));
    formal->setText(paragraphs({"comment:Use these in formal letters", "Dear Sir", "Yours faithfully"}));
    // This link makes "Formal" a sub-category: it shows up below "Letters" and not as a top row.
    Orvan::Document::addLink(layered, 0, letters->id(), formal->id(), Orvan::UIUtil::Vec2DList(), letters->id());
    // Not linked to anything, so it becomes a top category of its own, shown only while
    // information is on.
    IdeaNode *link = IdeaNode::addIdea(Kinds::Hyperlink, layered, 0, Vec2D(0, 400));
    link->setTitle(QStringLiteral("Guide"));
    link->setURL(QUrl(QStringLiteral("https://example.org/guide")));
    // An image node yields no item at all, not even a hidden one; the item count in
    // clearAndReload() relies on that.
    IdeaNode *picture = IdeaNode::addIdea(Kinds::Image, layered, 0, Vec2D(400, 400));
    picture->setTitle(QStringLiteral("Picture"));
    layered->restoreReferences();
    // Delivers events posted while the document was being built before it is exported.
    QCoreApplication::processEvents();
    const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(Orvan::Persistence::createDocExporter(1, QString()));
    QByteArray bytes;
    exporter->exportToBuffer(&bytes, name, &doc);
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void tst_PhraseBankModel::parsesPhraseLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("comment");
    // The text before the first colon is a list of keywords separated by semicolons.
    QTest::newRow("keywords") << "bold;italic:Dear Sir" << "Dear Sir" << true << true << false;
    // Keywords are matched exactly: "bold " with its blank is not known and is ignored, while
    // "italic" next to it still counts.
    QTest::newRow("blank in keyword") << "bold ;italic:Hi" << "Hi" << false << true << false;
    // Whatever stands before the first colon is taken for keywords, known or not. "Time" is lost,
    // the later colon stays and "10:30" remains.
    QTest::newRow("unknown keyword dropped") << "Time: 10:30" << "10:30" << false << false << false;
    // A leading colon ends an empty keyword list, which is how a phrase can keep a colon of its
    // own.
    QTest::newRow("empty keyword list") << ":Time: 10:30" << "Time: 10:30" << false << false << false;
    QTest::newRow("comment") << "comment:Use these" << "Use these" << false << false << true;
    QTest::newRow("blanks simplified") << "  some   words  " << "some words" << false << false << false;
    // Blanks alone still make a phrase, with empty text; only a truly empty line is skipped.
    QTest::newRow("line of blanks") << "   " << "" << false << false << false;
    // A hash marks a note only as the very first character.
    QTest::newRow("indented hash is a phrase") << "  #tag" << "#tag" << false << false << false;
}

void tst_PhraseBankModel::parsesPhraseLines()
{
    QFETCH(QString, line);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, comment);
    const QVector<PhraseLine> phrases = PhraseLine::parseBody(line);
    // A failed comparison leaves the function, so first() below is not reached with an empty list.
    QCOMPARE(phrases.size(), 1);
    QCOMPARE(phrases.first().text, text);
    QCOMPARE(phrases.first().bold, bold);
    QCOMPARE(phrases.first().italic, italic);
    QCOMPARE(phrases.first().comment, comment);
    // Notes and empty lines give nothing.
    QVERIFY(PhraseLine::parseBody(QStringLiteral("#note\n\n")).isEmpty());
}

void tst_PhraseBankModel::categoriesAndPhrases()
{
    const QString path = writeBank(QStringLiteral("letters.ovk"));
    QVERIFY(!path.isEmpty());
    PhraseBankTreeModel model(nullptr);
    // Attached before loading, so that it also watches the reset that loadFile() causes.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.loadFile(path);
    // Hidden information: the hyperlink category is not a row, the picture never was.
    QCOMPARE(model.rowCount(), 1);
    const QModelIndex letters = model.index(0, 0);
    QCOMPARE(letters.data().toString(), QStringLiteral("Letters"));
    // "Hello", "World" and the sub-category "Formal"; the note and the empty line of the body make
    // no rows.
    QCOMPARE(model.rowCount(letters), 3);
    QCOMPARE(model.index(0, 0, letters).data().toString(), QStringLiteral("Hello"));
    QVERIFY(model.index(0, 0, letters).data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(model.index(1, 0, letters).data().toString(), QStringLiteral("World"));
    // A plain phrase answers the font role with an invalid value, which leaves the font to the
    // view.
    QVERIFY(!model.index(1, 0, letters).data(Qt::FontRole).isValid());
    // Phrases first, then the sub-category.
    QCOMPARE(model.index(2, 0, letters).data().toString(), QStringLiteral("Formal"));
    QVERIFY(model.flags(model.index(0, 0, letters)) & Qt::ItemIsDragEnabled);
    // Only phrases can be dragged; a category can be selected but not dragged.
    QVERIFY(!(model.flags(letters) & Qt::ItemIsDragEnabled));
    QVERIFY(model.flags(letters) & Qt::ItemIsSelectable);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Phrases"));
}

void tst_PhraseBankModel::informationRowsAndParents()
{
    PhraseBankTreeModel model(nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.loadFile(writeBank(QStringLiteral("letters.ovk")));
    const QModelIndex formal = model.index(2, 0, model.index(0, 0));
    // "Formal" holds three items, but its comment is hidden.
    QCOMPARE(model.rowCount(formal), 2);
    // A phrase's parent carries the row at which its category shows.
    QCOMPARE(model.parent(model.index(0, 0, formal)).row(), 2);

    QSignalSpy changed(&model, &PhraseBankTreeModel::showInformationChanged);
    model.toggleShowInformation();
    QCOMPARE(model.rowCount(), 2);
    // The index is fetched anew, since a plain QModelIndex must not be kept across a change of
    // rows.
    const QModelIndex shownFormal = model.index(2, 0, model.index(0, 0));
    QCOMPARE(model.rowCount(shownFormal), 3);
    const QModelIndex comment = model.index(0, 0, shownFormal);
    QCOMPARE(comment.data().toString(), QStringLiteral("Use these in formal letters"));
    // An exact comparison: a comment can be neither selected nor dragged.
    QCOMPARE(model.flags(comment), Qt::ItemIsEnabled);
    QVERIFY(!comment.data(Qt::DecorationRole).value<QIcon>().isNull());
    model.toggleShowInformation();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(model.rowCount(), 1);
    model.setShowInformation(false);
    // Setting the value already in force emits nothing, so the count stays at the two toggles.
    QCOMPARE(changed.count(), 2);

    // A hidden comment before the sub-category: the category shows one row higher than it
    // stands among its parent's items, and its phrases' parent says so.
    PhraseBankTreeModel commented(nullptr);
    QAbstractItemModelTester commentedTester(&commented, QAbstractItemModelTester::FailureReportingMode::QtTest);
    commented.loadFile(writeBank(QStringLiteral("commented.ovk"), {"comment:Everyday letters", "Hello", "World"}));
    const QModelIndex letters = commented.index(0, 0);
    // Four items, one of them hidden. "Formal" is item 3 but shows at row 2; a parent() that used
    // the item position would answer 3 and disagree with index().
    QCOMPARE(commented.rowCount(letters), 3);
    const QModelIndex sub = commented.index(2, 0, letters);
    QCOMPARE(sub.data().toString(), QStringLiteral("Formal"));
    QCOMPARE(commented.parent(commented.index(0, 0, sub)), sub);
    commented.setShowInformation(true);
    const QModelIndex shownSub = commented.index(3, 0, commented.index(0, 0));
    QCOMPARE(shownSub.data().toString(), QStringLiteral("Formal"));
    // With the comment shown, item position and row agree again at 3.
    QCOMPARE(commented.parent(commented.index(0, 0, shownSub)).row(), 3);
}

void tst_PhraseBankModel::hyperlinkCategory()
{
    PhraseBankTreeModel model(nullptr);
    model.loadFile(writeBank(QStringLiteral("letters.ovk")));
    model.setShowInformation(true);
    const QModelIndex link = model.index(1, 0);
    // The title is followed by the address in parentheses.
    QCOMPARE(link.data().toString(), QStringLiteral("Guide (https://example.org/guide)"));
    QCOMPARE(model.flags(link), Qt::ItemIsEnabled);
    QVERIFY(!link.data(Qt::DecorationRole).value<QIcon>().isNull());
}

void tst_PhraseBankModel::failedFilesAddNothing()
{
    PhraseBankTreeModel model(nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reset(&model, &PhraseBankTreeModel::modelReset);
    model.loadFile(m_dir->filePath(QStringLiteral("missing.ovk")));
    // A folder in place of a file must fail in the same way as a missing one.
    model.loadFile(m_dir->path());
    const QString broken = m_dir->filePath(QStringLiteral("broken.ovk"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<not a document");
    file.close();
    model.loadFile(broken);
    // A failed load still resets the model, once per call, and leaves just the root item.
    QCOMPARE(reset.count(), 3);
    QCOMPARE(model.itemCount(), 1);
    // The failures do not stick: the same model loads a proper file afterwards.
    model.loadFile(writeBank(QStringLiteral("letters.ovk")));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Letters"));
}

void tst_PhraseBankModel::clearAndReload()
{
    const QString path = writeBank(QStringLiteral("letters.ovk"));
    PhraseBankTreeModel model(nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.loadFile(path);
    // Root, two categories with sub-category, their phrases (comments included).
    const int loaded = model.itemCount();
    // In order: root, "Letters", its two phrases, "Formal", its three lines, "Guide", nine in all.
    // Hidden items count too.
    QCOMPARE(loaded, 1 + 1 + 2 + 1 + 3 + 1);
    model.clear();
    QCOMPARE(model.itemCount(), 1);
    QCOMPARE(model.rowCount(), 0);
    model.setShowInformation(true);
    model.loadFile(path);
    model.loadFile(path);
    // Loading adds to what is there, even for the same file: "Letters" and "Guide" appear twice.
    QCOMPARE(model.rowCount(), 4);
    // Both loads share one root, so 2 * 9 - 1 = 17.
    QCOMPARE(model.itemCount(), 2 * loaded - 1);
}

void tst_PhraseBankModel::dragsThePhraseText()
{
    PhraseBankTreeModel model(nullptr);
    model.loadFile(writeBank(QStringLiteral("letters.ovk")));
    QCOMPARE(model.mimeTypes(), QStringList{QStringLiteral("phrases")});
    const QModelIndex letters = model.index(0, 0);
    // The caller owns the object that mimeData() returns. Of the two phrases passed in, the text
    // is that of the last.
    std::unique_ptr<QMimeData> data(model.mimeData({model.index(0, 0, letters), model.index(1, 0, letters)}));
    QCOMPARE(data->text(), QStringLiteral("World"));
}

TW_TEST_MAIN(tst_PhraseBankModel)
#include "tst_phrasebankmodel.moc"
