#pragma once

#include "document/model/DocumentObj.h"
#include "persistence/native/XMLDocImporter.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <memory>

// Reads a native file's bytes into a new document, as opening it does; null when nothing was read.
inline std::unique_ptr<Orvan::Document::DocumentObj> readBenchNative(QByteArray &bytes)
{
    auto document = std::make_unique<Orvan::Document::DocumentObj>(nullptr);
    Orvan::Document::DocumentObj *target = document.get();
    Orvan::Persistence::XMLDocImporter importer;
    importer.setPerLayerLists(true);
    QBuffer buffer(&bytes);
    importer.readDevice(QStringLiteral("bench.twvd"), &buffer, &target, 0);
    if (!document->documentNode())
        return nullptr;
    return document;
}
