#pragma once

#include <QString>

namespace Orvan {
namespace DocLib {

class Doc;

// What a document tells its window's document manager: locks taken and released, and
// requests to write its autosave copy.
class DocumentManagerDocIF
{
public:
    virtual ~DocumentManagerDocIF() = default;

    virtual void docLocked(const QString &holder) = 0;
    virtual void docUnlocked(const QString &holder) = 0;
    // Answers whether the autosave copy was written.
    virtual bool autoSave(Doc *doc) = 0;
};

} // namespace DocLib
} // namespace Orvan
