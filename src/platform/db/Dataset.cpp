/*
 * Runs a select in a transaction, fetches every row at open into packed form held in an arena, and
 * moves a current-row cursor through Browse, Edit and Insert states. An edit works on a QVariant
 * buffer beside a copy of the original row. post writes it through RowWriter by the key column,
 * refreshes it and repacks it into the arena, while cancel simply drops the buffer. Blob columns
 * can be deferred and read by key when first asked for. A master link copies the master's current
 * field values into parameters and reopens the dataset on the master's scroll or close. Walks hold
 * back afterScroll and bring the cursor back to its home row, and the reset, insert and remove
 * signal pairs bracket each row change for views.
 */
#include "platform/db/Dataset.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/DbErrorText.h"
#include "platform/db/DeferredBlobs.h"
#include "platform/db/Decimal.h"
#include "platform/db/FieldCheck.h"
#include "platform/db/NamedStatement.h"
#include "platform/db/RowStore.h"
#include "platform/db/RowWriter.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QLocale>
#include <QPointer>

namespace {

// Brings a value typed into an editor to the field's own type, so that value()
// reads back what the database will store; what does not convert is kept as given
// and the database reports it at post.
QVariant normalized(const DatasetField &f, const QVariant &v)
{
    if (isSqlNull(v))
        return QVariant();
    // Empty text for a non-text field means NULL, so clearing a number editor stores NULL instead
    // of failing a conversion; for a string field "" stays an empty string.
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty() && f.type != QMetaType::QString)
        return QVariant();
    // Decimals are brought to the field's scale: for a scale-2 field the integer 7 becomes
    // Decimal(7,0) rescaled to 7.00.
    if (f.type == QMetaType::Type(qMetaTypeId<Decimal>())) {
        if (v.typeId() == qMetaTypeId<Decimal>())
            return QVariant::fromValue(v.value<Decimal>().rescaled(f.scale));
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return QVariant::fromValue(Decimal::fromDouble(v.toDouble(), f.scale));
        bool ok = false;
        const Decimal d = v.typeId() == QMetaType::QString ? Decimal::fromString(v.toString(), f.scale, &ok)
                                                           : Decimal(v.toLongLong(&ok), 0).rescaled(f.scale);
        return ok ? QVariant::fromValue(d) : v;
    }
    if (v.typeId() == int(f.type))
        return v;
    QVariant converted = v;
    // Checked before the generic conversion, so true and false reach an integer field as 1 and 0.
    if (f.type == QMetaType::Int && v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    // convert returns false when it fails, and then the value comes back exactly as given.
    if (converted.convert(QMetaType(f.type)))
        return converted;
    return v;
}

}  // namespace

struct Dataset::Private {
    Dataset *q = nullptr;
    Transaction *tr = nullptr;
    QString selectSql;
    QString updateTable;
    QString keyColumn = QStringLiteral("ID");
    QString generator;
    ParamMap params;
    NamedStatement select;
    RowWriter writer;
    DeferredBlobs blobs;
    FetchObserver fetchObserver;

    QHash<QString, QString> captions;  // by upper-case field name
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> postChecks;

    QPointer<Dataset> master;
    QStringList masterFields;
    QStringList masterParams;
    std::vector<QMetaObject::Connection> masterLinks;

    State state = State::Inactive;
    std::vector<FieldInfo> infos;
    std::vector<DatasetField> fields;
    QHash<QString, int> fieldByName;
    RowCodec codec;
    RowArena arena;
    // Each row points into the arena. storeRow adds a fresh packed copy and repoints the row, and
    // only discardRows clears the arena.
    std::vector<const unsigned char *> rows;
    std::vector<unsigned char> scratch;
    // -1 means no current row; eof is tracked separately so that next() past the last row can set
    // it while current stays put.
    int current = -1;
    bool eof = true;
    std::vector<QVariant> buffer;  // the row being edited or inserted
    std::vector<QVariant> original;  // the row as its edit began: what an update compares with
    int returnRow = -1;            // current row before an insert started

    // A walk (DatasetWalk) holds afterScroll and brings its home row back.
    int walkDepth = 0;
    int walkHome = -1;
    bool walkHomeEof = true;
    bool walkLostHome = false;     // reopened, or the home row deleted, meanwhile
    bool walkEdited = false;       // rows edited meanwhile: bound editors showed them

    // An insert sits one past the stored rows: with 5 stored rows the pending row is 5 and
    // visibleRows is 6.
    int pendingRow() const { return state == State::Insert ? int(rows.size()) : current; }
    int visibleRows() const { return int(rows.size()) + (state == State::Insert ? 1 : 0); }

    void requireOpen() const
    {
        if (state == State::Inactive)
            throw DbError(QStringLiteral("Veri kümesi açık değil."));
    }

    QString caption(int field) const
    {
        const QString &name = fields[size_t(field)].name;
        // Falls back to the field's own name when no caption was set.
        return captions.value(name.toUpper(), name);
    }

    // Names the field in an engine error by its caption, where the engine named the column.
    void nameField(DbError &error) const
    {
        QStringList named;
        for (const QString &column : error.columns()) {
            // A column that is not one of the dataset's fields keeps the engine's name.
            const int field = writer.fieldOfColumn(column);
            named.append(field >= 0 ? caption(field) : column);
        }
        if (!named.isEmpty())
            error.setFieldCaption(named.join(QLatin1String(", ")));
    }

    void requireStorable(const std::vector<QVariant> &values, const std::vector<int> &written) const
    {
        for (int field : written)
            FieldCheck::requireStorable(fields[size_t(field)], caption(field), values[size_t(field)]);
    }

    int requireField(const QString &name) const
    {
        const int index = fieldByName.value(name.toUpper(), -1);
        if (index < 0)
            throw DbError(QStringLiteral("'%1' alanı bulunamadı.").arg(name));
        return index;
    }

    void setState(State s)
    {
        if (state == s)
            return;
        // Any state change during a walk marks it edited, so that endWalk re-emits afterScroll for
        // the home row.
        walkEdited = walkEdited || walkDepth > 0;
        state = s;
        Q_EMIT q->stateChanged(s);
    }

    // Must follow select.exec, because it reads the statement's outputs. Both the writer and the
    // blobs setup need those outputs, and the blobs also need the writer's key field. Deferred
    // fields are marked on the codec before any row is packed.
    void describe()
    {
        infos = select.statement().outputs();
        codec.setFields(infos);
        fields.clear();
        fieldByName.clear();
        if (!updateTable.isEmpty())
            writer.setup(tr, updateTable, keyColumn, selectSql, infos);
        blobs.setup(tr, updateTable, keyColumn, infos, updateTable.isEmpty() ? -1 : writer.keyField(),
                    [this](int field) { return writer.isWritable(field); });
        for (int field : blobs.fields())
            codec.setDeferred(field);
        for (size_t i = 0; i < infos.size(); ++i) {
            const FieldInfo &info = infos[i];
            DatasetField f;
            f.name = info.name;
            f.type = info.variantType();
            // The engine gives decimal scale as a negative count, so -2 becomes 2 digits after the
            // point.
            f.scale = info.scale < 0 ? -info.scale : 0;
            f.length = info.characters();
            f.readOnly = updateTable.isEmpty() || !writer.isWritable(int(i));
            f.turkishCodePage = !f.readOnly && writer.storesWin1254(int(i));
            fields.push_back(f);
            // With duplicate names the first column wins, so a lookup by name reaches the leftmost
            // one.
            if (!fieldByName.contains(f.name.toUpper()))
                fieldByName.insert(f.name.toUpper(), int(i));
        }
    }

    // False when the fetch observer stopped it.
    bool fetchAll()
    {
        constexpr size_t observerStep = 2000;
        Statement &s = select.statement();
        Firebird::IAttachment *att = tr->database()->attachment();
        Firebird::ITransaction *handle = tr->handle();
        while (s.fetch()) {
            codec.packMessage(s.row(), att, handle, scratch);
            rows.push_back(arena.add(scratch));
            // Every 2000 rows the observer gets the count so far; a false return stops the fetch,
            // and open then discards the rows.
            if (fetchObserver && rows.size() % observerStep == 0 && !fetchObserver(int(rows.size())))
                return false;
        }
        return true;
    }

    void discardRows()
    {
        select.statement().closeCursor();
        rows.clear();
        rows.shrink_to_fit();
        arena.clear();
        blobs.clear();
    }

    // A stored value; a blob the open left unread is read now by the row's key.
    QVariant cell(int row, int column) const
    {
        const unsigned char *packed = rows[size_t(row)];
        // A deferred blob is fetched by the value of the row's key field, so it needs a key
        // column.
        if (codec.isUnread(packed, column))
            return blobs.read(column, codec.value(packed, writer.keyField()));
        return codec.value(packed, column);
    }

    void storeRow(int row)
    {
        walkEdited = walkEdited || walkDepth > 0;
        codec.packValues(buffer, scratch);
        const unsigned char *packed = arena.add(scratch);
        // An index equal to the row count appends the row, as a posted insert does; any other
        // index replaces the row in place.
        if (row == int(rows.size()))
            rows.push_back(packed);
        else
            rows[size_t(row)] = packed;
    }

    std::vector<QVariant> decodeRow(int row) const
    {
        std::vector<QVariant> values(fields.size());
        for (size_t c = 0; c < fields.size(); ++c)
            values[c] = cell(row, int(c));
        return values;
    }

    void scrolled()
    {
        if (walkDepth == 0)
            Q_EMIT q->afterScroll();
    }

    void moveTo(int row)
    {
        current = row;
        eof = row < 0;
        scrolled();
    }

    // The parameter values the master's current row gives, by parameter name.
    std::vector<std::pair<QString, QVariant>> masterValues() const
    {
        // Parameters pair with master fields by position, and entries past the shorter list are
        // ignored; without a master row each parameter gets a null value.
        std::vector<std::pair<QString, QVariant>> values;
        Dataset *m = master.data();
        const bool hasRow = m && m->isOpen() && m->currentRow() >= 0;
        for (int i = 0; i < masterParams.size() && i < masterFields.size(); ++i)
            values.emplace_back(masterParams[i].toUpper(), hasRow ? m->value(masterFields[i]) : QVariant());
        return values;
    }

    void followMaster()
    {
        Dataset *m = master.data();
        if (!m)
            return;
        for (auto &[name, value] : masterValues())
            params[name] = value;
        // An open master reopens this dataset with the new parameters, while a closed master
        // simply closes it.
        if (m->isOpen()) {
            q->close();
            q->open();
        } else {
            q->close();
        }
    }
};

Dataset::Dataset(Transaction *tr, QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{
    d->q = this;
    d->tr = tr;
    // The dataset closes itself when its database is about to disconnect.
    connect(tr->database(), &Database::aboutToDisconnect, this, &Dataset::close);
}

Dataset::~Dataset() = default;

void Dataset::setSelectSql(const QString &sql)
{
    if (isOpen())
        close();
    d->selectSql = sql;
    d->select.setSql(sql);
    // The writer is set up from the SQL and the table at describe, so it is reset whenever either
    // changes.
    d->writer.reset();
}

QString Dataset::selectSql() const { return d->selectSql; }

void Dataset::setUpdateTable(const QString &table, const QString &keyField)
{
    if (isOpen())
        close();
    d->updateTable = table;
    d->keyColumn = keyField;
    d->writer.reset();
}

QString Dataset::updateTable() const { return d->updateTable; }
void Dataset::setGenerator(const QString &generator) { d->generator = generator; }
Transaction *Dataset::transaction() const { return d->tr; }

QVariant &Dataset::param(const QString &name)
{
    // Returns a reference for assignment, and a name not yet present is inserted as null.
    return d->params[name.toUpper()];
}

void Dataset::setMaster(Dataset *master, const QStringList &masterFields, const QStringList &params)
{
    // The old connections are dropped first, so a previous master no longer drives this dataset.
    for (const auto &link : d->masterLinks)
        disconnect(link);
    d->masterLinks.clear();
    d->master = master;
    d->masterFields = masterFields;
    d->masterParams = params;
    if (!master)
        return;
    auto follow = [this] { d->followMaster(); };
    d->masterLinks.push_back(connect(master, &Dataset::afterScroll, this, follow));
    d->masterLinks.push_back(connect(master, &Dataset::afterClose, this, follow));
    // A master's afterScroll is held back during its walk, so the detail catches up when the walk
    // ends.
    d->masterLinks.push_back(connect(master, &Dataset::walkEnded, this, &Dataset::syncWithMaster));
    if (master->isOpen())
        d->followMaster();
}

void Dataset::open()
{
    if (isOpen())
        return;
    // When exec throws, no reset signals are emitted and the state stays Inactive.
    d->select.exec(d->tr, d->params);
    Q_EMIT rowsAboutToReset();
    bool complete = false;
    try {
        d->describe();
        complete = d->fetchAll();
    } catch (...) {
        // rowsReset still follows rowsAboutToReset, so views see a balanced pair and an empty
        // dataset.
        d->discardRows();
        Q_EMIT rowsReset();
        throw;
    }
    // A fetch stopped by the observer returns without an error and leaves the dataset closed.
    if (!complete) {
        d->discardRows();
        Q_EMIT rowsReset();
        return;
    }
    d->setState(State::Browse);
    Q_EMIT rowsReset();
    Q_EMIT afterOpen();
    // The cursor goes to the first row, or to -1 when the result is empty; moveTo emits
    // afterScroll unless a walk is running.
    d->moveTo(d->rows.empty() ? -1 : 0);
}

void Dataset::close()
{
    if (!isOpen())
        return;
    Q_EMIT rowsAboutToReset();
    d->buffer.clear();
    d->original.clear();
    d->discardRows();
    // Closing during a walk loses its home row, so endWalk does not try to restore it.
    if (d->walkDepth > 0)
        d->walkLostHome = true;
    d->current = -1;
    d->eof = true;
    d->setState(State::Inactive);
    Q_EMIT rowsReset();
    Q_EMIT afterClose();
}

bool Dataset::isOpen() const { return d->state != State::Inactive; }

void Dataset::setFetchObserver(FetchObserver observer) { d->fetchObserver = std::move(observer); }

void Dataset::reopen()
{
    const int keyField = d->writer.keyField();
    // The key is taken only when no edit is pending; after the reopen, a row that no longer exists
    // is simply not found, and the cursor stays where open put it.
    const QVariant key = keyField >= 0 && currentRow() >= 0 && !isEditing() ? value(currentRow(), keyField) : QVariant();
    close();
    open();
    if (!key.isNull())
        locateKey(key);
}

void Dataset::refreshRow()
{
    d->requireOpen();
    // A pending edit is cancelled, but a pending insert makes the method return unchanged.
    if (d->state == State::Edit)
        cancel();
    if (d->current < 0 || isEditing())
        return;
    const int keyField = d->writer.keyField();
    std::vector<QVariant> values = d->decodeRow(d->current);
    // A false result means the row is no longer in the database.
    if (!d->writer.refresh(keyField >= 0 ? values[size_t(keyField)] : QVariant(), d->params, values))
        throw DbError(DbError::Kind::RowDeleted, DbErrorText::rowDeleted());
    d->buffer = std::move(values);
    d->storeRow(d->current);
    d->buffer.clear();
    d->original.clear();
    Q_EMIT rowChanged(d->current);
}

int Dataset::rowCount() const { return d->visibleRows(); }
int Dataset::currentRow() const { return d->current; }

bool Dataset::setCurrentRow(int row)
{
    // The cursor cannot move while editing, and the bounds include a pending insert row.
    if (!isOpen() || isEditing() || row < 0 || row >= rowCount())
        return false;
    // Moving to the same row emits afterScroll only when eof was set, for example after next() ran
    // past the last row.
    if (row != d->current || d->eof)
        d->moveTo(row);
    return true;
}

void Dataset::first() { setCurrentRow(0); }
void Dataset::last() { setCurrentRow(rowCount() - 1); }

bool Dataset::next()
{
    if (setCurrentRow(d->current + 1))
        return true;
    // Stepping past the last row sets eof but keeps current on that row.
    if (!isEditing())
        d->eof = true;
    return false;
}

bool Dataset::prior() { return setCurrentRow(d->current - 1); }
bool Dataset::isEof() const { return d->eof || rowCount() == 0; }

bool Dataset::locate(const QString &field, const QVariant &value, Qt::CaseSensitivity cs, bool partial)
{
    d->requireOpen();
    const int column = d->requireField(field);
    // A case-insensitive or partial search compares text. Folding uses Turkish casing, so "I"
    // lowers to "ı".
    const bool asText = cs == Qt::CaseInsensitive || partial;
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    auto fold = [&](const QString &s) { return cs == Qt::CaseInsensitive ? turkish.toLower(s) : s; };
    const QString wanted = fold(value.toString());
    // Only stored rows are searched; a pending insert is never matched.
    for (int row = 0; row < int(d->rows.size()); ++row) {
        const QVariant v = d->cell(row, column);
        bool match;
        if (asText) {
            const QString text = fold(v.toString());
            match = partial ? text.startsWith(wanted) : text == wanted;
        } else {
            // Variants that are equal match, and so do two non-null values with the same text, so
            // the integer 5 matches "5".
            match = v == value || (!v.isNull() && !value.isNull() && v.toString() == value.toString());
        }
        if (match)
            return setCurrentRow(row);
    }
    return false;
}

bool Dataset::locateKey(const QVariant &key)
{
    const int keyField = d->writer.keyField();
    return keyField >= 0 && locate(d->fields[size_t(keyField)].name, key);
}

bool Dataset::isWalking() const { return d->walkDepth > 0; }

void Dataset::beginWalk()
{
    // Walks can nest; only the outermost one records the home row and clears the walk flags.
    if (d->walkDepth++ > 0)
        return;
    d->walkHome = d->current;
    d->walkHomeEof = d->eof;
    d->walkLostHome = false;
    d->walkEdited = false;
}

void Dataset::endWalk()
{
    if (d->walkDepth == 0 || --d->walkDepth > 0)
        return;
    // Home -1 still exists only when the dataset is empty; home 3 needs at least 4 rows.
    const bool homeExists = d->walkHome >= 0 ? d->walkHome < rowCount() : rowCount() == 0;
    if (!d->walkLostHome && !isEditing() && homeExists) {
        d->current = d->walkHome;
        d->eof = d->walkHomeEof;
        if (d->walkEdited)
            Q_EMIT afterScroll();  // editors showed the rows the walk changed: back to the home row
    } else if (d->walkLostHome || d->current != d->walkHome) {
        Q_EMIT afterScroll();  // the screen catches up with where the walk left the rows
    }
    Q_EMIT walkEnded();
}

void Dataset::syncWithMaster()
{
    Dataset *m = d->master.data();
    if (!m)
        return;
    // The dataset is in step only if it is open exactly when the master is and every parameter
    // equals the master's value with the same nullness.
    bool current = isOpen() == m->isOpen();
    for (const auto &[name, value] : d->masterValues())
        current = current && d->params[name] == value && d->params[name].isNull() == value.isNull();
    if (!current)
        d->followMaster();
}

int Dataset::fieldCount() const { return int(d->fields.size()); }
const DatasetField &Dataset::field(int index) const { return d->fields.at(size_t(index)); }
int Dataset::fieldIndex(const QString &name) const { return d->fieldByName.value(name.toUpper(), -1); }

QStringList Dataset::fieldNames() const
{
    QStringList names;
    for (const DatasetField &f : d->fields)
        names.append(f.name);
    return names;
}

void Dataset::setFieldCaption(const QString &field, const QString &caption)
{
    d->captions.insert(field.toUpper(), caption);
}

QString Dataset::fieldCaption(const QString &field) const
{
    // Unlike the internal caption lookup, this one falls back to the upper-cased name.
    return d->captions.value(field.toUpper(), field.toUpper());
}

QVariant Dataset::value(const QString &field) const
{
    d->requireOpen();
    const int column = d->requireField(field);
    return d->current < 0 ? QVariant() : value(d->current, column);
}

QVariant Dataset::value(int row, int column) const
{
    if (column < 0 || column >= fieldCount() || row < 0 || row >= rowCount())
        return QVariant();
    // The pending row is read from the edit buffer rather than from the stored rows.
    if (isEditing() && row == d->pendingRow())
        return d->buffer[size_t(column)];
    return d->cell(row, column);
}

void Dataset::setValue(const QString &field, const QVariant &value)
{
    d->requireOpen();
    const int column = d->requireField(field);
    // Setting a value starts an edit implicitly, and edit throws when there is no current row.
    if (!isEditing())
        edit();
    QVariant &slot = d->buffer[size_t(column)];
    const DatasetField &f = d->fields[size_t(column)];
    const QVariant v = FieldCheck::readable(f, d->caption(column), value, normalized(f, value));
    // An unchanged value emits no valueChanged.
    if (slot == v && slot.isNull() == v.isNull())
        return;
    slot = v;
    Q_EMIT valueChanged(d->pendingRow(), column);
}

Dataset::State Dataset::state() const { return d->state; }

void Dataset::append()
{
    d->requireOpen();
    // A pending edit is posted first; if that post throws, no new row is started.
    if (isEditing())
        post();
    std::vector<QVariant> fresh(d->fields.size());
    const int keyField = d->writer.keyField();
    if (!d->generator.isEmpty() && keyField >= 0)
        fresh[size_t(keyField)] = d->tr->database()->nextGeneratorValue(d->generator);
    d->buffer = std::move(fresh);
    d->returnRow = d->current;
    // Emitted while rowCount still counts only the stored rows; after setState, rowCount includes
    // the pending row.
    Q_EMIT rowAboutToBeInserted(int(d->rows.size()));
    d->setState(State::Insert);
    Q_EMIT rowInserted(d->pendingRow());
    d->current = d->pendingRow();
    d->eof = false;
    Q_EMIT newRecord();
    d->scrolled();
}

void Dataset::edit()
{
    d->requireOpen();
    if (isEditing())
        return;
    if (d->current < 0)
        throw DbError(QStringLiteral("Düzenlenecek kayıt yok."));
    d->buffer = d->decodeRow(d->current);
    d->original = d->buffer;
    d->setState(State::Edit);
}

void Dataset::addPostCheck(QObject *owner, std::function<void()> check)
{
    d->postChecks.emplace_back(owner, std::move(check));
}

void Dataset::post()
{
    if (!isEditing())
        return;
    // Checks whose owner has been destroyed are dropped; a check that throws stops the post before
    // beforePost.
    std::erase_if(d->postChecks, [](const auto &check) { return check.first.isNull(); });
    for (const auto &check : d->postChecks)
        check.second();
    Q_EMIT beforePost();
    const int keyField = d->writer.keyField();
    const int row = d->pendingRow();
    // The buffer is changed only after every statement succeeded, so a failed
    // post leaves the user's values and the state as they were.
    std::vector<QVariant> values = d->buffer;
    QVariant key;
    try {
        if (d->state == State::Insert) {
            std::vector<int> written;
            // An insert writes only writable fields that hold a value, and only those are checked.
            for (int field = 0; field < fieldCount(); ++field) {
                if (d->writer.isWritable(field) && !values[size_t(field)].isNull())
                    written.push_back(field);
            }
            d->requireStorable(values, written);
            key = d->writer.insert(values);
        } else {
            // An update checks only the fields that differ from the original row.
            d->requireStorable(values, d->writer.changedFields(values, d->original));
            key = keyField >= 0 ? values[size_t(keyField)] : QVariant();
            d->writer.update(values, d->original, [this](int field) { return d->caption(field); });
        }
    } catch (DbError &error) {
        d->nameField(error);
        throw;
    }
    // The key returned by the insert replaces the buffer's value before the row is refreshed. As
    // in refreshRow, refresh fills the values in place, so the refreshed values are what get
    // stored.
    if (keyField >= 0)
        values[size_t(keyField)] = key;
    d->writer.refresh(key, d->params, values);
    d->buffer = std::move(values);
    d->storeRow(row);
    d->buffer.clear();
    d->original.clear();
    // After an insert, the cursor lands on the new row.
    d->current = row;
    d->setState(State::Browse);
    Q_EMIT rowChanged(row);
    Q_EMIT afterPost();
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    const int row = d->pendingRow();
    const bool inserting = d->state == State::Insert;
    if (inserting)
        Q_EMIT rowAboutToBeRemoved(row);
    d->buffer.clear();
    d->original.clear();
    d->setState(State::Browse);
    if (inserting) {
        Q_EMIT rowRemoved(row);
        // After a cancelled insert the cursor returns to the row it was on, or to the last row if
        // that index no longer exists; an empty dataset gives -1 and eof.
        d->current = d->returnRow < int(d->rows.size()) ? d->returnRow : int(d->rows.size()) - 1;
        d->eof = d->current < 0;
    } else {
        Q_EMIT rowChanged(row);
    }
    Q_EMIT afterCancel();
    if (inserting)
        d->scrolled();
}

void Dataset::remove()
{
    d->requireOpen();
    if (d->state == State::Insert) {
        cancel();
        return;
    }
    // Any pending edit is dropped, and the stored row is deleted by the key in its packed form,
    // not by buffered values.
    cancel();
    if (d->current < 0)
        return;
    const int row = d->current;
    const int keyField = d->writer.keyField();
    d->writer.remove(keyField >= 0 ? d->codec.value(d->rows[size_t(row)], keyField) : QVariant());
    // Deleting a row at or before the walk's home shifts the home down by one: with home 4,
    // deleting row 2 makes it 3, and deleting row 4 loses it.
    if (d->walkDepth > 0 && row <= d->walkHome) {
        d->walkLostHome = d->walkLostHome || row == d->walkHome;
        --d->walkHome;
    }
    Q_EMIT rowAboutToBeRemoved(row);
    d->rows.erase(d->rows.begin() + row);
    Q_EMIT rowRemoved(row);
    Q_EMIT afterDelete();
    // The cursor stays at the same index and so reaches the next row, or the last row when the
    // last one was removed; an empty dataset gives -1.
    d->moveTo(qMin(row, int(d->rows.size()) - 1));
}

qint64 Dataset::storageBytes() const
{
    // Counts the arena's allocation plus the capacity of the row-pointer vector.
    return d->arena.allocatedBytes() + qint64(d->rows.capacity() * sizeof(const unsigned char *));
}

qint64 Dataset::valueBytes() const
{
    qint64 total = 0;
    for (const unsigned char *row : d->rows)
        total += d->codec.valueBytes(row);
    return total;
}
