#pragma once

#include "document/ideas/IdeaNodeTypes.h"
#include "document/styles/StyleBase.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace Orvan {
namespace Document {

// The per-document style of tables of contents: which idea kinds are listed and which carry
// a heading number, how many levels are listed, indentation, the form of the numbers, the
// column widths and the depth of word counts. Saved as "TOCStyle", attributes only.
class TOCStyle : public StyleBase
{
    Q_OBJECT
public:
    using TypeFlag = QPair<IdeaNodeTypes::IdeaNodeType, bool>;
    using TypeFlagList = QList<TypeFlag>;

    explicit TOCStyle(QObject *parent = nullptr);
    ~TOCStyle() override;

    QString elementName() const override;
    Util::VersionId version() const override;

    void copyFrom(const TOCStyle *other);

    // False for a kind without an entry.
    bool includeIdeaTypeInTOC(IdeaNodeTypes::IdeaNodeType kind) const;
    bool ideaTypeUsesLabel(IdeaNodeTypes::IdeaNodeType kind) const;
    // Every entry, in ascending kind order.
    TypeFlagList includeIdeaTypeInTOCList() const;
    TypeFlagList ideaTypeUsesLabelList() const;

    int maxTOCLevel() const { return m_maxLevel; }
    bool indentTOCLevel() const { return m_indent; }
    bool dropTrailingDotInTOC() const { return m_dropTrailingDot; }
    bool useFullLabelNumberInTOC() const { return m_fullLabelNumber; }
    int labelNumberColumnWidthInTOC() const { return m_labelColumnWidth; }
    int titleColumnWidthInTOC() const { return m_titleColumnWidth; }
    int pageNumberColumnWidthInTOC() const { return m_pageColumnWidth; }
    int showWordCountMaxLevel() const { return m_wordCountMaxLevel; }

    // The stored form of a kind-flag list: "key:true;key:false;..." in key order (a single
    // entry keeps a trailing ";" so that it reads back as itself).
    static QString typeFlagListToString(const TypeFlagList &flags);
    // Unknown keys are skipped; a text without ";" holds no kind.
    static TypeFlagList typeFlagListFromString(const QString &text);

    // Whether tables of contents offer word counts; set once at start-up.
    static bool showWordCount();
    static void setShowWordCount(bool on);

public slots:
    // A kind without an entry gets one.
    void setIncludeIdeaTypeInTOC(Orvan::Document::IdeaNodeTypes::IdeaNodeType kind, bool on);
    void setIdeaTypeUsesLabel(Orvan::Document::IdeaNodeTypes::IdeaNodeType kind, bool on);
    // Kinds not in the list keep their flags.
    void setIncludeIdeaTypeInTOCList(const Orvan::Document::TOCStyle::TypeFlagList &flags);
    void setIdeaTypeUsesLabelList(const Orvan::Document::TOCStyle::TypeFlagList &flags);
    void setMaxTOCLevel(int level);
    void setIndentTOCLevel(bool on);
    void setDropTrailingDotInTOC(bool on);
    void setUseFullLabelNumberInTOC(bool on);
    void setLabelNumberColumnWidthInTOC(int percent);
    void setTitleColumnWidthInTOC(int percent);
    void setPageNumberColumnWidthInTOC(int percent);
    void setShowWordCountMaxLevel(int level);

signals:
    void includeIdeaTypeInTOCChanged(int kind, bool on);
    void ideaTypeUsesLabelChanged(int kind, bool on);
    void maxTOCLevelChanged(int level);
    void indentTOCLevelChanged(bool on);
    void dropTrailingDotInTOCChanged(bool on);
    void useFullLableNumberInTOCChanged(bool on);
    void labelNumberColumWidthInTOCChanged(int percent);
    void titleColumWidthInTOCChanged(int percent);
    void pageNumberColumWidthInTOCChanged(int percent);
    void showWordCountMaxLevelChanged(int level);

protected:
    void writeAttributes(QXmlStreamWriter &writer) const override;
    bool readAttributes(const QDomNode &node) override;

private:
    QMap<int, bool> m_include;
    QMap<int, bool> m_usesLabel;
    int m_maxLevel = 3;
    bool m_indent = false;
    bool m_dropTrailingDot = true;
    bool m_fullLabelNumber = true;
    int m_labelColumnWidth = 10;
    int m_titleColumnWidth = 80;
    int m_pageColumnWidth = 10;
    int m_wordCountMaxLevel = 1;
};

} // namespace Document
} // namespace Orvan
