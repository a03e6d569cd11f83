/*
 * Writes the pages of single ideas and the help project files of an exported web site. An idea
 * page is built as one string: header, title, body text, links to the idea's neighbours, footer,
 * and then handed to the site's file batch. The help project part walks from each central idea
 * through its neighbours and nests them as table of contents sections. Both parts take names from
 * pageHref, so the pages must have their names before either runs. Neighbours on a layer include
 * the idea above, which is why levels and the set of written sections matter throughout.
 */
#include "core/FileUtils.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/IdeaNodeNeighbourIterator.h"
#include "persistence/export/html/WebsiteExporter.h"
#include "persistence/export/html/WebsitePageWriter.h"
#include "richtext/TextForms.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace Orvan {
namespace Persistence {

namespace {

// A free function has no tr() of its own, so the context is spelled out. It must stay the full
// class name that WebsiteExporter's own tr() uses, or the translations are not found.
QString websiteText(const char *text)
{
    return QCoreApplication::translate("Orvan::Persistence::WebsiteExporter", text);
}

// The ideas linked to this one on the layer, in the iterator's order and in both directions: the
// idea above is among them. Callers tell up from down by comparing levels, or by remembering what
// they have visited.
QVector<const Document::IdeaNode *> neighbours(int layer, const Document::IdeaNode *idea)
{
    QVector<const Document::IdeaNode *> found;
    for (auto walk = Document::IdeaNodeNeighbourConstIterator::allNeighboursConst(idea, layer); !walk.atEnd();
         walk.next()) {
        if (const Document::IdeaNode *other = walk.current())
            found.append(other);
    }
    return found;
}

// The entry for a level, clamped into the list: with three heading fonts, level 5 takes index 2
// and a negative level takes index 0. An empty list gives the fallback instead, since there is no
// index to clamp to.
template <typename T> T atLevel(const QVector<T> &list, int level, const T &none)
{
    return list.isEmpty() ? none : list.at(qBound(0, level, list.size() - 1));
}

} // namespace

// Sorts a copy of the neighbours by their priority on this layer, lowest first. The up idea is
// sorted in with the rest, so a caller that wants only children or siblings has to filter it out.
QVector<const Document::IdeaNode *> WebsiteExporter::childrenByPriority(int layer, const Document::IdeaNode *idea)
{
    QVector<const Document::IdeaNode *> ideas = neighbours(layer, idea);
    // Each position takes every later idea of strictly lower priority in turn, so ideas of
    // equal priority keep their neighbour order.
    for (int i = 0; i < ideas.size(); ++i) {
        for (int j = i + 1; j < ideas.size(); ++j) {
            if (ideas.at(j)->priority(layer) < ideas.at(i)->priority(layer))
                std::swap(ideas[i], ideas[j]);
        }
    }
    return ideas;
}

void WebsiteExporter::writeIdeaPage(const QString &pagePath, const Document::IdeaNode *idea,
                                    const QString &headerText, const QString &footerText)
{
    // Level, priority and neighbours all depend on the layer, so every query below uses this one.
    const int ideaLayer = layer();
    const QString title = idea->title();
    // The meta line and the header stand where a browser expects them: inside the head and
    // inside the body.
    QString page = QStringLiteral("<html>\n<head>") + WebsitePageWriter::metaLine()
                   + QStringLiteral("<title>%1</title></head>\n").arg(UIUtil::escapeXmlText(title));
    page += QStringLiteral("<body>\n");
    // Links are rewritten before the active content is removed, so the removal works on the text
    // as it will stand in the page. The footer is handled in the same order.
    if (m_enableHeader)
        page += WebsitePageWriter::withoutActiveContent(rewriteIdeaLinks(headerText));
    // The title is styled by the idea's level, with the text font and no colour when no heading
    // styles are set. An invalid colour makes fontStyle leave the colour out, so the browser's own
    // applies.
    if (m_includeIdeaTitle) {
        const int level = idea->level(ideaLayer);
        const QFont font = atLevel(m_headingFonts, level, m_textFont);
        const QColor colour = atLevel(m_headingColours, level, QColor());
        page += QStringLiteral("<span style=\"") + WebsitePageWriter::fontStyle(font, colour) + QStringLiteral("\">")
                + UIUtil::escapeXmlText(title) + QStringLiteral("</span>");
    }

    // The body takes the scheme-less link form "://#<id>" as well, which header and footer do not.
    // The order matters: links first, then the picture paths, and the removal of active content
    // last, over the result of both.
    QString body = replaceIdeaLinks(publishedHtml(m_bodies.html(idea)), true);
    // Only when pictures are copied do their sources point into the "images" folder, the one the
    // help project also lists.
    if (m_copyImages)
        body = prefixImageSources(body, QStringLiteral("images"));
    body = WebsitePageWriter::withoutActiveContent(body);

    // These stay empty when links are off or a neighbour is absent, so that a place in the footer
    // is then filled with nothing.
    QString upLink, previousLink, nextLink;
    if (m_addLinks) {
        // The first neighbour of a lower level becomes the up idea. All others go into the list
        // below the text, including further neighbours of a lower or equal level.
        const int level = idea->level(ideaLayer);
        const Document::IdeaNode *up = nullptr;
        QVector<const Document::IdeaNode *> below;
        for (const Document::IdeaNode *other : neighbours(ideaLayer, idea)) {
            if (!up && other->level(ideaLayer) < level)
                up = other;
            else
                below.append(other);
        }
        if (up) {
            // One pass over both texts: a "%" of an encoded name is never read as a place.
            upLink = websiteText("<a href=\"%1.html\">Up (%2)</a> ")
                         .arg(pageHref(up->id()).chopped(5), UIUtil::escapeXmlText(up->title()));
            // Previous and next are siblings whose priority differs by exactly one. With
            // priorities 1, 2 and 4, the idea with 2 gets a previous link to 1 but no next link,
            // because 4 is not 3.
            const int priority = idea->priority(ideaLayer);
            for (const Document::IdeaNode *sibling : childrenByPriority(ideaLayer, up)) {
                // The neighbours of the up idea include its own up idea; the level check keeps
                // that one from passing for a sibling.
                if (sibling->level(ideaLayer) != level)
                    continue;
                // The last five characters, ".html", come off because the translatable text puts
                // them back after the name. A translation has to keep that ending.
                const QString href = pageHref(sibling->id()).chopped(5);
                const QString siblingTitle = UIUtil::escapeXmlText(sibling->title());
                if (sibling->priority(ideaLayer) == priority - 1)
                    previousLink = websiteText("<a href=\"%1.html\">Previous (%2)</a> ").arg(href, siblingTitle);
                else if (sibling->priority(ideaLayer) == priority + 1)
                    nextLink = websiteText("<a href=\"%1.html\">Next (%2)</a>").arg(href, siblingTitle);
            }
        }
        if (!below.isEmpty()) {
            // A list inside a block of its own: a list may stand neither in a span nor in a
            // paragraph.
            QString block = QStringLiteral("<div style=\"") + WebsitePageWriter::fontStyle(m_textFont, QColor())
                            + QStringLiteral("\"><ul>\n");
            for (const Document::IdeaNode *other : below) {
                block += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n")
                             .arg(pageHref(other->id()), UIUtil::escapeXmlText(other->title()));
            }
            block += QStringLiteral("</ul></div>\n");
            // A closing tag inside the body text would put the list after the end of the body; the
            // page gets its own closing tag at the end.
            body.remove(QStringLiteral("</body>"));
            body += block;
        }
    }

    QString footer;
    if (m_enableFooter) {
        footer = WebsitePageWriter::withoutActiveContent(rewriteIdeaLinks(footerText));
        // The links go in after the active content has been removed, and the places are matched in
        // upper case only. Titles inside the links are escaped, so a title reading "<NEXT>" is not
        // mistaken for a place by the later replacements.
        if (m_addLinks) {
            footer.replace(QStringLiteral("<UP>"), upLink);
            footer.replace(QStringLiteral("<PREVIOUS>"), previousLink);
            footer.replace(QStringLiteral("<NEXT>"), nextLink);
        }
    }
    page += body + footer + QStringLiteral("</body>") + QStringLiteral("</html>");
    WebsitePageWriter::writeFile(m_files, pagePath, page);
    // The body is passed as published, neighbour list included, but without header and footer.
    collectLinks(body, title);
}

// Writes two files per central idea shown in the text view. The collection file names the project
// file as its input and the compiled ".qch" as output, and registers that output, so all three
// share one stem.
void WebsiteExporter::writeHelpProject(Document::Node *documentNode)
{
    const int ideaLayer = layer();
    // Names are unique within one call: a second "Plan" becomes "Plan_(2)", a third "Plan_(3)".
    QSet<QString> usedNames;
    for (Document::IdeaNode *central : Document::IdeaNode::centralIdeas(ideaLayer, documentNode)) {
        if (!central->showInTextView(ideaLayer))
            continue;
        // The title names two files in the site's folder: it must stay a bare, unused name.
        QString stem = Util::escapeFileName(central->title());
        if (m_asciiFileNames)
            stem = Util::toAsciiFileBaseName(stem);
        // A name of dots alone, such as "..", would mean a folder: its two dots equal its size of
        // two, so it becomes "help". "a.b" has one dot in three characters and stays.
        if (stem.isEmpty() || stem.count(QLatin1Char('.')) == stem.size())
            stem = QStringLiteral("help");
        QString name = stem;
        for (int number = 2; usedNames.contains(name); ++number)
            name = stem + QStringLiteral("_(%1)").arg(number);
        usedNames.insert(name);
        const QString collectionPath = containedPath(m_siteFolder, name + QStringLiteral(".qhcp"));
        const QString projectPath = containedPath(m_siteFolder, name + QStringLiteral(".qhp"));
        if (collectionPath.isEmpty() || projectPath.isEmpty())
            continue;
        // The escaped form is for XML text only; the paths above use the plain name. The namespace
        // and the virtual folder "doc" written in the project must match the start page's address,
        // or the viewer cannot resolve it.
        const QString n = UIUtil::escapeXmlText(name);
        // The start page is the central idea's own page in the project's namespace, so that
        // the viewer opens a page the collection holds.
        const QString startPage = QStringLiteral("qthelp://") + n + QStringLiteral("/doc/")
                                  + UIUtil::escapeXmlText(pageHref(central->id()));

        QString collection;
        QTextStream out(&collection);
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            << "<QHelpCollectionProject version=\"1.0\">\n"
            << "  <assistant>\n"
            << "    <title>Orvanworks HelpViewer</title>\n"
            << "    <startPage>" << startPage << "</startPage>\n"
            << "    <applicationIcon>HelpViewer.png</applicationIcon>\n"
            << "    <enableFilterFunctionality>false</enableFilterFunctionality>\n"
            << "    <enableDocumentationManager>false</enableDocumentationManager>\n"
            << "    <enableAddressBar visible=\"true\">false</enableAddressBar>\n"
            << "    <cacheDirectory>Orvanworks</cacheDirectory>\n"
            << "    <aboutMenuText>\n"
            << "      <text>" << UIUtil::escapeXmlText(websiteText("About...")) << "</text>\n"
            << "    </aboutMenuText>\n"
            << "    <aboutDialog>\n"
            << "      <file>about.txt</file>\n"
            << "      <icon>Orvan.png</icon>\n"
            << "    </aboutDialog>\n"
            << "  </assistant>\n"
            << "  <docFiles>\n"
            << "    <generate>\n"
            << "       <file>\n"
            << "         <input>" << n << ".qhp</input>\n"
            << "         <output>" << n << ".qch</output>\n"
            << "       </file>\n"
            << "    </generate>\n"
            << "    <register>\n"
            << "       <file>" << n << ".qch</file>\n"
            << "    </register>\n"
            << "  </docFiles>\n"
            << "</QHelpCollectionProject>\n";
        // The stream buffers its output, so the string is complete only after the flush.
        out.flush();
        WebsitePageWriter::writeFile(m_files, collectionPath, collection);

        QString project;
        QTextStream toc(&project);
        toc << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            << "<QtHelpProject version=\"1.0\">\n"
            << "  <namespace>" << n << "</namespace>\n"
            << "  <virtualFolder>doc</virtualFolder>\n"
            << "  <filterSection>\n"
            << "    <toc>\n";
        for (const Document::IdeaNode *child : childrenByPriority(ideaLayer, central)) {
            // The central idea is a neighbour of its children. Marking it before the descent keeps
            // the recursion from climbing back up through it.
            m_writtenSections.insert(central->id());
            m_writtenSections.insert(child->id());
            writeTocSection(toc, child, 1);
        }
        toc << "    </toc>\n"
            << "    <files>\n"
            << "      <file>*.html</file>\n"
            << "      <file>images/*.png</file>\n"
            << "    </files>\n"
            << "  </filterSection>\n"
            << "</QtHelpProject>\n";
        toc.flush();
        WebsitePageWriter::writeFile(m_files, projectPath, project);
    }
}

// Goes depth first through the neighbours and leaves out ideas already in m_writtenSections.
// Neighbour links run both ways, so without that set the recursion would not end. An idea
// reachable by several ways is listed where the walk first meets it.
void WebsiteExporter::writeTocSection(QTextStream &stream, const Document::IdeaNode *idea, int depth)
{
    const QString indent(depth, QLatin1Char('\t'));
    if (depth > 1) {
        // Marked before its neighbours are visited, since they lead back here.
        m_writtenSections.insert(idea->id());
        stream << indent << "<section ref=\"" << UIUtil::escapeXmlText(pageHref(idea->id())) << "\" title=\""
               << UIUtil::escapeXmlText(idea->title()) << "\">\n";
    }
    for (const Document::IdeaNode *child : childrenByPriority(layer(), idea)) {
        if (!m_writtenSections.contains(child->id()))
            writeTocSection(stream, child, depth + 1);
    }
    // The same condition as for the opening tag, so the tags pair up around the nested sections.
    if (depth >= 2)
        stream << indent << "</section>\n";
}

} // namespace Persistence
} // namespace Orvan
