#pragma once

#include "document/styles/StyleBase.h"

namespace Orvan {
namespace Document {

// The total time of a quiz, kept in the document so that it travels with the file. It
// changes only by reading XML: there is no setter and no copy.
class QuizdrillStyle : public StyleBase
{
    Q_OBJECT
public:
    explicit QuizdrillStyle(QObject *parent = nullptr);
    ~QuizdrillStyle() override;

    QString elementName() const override;
    Util::VersionId version() const override;

    int totalTime() const { return m_totalTime; }

signals:
    void quizdrillTotalTimeChanged(int totalTime);

protected:
    void writeAttributes(QXmlStreamWriter &writer) const override;
    bool readAttributes(const QDomNode &node) override;

private:
    int m_totalTime = 0;
};

} // namespace Document
} // namespace Orvan
