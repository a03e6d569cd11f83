#pragma once

#include "persistence/native/DocImporter.h"

namespace Orvan {
namespace Persistence {

// The four reference file importers share one flow: the whole file as text, the format's
// reader, then one reference idea per record. Each has a probe that never throws.

class EndNoteXMLImporter : public DocImporter
{
    Q_OBJECT
public:
    EndNoteXMLImporter();
    void import(const QString &fileName, Document::DocumentObj **document, int readMode) override;
    QString filterText() const override;
    QString description() const override;
    QStringList suffixes() const override;
    static bool isEndNoteXMLFile(const QString &fileName);
};

class PubMedXMLImporter : public DocImporter
{
    Q_OBJECT
public:
    PubMedXMLImporter();
    void import(const QString &fileName, Document::DocumentObj **document, int readMode) override;
    QString filterText() const override;
    QString description() const override;
    QStringList suffixes() const override;
    static bool isPubMedXMLFile(const QString &fileName);
};

class RISImporter : public DocImporter
{
    Q_OBJECT
public:
    RISImporter();
    void import(const QString &fileName, Document::DocumentObj **document, int readMode) override;
    QString filterText() const override;
    QString description() const override;
    QStringList suffixes() const override;
    static bool isRISFile(const QString &fileName);
};

class MSXmlBibliographyImporter : public DocImporter
{
    Q_OBJECT
public:
    MSXmlBibliographyImporter();
    void import(const QString &fileName, Document::DocumentObj **document, int readMode) override;
    QString filterText() const override;
    QString description() const override;
    QStringList suffixes() const override;
    static bool isMSXmlBibliographyFile(const QString &fileName);
};

} // namespace Persistence
} // namespace Orvan
