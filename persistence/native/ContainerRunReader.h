#pragma once

#include "document/model/ReadAttribute.h"
#include "document/model/StreamedChildren.h"
#include "persistence/native/NativeFileLayout.h"

#include <QByteArray>
#include <QDomDocument>
#include <QVector>

class QXmlStreamReader;

namespace Orvan {
namespace Persistence {

// Hands a container's child elements to the node reading the container, parsing the
// container's content one run at a time (each into a small tree of its own that the next run
// replaces), so that the file is never held as one tree. Each run is parsed as the file's own
// bytes, after the file's byte-order mark and XML declaration, by the same parser as a whole
// file: what it gives is what the whole file's tree would hold.
class ContainerRunReader : public Document::StreamedChildren
{
public:
    // Thrown by next when a run is not well formed: the file is not, and a whole parse of it
    // tells the reason. The node readers let it pass.
    struct NotWellFormed
    {
    };

    // The element is the container's in the file's tree without the runs; data must outlive
    // the reader.
    ContainerRunReader(const QDomElement &element, const QByteArray &data, int prologEnd,
                       const NativeFileLayout::Container &container);
    ~ContainerRunReader() override;

    // Whether text of the encoding the prolog declares can be read from any run of its
    // bytes: one that keeps every markup character a byte of its own, never part of another
    // character or a shift state.
    static bool encodingReadableInRuns(const QByteArray &prolog);

    int count() const override;
    QDomElement next() override;

    // Parses the runs not handed out yet, dropping each: false at the first that is not well
    // formed.
    bool parseRest();

protected:
    AttributeRange attributesReadApartFrom(const QDomElement &child) const override;

private:
    bool parseRun(int run);
    bool buildRun(QXmlStreamReader &reader);

    const QByteArray &m_data;
    const QByteArray m_prolog;
    const NativeFileLayout::Container m_container;
    int m_nextRun = 0;
    QByteArray m_bytes;
    QDomDocument m_run;
    QDomElement m_nextChild;
    // The run's children in order: where the attributes read apart from each lie in
    // m_readApart, or -1 where the element holds its own.
    QVector<std::pair<int, int>> m_apartRanges;
    QVector<Document::AttributeReadApart> m_readApart;
    int m_nextIndex = 0;
    QDomElement m_handedOut;
    int m_handedOutIndex = -1;
};

} // namespace Persistence
} // namespace Orvan
