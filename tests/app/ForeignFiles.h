#pragma once

#include "tests/app/DocumentFixtures.h"
#include "tests/persistence/IsfFixtures.h"
#include "tests/persistence/ZipFixtures.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

namespace TestSupport {

// A file of the kind as its own program writes it, small enough to read at a glance.
inline bool writeForeignFile(const QString &kind, const QString &path)
{
    QByteArray bytes;
    if (kind == QLatin1String("ris")) {
        bytes = "TY  - JOUR\r\nAU  - Doe, Jane\r\nTI  - Zebra stripes\r\nJO  - Animal Patterns\r\nPY  - 2001\r\nER  - \r\n"
                "TY  - BOOK\r\nAU  - Roe, Ann\r\nTI  - Apple trees\r\nPY  - 1999\r\nER  - \r\n";
    } else if (kind == QLatin1String("enw")) {
        bytes = "%0 Journal Article\n%A Doe, Jane\n%T Zebra stripes\n%J Animal Patterns\n%D 2001\n";
    } else if (kind == QLatin1String("endnote xml")) {
        bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xml><records><record>"
                "<ref-type name=\"Journal Article\">17</ref-type>"
                "<contributors><authors><author>Doe, Jane</author></authors></contributors>"
                "<titles><title>Zebra stripes</title><secondary-title>Animal Patterns</secondary-title></titles>"
                "<dates><year>2001</year></dates></record></records></xml>";
    } else if (kind == QLatin1String("pubmed")) {
        bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PubmedArticleSet><PubmedArticle>"
                "<MedlineCitation Status=\"MEDLINE\" Owner=\"NLM\"><PMID Version=\"1\">10001</PMID>"
                "<Article PubModel=\"Print\"><Journal><JournalIssue CitedMedium=\"Print\"><PubDate><Year>2001</Year>"
                "</PubDate></JournalIssue><Title>Animal Patterns</Title></Journal>"
                "<ArticleTitle>Zebra stripes</ArticleTitle>"
                "<AuthorList CompleteYN=\"Y\"><Author ValidYN=\"Y\"><LastName>Doe</LastName><ForeName>Jane</ForeName>"
                "</Author></AuthorList></Article></MedlineCitation></PubmedArticle></PubmedArticleSet>\n";
    } else if (kind == QLatin1String("sources")) {
        bytes = "<?xml version=\"1.0\" standalone=\"yes\"?>\n<b:Sources SelectedStyle=\"\" "
                "xmlns:b=\"http://schemas.openxmlformats.org/officeDocument/2006/bibliography\" "
                "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/bibliography\">"
                "<b:Source><b:Tag>Doe01</b:Tag><b:SourceType>JournalArticle</b:SourceType>"
                "<b:Author><b:Author><b:NameList><b:Person><b:Last>Doe</b:Last><b:First>Jane</b:First></b:Person>"
                "</b:NameList></b:Author></b:Author><b:Title>Zebra stripes</b:Title>"
                "<b:JournalName>Animal Patterns</b:JournalName><b:Year>2001</b:Year></b:Source></b:Sources>";
    } else if (kind == QLatin1String("html")) {
        bytes = "<html>\n<head><title>Trip</title></head>\n<body>\n<h1>Trip</h1><p>Ten days.</p>"
                "<h2>Route</h2><p>North first.</p><h2>Stay</h2><p>Two inns.</p>\n</body>\n</html>\n";
    } else if (kind == QLatin1String("html fragment")) {
        // As a Markdown converter writes it: no page around it, an id on every heading.
        bytes = "<h1 id=\"trip\">Trip</h1>\n<p>Ten days.</p>\n<h2 id=\"route\">Route</h2>\n<ul>\n<li>North first.</li>\n"
                "</ul>\n<h2 id=\"stay\">Stay</h2>\n<p>Two inns.</p>\n";
    } else if (kind == QLatin1String("html5")) {
        // A page without the tags HTML5 lets one leave out.
        bytes = "<!DOCTYPE html>\n<meta charset=\"utf-8\">\n<title>Trip notes</title>\n<style>h1 { color: navy }</style>\n"
                "<h1 class=\"title\">Trip</h1>\n<p>Ten days.</p>\n<h2>Route</h2>\n<h2>Stay</h2>\n";
    } else if (kind == QLatin1String("bookmarks")) {
        bytes = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                "charset=UTF-8\">\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n"
                "<DT><A HREF=\"https://example.org/\" ADD_DATE=\"86400\">Example</A>\n</DL><p>\n";
    } else if (kind == QLatin1String("csv")) {
        bytes = "id,title\n1,Budget\n1.1,Costs\n1.2,Income\n";
    } else if (kind == QLatin1String("outline")) {
        bytes = "Plan\n\tStep one\n\tStep two\n";
    } else if (kind == QLatin1String("svg")) {
        bytes = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 20\"><rect width=\"40\" height=\"20\"/></svg>";
    } else if (kind == QLatin1String("inspiration")) {
        IsfFixtures::IsfWriter file;
        file.record("Object", 1, IsfFixtures::IsfWriter::object(300, 200, 100, 40, 1, 11));
        file.record("Object", 2, IsfFixtures::IsfWriter::object(500, 400, 80, 30, 0, 12));
        file.record("Paragrap", 11, IsfFixtures::IsfWriter::paragraph("Alpha"));
        file.record("Paragrap", 12, IsfFixtures::IsfWriter::paragraph("Beta"));
        file.record("Link", 20, IsfFixtures::IsfWriter::link(1, 2, 2, 2, 1, 0, {}));
        bytes = file.data;
    } else if (kind == QLatin1String("mindmanager")) {
        return writeZipFixture(path, {{QStringLiteral("Document.xml"),
            "<ap:Map xmlns:ap=\"http://schemas.mindjet.com/MindManager/Application/2003\"><ap:OneTopic><ap:Topic>"
            "<ap:Text PlainText=\"Root\"/><ap:SubTopics><ap:Topic><ap:Text PlainText=\"Child\"/></ap:Topic>"
            "</ap:SubTopics></ap:Topic></ap:OneTopic></ap:Map>"}});
    } else if (kind == QLatin1String("mindgenius")) {
        return writeZipFixture(path, {{QStringLiteral("Document.xml"),
            "<mg:MindMap><mg:Core><mg:Properties><mg:Title><mg:Html>Root</mg:Html></mg:Title></mg:Properties>"
            "<mg:Children><mg:Node><mg:Properties><mg:Title><mg:Html>Child</mg:Html></mg:Title></mg:Properties>"
            "</mg:Node></mg:Children></mg:Core></mg:MindMap>"}});
    } else if (kind == QLatin1String("mindview")) {
        const QByteArray text("<branchcontent.list><branchtext><properties.list><p n=\"branchtext.text\" v=\"%1\"/>"
                              "</properties.list></branchtext></branchcontent.list>");
        return writeZipFixture(path, {{QStringLiteral("MindViewData"),
            "<root><document><docnode><subbranches.list><branch>" + QByteArray(text).replace("%1", "Root")
                + "<subbranches.list><branch>" + QByteArray(text).replace("%1", "Child")
                + "</branch></subbranches.list></branch></subbranches.list></docnode></document></root>"}});
    } else if (kind == QLatin1String("png")) {
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image.save(path, "PNG");
    } else if (kind == QLatin1String("native")) {
        return TestSupport::writeNativePlan(path);
    }
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace TestSupport
