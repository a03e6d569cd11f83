#pragma once

#include "framework/views/IdeaNodeIF.h"

#include <QObject>
#include <QPointer>

namespace Orvan {
namespace Document {

class IdeaNode;

// What the idea editors' view interfaces ask of an idea (framework/views/IdeaNodeIF.h),
// answered for a document idea. One lives as a child of each idea asked about; the framework
// reaches it through the resolver that registerIdeaNodeEditorInterface() installs.
class IdeaNodeEditorInterface : public QObject, public DocLib::IdeaNodeIF
{
    Q_OBJECT
public:
    explicit IdeaNodeEditorInterface(IdeaNode *idea);
    ~IdeaNodeEditorInterface() override;

    int ideaKind() const override;
    bool isAttachedToDocument() const override;
    QString phrasePath() const override;
    void setPhrasePath(const QString &path) override;
    OrvanUtil::OperationStack *documentOperationStack() const override;
    QObject *findIdeaInDocument(const QUuid &id) const override;
    bool documentHasIdeaTitled(int kind, const QString &title) const override;
    QUuid addReferenceIdea(const QString &title) override;

    // The interface of an idea, made on first request; null for anything else.
    static DocLib::IdeaNodeIF *of(QObject *object);

private:
    QPointer<IdeaNode> m_idea;
};

// Installs the resolver once; every document does so when it is made.
void registerIdeaNodeEditorInterface();

} // namespace Document
} // namespace Orvan
