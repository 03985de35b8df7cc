#pragma once
#include <QString>
#include <QVector>

// One item of a section collection: id, shown texts, state flags and the id
// of its parent. Flag 2 is the archive flag (1 = archived).
class CDataCollectionItem
{
public:
    static constexpr int archiveFlag = 2;

    int id() const { return itemId; }
    QString name() const { return itemName; }
    QString description() const { return itemDescription; }
    int parent() const { return parentId; }
    // The flag at that index; 0 outside the flags.
    quint8 flag(int index) const { return index < 0 || index >= itemFlags.size() ? 0 : itemFlags.at(index); }
    QVector<quint8> flags() const { return itemFlags; }
    bool isArchived() const { return flag(archiveFlag) == 1; }

    void setId(int value) { itemId = value; }
    void setName(const QString &value) { itemName = value; }
    void setDescription(const QString &value) { itemDescription = value; }
    void setParent(int value) { parentId = value; }
    void setFlags(const QVector<quint8> &value) { itemFlags = value; }
    // Pads the flags with zeros up to the index and sets that flag.
    void setFlag(int index, quint8 value);

private:
    int itemId = 0;
    QString itemName;
    QString itemDescription;
    QVector<quint8> itemFlags;
    int parentId = 0;
};
