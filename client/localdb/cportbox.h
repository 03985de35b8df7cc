#pragma once
#include <QSpinBox>

#include <optional>

// The port field of a connection point: a spin box that shows whatever the
// operator types (a sign, letters, nothing at all), so that a port it cannot
// take is refused where he sees it instead of being quietly turned into
// another number.
class CPortBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit CPortBox(QWidget *parent = nullptr);

    // The whole number the field holds now; nothing for any other text.
    std::optional<qint64> typedPort() const;

protected:
    QValidator::State validate(QString &input, int &pos) const override;
};
