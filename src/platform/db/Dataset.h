#pragma once

#include <QObject>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class Transaction;

// Column description of an open dataset.
struct DatasetField {
    QString name;            // upper-case, as the select returns it (alias when given)
    QMetaType::Type type;    // Int, LongLong, Double, QString, QDate, QTime, QDateTime, QByteArray; NUMERIC reads as Decimal
    int scale = 0;           // decimals of NUMERIC/DECIMAL columns
    int length = 0;          // characters of text columns
    bool readOnly = false;   // not a column of the update table (joined or computed)
    bool turkishCodePage = false;  // written to a WIN1254 column: other characters are refused
};

// The editable dataset: a select text plus an update table. Insert, update, delete
// and refresh statements are generated from the update table's own columns; only
// those columns are written. All rows are fetched on open and held compactly in
// memory. States and the edit cycle follow the desktop convention:
//   append()/edit() -> setValue() ... -> post() or cancel(); remove().
// A row inserted with ID left empty is read back with the id the database gave it.
// An update writes only the changed fields and only while the row still holds what
// was read (RowWriter): a change by another user in between is refused with DbError
// RowChanged or RowDeleted. Values are checked before any SQL runs (FieldCheck), and
// every error names the field by its caption. Errors leave the state as it was, so
// the user can correct, reload (refreshRow) or cancel.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    Q_ENUM(State)

    explicit Dataset(Transaction *tr, QObject *parent = nullptr);
    ~Dataset() override;

    // Definition (allowed while closed).
    void setSelectSql(const QString &sql);
    QString selectSql() const;
    void setUpdateTable(const QString &table, const QString &keyField = QStringLiteral("ID"));
    QString updateTable() const;
    void setGenerator(const QString &generator);  // fetched into the key when a row is started
    Transaction *transaction() const;

    // Parameters of the select, by name (case-blind); repeated names share a value.
    QVariant &param(const QString &name);
    void setParam(const QString &name, const QVariant &value) { param(name) = value; }

    // Master-detail: on every scroll of master (and when it opens) this dataset sets
    // each parameter from the master field of the same position and reopens.
    void setMaster(Dataset *master, const QStringList &masterFields, const QStringList &params);

    void open();
    // Asked every few thousand rows while open() fetches; returning false stops the
    // open and leaves the dataset closed (progress and cancel of large opens).
    using FetchObserver = std::function<bool(int rowsFetched)>;
    void setFetchObserver(FetchObserver observer);
    void close();
    bool isOpen() const;
    void reopen();   // close + open with the same parameters, back on the same key when it still exists
    void refresh() { reopen(); }
    // Re-reads the current row from the database; an edit in progress is dropped (the
    // way out after another user changed the row). Throws RowDeleted when it is gone.
    void refreshRow();

    // Navigation.
    int rowCount() const;
    bool isEmpty() const { return rowCount() == 0; }
    int currentRow() const;          // -1 when empty
    bool setCurrentRow(int row);     // posts nothing: refuses (returns false) while editing
    void first();
    void last();
    bool next();                     // false at the end
    bool prior();
    bool isEof() const;              // past the last row after next() failed, or empty
    bool locate(const QString &field, const QVariant &value,
                Qt::CaseSensitivity cs = Qt::CaseSensitive, bool partial = false);
    bool locateKey(const QVariant &key);
    // True while a DatasetWalk holds the screen's signals.
    bool isWalking() const;
    // A detail whose master moved during a walk reopens here for the master's
    // current row, when that is not the row it shows (a report's detail band).
    void syncWithMaster();

    // Fields.
    int fieldCount() const;
    const DatasetField &field(int index) const;
    int fieldIndex(const QString &name) const;   // -1 when unknown
    QStringList fieldNames() const;
    // The name a screen shows for a field (its label or column header); messages about
    // the field use it. Kept across reopens; falls back to the field's name.
    void setFieldCaption(const QString &field, const QString &caption);
    QString fieldCaption(const QString &field) const;
    QVariant value(const QString &field) const;  // of the current row, edits included
    QVariant value(int row, int column) const;   // any row (the grid's access)
    void setValue(const QString &field, const QVariant &value);  // puts a browsing dataset into Edit
    bool isNull(const QString &field) const { return value(field).isNull(); }

    // Edit cycle.
    State state() const;
    bool isEditing() const { return state() == State::Edit || state() == State::Insert; }
    void append();    // new row at the end: generator value, then newRecord() for defaults
    void edit();
    void post();
    // A check every post runs before anything is written; it throws DbError to stop the
    // post (an editor still holding text that is no value, say). It goes with `owner`.
    void addPostCheck(QObject *owner, std::function<void()> check);
    void cancel();
    void remove();    // deletes the current row in the database and from the rows

    // Memory held by the fetched rows, and the bytes their values take in their
    // natural sizes (texts as UTF-8), for measuring the row storage.
    qint64 storageBytes() const;
    qint64 valueBytes() const;

Q_SIGNALS:
    void afterOpen();
    void afterClose();
    void afterScroll();            // the current row changed (held during a walk)
    void walkEnded();              // the last walk ended; the current row is back
    void newRecord();              // a new row was started: set its defaults here
    void beforePost();
    void afterPost();
    void afterCancel();
    void afterDelete();
    void stateChanged(Dataset::State state);
    void valueChanged(int row, int column);  // a field of a row changed (edit buffer or post)
    void rowChanged(int row);                // several fields of a row changed (post, cancel, refresh)
    // For models: the row set changed shape (each change is announced first).
    void rowsAboutToReset();
    void rowsReset();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);

private:
    friend class DatasetWalk;
    void beginWalk();
    void endWalk();

    struct Private;
    std::unique_ptr<Private> d;
};
