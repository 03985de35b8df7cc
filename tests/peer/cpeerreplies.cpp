/*
 * Looks up fixed texts by function name; load() replaces the whole table, including texts added by
 * set().
 */
#include "cpeerreplies.h"

void CPeerReplies::load(const QJsonObject &replies)
{
    texts.clear();
    // A value that is no string becomes an empty text, and its function still counts as handled.
    for (auto it = replies.begin(); it != replies.end(); ++it)
        texts.insert(it.key().toLatin1(), it.value().toString());
}

CPeerSectionStore::Answer CPeerReplies::answer(const QByteArray &function) const
{
    return CPeerSectionStore::reply("result:Std\n&result", CPeerSectionStore::table({ { texts.value(function) } }));
}
