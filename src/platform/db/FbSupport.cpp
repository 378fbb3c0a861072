/*
 * Bridges the Firebird OO API to the data layer. Status errors become thrown DbError exceptions,
 * clean-up calls swallow their own failures, and blobs are read and written in 32 KiB segments.
 * Status throws from checkException when a call left errors, so any call made with it in readBlob
 * and writeBlob may throw, while QuietStatus only records the failure. The master's utility
 * interface is fetched once and shared.
 */
#include "platform/db/FbSupport.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <vector>

namespace fb {

Firebird::IUtil *util()
{
    static Firebird::IUtil *const instance = firebirdMaster()->getUtilInterface();
    return instance;
}

namespace {

// The codes and arguments of a status vector, entry by entry.
DbError::EngineStatus parseStatus(const intptr_t *p)
{
    DbError::EngineStatus entries;
    // Arguments that come before any error code get an empty entry to attach to.
    auto current = [&entries]() -> DbError::StatusEntry & {
        if (entries.empty())
            entries.emplace_back();
        return entries.back();
    };
    while (*p != isc_arg_end) {
        const intptr_t kind = p[0];
        switch (kind) {
        case isc_arg_gds:
            entries.push_back({long(p[1]), {}, {}, 0});
            break;
        case isc_arg_string:
            current().texts.append(QString::fromUtf8(reinterpret_cast<const char *>(p[1])));
            break;
        case isc_arg_interpreted:
            entries.push_back({0, {QString::fromUtf8(reinterpret_cast<const char *>(p[1]))}, {}, 0});
            break;
        case isc_arg_cstring:
            // A counted string takes three slots (kind, length, pointer), hence the extra step
            // past the length.
            current().texts.append(QString::fromUtf8(reinterpret_cast<const char *>(p[2]), qsizetype(p[1])));
            ++p;
            break;
        case isc_arg_number:
            current().numbers.push_back(long(p[1]));
            break;
        case isc_arg_unix:
            current().osError = int(p[1]);
            break;
        default:  // SQL state, Windows error codes
            break;
        }
        // Every other argument takes two slots: its kind and one value.
        p += 2;
    }
    return entries;
}

}  // namespace

void raise(Firebird::IStatus *status)
{
    char buffer[2048];
    // The engine's full text is formatted into a 2048-byte buffer, and the raw vector also
    // supplies the SQL code and the parsed entries.
    util()->formatStatus(buffer, sizeof buffer, status);
    const intptr_t *errors = status->getErrors();
    const ISC_STATUS *vector = reinterpret_cast<const ISC_STATUS *>(errors);
    throw DbError::fromEngine(QString::fromUtf8(buffer).trimmed(), int(isc_sqlcode(vector)), parseStatus(errors));
}

KeepSignalHandlers::KeepSignalHandlers()
{
    ::sigaction(SIGINT, nullptr, &m_interrupt);
    ::sigaction(SIGTERM, nullptr, &m_terminate);
}

KeepSignalHandlers::~KeepSignalHandlers()
{
    ::sigaction(SIGINT, &m_interrupt, nullptr);
    ::sigaction(SIGTERM, &m_terminate, nullptr);
}

Status::Status() : BaseStatusWrapper(firebirdMaster()->getStatus()) {}
Status::~Status() { dispose(); }

QuietStatus::QuietStatus() : CheckStatusWrapper(firebirdMaster()->getStatus()) {}
QuietStatus::~QuietStatus() { dispose(); }

void closeResultSet(Firebird::IResultSet *&rs)
{
    if (!rs)
        return;
    QuietStatus st;
    rs->close(&st);
    if (st.failed())
        rs->release();
    rs = nullptr;
}

void freeStatement(Firebird::IStatement *&stmt)
{
    if (!stmt)
        return;
    QuietStatus st;
    stmt->free(&st);
    if (st.failed())
        stmt->release();
    stmt = nullptr;
}

QByteArray readBlob(Firebird::IAttachment *att, Firebird::ITransaction *tr, ISC_QUAD id)
{
    Status st;
    // If the open fails, Status throws before there is a blob to release.
    Firebird::IBlob *blob = att->openBlob(&st, tr, &id, 0, nullptr);
    QByteArray data;
    char chunk[32768];
    try {
        for (;;) {
            unsigned got = 0;
            const int rc = blob->getSegment(&st, sizeof chunk, chunk, &got);
            // Any other result, including a partial segment, is appended and the loop reads on.
            if (rc == Firebird::IStatus::RESULT_NO_DATA)
                break;
            data.append(chunk, int(got));
        }
        blob->close(&st);
    } catch (...) {
        blob->release();
        throw;
    }
    return data;
}

ISC_QUAD writeBlob(Firebird::IAttachment *att, Firebird::ITransaction *tr, const QByteArray &data)
{
    Status st;
    ISC_QUAD id{};
    // createBlob fills in id, which the caller gets back to store in the row; empty data yields a
    // blob with no segments.
    Firebird::IBlob *blob = att->createBlob(&st, tr, &id, 0, nullptr);
    try {
        constexpr qsizetype segment = 32768;
        for (qsizetype pos = 0; pos < data.size(); pos += segment)
            blob->putSegment(&st, unsigned(qMin(segment, data.size() - pos)), data.constData() + pos);
        blob->close(&st);
    } catch (...) {
        QuietStatus quiet;
        // Cancelling drops the half-written blob; if even that fails, only the reference is
        // released.
        blob->cancel(&quiet);
        if (quiet.failed())
            blob->release();
        throw;
    }
    return id;
}

}  // namespace fb
