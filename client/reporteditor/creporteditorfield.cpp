/*
 * Keeps the state of one designer field and turns it into its report-document object. Edits go
 * through store, which signals only real changes. Geometry takes two steps: the designer works on
 * the pending rectangle, and applyChanges copies it to the current one, whose width json writes.
 * The aggregation methods of an indicator follow the collection's groups whenever
 * updateAggregators runs. A field leaves through deleteThis, which detaches it from the collection
 * before its deferred deletion.
 */
#include "creporteditorfield.h"

#include "creporteditorfieldscollection.h"
#include "creporteditorrect.h"
#include "reporteditorlog.h"

namespace {

const int defaultMethod = 1; // sum

// Shared body of the setters: an equal value emits nothing, which also stops two properties bound
// to each other from signalling endlessly. The member is written before the signal, so handlers
// read the new value.
template<typename T, typename Signal>
void store(CReportEditorField *field, T &member, const T &value, Signal changed)
{
    if (member == value)
        return;
    member = value;
    emit(field->*changed)();
}

} // namespace

// The collection becomes the QObject parent and so deletes the field with itself. The caption
// starts as the name, and both rectangles start equal at 100 by 30.
CReportEditorField::CReportEditorField(CReportEditorFieldsCollection *owner, CReportEditor::FieldType type,
                                       const QString &name, const QString &definition, int number)
    : QObject(owner), collection(owner), fieldType(type), fieldName(name), fieldDefinition(definition),
      fieldCaption(name), fieldNumber(number), currentRect(new CReportEditorRect(this, 0, 0, 100, 30)),
      proposedRect(new CReportEditorRect(this, 0, 0, 100, 30))
{
    // The static makes the registration run once, at the first field constructed.
    static const int rectType = qRegisterMetaType<CReportEditorRect *>("CReportEditorRect*");
    Q_UNUSED(rectType)
    connect(currentRect, &CReportEditorRect::widthChanged, this, &CReportEditorField::onWidthChanged);
}

CReportEditorField::~CReportEditorField()
{
    qCDebug(lcReportEditor).noquote() << "CReportEditorField::~CReportEditorField()";
}

QString CReportEditorField::typeName() const
{
    switch (fieldType) {
    case CReportEditor::Section:
        return QStringLiteral("Section");
    case CReportEditor::Indicator:
        return QStringLiteral("Indicator");
    }
    // Reached only by a value outside the enum.
    return QString();
}

QString CReportEditorField::name() const
{
    return valid ? fieldName : QStringLiteral("Error");
}

void CReportEditorField::setCaption(const QString &value) { store(this, fieldCaption, value, &CReportEditorField::captionChanged); }
void CReportEditorField::setEnable(bool value) { store(this, fieldEnable, value, &CReportEditorField::enableChanged); }
void CReportEditorField::setGroupment(bool value) { store(this, fieldGroupment, value, &CReportEditorField::groupmentChanged); }
void CReportEditorField::setLevel(int value) { store(this, fieldLevel, value, &CReportEditorField::levelChanged); }
void CReportEditorField::setCell(int value) { store(this, fieldCell, value, &CReportEditorField::cellChanged); }
void CReportEditorField::setNumber(int value) { store(this, fieldNumber, value, &CReportEditorField::numberChanged); }
void CReportEditorField::setSortment(bool value) { store(this, fieldSortment, value, &CReportEditorField::sortmentChanged); }
void CReportEditorField::setSortOrder(int value) { store(this, fieldSortOrder, value, &CReportEditorField::sortOrderChanged); }
void CReportEditorField::setValueType(int value) { store(this, fieldValueType, value, &CReportEditorField::valueTypeChanged); }
void CReportEditorField::setJoin(const QString &value) { store(this, fieldJoin, value, &CReportEditorField::joinChanged); }
void CReportEditorField::setColor(const QColor &value) { store(this, fieldColor, value, &CReportEditorField::colorChanged); }

void CReportEditorField::setColor(const QString &name)
{
    const QColor value(name);
    if (value.isValid())
        setColor(value);
}

void CReportEditorField::applyChanges()
{
    // setRect emits only the rectangle's `changed`, so the width is compared here.
    const double width = currentRect->width();
    currentRect->setRect(proposedRect->rect());
    // qFuzzyCompare is unreliable against zero, so both widths are shifted by 1: 0 and 0 compare
    // as 1 and 1, while 100 and 150 compare as 101 and 151 and emit.
    if (!qFuzzyCompare(width + 1, currentRect->width() + 1))
        emit widthChanged();
    emit rectChanged();
}

void CReportEditorField::moveStart()
{
    // Moving only sets the flag and signals; the geometry changes in applyChanges.
    moving = true;
    emit moveStarted();
}

void CReportEditorField::moveFinish()
{
    moving = false;
    emit moveFinished();
}

int CReportEditorField::aggregatorMethod(const QString &name) const
{
    return aggregatorMethods.value(name, defaultMethod);
}

void CReportEditorField::updateAggregators()
{
    if (!isIndicator())
        return;
    // Both maps are built anew, so groups that are gone lose their method and new ones get the
    // default. With A=3 and B=2 stored and the groups now A and C, the result is A=3 and C=1.
    QMap<int, QString> order;
    QHash<QString, int> methods;
    if (collection) {
        const QMap<int, CReportEditorField *> groups = collection->groups();
        for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
            const QString group = it.value()->name();
            order.insert(it.key(), group);
            methods.insert(group, aggregatorMethods.value(group, defaultMethod));
        }
    }
    aggregatorOrder = order;
    aggregatorMethods = methods;
}

void CReportEditorField::setAggregatorMethod(const QString &name, int value)
{
    // Any name is accepted, but the next updateAggregators on an indicator with a collection drops
    // it unless a group bears it.
    aggregatorMethods.insert(name, value);
}

void CReportEditorField::deleteThis()
{
    if (!valid)
        return;
    // Cleared before the collection is told, so a repeated or nested call returns at once and
    // name() already reads "Error". deleteLater leaves the object alive for code still running on
    // it, such as the QML handler that made the call.
    valid = false;
    if (collection)
        collection->forget(this);
    deleteLater();
}

QJsonObject CReportEditorField::json(int number, int offset) const
{
    // Number 2 with offset 3 writes "field" 5. The stored name is used, so a released field does
    // not write "Error".
    QJsonObject object{
        { "field", number + offset },
        { "result", fieldName },
        { "definition", fieldDefinition },
        { "name", fieldCaption },
        { "fieldType", isIndicator() ? 1 : 0 },
        { "width", currentRect->width() },
        { "color", QStringLiteral("#FFFFFF") },
        { "valueType", fieldValueType },
        { "join", fieldJoin },
        { "sortment", fieldSortment },
    };
    // The key is absent for an unsorted field.
    if (fieldSortment)
        object.insert(QStringLiteral("sortOrder"), fieldSortOrder);
    return object;
}

void CReportEditorField::onWidthChanged()
{
    // Passes on width changes made directly on the current rectangle; applyChanges emits for its
    // own.
    emit widthChanged();
}
