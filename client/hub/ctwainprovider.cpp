/*
 * Reports the scanner as missing by emitting error directly inside begin.
 */
#include "ctwainprovider.h"

CTwainProvider::CTwainProvider()
    : QObject(nullptr)
{ }

CTwainProvider::~CTwainProvider() = default;

void CTwainProvider::begin()
{
    emit error(tr("Not available"));
}
