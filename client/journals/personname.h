#pragma once
#include <QPair>
#include <QString>

// A shown name "Surname Given names" split at its first blank, both parts
// trimmed; two empty parts when the text holds no blank.
QPair<QString, QString> splitName(const QString &text);
