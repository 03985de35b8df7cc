#pragma once
#include <QMap>
#include <QQuickItem>

class CReportEditorField;

// The fields placed in the template designer, by name, with the counts of
// groups, columns and indicators that place the next appended field. The
// designer's field area is itself such an item.
class CReportEditorFieldsCollection : public QQuickItem
{
    Q_OBJECT
public:
    using Items = QMap<QString, CReportEditorField *>;
    using Positions = QMap<int, CReportEditorField *>;

    explicit CReportEditorFieldsCollection(QQuickItem *parent = nullptr);

    Q_INVOKABLE CReportEditorField *appendSectionField(const QString &name, const QString &definition);
    Q_INVOKABLE CReportEditorField *appendGroupField(const QString &name, const QString &definition);
    Q_INVOKABLE CReportEditorField *appendIndicatorField(const QString &name, const QString &definition);
    Q_INVOKABLE QMap<QString, CReportEditorField *> items() const { return allItems; }
    // Indented JSON of {"viewer", "editor"} built from the enabled fields.
    Q_INVOKABLE QString settings() const;
    Q_INVOKABLE void updateLevels();
    Q_INVOKABLE void clearItems();
    Q_INVOKABLE void refrashTemplate();

    // The template file: ".trp" is appended to a name that lacks it; the
    // text is written as UTF-8. False, with the reason logged, when the file
    // cannot be written.
    Q_INVOKABLE bool writeTemplateFile(const QString &url, const QString &text) const;
    // The file's UTF-8 text; empty when it cannot be read.
    Q_INVOKABLE QString readTemplateFile(const QString &url) const;
    // The operator picks a template file through the shell's file picker,
    // starting on the desktop: for export any name, for import an existing
    // file. The chosen file's URL, or empty when the dialog was cancelled.
    Q_INVOKABLE QString chooseTemplateFile(bool forExport, const QString &title) const;

    // The enabled grouped column fields by level, ungrouped ones by cell and
    // indicators by cell, computed from the items; the later name wins a tie.
    Positions groups() const;
    Positions fields() const;
    Positions indicators() const;

    // Drops a released field from every map.
    void forget(QObject *field);

signals:
    void fieldMoveStarted(CReportEditorField *field);
    void fieldMoveFinished(CReportEditorField *field);
    void fieldWidthChanged(CReportEditorField *field);
    void fieldEnableChanged(CReportEditorField *field);
    void fieldSortChanged(CReportEditorField *field);
    void needRefrashTemplate();

public slots:
    void onFieldMoveStarted();
    void onFieldMoveFinished();
    void onFieldWidthChanged();
    void onFieldEnableChanged();
    void onFieldSortChanged();
    void onFieldLevelChanged();

private:
    CReportEditorField *createField(int type, const QString &name, const QString &definition);
    void connectMoves(CReportEditorField *field);
    CReportEditorField *senderField() const;

    Items allItems;
    Positions groupsByLevel;
    Positions columnsByCell;
    Positions indicatorsByCell;
};

// The template file name for a chosen one: ".trp" appended unless present.
QString templateFileName(const QString &chosen);
