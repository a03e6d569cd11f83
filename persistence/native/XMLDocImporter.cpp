#include "persistence/native/XMLDocImporter.h"

#include "core/Exception.h"
#include "core/FileHead.h"
#include "core/HeadFirstDevice.h"
#include "core/VersionId.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/IdPairList.h"
#include "document/model/Node.h"
#include "document/model/SeparateHeapRead.h"
#include "persistence/PersistenceLogging.h"
#include "persistence/native/ContainerRunReader.h"
#include "persistence/native/NativeFileLayout.h"
#include "persistence/native/XMLDocVersionReader.h"
#include "persistence/native/migration/MigrationChain.h"
#include "platform/desktop/SeparateHeap.h"
#include "richtext/TextForms.h"
#include "richtext/XMLTag.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <functional>
#include <memory>
#include <vector>

namespace Orvan {
namespace Persistence {

namespace {

const int LogInfo = 3;

QString logText(const char *text)
{
    return QCoreApplication::translate("Orvan::UIUtil::LogClient", text);
}

// Reads the whole device, refusing one larger than the importer takes.
QByteArray readCapped(QIODevice *device)
{
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly))
        return QByteArray();
    const auto tooLarge = [] {
        return Util::Exception(QCoreApplication::translate("Orvan::Persistence::XMLDocImporter",
                                                           "The file is larger than %1 MB.")
                                   .arg(XMLDocImporter::MaxFileSize / (1024 * 1024)));
    };
    // A device of known size is read at its size in one call: a read of the cap would
    // reserve it all, and reading to the end grows the array step by step.
    if (!device->isSequential()) {
        const qint64 size = device->size() - device->pos();
        if (size > XMLDocImporter::MaxFileSize)
            throw tooLarge();
        QByteArray data(int(qMax<qint64>(0, size)), Qt::Uninitialized);
        const qint64 read = device->read(data.data(), data.size());
        data.resize(int(qMax<qint64>(0, read)));
        return data;
    }
    const QByteArray data = device->read(XMLDocImporter::MaxFileSize + 1);
    if (data.size() > XMLDocImporter::MaxFileSize)
        throw tooLarge();
    return data;
}

// The start element among the first four whose lower-cased name is the one asked
// for; the reader stands on it. False when there is none.
bool findEarlyElement(QXmlStreamReader &reader, const QString &lowerName)
{
    int seen = 0;
    while (!reader.atEnd() && !reader.hasError() && seen < 4) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        ++seen;
        if (reader.qualifiedName().toString().toLower() == lowerName)
            return true;
    }
    return false;
}

// The encoding the XML declaration on the file's first line names; empty where it names none.
QString declaredEncoding(const QByteArray &data)
{
    const UIUtil::XMLTag declaration(QString::fromUtf8(data.left(data.indexOf('\n'))));
    return declaration.attribute(QStringLiteral("encoding"));
}

// Opens the file for the light readers: null for a missing, empty or unreadable file.
std::unique_ptr<QFile> openForPeek(const QString &fileName)
{
    auto file = std::make_unique<QFile>(fileName);
    if (!file->exists() || file->size() == 0 || !file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

// Whether the start of a file is XML naming the program's document element before anything
// is wrong with it (the head ending early is not wrong).
bool headNamesDocument(const QByteArray &head)
{
    QXmlStreamReader reader(head);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement
            && reader.qualifiedName() == QLatin1String("Orvan"))
            return true;
    }
    return false;
}

// In the file read without its containers' content, the mark each container holds instead.
const char RunsMark[] = "<?orvan-runs?>";

// The elements holding the mark, in the file's order: node elements one level under a node
// element under the root, as the light pass finds containers.
QVector<QDomElement> markedContainers(const QDomDocument &tree)
{
    const auto isNode = [](const QDomElement &element) {
        return element.tagName().compare(QLatin1String("node"), Qt::CaseInsensitive) == 0;
    };
    QVector<QDomElement> marked;
    const QDomElement top = tree.documentElement();
    for (QDomElement parent = top.firstChildElement(); !parent.isNull(); parent = parent.nextSiblingElement()) {
        if (!isNode(parent))
            continue;
        for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            const QDomNode first = child.firstChild();
            if (isNode(child) && first.isProcessingInstruction()
                && first.toProcessingInstruction().target() == QLatin1String("orvan-runs"))
                marked.append(child);
        }
    }
    return marked;
}

} // namespace

XMLDocImporter::XMLDocImporter()
{
    setObjectName(QStringLiteral("XMLDocImporter"));
}

XMLDocImporter::~XMLDocImporter() = default;

QString XMLDocImporter::filterText() const
{
    return tr("Orvanworks Documents (*.ovk)");
}

QString XMLDocImporter::description() const
{
    return tr("Orvanworks Document");
}

QStringList XMLDocImporter::suffixes() const
{
    return {QStringLiteral("ovk"),  QStringLiteral("ovt"),  QStringLiteral("qmd"),  QStringLiteral("qmt"),
            QStringLiteral("yrd"),  QStringLiteral("yrt"),  QStringLiteral("zmd"),  QStringLiteral("zmt"),
            QStringLiteral("dsd"),  QStringLiteral("dst"),  QStringLiteral("lud"),  QStringLiteral("lut"),
            QStringLiteral("ctd"),  QStringLiteral("ctt"),  QStringLiteral("idsd"), QStringLiteral("idst"),
            QStringLiteral("twvd"), QStringLiteral("twvt")};
}

void XMLDocImporter::import(const QString &fileName, Document::DocumentObj **document, int readMode)
{
    log(LogInfo, logText("Reading %1...").arg(fileName));
    const QFileInfo info(fileName);
    if (info.exists() && info.size() == 0)
        return;
    QFile file(fileName);
    readDevice(fileName, &file, document, readMode);
}

void XMLDocImporter::readDevice(const QString &fileName, QIODevice *device, Document::DocumentObj **document,
                                int readMode)
{
    if (!device)
        return;
    QByteArray data;
    try {
        data = readCapped(device);
        if (!device->isOpen()) {
            XMLDocVersionReader unreadable;
            unreadable.readDevice(device);
        }
    } catch (const Util::Exception &error) {
        throw Util::Exception(error, tr("Failed to determine file version '%1'").arg(fileName));
    }
    // A plain file is told its version by a light pass; the DOM parse then judges whether it
    // is well formed. Everything else gets the full pre-read first, as does a refusal below,
    // so that a broken file always fails with the pre-read's message.
    XMLDocVersionReader versionReader;
    NativeFileLayout layout;
    const bool scanned = versionReader.scanData(data, layout);
    const Util::VersionId fileVersion = scanned ? versionReader.version() : preReadFully(fileName, data);
    const Util::VersionId current = currentNativeFormatVersion();
    if (current < fileVersion) {
        if (scanned)
            preReadFully(fileName, data);
        throw Util::Exception(
            tr("This file has been written with a program that is newer than this one.<br>"
               "(Program document reader version (%1) is older than file version (%2).)<br>"
               "You need to update the program to be able to read this file.")
                .arg(current.toString(), fileVersion.toString()));
    }
    if (!document || !*document)
        return;
    readDocument(fileName, data, fileVersion, *document, readMode, scanned ? &layout : nullptr);
}

Util::VersionId XMLDocImporter::preReadFully(const QString &fileName, const QByteArray &data)
{
    XMLDocVersionReader reader;
    try {
        reader.readData(data);
    } catch (const Util::Exception &error) {
        throw Util::Exception(error, tr("Failed to determine file version '%1'").arg(fileName));
    }
    return reader.version();
}

void XMLDocImporter::readDocument(const QString &fileName, QByteArray &data,
                                  const Util::VersionId &fileVersion, Document::DocumentObj *document, int readMode,
                                  const NativeFileLayout *layout)
{
    // Read a few of its children at a time, a file is never held as one tree. Only into a
    // document not open yet: a file found broken half-way leaves what was read of it in the
    // document, which its loader then drops, and an open document must not keep half a file.
    const bool current = !(fileVersion < currentNativeFormatVersion());
    if (layout && current && !layout->containers.isEmpty() && document->state() != Document::Node::StateLive
        && ContainerRunReader::encodingReadableInRuns(data.left(layout->prologEnd))
        && readInRuns(fileName, data, *layout, document, readMode))
        return;

    QDomDocument dom;
    QString message;
    int line = 0;
    int column = 0;
    // Parsed apart from the nodes made from it, the tree's memory goes back whole once it is
    // dropped; parsed in this thread's heap, the nodes would fill its holes and keep its pages.
    bool parsed = false;
    Desktop::buildInSeparateHeap([&] { parsed = dom.setContent(data, false, &message, &line, &column); });
    if (!parsed) {
        if (layout)
            preReadFully(fileName, data);
        throw Util::Exception(message + QStringLiteral(", line ") + QString::number(line)
                              + QStringLiteral(", column ") + QString::number(column));
    }

    const QString encoding = declaredEncoding(data);
    // Parsed, the file's bytes are not needed: the nodes about to be made can use their memory.
    data = QByteArray();
    document->setEncoding(encoding);

    if (fileVersion < currentNativeFormatVersion()) {
        migrateNativeDocument(dom, fileVersion, [this, &fileName](const QString &from, const QString &to) {
            log(LogInfo, logText("Converting %1 from version %2 to version %3...").arg(fileName, from, to));
        });
    }

    readIntoDocument(fileName, document, [&](Document::IdPairList &ids) {
        {
            const Document::SeparateHeapRead textCopiedOut;
            document->readElements(dom, ids, m_templateMode, m_perLayerLists, readMode != 0);
        }
        Desktop::dropInSeparateHeap([&dom] { dom.clear(); });
    });
}

bool XMLDocImporter::readInRuns(const QString &fileName, const QByteArray &data, const NativeFileLayout &layout,
                                Document::DocumentObj *document, int readMode)
{
    // The file without the containers' content, each container holding a mark instead.
    int cut = 0;
    for (const NativeFileLayout::Container &container : layout.containers)
        cut += container.contentEnd - container.contentStart;
    QByteArray rest;
    rest.reserve(data.size() - cut + layout.containers.size() * int(sizeof(RunsMark)));
    int from = 0;
    for (const NativeFileLayout::Container &container : layout.containers) {
        rest.append(data.constData() + from, container.contentStart - from);
        rest.append(RunsMark);
        from = container.contentEnd;
    }
    rest.append(data.constData() + from, data.size() - from);
    QDomDocument tree;
    // Not well formed: the whole parse tells why, as for any file.
    if (!tree.setContent(rest, false))
        return false;
    rest = QByteArray();
    const QVector<QDomElement> marked = markedContainers(tree);
    if (marked.size() != layout.containers.size())
        return false;

    document->setEncoding(declaredEncoding(data));

    std::vector<std::unique_ptr<ContainerRunReader>> readers;
    for (int i = 0; i < marked.size(); ++i)
        readers.push_back(
            std::make_unique<ContainerRunReader>(marked.at(i), data, layout.prologEnd, layout.containers.at(i)));
    // A file is refused for its form before anything its content makes the reader say.
    const auto parseRest = [&readers] {
        for (const std::unique_ptr<ContainerRunReader> &reader : readers) {
            if (!reader->parseRest())
                throw ContainerRunReader::NotWellFormed();
        }
    };
    try {
        readIntoDocument(fileName, document, [&](Document::IdPairList &ids) {
            try {
                document->readElements(tree, ids, m_templateMode, m_perLayerLists, readMode != 0);
            } catch (const Util::Exception &) {
                parseRest();
                throw;
            }
            parseRest();
            readers.clear();
            tree.clear();
        });
    } catch (const ContainerRunReader::NotWellFormed &) {
        readers.clear();
        tree.clear();
        refuseBrokenFile(fileName, data);
    }
    return true;
}

void XMLDocImporter::refuseBrokenFile(const QString &fileName, const QByteArray &data)
{
    QDomDocument dom;
    QString message;
    int line = 0;
    int column = 0;
    if (dom.setContent(data, false, &message, &line, &column)) {
        // Each run parses as it would within the whole file; a file whose runs do not, parses
        // neither.
        qCWarning(lcPersistence) << "A part of" << fileName << "did not parse, but the whole file does";
        throw Util::Exception(tr("Failed to read '%1'<br>").arg(fileName));
    }
    dom.clear();
    preReadFully(fileName, data);
    throw Util::Exception(message + QStringLiteral(", line ") + QString::number(line) + QStringLiteral(", column ")
                          + QString::number(column));
}

void XMLDocImporter::readIntoDocument(const QString &fileName, Document::DocumentObj *document,
                                      const std::function<void(Document::IdPairList &)> &readElements)
{
    log(LogInfo, logText("Parsing %1...").arg(fileName));
    try {
        // A document that is not open yet starts without undo steps (its loader clears
        // them): recording every created node and connection, or what the structure repair
        // changes, would only be thrown away. Reading into an open document stays undoable.
        const bool opening = document->state() != Document::Node::StateLive;
        {
            const OrvanUtil::OperationStack::BusyGuard notRecording(opening ? document->undoStack() : nullptr);
            document->createDefaultStructure();
            Document::IdPairList ids;
            readElements(ids);
            document->finishReading(ids);
            if (opening)
                document->refreshStructure(true);
        }
        if (!opening)
            document->refreshStructure(false);
        document->setIsDirty(false);
    } catch (const Util::Exception &error) {
        throw Util::Exception(error, tr("Failed to read '%1'<br>").arg(fileName));
    }
    log(LogInfo, logText("Parsing %1 done.").arg(fileName));
}

bool XMLDocImporter::isSupportedFile(const QString &fileName)
{
    // Most files asked about are of other kinds: the head tells, without reading them through.
    // A document is then read on through the same open, from after the head.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = Util::readDeviceHead(&file);
    if (!headNamesDocument(head))
        return false;
    try {
        Util::HeadFirstDevice whole(head, &file);
        whole.open(QIODevice::ReadOnly);
        XMLDocVersionReader reader;
        reader.readDevice(&whole);
        return reader.version().major() > 0;
    } catch (const Util::Exception &) {
        return false;
    }
}

QImage XMLDocImporter::previewImage(const QString &fileName)
{
    const std::unique_ptr<QFile> file = openForPeek(fileName);
    return file ? readPreviewImage(file.get()) : QImage();
}

QImage XMLDocImporter::readPreviewImage(QIODevice *device)
{
    if (!device)
        return QImage();
    QXmlStreamReader reader(device);
    if (!findEarlyElement(reader, QStringLiteral("preview")))
        return QImage();
    const QXmlStreamAttributes attributes = reader.attributes();
    const QString encoding = attributes.value(QLatin1String("encoding")).toString();
    const QString format = attributes.value(QLatin1String("format")).toString();
    const QString type = attributes.value(QLatin1String("type")).toString();
    reader.readNext();
    if (!reader.isCDATA() || reader.text().isEmpty() || type != QLatin1String("image")
        || encoding != QLatin1String("z64"))
        return QImage();
    return UIUtil::imageFromCompressedBase64(reader.text().toString(), format.toLatin1());
}

QString XMLDocImporter::rootAttribute(const QString &fileName, const QString &attributeName)
{
    const std::unique_ptr<QFile> file = openForPeek(fileName);
    return file ? readRootAttribute(file.get(), attributeName) : QString();
}

QString XMLDocImporter::readRootAttribute(QIODevice *device, const QString &attributeName)
{
    if (!device)
        return QString();
    QXmlStreamReader reader(device);
    if (!findEarlyElement(reader, QStringLiteral("orvan")))
        return QString();
    return reader.attributes().value(attributeName).toString();
}

QStringList XMLDocImporter::nativeSuffixes()
{
    return XMLDocImporter().suffixes();
}

QStringList XMLDocImporter::nativeNameFilters()
{
    return XMLDocImporter().nameFilters();
}

void XMLDocImporter::nativeFilesInSubfolders(const QString &folder, QStringList &list)
{
    const QDir top(folder);
    if (!top.exists())
        return;
    const QStringList filters = nativeNameFilters();
    const QStringList subfolders = top.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : subfolders) {
        const QDir sub(top.filePath(name));
        const QFileInfoList files = sub.entryInfoList(filters, QDir::Files, QDir::Name);
        for (const QFileInfo &file : files)
            list.append(file.absoluteFilePath());
    }
}

} // namespace Persistence
} // namespace Orvan
