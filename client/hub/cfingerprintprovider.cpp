/*
 * Emits its warning synchronously from begin, so a receiver must be connected beforehand.
 */
#include "cfingerprintprovider.h"

CFingerPrintProvider::CFingerPrintProvider(QObject *parent)
    : QObject(parent)
{ }

CFingerPrintProvider::~CFingerPrintProvider() = default;

void CFingerPrintProvider::begin()
{
    emit notify(1, tr("Not available"));
}
