#pragma once
#include <QString>

// The file or resource path of a picture named in QML form: "qrc:/x" becomes
// ":/x", "file:///x" becomes "/x"; plain paths stay as they are.
QString picturePath(const QString &source);
