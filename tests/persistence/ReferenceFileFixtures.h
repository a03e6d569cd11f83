#pragma once

// Reference files written by hand after each format's published structure, indented the way the
// programs that export them write them.
namespace ReferenceFileFixtures {

// A word processor's bibliography source list: prefixed names, a corporate author, a periodical
// article and the catch-all type.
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
</b:Sources>
)";

} // namespace ReferenceFileFixtures
