#pragma once

#include "framework/views/DictionaryView.h"

class QTextEdit;

namespace Orvan {
namespace SpellMan {

// The dictionary side of an editor of a text idea; a missing, deleted or non-text idea
// offers nothing.
class IdeaNodeTextEditDictionaryView : public DictionaryView
{
public:
    explicit IdeaNodeTextEditDictionaryView(QObject *container);
    ~IdeaNodeTextEditDictionaryView() override;

    bool canUseDictionary() const override;
    bool insertText(const QString &text) override;
    QString selectedText() const override;

    virtual QTextEdit *textEdit() const = 0;
    virtual void textInserted() = 0;
    virtual QObject *ideaNode() const = 0;
};

} // namespace SpellMan
} // namespace Orvan
