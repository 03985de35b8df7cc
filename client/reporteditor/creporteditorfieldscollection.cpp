/*
 * Creates the designer's fields, places each by counting those already there, and turns the
 * enabled ones into the template's JSON. allItems holds the fields by name and feeds groups(),
 * fields() and indicators(), on which settings() is built; the private position maps supply the
 * counts for the next appended field. updateLevels() refiles section fields after one is switched
 * on or off, and forget() strips a destroyed field from every map. Field signals arrive in slots
 * that find the field through sender() and pass it on as an argument.
 */
#include "creporteditorfieldscollection.h"

#include "creporteditorfield.h"
#include "creporteditorrect.h"
#include "filepicker.h"
#include "reporteditorlog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace {

const QString templateSuffix = QStringLiteral(".trp");

// Searches by value, since the key is a level or cell that may have changed after the insert.
// erase() returns the next iterator, so no entry is skipped.
void dropFrom(QMap<int, CReportEditorField *> &map, QObject *field)
{
    for (auto it = map.begin(); it != map.end();) {
        if (it.value() == field)
            it = map.erase(it);
        else
            ++it;
    }
}

// Accepts both forms: a file URL becomes a path, and text without the file scheme, such as a plain
// path, comes back unchanged.
QString localPath(const QString &url)
{
    const QUrl parsed(url);
    return parsed.isLocalFile() ? parsed.toLocalFile() : url;
}

// Some keys differ from the getters: "result" carries name() and "section" carries join(). The
// colour is saved as #rrggbb text, which drops alpha. The field must have a rect, as it is
// dereferenced here.
QJsonObject editorEntry(const CReportEditorField *field)
{
    return {
        { "number", field->number() },
        { "enable", field->enable() },
        { "result", field->name() },
        { "definition", field->definition() },
        { "caption", field->caption() },
        { "width", field->rect()->width() },
        { "color", field->color().name() },
        { "cell", field->cell() },
        { "level", field->level() },
        { "groupment", field->groupment() },
        { "sortment", field->sortment() },
        { "sortOrder", field->sortOrder() },
        { "valueType", field->valueType() },
        { "section", field->join() },
    };
}

} // namespace

CReportEditorFieldsCollection::CReportEditorFieldsCollection(QQuickItem *parent) : QQuickItem(parent)
{
    // Registers the map under the type that items() returns, so that the meta-object system can
    // carry it; the static limits this to the first instance.
    static const int itemsType = qRegisterMetaType<Items>("QMap<QString, CReportEditorField*>");
    Q_UNUSED(itemsType)
}

// Shared start of the append methods, which set the position afterwards. A name already in
// allItems passes to the new field, and the older one no longer appears in groups(), fields() or
// indicators().
CReportEditorField *CReportEditorFieldsCollection::createField(int type, const QString &name,
                                                               const QString &definition)
{
    auto *field = new CReportEditorField(this, CReportEditor::FieldType(type), name, definition, 0);
    connect(field, &QObject::destroyed, this, &CReportEditorFieldsCollection::forget);
    connectMoves(field);
    allItems.insert(name, field);
    return field;
}

void CReportEditorFieldsCollection::connectMoves(CReportEditorField *field)
{
    connect(field, &CReportEditorField::widthChanged, this, &CReportEditorFieldsCollection::onFieldWidthChanged);
    connect(field, &CReportEditorField::moveStarted, this, &CReportEditorFieldsCollection::onFieldMoveStarted);
    connect(field, &CReportEditorField::moveFinished, this, &CReportEditorFieldsCollection::onFieldMoveFinished);
    connect(field, &CReportEditorField::sortmentChanged, this, &CReportEditorFieldsCollection::onFieldSortChanged);
    connect(field, &CReportEditorField::sortOrderChanged, this, &CReportEditorFieldsCollection::onFieldSortChanged);
}

// The counts give the position: with two groups and three columns the new column gets level 2 and
// cell 3. setCell() must precede the insert, which reads the key back from the field.
CReportEditorField *CReportEditorFieldsCollection::appendSectionField(const QString &name, const QString &definition)
{
    CReportEditorField *field = createField(CReportEditor::Section, name, definition);
    connect(field, &CReportEditorField::enableChanged, this, &CReportEditorFieldsCollection::onFieldEnableChanged);
    connect(field, &CReportEditorField::levelChanged, this, &CReportEditorFieldsCollection::onFieldLevelChanged);
    field->setLevel(groupsByLevel.size());
    field->setCell(columnsByCell.size());
    columnsByCell.insert(field->cell(), field);
    return field;
}

// With two groups present the new one gets level 2. It has to be in groupsByLevel before the loop,
// so that the size is 3 and the columns move from level 2 to 3.
CReportEditorField *CReportEditorFieldsCollection::appendGroupField(const QString &name, const QString &definition)
{
    CReportEditorField *field = createField(CReportEditor::Section, name, definition);
    connect(field, &CReportEditorField::enableChanged, this, &CReportEditorFieldsCollection::onFieldEnableChanged);
    connect(field, &CReportEditorField::levelChanged, this, &CReportEditorFieldsCollection::onFieldLevelChanged);
    field->setGroupment(true);
    field->setLevel(groupsByLevel.size());
    groupsByLevel.insert(field->level(), field);
    // Columns always sit one level below the last group.
    for (CReportEditorField *column : qAsConst(columnsByCell))
        column->setLevel(groupsByLevel.size());
    return field;
}

CReportEditorField *CReportEditorFieldsCollection::appendIndicatorField(const QString &name, const QString &definition)
{
    CReportEditorField *field = createField(CReportEditor::Indicator, name, definition);
    field->setLevel(0);
    field->setCell(indicatorsByCell.size());
    indicatorsByCell.insert(field->cell(), field);
    return field;
}

// Refiles section fields under the levels and cells they report now. Disabled fields are included
// and still count toward the next position; indicatorsByCell stays as it is.
void CReportEditorFieldsCollection::updateLevels()
{
    groupsByLevel.clear();
    columnsByCell.clear();
    for (CReportEditorField *field : qAsConst(allItems)) {
        if (field->isIndicator())
            continue;
        if (field->groupment())
            groupsByLevel.insert(field->level(), field);
        else
            columnsByCell.insert(field->cell(), field);
    }
}

// Empties the maps without deleting a field; the next append starts again at level 0 and cell 0.
void CReportEditorFieldsCollection::clearItems()
{
    allItems.clear();
    groupsByLevel.clear();
    columnsByCell.clear();
    indicatorsByCell.clear();
}

void CReportEditorFieldsCollection::refrashTemplate()
{
    emit needRefrashTemplate();
}

CReportEditorFieldsCollection::Positions CReportEditorFieldsCollection::groups() const
{
    Positions result;
    for (CReportEditorField *field : allItems) {
        if (field->isSection() && field->groupment() && field->enable())
            result.insert(field->level(), field);
    }
    return result;
}

CReportEditorFieldsCollection::Positions CReportEditorFieldsCollection::fields() const
{
    Positions result;
    for (CReportEditorField *field : allItems) {
        if (field->isSection() && !field->groupment() && field->enable())
            result.insert(field->cell(), field);
    }
    return result;
}

CReportEditorFieldsCollection::Positions CReportEditorFieldsCollection::indicators() const
{
    Positions result;
    for (CReportEditorField *field : allItems) {
        if (field->isIndicator() && field->enable())
            result.insert(field->cell(), field);
    }
    return result;
}

// QObject emits destroyed() from its own destructor, when the derived parts are already gone, so
// the pointer is only compared and not read through.
void CReportEditorFieldsCollection::forget(QObject *field)
{
    for (auto it = allItems.begin(); it != allItems.end();) {
        if (it.value() == field)
            it = allItems.erase(it);
        else
            ++it;
    }
    dropFrom(groupsByLevel, field);
    dropFrom(columnsByCell, field);
    dropFrom(indicatorsByCell, field);
}

// Describes the same enabled fields twice: "editor" entries name the groups of their aggregators,
// while "viewer" groups and results point to fields by index.
QString CReportEditorFieldsCollection::settings() const
{
    const Positions groupFields = groups();
    const Positions columnFields = fields();
    const Positions indicatorFields = indicators();

    // Field number -> index of its viewer entry, in group, column, indicator order.
    QMap<int, int> numbering;
    // A group numbered 7, columns 3 and 5 and an indicator 9 get the indices 0, 1, 2 and 3. Fields
    // that share a number share one index.
    for (const Positions *kind : { &groupFields, &columnFields, &indicatorFields }) {
        for (CReportEditorField *field : *kind) {
            if (!numbering.contains(field->number()))
                numbering.insert(field->number(), numbering.size());
        }
    }
    const auto indexOf = [&numbering](const CReportEditorField *field) { return numbering.value(field->number(), 0); };

    QJsonArray editorFields;
    QJsonArray editorIndicators;
    QJsonArray viewerFields;
    QJsonArray viewerIndicators;
    QJsonArray viewerGroups;
    QJsonArray results;

    for (const Positions *kind : { &groupFields, &columnFields }) {
        for (CReportEditorField *field : *kind) {
            editorFields.append(editorEntry(field));
            viewerFields.append(field->json(indexOf(field), 0));
        }
    }
    for (CReportEditorField *indicator : indicatorFields) {
        QJsonObject entry = editorEntry(indicator);
        QJsonArray aggregators;
        for (int level = 0; level < indicator->aggregatorsCount(); ++level) {
            const QString group = indicator->aggregatorName(level);
            aggregators.append(QJsonObject{ { "group", group }, { "method", indicator->aggregatorMethod(group) } });
        }
        entry.insert(QStringLiteral("aggregators"), aggregators);
        editorIndicators.append(entry);
        viewerIndicators.append(indicator->json(indexOf(indicator), 0));
    }
    for (CReportEditorField *group : groupFields) {
        QJsonArray aggregators;
        for (CReportEditorField *indicator : indicatorFields) {
            aggregators.append(QJsonObject{ { "field", indexOf(indicator) },
                                            { "method", indicator->aggregatorMethod(group->name()) } });
        }
        viewerGroups.append(QJsonObject{ { "group", group->level() }, { "field", indexOf(group) },
                                         { "aggregators", aggregators } });
        // The group with the lowest level supplies the results: with groups at levels 0 and 1, the
        // aggregators of level 0 are copied.
        if (results.isEmpty() && group == groupFields.first())
            results = aggregators;
    }
    // Without groups there are no aggregators to copy, so each indicator gets an entry with method
    // 1.
    if (groupFields.isEmpty()) {
        for (CReportEditorField *indicator : indicatorFields)
            results.append(QJsonObject{ { "field", indexOf(indicator) }, { "method", 1 } });
    }

    const QJsonObject settings{
        { "editor", QJsonObject{ { "fields", editorFields }, { "indicators", editorIndicators } } },
        { "viewer", QJsonObject{ { "fields", viewerFields },
                                 { "indicators", viewerIndicators },
                                 { "groups", viewerGroups },
                                 { "results", results } } },
    };
    return QString::fromUtf8(QJsonDocument(settings).toJson(QJsonDocument::Indented));
}

// QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed open
// or write leaves an existing template as it was.
bool CReportEditorFieldsCollection::writeTemplateFile(const QString &url, const QString &text) const
{
    const QString path = templateFileName(localPath(url));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        qCWarning(lcReportEditor).noquote() << "CReportEditorFieldsCollection::writeTemplateFile()" << path
                                            << file.errorString();
        return false;
    }
    return true;
}

// Opens the name as given, without adding the suffix as writeTemplateFile() does. An empty file
// also yields an empty string; only the logged warning tells a failure apart.
QString CReportEditorFieldsCollection::readTemplateFile(const QString &url) const
{
    QFile file(localPath(url));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcReportEditor).noquote() << "CReportEditorFieldsCollection::readTemplateFile()" << file.fileName()
                                            << file.errorString();
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// Returns a URL, which localPath() turns back into a path on reading or writing. A missing suffix
// is added only by writeTemplateFile().
QString CReportEditorFieldsCollection::chooseTemplateFile(bool forExport, const QString &title) const
{
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString filter = QStringLiteral("Tessarin report file (* .trp)");
    const QString chosen = forExport ? FilePicker::saveFileName(title, start, filter)
                                     : FilePicker::openFileName(title, start, filter);
    return chosen.isEmpty() ? QString() : QUrl::fromLocalFile(chosen).toString();
}

// sender() is set only while a slot runs in answer to a signal. After a direct call of such a slot
// the result is null, and the forwarded signal carries that null.
CReportEditorField *CReportEditorFieldsCollection::senderField() const
{
    return qobject_cast<CReportEditorField *>(sender());
}

void CReportEditorFieldsCollection::onFieldMoveStarted() { emit fieldMoveStarted(senderField()); }
void CReportEditorFieldsCollection::onFieldMoveFinished() { emit fieldMoveFinished(senderField()); }
void CReportEditorFieldsCollection::onFieldWidthChanged() { emit fieldWidthChanged(senderField()); }
void CReportEditorFieldsCollection::onFieldSortChanged() { emit fieldSortChanged(senderField()); }
void CReportEditorFieldsCollection::onFieldLevelChanged() {}

void CReportEditorFieldsCollection::onFieldEnableChanged()
{
    CReportEditorField *field = senderField();
    // The maps are rebuilt before the signal goes out, so a listener that appends a field gets its
    // position from current counts.
    if (field && field->isSection())
        updateLevels();
    emit fieldEnableChanged(field);
}

// The comparison is case-sensitive: "sales" becomes "sales.trp" and "sales.trp" stays.
QString templateFileName(const QString &chosen)
{
    return chosen.endsWith(templateSuffix) ? chosen : chosen + templateSuffix;
}
