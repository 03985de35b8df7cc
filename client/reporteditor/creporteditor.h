#pragma once
#include <QQuickItem>

class CReportEditorFieldsCollection;

// The designer's root item: its field collection and the type of every
// designer field.
class CReportEditor : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(CReportEditorFieldsCollection *fields READ fields NOTIFY fieldsChanged)
public:
    enum FieldType { Section = 0, Indicator = 1 };
    Q_ENUM(FieldType)

    explicit CReportEditor(QQuickItem *parent = nullptr);

    CReportEditorFieldsCollection *fields() const { return collection; }

signals:
    void fieldsChanged();

private:
    CReportEditorFieldsCollection *collection = nullptr;
};
