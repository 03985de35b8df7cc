#pragma once
#include <QByteArray>
#include <QString>
#include <QVariantMap>

namespace CardTest {

// A site value in mixed case, and its bytes.
inline QString ssidText()
{
    return QStringLiteral("0a1B2c3D4e5F60718293a4b5c6d7e8f9");
}

inline QByteArray seedBytes()
{
    return QByteArray::fromHex("0a1b2c3d4e5f60718293a4b5c6d7e8f9");
}

// The card-encoding settings of a server with both key schemes on, as the
// hub gives them.
inline QVariantMap bothSchemes()
{
    return {{"ssid", ssidText()}, {"enable_encription", true}, {"enable_tessarin", true},
        {"enable_tessarin_ultralight", true}, {"enable_tessarin_classic", false}, {"enable_tessarin_plus", true},
        {"enable_tessarin_desfire", true}, {"cell_tessarin", 1}, {"enable_hiksvision", true},
        {"enable_hikvision_classic", true}, {"cell_hikvision", 2}};
}

} // namespace CardTest
