#pragma once

#include <QString>
#include <QUuid>

class QObject;

namespace Orvan {
namespace OrvanUtil {
class OperationStack;
}

namespace DocLib {

// What the view interfaces of idea editors need of the idea they edit. The document
// model's idea implements it; the framework cannot name that class.
class IdeaNodeIF
{
public:
    // The kind bits the editor views act on.
    enum Kind { TextKind = 1, ReferenceKind = 16, TableKind = 32 };

    virtual ~IdeaNodeIF() = default;

    virtual int ideaKind() const = 0;
    // False once the idea has been taken out of its document (deleted).
    virtual bool isAttachedToDocument() const = 0;
    virtual QString phrasePath() const = 0;
    // Recorded as an undoable change.
    virtual void setPhrasePath(const QString &path) = 0;
    // The undo stack of the idea's document; null without one.
    virtual OrvanUtil::OperationStack *documentOperationStack() const = 0;
    // An idea of the same document by identity; null when there is none.
    virtual QObject *findIdeaInDocument(const QUuid &id) const = 0;
    // Whether an idea of the kind in the same document carries exactly this title.
    virtual bool documentHasIdeaTitled(int kind, const QString &title) const = 0;
    // Makes a reference idea with the title, linked below the reference list of this idea's
    // tree or, without one, below this idea's parent idea; its identity, or a null one when none
    // was made.
    virtual QUuid addReferenceIdea(const QString &title) = 0;
};

// The interface of an editor's idea object: the object itself when it implements it, else
// what the installed resolver answers for it (the document model installs one for its ideas);
// null for none.
IdeaNodeIF *ideaNodeInterface(QObject *idea);
using IdeaNodeInterfaceResolver = IdeaNodeIF *(*)(QObject *idea);
void setIdeaNodeInterfaceResolver(IdeaNodeInterfaceResolver resolver);

// The editable idea behind an editor's idea object: present, still in its document and
// of the kind; otherwise null.
IdeaNodeIF *attachedIdeaOfKind(QObject *idea, int kind);

} // namespace DocLib
} // namespace Orvan
