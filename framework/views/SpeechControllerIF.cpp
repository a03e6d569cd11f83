/*
 * Keeps the registered maker and problem callbacks as one process-wide pair, which create() and
 * problem() consult on each call. isAvailable() is derived from problem(), so the two answers
 * agree.
 */
#include "framework/views/SpeechControllerIF.h"

namespace Orvan {
namespace SpeechLib {

namespace {

struct SpeechControllerMakers
{
    SpeechControllerIF::Creator creator;
    SpeechControllerIF::Problem problem;
};

SpeechControllerMakers &speechControllerMakers()
{
    static SpeechControllerMakers makers;
    return makers;
}

} // namespace

SpeechControllerIF::SpeechControllerIF(QObject *parent)
    : QObject(parent)
{
}

SpeechControllerIF::~SpeechControllerIF() = default;

void SpeechControllerIF::setCreator(const Creator &creator, const Problem &problem)
{
    speechControllerMakers() = {creator, problem};
}

SpeechControllerIF *SpeechControllerIF::create(QObject *job, QObject *parent)
{
    const SpeechControllerMakers &makers = speechControllerMakers();
    // A null job gives null without the maker being called.
    return makers.creator && job ? makers.creator(job, parent) : nullptr;
}

bool SpeechControllerIF::isAvailable()
{
    return problem().isEmpty();
}

QString SpeechControllerIF::problem()
{
    const SpeechControllerMakers &makers = speechControllerMakers();
    // The maker is tested first, so a problem callback alone does not make speech available; a
    // maker without a problem callback gives the empty text that counts as available.
    if (!makers.creator)
        return tr("Text-to-speech is not part of this program.");
    return makers.problem ? makers.problem() : QString();
}

} // namespace SpeechLib
} // namespace Orvan
