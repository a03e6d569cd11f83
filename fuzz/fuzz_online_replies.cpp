#include "fuzz/FuzzInput.h"
#include "references/online/oauth/O1.h"
#include "references/online/oauth/O2ReplyServer.h"
#include "references/online/tree/ZoteroBibRef.h"
#include "references/online/tree/ZoteroTreeItem.h"
#include "references/online/tree/ZoteroTreeModel.h"

#include <QByteArray>
#include <QJsonDocument>

#include <cstdint>
#include <functional>

// Qt 5.15's JSON parser leaks the first value of a repeated key when that value is an array
// or an object ({"a":[1],"a":2}); a program that only calls fromJson leaks the same. That
// leak, and only it, is no finding of ours. Its stack passes through QtCore's own frames,
// which the sanitizers' fast unwinder cannot walk (QtCore keeps no frame pointers), so the
// allocation stacks are taken the slow way here, or the suppression would never match.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:QJsonDocument::fromJson\n";
}

extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

// What the online library's service and a local browser send: a browser's request line to
// the reply server, the service's form replies, and its JSON lists built into the tree, each
// item of which is then converted into a reference.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    O2ReplyServer::parseRequest(bytes);
    O1::decodeFormReply(bytes);

    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    Orvan::ZoteroMan::ZoteroTreeModel model;
    auto *account = new Orvan::ZoteroMan::ZoteroTreeItem(Orvan::ZoteroMan::ZoteroTreeItem::ConnectionItem,
                                                         QStringLiteral("fuzz"), model.rootItem());
    model.watchItem(account);
    model.addCollections(account, document, document);
    model.addGroups(account, document);
    std::function<void(const Orvan::ZoteroMan::ZoteroTreeItem *)> convert = [&](const Orvan::ZoteroMan::ZoteroTreeItem *item) {
        Orvan::ZoteroMan::toBibRef(*item);
        for (const auto &child : item->children()) {
            if (child)
                convert(child);
        }
    };
    convert(account);
    return 0;
}
