#pragma once
#include <QAbstractListModel>
#include <QVariantMap>

// The paged live journal of the section "Events" of one server for a
// filter. Until the journal's paging is built it holds its server and filter
// and shows no rows.
class CEventsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    CEventsModel(QObject *parent, int server, const QVariantMap &filter);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    Q_INVOKABLE int server() const { return journalServer; }
    Q_INVOKABLE QVariantMap filter() const { return journalFilter; }

private:
    int journalServer;
    QVariantMap journalFilter;
};
