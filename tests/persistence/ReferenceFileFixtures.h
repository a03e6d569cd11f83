/*
 * Supplies sample reference files as raw string constants, and a helper that flattens a parsed
 * record into one line for comparison. A reader turns a sample into BibRefStruct records, and
 * recordFields() makes each a string. Each sample opens with its XML declaration right after the
 * raw string's bracket, because XML allows not even a space before it. Line breaks and indentation
 * inside elements are data too: the first EndNote title is split as "Weaving ideas into maps:", "a
 * study of" and "thinking", so dropping the whitespace between its style runs would give
 * "ofthinking". The arrays are inline, so sources that include the header share one definition.
 */
#pragma once

#include "references/model/BibRefStruct.h"

#include <QStringList>

// Reference files written by hand after each format's published structure, indented the way the
// programs that export them write them.
namespace ReferenceFileFixtures {

// Every field of a record as "key=value", in field order and joined with "|", so that a test
// sees what was read and also what went where it should not.
inline QString recordFields(const Orvan::BibRefLib::BibRefStruct &record)
{
    // Parts are collected first and joined once at the end, so the bar stands only between fields.
    // A record without fields gives an empty string, and a record with one field gives "key=value"
    // with no bar before or after it.
    QStringList fields;
    // The order of fieldIds() is the order of the text, so a comparison with a fixed string also
    // depends on that order. Nothing is filtered here: each id that fieldIds() returns adds a
    // part, and a field whose text is empty still shows as its key followed by a bare "=". That is
    // how a value read into an unexpected field becomes visible, where a test asking only for the
    // fields it knows would pass over it.
    for (const int id : record.fieldIds())
        fields.append(Orvan::BibRefLib::BibUtils::fieldKey(id) + QLatin1Char('=') + record.field(id).toString());
    // Two fields a and b with the values 1 and 2 come out as "a=1|b=2". Keys and values go in as
    // they stand, with no escaping or trimming, so an expected string has to carry the same inner
    // spaces and line breaks as the field. Whitespace that a reader left over from an indented
    // sample therefore makes the comparison fail instead of being hidden. A change to the
    // separator or to the "=" changes the text of every record that has a field.
    return fields.join(QLatin1Char('|'));
}

// EndNote's XML export, indented: values wrapped in style runs, a title written across lines in
// two runs, addresses under both kinds of URL list that hold them, the titles, numbers, notes and
// keywords a journal article, a book and a book section carry, and the journal also given as the
// periodical it appeared in.
inline const char kEndNote[] = R"(<?xml version="1.0" encoding="UTF-8" ?>
<xml>
  <records>
    <record>
      <database name="Weaving.enl" path="Weaving.enl">Weaving.enl</database>
      <source-app name="EndNote" version="20.0">EndNote</source-app>
      <rec-number>1</rec-number>
      <ref-type name="Journal Article">17</ref-type>
      <contributors>
        <authors>
          <author>
            <style face="normal" font="default" size="100%">Okafor, Chidi</style>
          </author>
          <author>
            <style face="normal" font="default" size="100%">Lindqvist,
              Maja</style>
          </author>
        </authors>
      </contributors>
      <titles>
        <title>
          <style face="normal" font="default" size="100%">Weaving ideas into maps:
            a study of</style>
          <style face="italic" font="default" size="100%">thinking</style>
        </title>
        <secondary-title>
          <style face="normal" font="default" size="100%">Journal of Thinking</style>
        </secondary-title>
        <alt-title>
          <style face="normal" font="default" size="100%">J. Think.</style>
        </alt-title>
        <short-title>
          <style face="normal" font="default" size="100%">Weaving ideas</style>
        </short-title>
      </titles>
      <periodical>
        <full-title>Journal of Thinking</full-title>
        <abbr-1>J. Think.</abbr-1>
      </periodical>
      <pages>
        <style face="normal" font="default" size="100%">101-117</style>
      </pages>
      <volume>12</volume>
      <number>
        <style face="normal" font="default" size="100%">3</style>
      </number>
      <keywords>
        <keyword>
          <style face="normal" font="default" size="100%">weaving</style>
        </keyword>
        <keyword>
          <style face="normal" font="default" size="100%">concept maps</style>
        </keyword>
      </keywords>
      <dates>
        <year>
          <style face="normal" font="default" size="100%">2019</style>
        </year>
      </dates>
      <isbn>
        <style face="normal" font="default" size="100%">1234-5678</style>
      </isbn>
      <abstract>
        <style face="normal" font="default" size="100%">Maps help people
          think.</style>
      </abstract>
      <notes>
        <style face="normal" font="default" size="100%">Read for chapter 2.</style>
      </notes>
      <label>
        <style face="normal" font="default" size="100%">core</style>
      </label>
      <urls>
        <web-urls>
          <url>https://example.org/weaving-web</url>
        </web-urls>
        <pdf-urls>
          <url>internal-pdf://0001/weaving.pdf</url>
        </pdf-urls>
        <related-urls>
          <url>
            <style face="normal" font="default" size="100%">https://example.org/weaving</style>
          </url>
          <url>https://example.org/weaving-data</url>
        </related-urls>
      </urls>
    </record>
    <record>
      <rec-number>2</rec-number>
      <ref-type name="Book">6</ref-type>
      <contributors>
        <authors>
          <author>Berg, Anna</author>
        </authors>
      </contributors>
      <titles>
        <title>Patterns of Thought</title>
        <secondary-title>Loom Studies</secondary-title>
      </titles>
      <edition>2nd</edition>
      <dates>
        <year>2018</year>
      </dates>
      <pub-location>Bergen</pub-location>
      <publisher>Loom University Press</publisher>
      <isbn>978-0-00-000000-1</isbn>
      <urls>
        <web-urls>
          <url>
            https://example.org/patterns
          </url>
        </web-urls>
      </urls>
    </record>
    <record>
      <rec-number>3</rec-number>
      <ref-type name="Report">27</ref-type>
      <titles>
        <title>Annual report on weaving</title>
      </titles>
      <dates>
        <year>2021</year>
      </dates>
    </record>
    <record>
      <rec-number>4</rec-number>
      <ref-type name="Book Section">5</ref-type>
      <contributors>
        <authors>
          <author>Quon, Tam</author>
        </authors>
        <secondary-authors>
          <author>Lindqvist, Maja</author>
        </secondary-authors>
      </contributors>
      <titles>
        <title>Warp and weft</title>
        <secondary-title>Handbook of Weaving</secondary-title>
        <tertiary-title>Loom Series</tertiary-title>
      </titles>
      <pages>45-60</pages>
      <section>4</section>
      <dates>
        <year>2020</year>
      </dates>
      <publisher>Loom University Press</publisher>
      <electronic-resource-num>10.1000/weft.4</electronic-resource-num>
    </record>
  </records>
</xml>
)";

// A word processor's bibliography source list: prefixed names, a corporate author, a periodical
// article, the catch-all type, and a film with the roles of its makers, a company of performers
// among them, and comments after the roles.
inline const char kSources[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<b:Sources SelectedStyle="" xmlns:b="http://schemas.openxmlformats.org/officeDocument/2006/bibliography" xmlns="http://schemas.openxmlformats.org/officeDocument/2006/bibliography">
  <b:Source>
    <b:Tag>Wor19</b:Tag>
    <b:SourceType>Report</b:SourceType>
    <b:Guid>{5B1E0C9A-43A2-4D6B-9F10-2C3B7A4E8D11}</b:Guid>
    <b:Author>
      <b:Author>
        <b:Corporate>World Weaving Council</b:Corporate>
      </b:Author>
      <b:Editor>
        <b:NameList>
          <b:Person>
            <b:Last>Okafor</b:Last>
            <b:First>Chidi</b:First>
          </b:Person>
        </b:NameList>
      </b:Editor>
    </b:Author>
    <b:Title>Annual report on weaving</b:Title>
    <b:Year>2019</b:Year>
    <b:Publisher>WWC Press</b:Publisher>
    <b:City>Geneva</b:City>
  </b:Source>
  <b:Source>
    <b:Tag>Lin21</b:Tag>
    <b:SourceType>ArticleInAPeriodical</b:SourceType>
    <b:Author>
      <b:Author>
        <b:NameList>
          <b:Person>
            <b:Last>Lindqvist</b:Last>
            <b:First>Maja</b:First>
          </b:Person>
        </b:NameList>
      </b:Author>
    </b:Author>
    <b:Title>Threads of thought</b:Title>
    <b:Year>2021</b:Year>
  </b:Source>
  <b:Source>
    <b:Tag>Ano05</b:Tag>
    <b:SourceType>Misc</b:SourceType>
    <b:Title>Loose notes</b:Title>
    <b:Year>2005</b:Year>
  </b:Source>
  <b:Source>
    <b:Tag>Val17</b:Tag>
    <b:SourceType>Film</b:SourceType>
    <b:Author>
      <b:Director>
        <b:NameList>
          <b:Person>
            <b:Last>Vale</b:Last>
            <b:First>Ellen</b:First>
          </b:Person>
        </b:NameList>
      </b:Director>
      <b:Performer>
        <b:Corporate>The Loom Players</b:Corporate>
      </b:Performer>
      <b:Writer>
        <b:NameList>
          <b:Person>
            <b:Last>Berg</b:Last>
            <b:First>Anna</b:First>
          </b:Person>
        </b:NameList>
      </b:Writer>
      <b:Composer>
        <b:NameList>
          <b:Person>
            <b:Last>Grieg</b:Last>
            <b:First>Edvard</b:First>
          </b:Person>
        </b:NameList>
      </b:Composer>
      <b:ProducerName>
        <b:NameList>
          <b:Person>
            <b:Last>Quon</b:Last>
            <b:First>Tam</b:First>
          </b:Person>
          <b:Person>
            <b:Last>Okafor</b:Last>
            <b:First>Chidi</b:First>
          </b:Person>
        </b:NameList>
      </b:ProducerName>
    </b:Author>
    <b:Title>Threads in motion</b:Title>
    <b:Year>2017</b:Year>
    <b:Comments>Restored print.</b:Comments>
  </b:Source>
</b:Sources>
)";

// A PubMed set as the database exports it: a journal article with a structured abstract and a
// group author, a chapter of an edited book and a whole book, each in its own entry kind.
inline const char kPubMed[] = R"(<?xml version="1.0" ?>
<!DOCTYPE PubmedArticleSet PUBLIC "-//NLM//DTD PubMedArticle, 1st January 2019//EN" "https://dtd.nlm.nih.gov/ncbi/pubmed/out/pubmed_190101.dtd">
<PubmedArticleSet>
  <PubmedArticle>
    <MedlineCitation Status="MEDLINE" Owner="NLM">
      <PMID Version="1">31000001</PMID>
      <Article PubModel="Print">
        <Journal>
          <ISSN IssnType="Electronic">1234-5678</ISSN>
          <JournalIssue CitedMedium="Internet">
            <Volume>12</Volume>
            <Issue>3</Issue>
            <PubDate>
              <Year>2019</Year>
              <Month>Mar</Month>
            </PubDate>
          </JournalIssue>
          <Title>Journal of Thinking</Title>
        </Journal>
        <ArticleTitle>Weaving ideas into maps.</ArticleTitle>
        <Pagination>
          <MedlinePgn>101-117</MedlinePgn>
        </Pagination>
        <Abstract>
          <AbstractText Label="BACKGROUND" NlmCategory="BACKGROUND">Maps help.</AbstractText>
          <AbstractText Label="RESULTS" NlmCategory="RESULTS">They helped.</AbstractText>
        </Abstract>
        <AuthorList CompleteYN="Y">
          <Author ValidYN="Y">
            <LastName>Okafor</LastName>
            <ForeName>Chidi</ForeName>
            <Initials>C</Initials>
          </Author>
          <Author ValidYN="Y">
            <CollectiveName>Thinking Maps Study Group</CollectiveName>
          </Author>
        </AuthorList>
      </Article>
    </MedlineCitation>
  </PubmedArticle>
  <PubmedBookArticle>
    <BookDocument>
      <PMID Version="1">20300001</PMID>
      <ArticleIdList>
        <ArticleId IdType="bookaccession">NBK0001</ArticleId>
      </ArticleIdList>
      <Book>
        <Publisher>
          <PublisherName>Loom University Press</PublisherName>
          <PublisherLocation>Bergen (NO)</PublisherLocation>
        </Publisher>
        <BookTitle book="weave">Handbook of Weaving</BookTitle>
        <PubDate>
          <Year>2020</Year>
          <Month>Jun</Month>
        </PubDate>
        <AuthorList Type="editors">
          <Author>
            <LastName>Lindqvist</LastName>
            <ForeName>Maja</ForeName>
          </Author>
        </AuthorList>
        <Edition>2nd</Edition>
        <CollectionTitle book="loomseries">Loom Series</CollectionTitle>
        <Isbn>9780000000001</Isbn>
      </Book>
      <LocationLabel Type="chapter">Chapter 4</LocationLabel>
      <ArticleTitle book="weave" part="ch4">Warp and weft</ArticleTitle>
      <Pagination>
        <MedlinePgn>45-60</MedlinePgn>
      </Pagination>
      <Language>eng</Language>
      <AuthorList Type="authors">
        <Author>
          <LastName>Berg</LastName>
          <ForeName>Anna</ForeName>
        </Author>
      </AuthorList>
      <Abstract>
        <AbstractText>Threads cross.</AbstractText>
      </Abstract>
    </BookDocument>
    <PubmedBookData>
      <PublicationStatus>ppublish</PublicationStatus>
    </PubmedBookData>
  </PubmedBookArticle>
  <PubmedBookArticle>
    <BookDocument>
      <PMID Version="1">20300002</PMID>
      <Book>
        <Publisher>
          <PublisherName>Loom University Press</PublisherName>
        </Publisher>
        <BookTitle book="patterns">Patterns of Thought</BookTitle>
        <PubDate>
          <Year>2018</Year>
        </PubDate>
        <AuthorList Type="authors">
          <Author>
            <LastName>Quon</LastName>
            <ForeName>Tam</ForeName>
          </Author>
        </AuthorList>
      </Book>
    </BookDocument>
  </PubmedBookArticle>
</PubmedArticleSet>
)";

} // namespace ReferenceFileFixtures
