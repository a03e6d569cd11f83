/*
 * Holds the process-wide maker of speech adapters; adapterFor() reuses the adapter found under an
 * edit and goes through create() otherwise.
 */
#include "framework/views/SpeechTextEditIF.h"

#include <QTextEdit>

namespace Orvan {
namespace SpeechLib {

namespace {

SpeechTextEditIF::Creator &speechTextEditCreator()
{
    static SpeechTextEditIF::Creator creator;
    return creator;
}

} // namespace

SpeechTextEditIF::SpeechTextEditIF(QObject *parent)
    : QObject(parent)
{
}

SpeechTextEditIF::~SpeechTextEditIF() = default;

void SpeechTextEditIF::setCreator(const Creator &creator)
{
    speechTextEditCreator() = creator;
}

SpeechTextEditIF *SpeechTextEditIF::create(QTextEdit *edit, QObject *parent)
{
    const Creator &creator = speechTextEditCreator();
    return creator ? creator(edit, parent) : nullptr;
}

SpeechTextEditIF *SpeechTextEditIF::adapterFor(QTextEdit *edit)
{
    if (!edit)
        return nullptr;
    if (auto *adapter = edit->findChild<SpeechTextEditIF *>(QString(), Qt::FindDirectChildrenOnly))
        return adapter;
    // The edit is passed as the parent too, because the child search above finds the adapter on
    // the next request only if the maker gives it that parent.
    return create(edit, edit);
}

} // namespace SpeechLib
} // namespace Orvan
