#pragma once
#include "cpeersectionstore.h"

#include <QVariantMap>

// The servers' face check "faceExplore(params)": the photo it was sent,
// scaled to 320 pixels wide as a JPEG, and a marker naming the owner. A
// source that is no picture is refused.
namespace CPeerFaceCheck {

bool handles(const QByteArray &function);
CPeerSectionStore::Answer answer(const QVariantMap &params);

} // namespace CPeerFaceCheck
