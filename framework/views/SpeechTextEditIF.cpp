#include "framework/views/SpeechTextEditIF.h"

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

} // namespace SpeechLib
} // namespace Orvan
