// The online library's tree: items as reference records, the items and their names, the
// model a tree view shows, the tree built from the service's JSON, drags out of it, and
// artwork pictures fetched from a server on 127.0.0.1.
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "persistence/mime/NodeMime.h"
#include "references/model/BibFieldIds.h"
#include "references/online/tree/ZoteroBibRef.h"
#include "references/online/tree/ZoteroTreeItem.h"
#include "references/online/tree/ZoteroTreeModel.h"
#include "tests/framework/LocalHttpServer.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QJsonDocument>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::Document::Node;
using Orvan::ZoteroMan::ZoteroTreeItem;
using Orvan::ZoteroMan::ZoteroTreeModel;

namespace {

// Builds small online-library trees from JSON text and checks what comes out of them: reference
// records, row order, model signals, drag data and downloaded pictures. Most tree tests hang items
// under m_account, the one row that init() puts into a fresh model, and read them back as titles
// or through model indexes. JSON passes through json() into addCollections() or addGroups(). A
// drag goes one step further, as dropped() decodes its data into ideas of a scratch document. The
// record tests use items that stand alone, and the picture tests run a local server. cleanup()
// takes everything down in a fixed order after each test.
QJsonDocument json(const char *text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    // A typo in a test's JSON has to stop the run. It would otherwise yield a null document, which
    // several tests pass on purpose as a valid input of its own.
    if (error.error != QJsonParseError::NoError)
        qFatal("bad JSON in the test: %s", qPrintable(error.errorString()));
    return document;
}

// The titles of an item's children, in order.
QStringList childTitles(const ZoteroTreeItem *item)
{
    QStringList titles;
    // A null child is listed as <gone>, so the list keeps its length and the comparison fails with
    // a readable message instead of a crash.
    for (const auto &child : item->children())
        titles.append(child ? child->title() : QStringLiteral("<gone>"));
    return titles;
}

QByteArray pngBytes()
{
    // The sides differ, so a picture that came back with width and height swapped would not match
    // the 4 x 3 the tests expect.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class tst_OnlineTree : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and for the data-driven
    // ones around each row, so no tree is carried over from one case to the next.
    void init();
    void cleanup();

    void referenceTypes_data();
    void referenceTypes();
    void personNames_data();
    void personNames();
    void creatorsAndFields();
    void artistsAndRepository();
    void bookKeepsItsFourFields();

    void namesStayApartAmongSiblings();
    void clearEmptiesTheRow();
    void headerAndIcons();

    void collectionsAndItems();
    void noCollectionsShowsUnfiledItems();
    void failedItemsDocumentLeavesCollectionsEmpty();
    void groups();

    void dragOfContainersOffersNothing();
    void dragGivesReferenceAndImageIdeas();

    void artworkPictureLoads();
    void artworkPictureFailsAndTriesAgain();

private:
    // The ideas of a drag, read back into a scratch node of a document.
    QVector<IdeaNode *> dropped(QMimeData *data);

    // The members are declared in the order they depend on each other. Destruction runs in
    // reverse, which is the order cleanup() uses as well, so keep the two in step.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    // The document and the target node are members because dropped() returns bare pointers into
    // them. Those pointers hold until the next call of dropped() or until cleanup().
    std::unique_ptr<Orvan::Document::DocumentObj> m_doc;
    std::unique_ptr<Node> m_target;
    std::unique_ptr<ZoteroTreeModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    // Points at an item that lives under the model's root item. It is set anew in init() and must
    // not be used once m_model is reset.
    ZoteroTreeItem *m_account = nullptr;
};

void tst_OnlineTree::init()
{
    // The sandbox is set up before the services start and is removed only after they are gone.
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_model = std::make_unique<ZoteroTreeModel>();
    // The tester follows the model from before its first row. In this mode an inconsistent index,
    // parent or row signal fails the running test, even where the test checks something else.
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_account = new ZoteroTreeItem(ZoteroTreeItem::ConnectionItem, QStringLiteral("alice"), m_model->rootItem());
    // Name and title are separate values. The account gets the same text for both, while
    // collections and groups use their key or id as the name.
    m_account->setTitle(QStringLiteral("alice"));
    // Connects the item to the model; namesStayApartAmongSiblings() expects a dataChanged signal
    // when this item is renamed.
    m_model->watchItem(m_account);
}

void tst_OnlineTree::cleanup()
{
    // The tester goes first because it still refers to the model.
    m_tester.reset();
    m_model.reset();
    // The target node holds a pointer to the document, so it has to go before the document does.
    m_target.reset();
    m_doc.reset();
    // Objects handed to deleteLater() are deleted here, while the services still exist. No event
    // loop runs between the tests that could be relied on to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
}

QVector<IdeaNode *> tst_OnlineTree::dropped(QMimeData *data)
{
    QVector<IdeaNode *> ideas;
    // No drag data gives an empty list, as does data that cannot be decoded, so callers compare
    // the size before they index into the result.
    if (!data)
        return ideas;
    m_doc = std::make_unique<Orvan::Document::DocumentObj>(nullptr);
    m_doc->initializeStructure();
    m_target = std::make_unique<Node>();
    m_target->setDocument(m_doc.get());
    if (!Orvan::NodeMime::decode(data, m_target.get()))
        return ideas;
    // The ideas remain children of m_target; the list only points at them.
    for (Node *node : m_target->children())
        ideas.append(IdeaNode::castFromNode(node));
    return ideas;
}

void tst_OnlineTree::referenceTypes_data()
{
    QTest::addColumn<QString>("itemType");
    QTest::addColumn<int>("refType");
    QTest::newRow("journalArticle") << "journalArticle" << 1;
    // Two item types may share one reference type: newspaper and journal articles both give 1.
    QTest::newRow("newspaperArticle") << "newspaperArticle" << 1;
    QTest::newRow("book") << "book" << 2;
    QTest::newRow("bookSection") << "bookSection" << 4;
    QTest::newRow("thesis") << "thesis" << 7;
    QTest::newRow("magazineArticle") << "magazineArticle" << 13;
    QTest::newRow("webpage") << "webpage" << 14;
    QTest::newRow("artwork") << "artwork" << 15;
    QTest::newRow("film") << "film" << 19;
    // A type without a counterpart gives 0 and not an error.
    QTest::newRow("report") << "report" << 0;
    // The match is case-sensitive, so "Book" is as unknown as "report".
    QTest::newRow("case differs") << "Book" << 0;
}

void tst_OnlineTree::referenceTypes()
{
    QFETCH(QString, itemType);
    QFETCH(int, refType);
    // The cast gives the null parent a definite type. The item stands alone, in no model, and
    // toBibRef() needs nothing but its values.
    ZoteroTreeItem item(ZoteroTreeItem::ReferenceItem, QStringLiteral("K1"), static_cast<QObject *>(nullptr));
    item.setValues({{"itemType", itemType}, {"title", "A title"}});
    const auto reference = Orvan::ZoteroMan::toBibRef(item);
    QCOMPARE(int(reference.refType()), refType);
    // The title is kept whatever the type.
    QCOMPARE(reference.field(Orvan::BibRefLib::BibFieldIds::Title).toString(), QStringLiteral("A title"));
}

void tst_OnlineTree::personNames_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("expected");
    // The comma and space appear only when both parts are there; the next rows show that a single
    // part is returned without them.
    QTest::newRow("both") << "Jane" << "Doe" << "Doe, Jane";
    QTest::newRow("last only") << "" << "Doe" << "Doe";
    QTest::newRow("first only") << "Jane" << "" << "Jane";
    QTest::newRow("neither") << "" << "" << "";
}

void tst_OnlineTree::personNames()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, expected);
    QCOMPARE(Orvan::ZoteroMan::personName(first, last), expected);
}

void tst_OnlineTree::creatorsAndFields()
{
    ZoteroTreeItem item(ZoteroTreeItem::ReferenceItem, QStringLiteral("K1"), static_cast<QObject *>(nullptr));
    // Only the authors reach field 5, in list order and joined by a semicolon: "Doe, Jane;Roe,
    // John". The editor between them is passed over, and so is the entry that is no map at all.
    const QVariantList creators{
        QVariantMap{{"creatorType", "author"}, {"firstName", "Jane"}, {"lastName", "Doe"}},
        QVariantMap{{"creatorType", "editor"}, {"firstName", "Ed"}, {"lastName", "Itor"}},
        QVariant(QStringLiteral("not a creator")),
        QVariantMap{{"creatorType", "author"}, {"firstName", "John"}, {"lastName", "Roe"}},
    };
    item.setValues({{"itemType", "journalArticle"},
                    {"creators", creators},
                    {"date", "2019-05-03"},
                    {"publicationTitle", "Journal of Things"},
                    {"pages", "10-20"},
                    {"accessDate", "2020-01-02T10:11:12Z"},
                    {"unknownKey", "ignored"}});
    const auto reference = Orvan::ZoteroMan::toBibRef(item);
    QCOMPARE(int(reference.refType()), 1);
    QCOMPARE(reference.field(5).toString(), QStringLiteral("Doe, Jane;Roe, John"));
    QCOMPARE(reference.field(27).toString(), QStringLiteral("2019-05-03"));
    QCOMPARE(reference.field(13).toString(), QStringLiteral("Journal of Things"));
    QCOMPARE(reference.field(20).toString(), QStringLiteral("10-20"));
    // Read as a date, 2020-01-02T10:11:12Z gives 2 January 2020; the time of day plays no part.
    QCOMPARE(reference.field(32).toDate(), QDate(2020, 1, 2));

    // Editors alone give no author field.
    ZoteroTreeItem edited(ZoteroTreeItem::ReferenceItem, QStringLiteral("K2"), static_cast<QObject *>(nullptr));
    // Entry 1 of the list above is the editor.
    edited.setValues({{"creators", QVariantList{creators.at(1)}}});
    QVERIFY(Orvan::ZoteroMan::toBibRef(edited).field(5).toString().isEmpty());
    // Nothing known: type 0 and no fields.
    ZoteroTreeItem empty(ZoteroTreeItem::ReferenceItem, QStringLiteral("K3"), static_cast<QObject *>(nullptr));
    empty.setValues({{"whatever", 1}});
    QVERIFY(Orvan::ZoteroMan::toBibRef(empty).fieldIds().isEmpty());
}

void tst_OnlineTree::artistsAndRepository()
{
    ZoteroTreeItem item(ZoteroTreeItem::ArtworkItem, QStringLiteral("K1"), static_cast<QObject *>(nullptr));
    item.setValues({{"itemType", "artwork"},
                    {"creators", QVariantList{QVariantMap{{"creatorType", "artist"}, {"lastName", "Vermeer"}}}},
                    {"archive", "City Museum"},
                    {"archiveLocation", "Room 4"},
                    {"artworkMedium", "Oil"},
                    {"artworkSize", "45 x 40 cm"}});
    const auto reference = Orvan::ZoteroMan::toBibRef(item);
    // An artist has a field of its own, 34, and leaves the author field 5 empty. With no first
    // name given, the last name stands without a comma.
    QCOMPARE(reference.field(34).toString(), QStringLiteral("Vermeer"));
    QVERIFY(reference.field(5).toString().isEmpty());
    // Archive and location are joined by a space into one field.
    QCOMPARE(reference.field(36).toString(), QStringLiteral("City Museum Room 4"));
    QCOMPARE(reference.field(35).toString(), QStringLiteral("Oil"));
    QCOMPARE(reference.field(37).toString(), QStringLiteral("45 x 40 cm"));

    ZoteroTreeItem located(ZoteroTreeItem::ReferenceItem, QStringLiteral("K2"), static_cast<QObject *>(nullptr));
    // A location without an archive is dropped: field 36 stays empty instead of holding "Room 4"
    // alone.
    located.setValues({{"archiveLocation", "Room 4"}});
    QVERIFY(Orvan::ZoteroMan::toBibRef(located).field(36).toString().isEmpty());
}

void tst_OnlineTree::bookKeepsItsFourFields()
{
    ZoteroTreeItem item(ZoteroTreeItem::ReferenceItem, QStringLiteral("K1"), static_cast<QObject *>(nullptr));
    item.setValues({{"itemType", "book"},
                    {"publisher", "Pub"},
                    {"series", "Ser"},
                    {"place", "Town"},
                    {"edition", "2"},
                    {"url", QUrl("https://example.com/b")}});
    const auto reference = Orvan::ZoteroMan::toBibRef(item);
    QCOMPARE(reference.field(21).toString(), QStringLiteral("Pub"));
    QCOMPARE(reference.field(23).toString(), QStringLiteral("Ser"));
    QCOMPARE(reference.field(3).toString(), QStringLiteral("Town"));
    QCOMPARE(reference.field(8).toString(), QStringLiteral("2"));
    // The address went in as a QUrl and not as a string, and still has to come out as text.
    QCOMPARE(reference.field(28).toString(), QStringLiteral("https://example.com/b"));
}

void tst_OnlineTree::namesStayApartAmongSiblings()
{
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    // The slash is taken out of the name, and the title follows the cleaned name.
    m_account->setName(QStringLiteral("A/B"));
    QCOMPARE(m_account->name(), QStringLiteral("AB"));
    QCOMPARE(m_account->title(), QStringLiteral("AB"));
    // At least one signal is required; how many a rename sends is left open, since it changes both
    // name and title.
    QVERIFY(changed.count() >= 1);
    auto *second = new ZoteroTreeItem(ZoteroTreeItem::ConnectionItem, QString(), m_model->rootItem());
    second->setName(QStringLiteral("AB"));
    auto *third = new ZoteroTreeItem(ZoteroTreeItem::ConnectionItem, QString(), m_model->rootItem());
    // Cleaning comes before the search for a free name. "A/B" becomes "AB", which is taken, as is
    // "AB (0)", so the item ends up as "AB (1)". The numbers start at 0.
    third->setName(QStringLiteral("A/B"));
    QCOMPARE(second->name(), QStringLiteral("AB (0)"));
    QCOMPARE(third->name(), QStringLiteral("AB (1)"));
    QCOMPARE(childTitles(m_model->rootItem()), (QStringList{"AB", "AB (0)", "AB (1)"}));
    // Renaming to its own name keeps it.
    m_account->setName(QStringLiteral("AB"));
    QCOMPARE(m_account->name(), QStringLiteral("AB"));
}

void tst_OnlineTree::clearEmptiesTheRow()
{
    m_model->addCollections(m_account, json(R"([{"key":"C1","data":{"name":"Papers"}}])"), QJsonDocument());
    // The index is taken after the collections are added, since a plain index must not be kept
    // across a change of the model's structure. clear() removes only rows below the account, so
    // this index stays usable.
    const QModelIndex account = m_model->index(0, 0);
    QCOMPARE(m_model->rowCount(account), 1);
    m_account->clear();
    QCOMPARE(m_model->rowCount(account), 0);
    QVERIFY(m_account->children().isEmpty());
    // An item deleted on its own takes its row with it.
    auto *other = new ZoteroTreeItem(ZoteroTreeItem::ConnectionItem, QStringLiteral("bob"), m_model->rootItem());
    QCOMPARE(m_model->rowCount(), 2);
    // The item is deleted directly, without telling the model. The row has to vanish along with
    // it, or the model would be left with a pointer to a deleted item.
    delete other;
    QCOMPARE(m_model->rowCount(), 1);
}

void tst_OnlineTree::headerAndIcons()
{
    // The heading is returned even for section 3, although the tests find the items in column 0.
    QCOMPARE(m_model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Zotero Items"));
    QVERIFY(!m_model->headerData(0, Qt::Vertical).isValid());
    QCOMPARE(ZoteroTreeModel::iconName(m_account), QStringLiteral("user"));
    // Rows can be selected and dragged but neither edited nor dropped on. Even the account row
    // carries the drag flag; mimeData() decides whether there is anything to drag.
    QCOMPARE(m_model->flags(m_model->index(0, 0)),
             Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
    QCOMPARE(m_model->flags(QModelIndex()), Qt::NoItemFlags);
    QCOMPARE(m_model->mimeTypes(), QStringList{QStringLiteral("application/orvanworks")});
}

void tst_OnlineTree::collectionsAndItems()
{
    // Two of the four entries are usable. The one with an empty key and the one that is no object
    // are skipped without stopping the build.
    const QJsonDocument collections = json(R"([
        {"key":"C1","data":{"name":"Papers"}},
        {"key":"","data":{"name":"No key"}},
        {"key":"C2","data":{"name":"Sub","parentCollection":"C1"}},
        "not an object"
    ])");
    // Only an empty collections list makes an item unfiled. I5 names an unknown collection and I6
    // has no list, so both stay out of the tree. The entry with an empty key and I8, whose data is
    // no object, are left out as well.
    const QJsonDocument items = json(R"([
        {"key":"I1","data":{"itemType":"book","title":"Both","collections":["C1","C2"]}},
        {"key":"I2","data":{"itemType":"attachment","title":"Filed attachment","collections":["C1"]}},
        {"key":"I3","data":{"itemType":"attachment","title":"Loose attachment","collections":[]}},
        {"key":"I4","data":{"itemType":"report","title":"Unfiled","collections":[]}},
        {"key":"I5","data":{"itemType":"book","title":"Only in keyless","collections":["gone"]}},
        {"key":"I6","data":{"itemType":"book","title":"No collections key"}},
        {"key":"I7","data":{"itemType":"artwork","title":"Painting","url":"https://example.com/p.png","collections":["C2"]}},
        {"key":"","data":{"title":"No key","collections":[]}},
        {"key":"I8","data":"not an object"}
    ])");
    m_model->addCollections(m_account, collections, items);
    // Unfiled items come with the first collection's pass; a sub-collection sits beside its parent.
    QCOMPARE(childTitles(m_account), (QStringList{"Papers", "Unfiled", "Sub"}));
    const ZoteroTreeItem *papers = m_account->children().at(0);
    const ZoteroTreeItem *sub = m_account->children().at(2);
    // The service's key becomes the item's name, and the readable "Papers" its title.
    QCOMPARE(papers->name(), QStringLiteral("C1"));
    QCOMPARE(papers->itemType(), int(ZoteroTreeItem::CollectionItem));
    // An attachment is shown when it is filed in a collection, while the loose attachment I3 does
    // not appear among the unfiled items.
    QCOMPARE(childTitles(papers), (QStringList{"Both", "Filed attachment"}));
    QCOMPARE(childTitles(sub), (QStringList{"Both", "Painting"}));
    const ZoteroTreeItem *painting = sub->children().at(1);
    // The item type "artwork" selects the artwork kind of item; the report checked below becomes
    // an ordinary reference item.
    QCOMPARE(painting->itemType(), int(ZoteroTreeItem::ArtworkItem));
    QCOMPARE(painting->url(), QUrl("https://example.com/p.png"));
    QCOMPARE(painting->value("itemType").toString(), QStringLiteral("artwork"));
    QCOMPARE(ZoteroTreeModel::iconName(painting), QStringLiteral("imageref"));
    QCOMPARE(m_account->children().at(1)->itemType(), int(ZoteroTreeItem::ReferenceItem));
    // The keys follow the order of placement. The pass for C1 places I1, I2 and the unfiled I4,
    // the pass for C2 places I1 again and then I7. An item in two collections is therefore listed
    // twice.
    QCOMPARE(m_model->placedKeys(), (QStringList{"I1", "I2", "I4", "I1", "I7"}));

    // The view reaches every item through the model.
    const QModelIndex account = m_model->index(0, 0);
    const QModelIndex subIndex = m_model->index(2, 0, account);
    QCOMPARE(m_model->data(subIndex).toString(), QStringLiteral("Sub"));
    QCOMPARE(m_model->data(m_model->index(1, 0, subIndex)).toString(), QStringLiteral("Painting"));
    // Going down to a child and back up has to give the same index, or a view would lose its place
    // in the tree.
    QCOMPARE(m_model->parent(m_model->index(1, 0, subIndex)), subIndex);
}

void tst_OnlineTree::noCollectionsShowsUnfiledItems()
{
    const QJsonDocument items = json(R"([
        {"key":"I1","data":{"itemType":"book","title":"Loose book","collections":[]}},
        {"key":"I2","data":{"itemType":"attachment","title":"Loose attachment","collections":[]}},
        {"key":"I1","data":{"itemType":"book","title":"Loose book again","collections":[]}}
    ])");
    // Here the list of collections is valid but empty, and the unfiled items still have to be
    // shown. The second entry with key I1 adds no row, so the first title stays, and the loose
    // attachment is left out.
    m_model->addCollections(m_account, json("[]"), items);
    QCOMPARE(childTitles(m_account), QStringList{"Loose book"});
}

void tst_OnlineTree::failedItemsDocumentLeavesCollectionsEmpty()
{
    // A null items document must not keep the collections themselves from being shown.
    m_model->addCollections(m_account, json(R"([{"key":"C1","data":{"name":"Papers"}}])"), QJsonDocument());
    QCOMPARE(childTitles(m_account), QStringList{"Papers"});
    QVERIFY(m_account->children().first()->children().isEmpty());
}

void tst_OnlineTree::groups()
{
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
    // A null document makes no groups and sends no reset, so a view keeps its state when there is
    // nothing to add.
    QVERIFY(m_model->addGroups(m_account, QJsonDocument()).isEmpty());
    QCOMPARE(reset.count(), 0);
    // The id arrives as a JSON number and is turned into text. The bare 7 is no object and is
    // skipped, which leaves two groups.
    const auto made = m_model->addGroups(m_account, json(R"([
        {"id":4711,"data":{"name":"Lab"}},
        {"data":{"name":"No id"}},
        7
    ])"));
    QCOMPARE(made.size(), 2);
    QCOMPARE(made.at(0)->name(), QStringLiteral("4711"));
    QCOMPARE(made.at(0)->groupId(), QStringLiteral("4711"));
    QCOMPARE(made.at(0)->title(), QStringLiteral("Lab"));
    // A missing id reads as 0, and the group is still made.
    QCOMPARE(made.at(1)->name(), QStringLiteral("0"));
    QCOMPARE(ZoteroTreeModel::iconName(made.at(0)), QStringLiteral("usergroup"));
    // One reset for the whole build, though each new item announces itself.
    QCOMPARE(reset.count(), 1);
}

void tst_OnlineTree::dragOfContainersOffersNothing()
{
    // The groups are added first, so row 0 below the account is the group and row 1 the
    // collection.
    m_model->addGroups(m_account, json(R"([{"id":1,"data":{"name":"Lab"}}])"));
    m_model->addCollections(m_account, json(R"([{"key":"C1","data":{"name":"Papers"}}])"), QJsonDocument());
    const QModelIndex account = m_model->index(0, 0);
    // The result is a null pointer and not an empty data object, because a Qt view starts no drag
    // when the model returns null.
    QVERIFY(!m_model->mimeData({}));
    QVERIFY(!m_model->mimeData({m_model->index(0, 0, account)}));
    QVERIFY(!m_model->mimeData({account, m_model->index(0, 0, account), m_model->index(1, 0, account)}));
    QVERIFY(!m_model->mimeDataForList({QModelIndex()}));
}

void tst_OnlineTree::dragGivesReferenceAndImageIdeas()
{
    const QJsonDocument items = json(R"([
        {"key":"I1","data":{"itemType":"journalArticle","title":"Paper","collections":[],
                            "creators":[{"creatorType":"author","firstName":"Jane","lastName":"Doe"}]}},
        {"key":"I2","data":{"itemType":"report","title":"Report","collections":[]}},
        {"key":"I3","data":{"itemType":"artwork","title":"Painting","url":"https://example.com/p.png","collections":[]}}
    ])");
    m_model->addCollections(m_account, QJsonDocument(), items);
    const QModelIndex account = m_model->index(0, 0);
    // The caller owns the returned data, hence the unique_ptr. The account sits in the middle of
    // the list to show that a container is skipped while the items around it keep their order.
    std::unique_ptr<QMimeData> data(m_model->mimeData(
        {m_model->index(0, 0, account), account, m_model->index(1, 0, account), m_model->index(2, 0, account)}));
    QVERIFY(data);
    QVERIFY(Orvan::NodeMime::canDecode(data.get()));
    const QVector<IdeaNode *> ideas = dropped(data.get());
    // Four indexes went in, and three ideas come out.
    QCOMPARE(ideas.size(), 3);
    QCOMPARE(ideas.at(0)->ideaType(), int(Orvan::Document::IdeaNodeTypes::BibRef));
    QCOMPARE(ideas.at(0)->title(), QStringLiteral("Paper"));
    QCOMPARE(int(ideas.at(0)->bibRef().refType()), 1);
    QCOMPARE(ideas.at(0)->bibRef().field(5).toString(), QStringLiteral("Doe, Jane"));
    QCOMPARE(ideas.at(1)->ideaType(), int(Orvan::Document::IdeaNodeTypes::BibRef));
    // A report has no reference type of its own, yet it can still be dragged as a reference, with
    // type 0.
    QCOMPARE(int(ideas.at(1)->bibRef().refType()), 0);
    QCOMPARE(ideas.at(2)->ideaType(), int(Orvan::Document::IdeaNodeTypes::Image));
    QCOMPARE(ideas.at(2)->title(), QStringLiteral("Painting"));
    QCOMPARE(int(ideas.at(2)->bibRef().refType()), 15);
    // Nothing has loaded the painting's picture, and the drag does not fetch it. The idea carries
    // the record and the title without an image.
    QVERIFY(ideas.at(2)->image().isNull());
}

void tst_OnlineTree::artworkPictureLoads()
{
    LocalHttpServer server;
    server.setBody(QStringLiteral("/p.png"), pngBytes());
    auto *art = new ZoteroTreeItem(ZoteroTreeItem::ArtworkItem, QStringLiteral("I1"), m_account);
    art->setUrl(server.url(QStringLiteral("/p.png")));
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    art->loadImage();
    // The state is checked right after the call, so loadImage() must return only once the download
    // has ended.
    QCOMPARE(art->imageState(), int(ZoteroTreeItem::ImageLoaded));
    QCOMPARE(art->image().size(), QSize(4, 3));
    // A loaded picture is not fetched again.
    art->loadImage();
    QCOMPARE(server.requestCount(QStringLiteral("/p.png")), 1);
    // A reference item never fetches anything.
    auto *book = new ZoteroTreeItem(ZoteroTreeItem::ReferenceItem, QStringLiteral("I2"), m_account);
    book->setUrl(server.url(QStringLiteral("/p.png")));
    book->loadImage();
    QCOMPARE(book->imageState(), int(ZoteroTreeItem::ImageNotLoaded));
    QCOMPARE(server.requestCount(QStringLiteral("/p.png")), 1);
}

void tst_OnlineTree::artworkPictureFailsAndTriesAgain()
{
    LocalHttpServer server;
    // The server delivers this body without trouble, so the failure comes from decoding it as a
    // picture and not from the transfer.
    server.setBody(QStringLiteral("/text"), "not a picture");
    auto *art = new ZoteroTreeItem(ZoteroTreeItem::ArtworkItem, QStringLiteral("I1"), m_account);
    art->setUrl(server.url(QStringLiteral("/text")));
    art->loadImage();
    QCOMPARE(art->imageState(), int(ZoteroTreeItem::ImageFailed));
    // A failed picture changes the icon; an artwork that has not been loaded yet already shows
    // imageref.
    QCOMPARE(ZoteroTreeModel::iconName(art), QStringLiteral("usergroup"));
    // A failure is not final: each further call sends a new request, so the count rises to 2,
    // unlike for a loaded picture.
    art->loadImage();
    QCOMPARE(server.requestCount(QStringLiteral("/text")), 2);
    // The same address now serves a real picture, and the item recovers without being made anew.
    server.setBody(QStringLiteral("/text"), pngBytes());
    art->loadImage();
    QCOMPARE(art->imageState(), int(ZoteroTreeItem::ImageLoaded));
    QCOMPARE(ZoteroTreeModel::iconName(art), QStringLiteral("imageref"));
    // Only web addresses are fetched.
    auto *local = new ZoteroTreeItem(ZoteroTreeItem::ArtworkItem, QStringLiteral("I2"), m_account);
    // An item's address comes from the service's data, so it must not lead to a file on the user's
    // disk. Such an address ends as a failure and does not stay in the not-loaded state.
    local->setUrl(QUrl::fromLocalFile(QStringLiteral("/etc/passwd")));
    local->loadImage();
    QCOMPARE(local->imageState(), int(ZoteroTreeItem::ImageFailed));
}

TW_TEST_MAIN(tst_OnlineTree)
#include "tst_onlinetree.moc"
