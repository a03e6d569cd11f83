#include "persistence/import/BibliographicImporters.h"

#include "core/Exception.h"
#include "core/FileHead.h"
#include "core/FileUtils.h"
#include "document/model/DocumentObj.h"
#include "persistence/import/EndNoteXmlReader.h"
#include "persistence/import/MSXmlBibliography.h"
#include "persistence/import/PartialXmlDocument.h"
#include "persistence/import/PubMedXmlReader.h"
#include "persistence/import/RisReader.h"

#include <QCoreApplication>
#include <QFile>

namespace Orvan {
namespace Persistence {

namespace {

// Readers tell where a damaged text stops being readable; tests may accept damaged texts.
using BibTextReader = QList<BibRefLib::BibRefStruct> (*)(const QString &, XmlDamage *);
using BibTextTest = bool (*)(const QString &, bool);

QString bibFileText(const QString &fileName)
{
    return Util::readTextLines(fileName).join(QLatin1Char('\n'));
}

// The formats are told by their start: the probe reads the file's head, as a damaged text
// cut off there, so that a file of any size costs the same to look at. A damaged file is
// still offered to the importer of its format, which reads what it can and says what it
// could not.
bool bibProbe(const QString &fileName, BibTextTest test)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return test(Util::decodeTextHead(Util::readDeviceHead(&file)), true);
}

// Texts are translated in the context of the importer's own class.
QString bibTr(const DocImporter &importer, const char *text)
{
    return QCoreApplication::translate(importer.metaObject()->className(), text);
}

// A damaged file gives the records before the damage with a warning or, when there are none,
// an error; never an empty document without a word.
void bibReportDamage(DocImporter &importer, const QString &fileName, const XmlDamage &damage, int records)
{
    if (!damage.isDamaged())
        return;
    // One substitution for all, so that a file name holding "%2" stays as it is.
    const QString line = QString::number(damage.line);
    const QString column = QString::number(damage.column);
    if (records == 0)
        throw Util::Exception(
            bibTr(importer, "The file %1 is damaged at line %2, column %3: %4 No reference could be read from it.")
                .arg(fileName, line, column, damage.reason));
    importer.log(4, bibTr(importer, "The file %1 is damaged at line %2, column %3: %4 Only the references before the "
                                    "damage were read (%5).")
                        .arg(fileName, line, column, damage.reason, QString::number(records)));
}

struct BibImportTexts
{
    QString stepTitle;
    QString openFailure;
};

void importBibliography(DocImporter &importer, const QString &fileName, Document::DocumentObj **document,
                        const BibImportTexts &texts, BibTextReader reader)
{
    // Every format checks the layer, not only two of them: an import into a layer the
    // document lacks would otherwise place ideas nowhere.
    if (!document || !*document || !(*document)->isValidLayer(importer.targetLayer()))
        return;
    Document::DocumentObj *target = *document;
    importer.log(3, bibTr(importer, "Reading %1...").arg(fileName));
    target->ensureStructure();
    importer.logStart();
    importer.logStepTitle(texts.stepTitle);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Util::Exception(texts.openFailure);
    file.close();
    importer.logMessage(bibTr(importer, "Reading File..."));
    importer.logMessage(bibTr(importer, "Analysing File..."));
    XmlDamage damage;
    const QList<BibRefLib::BibRefStruct> records = reader(bibFileText(fileName), &damage);
    bibReportDamage(importer, fileName, damage, records.size());
    importer.logMessage(bibTr(importer, "Filling Document (this may take a while)..."));
    target->fillFromBibRefs(importer.targetLayer(), records, &importer);
    importer.logMessage(bibTr(importer, "Done."));
    importer.logDone();
    importer.log(3, bibTr(importer, "Parsing %1 done.").arg(fileName));
}

} // namespace

EndNoteXMLImporter::EndNoteXMLImporter()
{
    // The stored object name keeps its historical spelling.
    setObjectName(QStringLiteral("EndNodeXMLImporter"));
}

void EndNoteXMLImporter::import(const QString &fileName, Document::DocumentObj **document, int)
{
    importBibliography(*this, fileName, document,
                       {tr("EndNote XML Importer"), tr("EndNoteXMLImporter failed to open document %1").arg(fileName)},
                       readEndNoteXMLText);
}

QString EndNoteXMLImporter::filterText() const { return tr("EndNote XML Documents (*.xml)"); }
QString EndNoteXMLImporter::description() const { return tr("EndNote XML Document"); }
QStringList EndNoteXMLImporter::suffixes() const { return {QStringLiteral("xml")}; }
bool EndNoteXMLImporter::isEndNoteXMLFile(const QString &fileName) { return bibProbe(fileName, isEndNoteXMLText); }

PubMedXMLImporter::PubMedXMLImporter()
{
    setObjectName(QStringLiteral("PubMedXMLImporter"));
}

void PubMedXMLImporter::import(const QString &fileName, Document::DocumentObj **document, int)
{
    importBibliography(*this, fileName, document,
                       {tr("PubMed XML Importer"), tr("PubMedXMLImporter failed to open document %1").arg(fileName)},
                       readPubMedXMLText);
}

QString PubMedXMLImporter::filterText() const { return tr("PubMed XML Documents (*.xml)"); }
QString PubMedXMLImporter::description() const { return tr("PubMed XML Document"); }
QStringList PubMedXMLImporter::suffixes() const { return {QStringLiteral("xml")}; }
bool PubMedXMLImporter::isPubMedXMLFile(const QString &fileName) { return bibProbe(fileName, isPubMedXMLText); }

RISImporter::RISImporter()
{
    setObjectName(QStringLiteral("RISImporter"));
}

void RISImporter::import(const QString &fileName, Document::DocumentObj **document, int)
{
    importBibliography(*this, fileName, document,
                       {tr("RIS Importer"), tr("RISImporter failed to open document %1").arg(fileName)},
                       [](const QString &text, XmlDamage *) { return readRISText(text); });
}

QString RISImporter::filterText() const { return tr("RIS (Research Information Systems Inc.) Documents (*.ris)"); }
QString RISImporter::description() const { return tr("RIS Document"); }
QStringList RISImporter::suffixes() const { return {QStringLiteral("ris")}; }
bool RISImporter::isRISFile(const QString &fileName)
{
    return bibProbe(fileName, [](const QString &text, bool) { return isRISText(text); });
}

MSXmlBibliographyImporter::MSXmlBibliographyImporter()
{
    setObjectName(QStringLiteral("MSXmlBibliographyImporter"));
}

void MSXmlBibliographyImporter::import(const QString &fileName, Document::DocumentObj **document, int)
{
    importBibliography(*this, fileName, document,
                       {tr("Microsoft XML Bibliography Importer"),
                        tr("MSXmlBibliographyImporter failed to open document %1").arg(fileName)},
                       readMSXmlBibliographyText);
}

QString MSXmlBibliographyImporter::filterText() const { return tr("Microsoft XML Bibliography Documents (*.xml)"); }
QString MSXmlBibliographyImporter::description() const { return tr("Microsoft XML Bibliography Document"); }
QStringList MSXmlBibliographyImporter::suffixes() const { return {QStringLiteral("xml")}; }
bool MSXmlBibliographyImporter::isMSXmlBibliographyFile(const QString &fileName)
{
    return bibProbe(fileName, isMSXmlBibliographyText);
}

} // namespace Persistence
} // namespace Orvan
