#pragma once
#include "cpeersectionstore.h"

#include <QJsonObject>
#include <QVariantMap>

// The servers' document recognition "recognizeDocument(params)": the call is
// answered at once, the result comes as a proposal event of the section
// "SkudPasses" to the uid the call named. The scenario's "recognition" object
// is the context of a recognised document, to which the scanned picture is
// added as "source"; data that is no picture gives the context of a failure
// (type 3 with a note).
class CPeerRecognition
{
public:
    void load(const QJsonObject &recognition) { context = recognition.toVariantMap(); }
    static bool handles(const QByteArray &function) { return function == "recognizeDocument(params)"; }
    CPeerSectionStore::Answer answer(const QVariantMap &params, QList<CPeerSectionStore::Event> *events) const;

private:
    QVariantMap context;
};
