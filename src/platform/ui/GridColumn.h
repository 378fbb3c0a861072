#pragma once

#include "NumberFormat.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QAbstractItemModel;
class LookupMap;

// How a grid column shows its raw value.
enum class ColumnKind {
    Text,
    Number,    // integer or decimal, format "0" unless a format is given
    Money,     // ",0.00;-,0.00", optionally followed by " TL"
    Date,      // dd.MM.yyyy
    Time,      // hh:mm
    DateTime,  // dd.MM.yyyy hh:mm
    Check,     // 1/0 as a check box; empty is unticked
    ValueMap,  // fixed values shown as texts (1 "Gelir", "K" "Kapalı")
    Lookup,    // an id shown as a name taken from another model
    Icon,      // a picture chosen by the value ("Erkek", "Kız"; 0/1)
};

// One declared column of a DataGrid: the field it shows and how. The setters
// return the column so that a screen declares a column in one statement:
//   grid->addColumn("ISLEMTURU", "Türü", 60).valueMap({{1, "Gelir"}, {2, "Gider"}});
class GridColumn {
public:
    GridColumn(const QString &field, const QString &caption, int width, ColumnKind kind);

    GridColumn &format(const QString &numberFormat);  // for Number and Money columns
    GridColumn &money(const QString &suffix = {});    // money, e.g. money(" TL")
    GridColumn &valueMap(const QList<QPair<QVariant, QString>> &values);
    GridColumn &lookup(QAbstractItemModel *model, const QString &keyField, const QString &shownField);
    GridColumn &icons(const QList<QPair<QVariant, QIcon>> &icons);
    GridColumn &hidden();                              // hidden until the user shows it
    // In an editable grid: a column never edited (e.g. a second look-up of the
    // same key), a drop-down of fixed texts (free text allowed), and the rows and
    // header of a look-up's or choice's drop-down.
    GridColumn &readOnly();
    GridColumn &choices(const QStringList &texts);
    GridColumn &dropDownRows(int rows);
    GridColumn &listCaption(const QString &caption);
    GridColumn &band(const QString &caption);          // caption over adjacent columns

    QString field() const { return m_field; }
    QString caption() const { return m_caption; }
    int width() const { return m_width; }
    ColumnKind kind() const { return m_kind; }
    QString numberFormat() const;
    bool initiallyVisible() const { return m_visible; }
    QString bandCaption() const { return m_band; }
    bool isNumeric() const { return m_kind == ColumnKind::Number || m_kind == ColumnKind::Money; }
    bool isTemporal() const;
    bool isReadOnly() const { return m_readOnly; }
    QStringList choiceList() const { return m_choices; }
    int dropDownRowCount() const { return m_dropDownRows; }
    QString listHeader() const { return m_listCaption; }
    QAbstractItemModel *lookupModel() const { return m_lookupModel; }
    QString lookupKeyField() const { return m_lookupKey; }
    QString lookupShownField() const { return m_lookupShown; }

    QString displayText(const QVariant &value) const;  // the text the grid shows
    // What sorting and grouping compare: the shown text for value maps and
    // look-ups (the user sorts names, not hidden keys), the raw value otherwise.
    QVariant sortValue(const QVariant &value) const;
    // What the filter row matches and text exports write: the shown text, the
    // value behind an icon, 1/0 for a check box.
    QString plainText(const QVariant &value) const;
    QIcon icon(const QVariant &value) const;
    static bool isChecked(const QVariant &value);      // 1/"1"/true

private:
    QString m_field;
    QString m_caption;
    int m_width;
    ColumnKind m_kind;
    QString m_format;
    NumberFormat m_number;
    QList<QPair<QString, QString>> m_values;  // normalised key, text
    std::shared_ptr<LookupMap> m_lookup;
    QList<QPair<QString, QIcon>> m_icons;  // normalised key, picture
    bool m_visible = true;
    QString m_band;
    bool m_readOnly = false;
    QStringList m_choices;
    int m_dropDownRows = 0;  // 0: the drop-down's default
    QString m_listCaption;
    QPointer<QAbstractItemModel> m_lookupModel;
    QString m_lookupKey;
    QString m_lookupShown;
};

// A value as a comparable key: 1, 1.00, "1" and qint64 1 are the same key.
QString valueKey(const QVariant &value);
// Order of two raw values: nulls first, numbers by value, texts in Turkish
// alphabetical order ignoring case, dates and times in time order.
int compareValues(const QVariant &a, const QVariant &b);
// Index of a field among a model's horizontal headers (case-blind), -1 when absent.
int fieldColumn(const QAbstractItemModel *model, const QString &field);
