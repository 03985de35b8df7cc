/*
 * Declares the designer field that QML edits through properties and C++ reads back as JSON. Type,
 * name and definition are fixed at construction, while the other stored values have setters that
 * signal changes. A drag is bracketed by moveStart and moveFinish, and the pending rectangle takes
 * effect only through applyChanges. For indicators, updateAggregators must run before the
 * aggregator list is read, because the list is a copy of the collection's groups and does not
 * follow them by itself.
 */
#pragma once
#include "creporteditor.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QObject>

class CReportEditorFieldsCollection;
class CReportEditorRect;

// One column, group or indicator of the template designer: what the template
// stores about it and its current and pending geometry.
class CReportEditorField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CReportEditor::FieldType type READ type NOTIFY typeChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString definition READ definition NOTIFY definitionChanged)
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(bool enable READ enable WRITE setEnable NOTIFY enableChanged)
    Q_PROPERTY(bool groupment READ groupment WRITE setGroupment NOTIFY groupmentChanged)
    Q_PROPERTY(int level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(int cell READ cell WRITE setCell NOTIFY cellChanged)
    Q_PROPERTY(int number READ number WRITE setNumber NOTIFY numberChanged)
    Q_PROPERTY(bool sortment READ sortment WRITE setSortment NOTIFY sortmentChanged)
    Q_PROPERTY(int sortOrder READ sortOrder WRITE setSortOrder NOTIFY sortOrderChanged)
    Q_PROPERTY(int valueType READ valueType WRITE setValueType NOTIFY valueTypeChanged)
    Q_PROPERTY(QString join READ join WRITE setJoin NOTIFY joinChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(CReportEditorRect *rect READ rect NOTIFY rectChanged)
    Q_PROPERTY(CReportEditorRect *pendingRect READ pendingRect NOTIFY pendingRectChanged)
public:
    // A field made by QML alone (no collection) has no groups to read.
    explicit CReportEditorField(CReportEditorFieldsCollection *collection = nullptr,
                                CReportEditor::FieldType type = CReportEditor::Section, const QString &name = QString(),
                                const QString &definition = QString(), int number = 0);
    ~CReportEditorField() override;

    Q_INVOKABLE CReportEditor::FieldType type() const { return fieldType; }
    Q_INVOKABLE QString typeName() const;
    Q_INVOKABLE bool isSection() const { return fieldType == CReportEditor::Section; }
    // Decides whether updateAggregators does anything and whether json writes "fieldType" as 1 or
    // 0.
    Q_INVOKABLE bool isIndicator() const { return fieldType == CReportEditor::Indicator; }
    Q_INVOKABLE QString definition() const { return fieldDefinition; }
    // "Error" once the field was released with deleteThis.
    Q_INVOKABLE QString name() const;
    // The name as stored, whatever the field's state.
    QString storedName() const { return fieldName; }

    QString caption() const { return fieldCaption; }
    bool enable() const { return fieldEnable; }
    bool groupment() const { return fieldGroupment; }
    int level() const { return fieldLevel; }
    int cell() const { return fieldCell; }
    int number() const { return fieldNumber; }
    bool sortment() const { return fieldSortment; }
    int sortOrder() const { return fieldSortOrder; }
    int valueType() const { return fieldValueType; }
    QString join() const { return fieldJoin; }
    QColor color() const { return fieldColor; }
    // The same object for the field's whole life; its contents change, not the pointer.
    CReportEditorRect *rect() const { return currentRect; }
    // Changes here reach neither rect nor json until applyChanges is called.
    CReportEditorRect *pendingRect() const { return proposedRect; }

    void setCaption(const QString &value);
    void setEnable(bool value);
    void setGroupment(bool value);
    void setLevel(int value);
    void setCell(int value);
    void setNumber(int value);
    void setSortment(bool value);
    void setSortOrder(int value);
    void setValueType(int value);
    void setJoin(const QString &value);
    void setColor(const QColor &value);
    // A name that gives no valid colour is ignored.
    Q_INVOKABLE void setColor(const QString &name);

    // Copies the pending rectangle into the current one. rectChanged is emitted on every call,
    // widthChanged only if the width differs.
    Q_INVOKABLE void applyChanges();
    Q_INVOKABLE void moveStart();
    Q_INVOKABLE void moveFinish();
    Q_INVOKABLE bool isMoving() const { return moving; }

    // 1 (sum) when nothing is stored for the group.
    Q_INVOKABLE int aggregatorMethod(const QString &name) const;
    // 0 until updateAggregators has run on an indicator, and 0 without groups.
    Q_INVOKABLE int aggregatorsCount() const { return aggregatorOrder.size(); }
    // The index is the group's key in the collection's map, not a running count; an unknown key
    // gives an empty name.
    Q_INVOKABLE QString aggregatorName(int index) const { return aggregatorOrder.value(index); }
    // Call it again after the groups change; methods chosen for groups that remain are kept.
    Q_INVOKABLE void updateAggregators();
    // Stores the method without a signal, so a view has to read it again itself.
    Q_INVOKABLE void setAggregatorMethod(const QString &name, int value);

    // Releases the field: the collection forgets it at once and the object goes later, from the
    // event loop. Further calls do nothing.
    Q_INVOKABLE void deleteThis();
    // False from deleteThis on. Holders of a pointer can still ask during the time before the
    // deletion.
    Q_INVOKABLE bool isValid() const { return valid; }
    // The report-document object of the field, "field" = number + offset.
    Q_INVOKABLE QJsonObject json(int number, int offset) const;

signals:
    void typeChanged();
    void nameChanged();
    void definitionChanged();
    void pendingRectChanged();
    void captionChanged();
    void enableChanged();
    void groupmentChanged();
    void sortmentChanged();
    void sortOrderChanged();
    void levelChanged();
    void cellChanged();
    void numberChanged();
    void valueTypeChanged();
    void joinChanged();
    void colorChanged();
    // Tells that the geometry inside rect was applied, not that rect returns another object.
    void rectChanged();
    // Comes from two sources: applyChanges, and the current rectangle's own widthChanged through
    // onWidthChanged.
    void widthChanged();
    void moveStarted();
    void moveFinished();

public slots:
    void onWidthChanged();

private:
    // Also the QObject parent. Null for a field without a collection, so it is tested before each
    // use.
    CReportEditorFieldsCollection *collection = nullptr;
    CReportEditor::FieldType fieldType = CReportEditor::Section;
    QString fieldName;
    QString fieldDefinition;
    // Starts as the name and is written to the report as "name", while the stored name goes out as
    // "result".
    QString fieldCaption;
    // This flag, groupment, level and cell are not part of what json returns.
    bool fieldEnable = true;
    bool fieldGroupment = false;
    bool fieldSortment = false;
    bool moving = false;
    // Written by json only while fieldSortment is true, but kept when sorting is switched off.
    int fieldSortOrder = 0;
    int fieldLevel = 0;
    int fieldCell = 0;
    // Not used by json, which writes the number its caller passes.
    int fieldNumber = 0;
    int fieldValueType = 0;
    QString fieldJoin;
    QColor fieldColor = Qt::white;
    CReportEditorRect *currentRect = nullptr;
    CReportEditorRect *proposedRect = nullptr;
    // Keyed by group name, so a choice survives when groups change places; groups of equal name
    // share one entry.
    QHash<QString, int> aggregatorMethods;
    // Group names by the collection's keys, as of the last updateAggregators.
    QMap<int, QString> aggregatorOrder;
    // Goes from true to false once and is never set back.
    bool valid = true;
};
