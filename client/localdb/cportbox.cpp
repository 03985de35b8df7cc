#include "cportbox.h"

namespace {

// Long enough for any number the operator means, short of pasting a page.
const int longestTypedText = 12;

} // namespace

CPortBox::CPortBox(QWidget *parent)
    : QSpinBox(parent)
{ }

std::optional<qint64> CPortBox::typedPort() const
{
    bool number = false;
    const qint64 port = cleanText().toLongLong(&number, 10);
    if (!number)
        return std::nullopt;
    return port;
}

QValidator::State CPortBox::validate(QString &input, int &pos) const
{
    const QValidator::State state = QSpinBox::validate(input, pos);
    if (state != QValidator::Invalid || input.size() > longestTypedText)
        return state;
    return QValidator::Intermediate;
}
