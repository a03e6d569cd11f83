/*
 * Tests the Office automation layer without Office itself: a recording fake, the factory that
 * makes objects by program id, the package writer and the document model. Objects of the fake
 * share one RecordingScript, which holds the prepared answers and also logs the calls, so a test
 * fills it first and reads it afterwards. The model is addressed by character offsets, in which a
 * paragraph mark counts as one character; the later model tests depend on that count.
 */
#include <QSignalSpy>
#include <QTest>

#include <KZip>

#include <QBuffer>
#include <QTemporaryDir>

#include "platform/office/automation/AutomationFactory.h"
#include "platform/office/automation/AutomationSignatures.h"
#include "platform/office/ooxml/OoxmlPackage.h"
#include "platform/office/recording/RecordingAutomation.h"
#include "platform/office/word/WordDocumentModel.h"
#include "tests/support/TestRegistry.h"

using namespace Orvan::Office;

class tst_OfficeAutomation : public QObject
{
    Q_OBJECT
private slots:
    void recordingFakeAnswersByScript();
    void recordingFakeReportsErrorsThroughTheSignal();
    void overrideReplacesAndRestoresTheMaker();
    void packageIsAZipWithContentTypesAndRelationships();
    void modelCountsOffsetsAcrossParagraphs();
    void modelWords_data();
    void modelWords();
    void modelUnitsStayWhole();
};

void tst_OfficeAutomation::recordingFakeAnswersByScript()
{
    auto script = std::make_shared<RecordingScript>();
    // Answers are chosen by object name and signature. A false answer to a query means that no
    // object comes back, as the Item call below shows.
    script->answer(QStringLiteral("Documents"), QLatin1String(Sig::ItemVariant), false);
    script->answer(QStringLiteral("InlineShapes"), QLatin1String(Sig::Count), 3);
    // maker() returns a function, and the second pair of parentheses calls it. The test owns this
    // root object only; the objects queried from it are used as plain pointers and not deleted
    // here.
    std::unique_ptr<AutomationObject> word(RecordingAutomationObject::maker(script)());

    AutomationObject *documents = word->querySubObject(Sig::Documents);
    QVERIFY(documents);
    QVERIFY(!documents->querySubObject(Sig::ItemVariant, {QStringLiteral("a.docx")}));
    // Nothing is scripted for this call, and an unscripted query still gives an object.
    AutomationObject *added = documents->querySubObject(Sig::DocumentsAdd, {QString(), 0, 0, 0});
    QVERIFY(added);
    QCOMPARE(added->querySubObject(Sig::InlineShapes)->property(Sig::Count).toInt(), 3);
    // A property written and not scripted reads back.
    added->setProperty("Font", 7);
    QCOMPARE(added->property("Font").toInt(), 7);
    // An object passed as an argument is recorded by its path.
    added->dynamicCall(Sig::FieldsAdd, {documents->asVariant(), 96, QStringLiteral("t")});
    // The trip through a variant must give back the same object, not a copy.
    QCOMPARE(AutomationObject::fromVariant(documents->asVariant()), documents);

    const QList<RecordedCall> calls = script->calls();
    // Four queries (Documents, Item, Add, InlineShapes), the Count read, Font written and read,
    // and the final call make eight. The failed Item query is logged too, which puts it at index 1
    // and Add at index 2.
    QCOMPARE(calls.size(), 8);
    QCOMPARE(calls.at(1).text(), QStringLiteral("Word/Documents query Item(QVariant) [\"a.docx\"]"));
    QCOMPARE(calls.at(2).object, QStringLiteral("Word/Documents"));
    QCOMPARE(calls.at(2).arguments, (QVariantList{QString(), 0, 0, 0}));
    QVERIFY(calls.last().text().contains(QStringLiteral("<Word/Documents>")));
    // This is the Count read. Asking for InlineShapes itself is logged as a query on its parent
    // and so isn't counted.
    QCOMPARE(script->callsOf(RecordedCall::Get, QStringLiteral("InlineShapes")).size(), 1);
}

void tst_OfficeAutomation::recordingFakeReportsErrorsThroughTheSignal()
{
    auto script = std::make_shared<RecordingScript>();
    // The star stands for any object, so Quit fails on the root as well; the code and both texts
    // must come out as the signal's three arguments in this order.
    script->fail(QStringLiteral("*"), QLatin1String(Sig::Quit), 5, QStringLiteral("S"), QStringLiteral("D"));
    std::unique_ptr<AutomationObject> word(RecordingAutomationObject::maker(script)());
    // The spy has to be connected before the call, since the signal is sent while dynamicCall()
    // runs.
    QSignalSpy spy(word.get(), &AutomationObject::exception);
    word->dynamicCall(Sig::Quit);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 5);
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("S"));
    QCOMPARE(spy.at(0).at(2).toString(), QStringLiteral("D"));
}

void tst_OfficeAutomation::overrideReplacesAndRestoresTheMaker()
{
    const QString progId = QStringLiteral("Test.Application");
    QVERIFY(!AutomationFactory::create(progId));
    auto script = std::make_shared<RecordingScript>();
    {
        // Registered in other letter case than it is asked for, so program ids must compare
        // without regard to case. The end of the block destroys the override and takes the maker
        // away again; none was there before, so none may remain.
        AutomationOverride override(QStringLiteral("test.APPLICATION"), RecordingAutomationObject::maker(script));
        std::unique_ptr<AutomationObject> object = AutomationFactory::create(progId);
        QVERIFY(object);
    }
    QVERIFY(!AutomationFactory::hasMaker(progId));
}

void tst_OfficeAutomation::packageIsAZipWithContentTypesAndRelationships()
{
    OoxmlPackage package;
    package.addPart(QStringLiteral("word/document.xml"), QByteArrayLiteral("<w:document/>"),
                    QStringLiteral("application/x-test+xml"));
    package.addDefaultType(QStringLiteral("png"), QStringLiteral("image/png"));
    // Ids are counted for each source on its own: the package, given as an empty string, and
    // document.xml both start at rId1.
    QCOMPARE(package.addRelationship(QString(), OoxmlPackage::relationshipType("officeDocument"),
                                     QStringLiteral("word/document.xml")),
             QStringLiteral("rId1"));
    QCOMPARE(package.addRelationship(QStringLiteral("word/document.xml"), OoxmlPackage::relationshipType("image"),
                                     QStringLiteral("media/a.png")),
             QStringLiteral("rId1"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.zip"));
    // save() returns the error text, so an empty string means success.
    QCOMPARE(package.save(path), QString());
    KZip zip(path);
    QVERIFY(zip.open(QIODevice::ReadOnly));
    // Gives an empty array for a missing entry or a folder, so a wrong package fails the check
    // instead of reading through a null pointer. The cast holds because isFile() was asked first.
    auto read = [&zip](const QString &name) {
        const KArchiveEntry *entry = zip.directory()->entry(name);
        return entry && entry->isFile() ? static_cast<const KArchiveFile *>(entry)->data() : QByteArray();
    };
    // A part is listed by its full name with a leading slash, while a default type is listed by
    // file extension.
    QVERIFY(read(QStringLiteral("[Content_Types].xml")).contains("PartName=\"/word/document.xml\""));
    QVERIFY(read(QStringLiteral("[Content_Types].xml")).contains("Extension=\"png\""));
    QVERIFY(read(QStringLiteral("_rels/.rels")).contains("Target=\"word/document.xml\""));
    // Relationships of a part lie in a _rels folder beside it, in a file with the part's name plus
    // .rels; those of the package lie in _rels/.rels.
    QVERIFY(read(QStringLiteral("word/_rels/document.xml.rels")).contains("Target=\"media/a.png\""));
    QCOMPARE(read(QStringLiteral("word/document.xml")), QByteArrayLiteral("<w:document/>"));

    // A folder that does not exist is reported, not ignored.
    QVERIFY(!package.save(dir.filePath(QStringLiteral("missing/p.zip"))).isEmpty());
}

void tst_OfficeAutomation::modelCountsOffsetsAcrossParagraphs()
{
    WordDocumentModel model;
    // An empty model already holds one paragraph mark.
    QCOMPARE(model.length(), 1);
    QCOMPARE(model.insertText(0, QStringLiteral("Hello")), 5);
    // storyEnd() lies before the last mark, so this leaves an empty second paragraph, which the
    // next line fills.
    model.insertParagraphMark(model.storyEnd());
    model.insertText(model.storyEnd(), QStringLiteral("world"));
    QCOMPARE(model.text(0, model.length()), QStringLiteral("Hello\rworld\r"));
    QCOMPARE(model.paragraphs().size(), 2);
    // Hello takes offsets 0 to 4 and its mark 5, which still belongs to the first paragraph; 6 is
    // the w of world.
    QCOMPARE(model.paragraphAt(5), 0);
    QCOMPARE(model.paragraphAt(6), 1);
    // Inserted in the middle: the following offsets move.
    model.insertText(2, QStringLiteral("\u00a0!\rX"));
    QCOMPARE(model.text(0, model.length()), QStringLiteral("He\u00a0!\rXllo\rworld\r"));
    // The first paragraph now takes offsets 0 to 4 and Xllo with its mark 5 to 9, so world begins
    // at 10.
    QCOMPARE(model.paragraphStart(2), 10);
    // Starting at offset 1 splits the run after H: run 0 keeps that letter unchanged and run 1
    // begins with the bold e.
    model.setCharacterFormat(1, 3, 1, -1, -1);
    QVERIFY(model.paragraphs().at(0).runs.at(1).bold);
    QVERIFY(!model.paragraphs().at(0).runs.at(0).bold);
    // Takes out offsets 3 to 5, the exclamation mark, the paragraph mark and the X; without the
    // mark the two paragraphs become one again.
    model.removeRange(3, 6);
    QCOMPARE(model.text(0, model.length()), QStringLiteral("He\u00a0llo\rworld\r"));
}

void tst_OfficeAutomation::modelWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    // A word keeps the blanks that follow it, and the paragraph mark is a word by itself.
    QTest::newRow("letters and blanks") << QStringLiteral("one two  three")
                                        << QStringList{QStringLiteral("one "), QStringLiteral("two  "),
                                                       QStringLiteral("three"), QStringLiteral("\r")};
    QTest::newRow("punctuation alone") << QStringLiteral("a, b.")
                                       << QStringList{QStringLiteral("a"), QStringLiteral(", "),
                                                      QStringLiteral("b"), QStringLiteral("."),
                                                      QStringLiteral("\r")};
    // Digits and letters run on as one word, so the tail xy isn't split from the 32 characters
    // before it.
    QTest::newRow("key with tail") << QStringLiteral("0123456789abcdef0123456789abcdefxy z")
                                   << QStringList{QStringLiteral("0123456789abcdef0123456789abcdefxy "),
                                                  QStringLiteral("z"), QStringLiteral("\r")};
}

void tst_OfficeAutomation::modelWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    WordDocumentModel model;
    model.insertText(0, text);
    QStringList found;
    int position = 0;
    int start = 0;
    int end = 0;
    // The end of one word is where the next search starts, so the words must cover the text
    // without gaps. The loop ends when wordAt() returns false behind the last mark, and it needs
    // an end beyond position each time to get there.
    while (model.wordAt(position, &start, &end)) {
        found << model.text(start, end);
        position = end;
    }
    QCOMPARE(found, words);
}

void tst_OfficeAutomation::modelUnitsStayWhole()
{
    WordDocumentModel model;
    model.insertText(0, QStringLiteral("ab"));
    WordDocumentModel::Run field;
    field.kind = WordDocumentModel::Run::Field;
    field.text = QStringLiteral("(Smith, 2001)");
    field.instruction = QStringLiteral("CITATION smith");
    // The result is the 13 characters of the field's text, not the offset behind it, which would
    // be 14.
    QCOMPARE(model.insertUnit(1, 1, field), 13);
    // Text aimed inside the field lands after it.
    model.insertText(5, QStringLiteral("Z"));
    // The field covers offsets 1 to 13, so offset 5 lies inside it and Z moves on to 14, before
    // the b.
    QCOMPARE(model.text(0, model.length()), QStringLiteral("a(Smith, 2001)Zb\r"));
    int start = 0;
    int end = 0;
    QVERIFY(model.wordAt(1, &start, &end));
    // The field's text holds a blank and punctuation that would break plain text into several
    // words, yet it counts as one.
    QCOMPARE(end - start, 13);
}

TW_TEST_GUILESS_MAIN(tst_OfficeAutomation)
#include "tst_officeautomation.moc"
