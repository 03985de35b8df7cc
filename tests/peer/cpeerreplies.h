#pragma once
#include "cpeersectionstore.h"

#include <QHash>
#include <QJsonObject>

// Fixed answers of remote functions, named in the scenario's "replies": each
// function answers its one text value, whatever it is sent.
class CPeerReplies
{
public:
    void load(const QJsonObject &replies);
    bool handles(const QByteArray &function) const { return texts.contains(function); }
    CPeerSectionStore::Answer answer(const QByteArray &function) const;
    void set(const QByteArray &function, const QString &text) { texts.insert(function, text); }

private:
    QHash<QByteArray, QString> texts;
};
