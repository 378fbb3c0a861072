/*
 * Fills reports for print and design commands: TdmodulRapor holds the template in Rapor, a one-row
 * institution dataset published as "kurum", and the datasets and values a screen hands over.
 * prepare() collects "kurum", then every dataset registered in ReportSources, then the screen's
 * own, each later one replacing an earlier one of the same name. It resolves variables through the
 * screen's values first and then through a fixed table of getters. The getters read the open
 * student card, the print screens registered in ReportSources and the shared definition lists of
 * dModulKres, while datasetFields() and variableNames() give the designer's pickers the same
 * names.
 */
#include "reports/uKresRapor.h"

#include "data/uDmodulKres.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/ui/TurkishFormat.h"
#include "reports/ReportSources.h"
#include "reports/Yaziyla.h"
#include "session/Oturum.h"

#include <QFileInfo>
#include <functional>

// This is the one module of the program: ensureDmodulRapor creates it on first use and the
// destructor clears it, so a later call makes a fresh one.
TdmodulRapor *dmodulRapor = nullptr;

TdmodulRapor *ensureDmodulRapor()
{
    if (!dmodulRapor)
        dmodulRapor = new TdmodulRapor;
    return dmodulRapor;
}

namespace {

using Value = std::optional<QVariant>;

// A field of the current row; no value when the list is absent, closed or empty.
Value fieldOf(Dataset *dataset, const QString &name)
{
    // A field the list lacks counts like a missing list and gives no value.
    if (!dataset || !dataset->isOpen() || dataset->isEmpty() || dataset->fieldIndex(name) < 0)
        return std::nullopt;
    return dataset->value(name);
}

// Whatever a list or screen holds: an exact decimal, a number, or the text of a
// money field as users see it: "1.250,50", and "1.250" is one thousand two hundred and fifty.
std::optional<Decimal> toDecimal(const QVariant &value)
{
    const QVariant money = TurkishFormat::toMoney(value);
    if (!money.isValid())
        return std::nullopt;
    return money.value<Decimal>();
}

// Amounts in words on notes and contracts: lira and kuruş, with units.
Value inWords(const Value &amount)
{
    if (!amount)
        return std::nullopt;
    const std::optional<Decimal> d = toDecimal(*amount);
    return d ? Value(Yaziyla(0, 0, *d)) : std::nullopt;
}

Value withoutUnits(const Value &amount)
{
    if (!amount)
        return std::nullopt;
    const std::optional<Decimal> d = toDecimal(*amount);
    return d ? Value(Yaziyla(0, 1, *d)) : std::nullopt;
}

// A field as the card shows it: dates day.month.year, money with a decimal comma.
Value asText(const Value &value)
{
    if (!value)
        return std::nullopt;
    // For a Decimal only the decimal point is changed to a comma; no thousands separators are
    // added.
    if (value->metaType().id() == QMetaType::QDate)
        return value->toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (value->metaType() == QMetaType::fromType<Decimal>())
        return value->value<Decimal>().toString().replace(u'.', u',');
    return value->toString();
}

// Each card variable reads the card through these, so with no card registered they yield no value.
ReportCardContext *card() { return ReportSources::instance().card; }
Dataset *cardNotes() { return card() ? card()->reportNotes() : nullptr; }

struct NoteTotals {
    qint64 due = 0;
    qint64 paid = 0;
};

// Sums over the card's note list, reopened (and put back on the note it stood
// on) and read row by row without moving it, so the current-note variables
// still describe that note.
std::optional<NoteTotals> noteTotals()
{
    Dataset *notes = cardNotes();
    if (!notes || !notes->isOpen())
        return std::nullopt;
    // The current note's ID is taken before reopen() and located afterwards; with an empty list
    // there is no note to return to.
    const QVariant key = notes->isEmpty() ? QVariant() : notes->value(QStringLiteral("ID"));
    notes->reopen();
    if (key.isValid())
        notes->locate(QStringLiteral("ID"), key);
    const int dueField = notes->fieldIndex(QStringLiteral("VADEMIKTARI"));
    const int paidField = notes->fieldIndex(QStringLiteral("ODEMEMIKTARI"));
    NoteTotals totals;
    // Rows are read by index, not by moving the cursor, and summed as whole cents; a cell that
    // does not read as money is skipped.
    for (int row = 0; row < notes->rowCount(); ++row) {
        if (const auto due = toDecimal(notes->value(row, dueField)))
            totals.due += due->cents();
        if (const auto paid = toDecimal(notes->value(row, paidField)))
            totals.paid += paid->cents();
    }
    return totals;
}

// Totals leave as a double: 125050 cents gives 1250.5.
Value money(qint64 cents) { return Decimal::fromCents(cents).toDouble(); }

// The guardian as the card shows it: the mother when VELIANNEMI is 1, else the father.
Value guardianField(const QString &field)
{
    if (!card())
        return std::nullopt;
    const Value motherIsGuardian = fieldOf(card()->reportStudent(), QStringLiteral("VELIANNEMI"));
    // A missing VELIANNEMI, or any value other than 1, picks the father.
    Dataset *guardian = motherIsGuardian && motherIsGuardian->toInt() == 1 ? card()->reportMother()
                                                                            : card()->reportFather();
    return fieldOf(guardian, field);
}

// A name looked up by ID in one of the shared definition lists.
Value nameById(Dataset &list, const Value &id, const QString &nameField)
{
    // locate() moves the shared list's current row to the found ID; a null or missing ID, or one
    // not found, gives no value.
    if (!id || id->isNull() || !list.locate(QStringLiteral("ID"), *id))
        return std::nullopt;
    return list.value(nameField);
}

Value className(const Value &classId)
{
    if (!dModulKres)
        return std::nullopt;
    dModulKres->openSiniflar();
    return nameById(dModulKres->tblSiniflar, classId, QStringLiteral("SINIFADI"));
}

Value educationFormName(const Value &formId)
{
    if (!dModulKres)
        return std::nullopt;
    dModulKres->tblOgrenimSekli.reopen();
    return nameById(dModulKres->tblOgrenimSekli, formId, QStringLiteral("OGRENIMSEKLI"));
}

Value cardEnrolmentField(const QString &field, bool lastRow)
{
    Dataset *enrolments = card() ? card()->reportEnrolments() : nullptr;
    // With lastRow the card's enrolment list is left standing on its last row, so later reads of
    // the current enrolment see that row as well.
    if (lastRow && enrolments && enrolments->isOpen())
        enrolments->last();
    return fieldOf(enrolments, field);
}

Value screenField(ReportFieldSource *screen, const QString &name)
{
    if (!screen)
        return std::nullopt;
    const QVariant v = screen->reportField(name);
    // An invalid QVariant from the screen becomes no value, while a valid null or empty one is
    // passed on.
    return v.isValid() ? Value(v) : std::nullopt;
}

Value currentNote(const char *field) { return fieldOf(cardNotes(), QLatin1String(field)); }

Value currentContract(const char *field)
{
    return fieldOf(card() ? card()->reportContracts() : nullptr, QLatin1String(field));
}

// The name of the term the user works in, as documents date a school year.
Value activeTermName()
{
    // The term name needs a connected database and a positive term ID; an ID not found in DONEM
    // gives no value.
    if (!dModulKres || !dModulKres->db.isConnected() || Oturum.termId <= 0)
        return std::nullopt;
    Query q(&dModulKres->trOku);
    q.setSql(QStringLiteral("SELECT DONEMADI FROM DONEM WHERE ID = :donem"));
    q.param(QStringLiteral("donem")) = Oturum.termId;
    q.exec();
    return q.isEof() ? std::nullopt : Value(q.value(0).toString());
}

using Getter = std::function<Value()>;

const QHash<QString, Getter> &variables()
{
    // The table is built once on first use. The getters hold a reference to the ReportSources
    // instance and read its slots only when called, so screens registered later are seen.
    static const QHash<QString, Getter> table = [] {
        QHash<QString, Getter> t;
        const auto &src = ReportSources::instance();
        t[QStringLiteral("senetvadetarihi")] = [] { return asText(currentNote("VADETARIHI")); };
        t[QStringLiteral("senetodememiktari")] = [] { return asText(currentNote("ODEMEMIKTARI")); };
        t[QStringLiteral("senetborc")] = [] {
            const auto totals = noteTotals();
            return totals ? money(totals->due) : std::nullopt;
        };
        t[QStringLiteral("senetalacak")] = [] {
            const auto totals = noteTotals();
            return totals ? money(totals->paid) : std::nullopt;
        };
        // The remainder is due minus paid over all notes: 300000 minus 125050 cents gives 1749.5.
        t[QStringLiteral("senetkalan")] = [] {
            const auto totals = noteTotals();
            return totals ? money(totals->due - totals->paid) : std::nullopt;
        };
        t[QStringLiteral("vtarihi")] = [&src] { return screenField(src.notePrint, QStringLiteral("vtarihi")); };
        t[QStringLiteral("sgeneltutar")] = [&src] {
            return screenField(src.notePrint, QStringLiteral("sgeneltutar"));
        };
        t[QStringLiteral("senetyaziylagenel")] = [&src] {
            return inWords(screenField(src.notePrint, QStringLiteral("sgeneltutar")));
        };
        t[QStringLiteral("sozlesmeyaziyla")] = [] { return inWords(currentContract("TOPLAMTUTAR")); };
        t[QStringLiteral("senetyaziyla")] = [] { return inWords(currentNote("ODEMEMIKTARI")); };
        t[QStringLiteral("senetyaziylavade")] = [] { return inWords(currentNote("VADEMIKTARI")); };
        t[QStringLiteral("senetyaziylavade_birimsiz")] = [] {
            return withoutUnits(currentNote("VADEMIKTARI"));
        };
        t[QStringLiteral("senetyaziyla2")] = [&src] {
            return inWords(screenField(src.notePayments, QStringLiteral("ISLEMTUTARI")));
        };
        // toplamsayfa is the number of rows in the card's note list.
        t[QStringLiteral("toplamsayfa")] = [] {
            Dataset *notes = cardNotes();
            return notes && notes->isOpen() ? Value(notes->rowCount()) : std::nullopt;
        };
        t[QStringLiteral("velitckimlikno")] = [] { return guardianField(QStringLiteral("TCKIMLIKNO")); };
        t[QStringLiteral("veliadi")] = [] { return guardianField(QStringLiteral("ADISOYADI")); };
        t[QStringLiteral("veliadres")] = [] { return guardianField(QStringLiteral("EVADRESI")); };
        t[QStringLiteral("kullanici")] = [] { return Value(Oturum.userName); };
        t[QStringLiteral("donemadi")] = [] { return activeTermName(); };
        // With no card or no CINSIYETI there is no value; any text other than Erkek or Kız gives
        // an empty text, which still counts as a value.
        t[QStringLiteral("cinsiyet")] = [] {
            const Value sex = card() ? fieldOf(card()->reportStudent(), QStringLiteral("CINSIYETI"))
                                     : std::nullopt;
            if (!sex)
                return Value();
            const QString s = sex->toString();
            if (s == QStringLiteral("Erkek"))
                return Value(QStringLiteral("oğlum"));
            if (s == QStringLiteral("Kız"))
                return Value(QStringLiteral("kızım"));
            return Value(QString());
        };
        // Each contract-print variable is asked of that screen under its own name, which each
        // getter captures by value.
        for (const char *name : {"duzenlenenkisi", "baslamatar", "bitistar", "tamgunucret", "yarimgunucret",
                                 "duzenlemetarihi", "hizmetadi", "sure", "digerbilgi", "odemesekli"}) {
            const QString variable = QLatin1String(name);
            t[variable] = [&src, variable] { return screenField(src.contractPrint, variable); };
        }
        // sinifbilgi first moves the enrolment list to its last row; sinifbilgisi reads the row it
        // stands on.
        t[QStringLiteral("sinifbilgi")] = [] {
            return className(cardEnrolmentField(QStringLiteral("SINIFI"), true));
        };
        t[QStringLiteral("sinifbilgisi")] = [] {
            return className(cardEnrolmentField(QStringLiteral("SINIFI"), false));
        };
        t[QStringLiteral("ogrenimbilgi")] = [] {
            return educationFormName(cardEnrolmentField(QStringLiteral("OGRENIMSEKLI"), false));
        };
        return t;
    }();
    return table;
}

} // namespace

// Rapor starts as the built-in page; without dModulKres there is no institution dataset, and
// m_kurum is built over a null one.
TdmodulRapor::TdmodulRapor(QObject *parent)
    : QObject(parent),
      Rapor(builtInPage()),
      m_institution(dModulKres ? std::make_unique<Dataset>(&dModulKres->tr) : nullptr),
      m_kurum(m_institution.get(), DatasetCursor::Rows::CurrentRow)
{
    // Takes one institution row: the one whose subeno matches :sube when there is one, otherwise
    // the row with the lowest id.
    if (m_institution)
        m_institution->setSelectSql(QStringLiteral(
            "select first 1 * from kurum order by case when subeno = :sube then 0 else 1 end, id"));
}

void TdmodulRapor::openInstitution()
{
    if (!m_institution || !dModulKres->db.isConnected())
        return;
    // The dataset is closed and reopened on each call so that the current Oturum.branchNo is used.
    m_institution->close();
    m_institution->setParam(QStringLiteral("sube"), Oturum.branchNo);
    m_institution->open();
}

TdmodulRapor::~TdmodulRapor()
{
    // Only the instance the global points at clears it.
    if (dmodulRapor == this)
        dmodulRapor = nullptr;
}

bool TdmodulRapor::loadTemplate(const QString &path, QString *error)
{
    // A missing file returns false without setting *error, which lets designTemplate tell it apart
    // from an unreadable file; Rapor then keeps what it held, which for a new module is the
    // built-in page.
    if (!QFileInfo::exists(path))
        return false;
    return Rapor.load(path, error);
}

void TdmodulRapor::addDataset(const QString &name, ReportCursor *cursor)
{
    m_screenDatasets.insert(name, cursor);
}

void TdmodulRapor::setScreenValues(ReportResolver values)
{
    m_screenValues = std::move(values);
}

QHash<QString, ReportCursor *> TdmodulRapor::allDatasets() const
{
    QHash<QString, ReportCursor *> all;
    // Datasets are inserted in order, "kurum" then ReportSources then the screen's own, so a later
    // name replaces an earlier one.
    all.insert(QStringLiteral("kurum"), const_cast<DatasetCursor *>(&m_kurum));
    const ReportSources &sources = ReportSources::instance();
    for (const QString &name : sources.names())
        all.insert(name, sources.cursor(name));
    for (auto it = m_screenDatasets.cbegin(); it != m_screenDatasets.cend(); ++it)
        all.insert(it.key(), it.value());
    return all;
}

PreparedReport TdmodulRapor::prepare(const ReportTemplate &report, const ReportProgress &progress)
{
    // The institution is reread on each preparation, so it follows the session's branch.
    openInstitution();
    ReportEngine engine;
    engine.setProgress(progress);
    const QHash<QString, ReportCursor *> datasets = allDatasets();
    for (auto it = datasets.cbegin(); it != datasets.cend(); ++it)
        engine.addDataset(it.key(), it.value());
    // An unset screen resolver is skipped, and a name it gives no value for falls through to the
    // variable table.
    engine.setResolver([this](const QString &name) -> std::optional<QVariant> {
        if (m_screenValues) {
            if (auto v = m_screenValues(name))
                return v;
        }
        return RaporGetValue(name);
    });
    PreparedReport pages = engine.prepare(report);
    // Only the warnings of the last preparation are kept.
    m_warnings = engine.warnings();
    return pages;
}

QHash<QString, QStringList> TdmodulRapor::datasetFields()
{
    openInstitution();
    QHash<QString, QStringList> fields;
    const QHash<QString, ReportCursor *> datasets = allDatasets();
    for (auto it = datasets.cbegin(); it != datasets.cend(); ++it)
        fields.insert(it.key(), it.value() ? it.value()->fieldNames() : QStringList());
    return fields;
}

QStringList TdmodulRapor::variableNames()
{
    QStringList names = variables().keys();
    names.sort();
    return names;
}

std::optional<QVariant> TdmodulRapor::RaporGetValue(const QString &VarName) const
{
    const auto it = variables().constFind(VarName);
    // A name not in the table yields no value.
    return it == variables().constEnd() ? std::nullopt : (*it)();
}

// This is the page a template starts from when its file does not exist: a title band with the
// institution's logo, taken from kurum.KURUMLOGO, on the left and four memos for its name,
// address, phone and e-mail.
ReportTemplate TdmodulRapor::builtInPage()
{
    ReportTemplate report;
    report.addDataset(QStringLiteral("kurum"));
    ReportItem page = report.addPage();
    ReportItem title = page.addChild(ReportItem::Kind::ReportTitle);
    title.setName(QStringLiteral("KurumBaslik"));
    title.setRect(QRectF(0, 18.9, 718.1, 136));

    ReportItem logo = title.addChild(ReportItem::Kind::Picture);
    logo.setName(QStringLiteral("KurumLogo"));
    logo.setRect(QRectF(0, 0, 120, 120));
    logo.setAttribute(QStringLiteral("DataSetName"), QStringLiteral("kurum"));
    logo.setAttribute(QStringLiteral("DataField"), QStringLiteral("KURUMLOGO"));

    const QList<std::pair<QString, QString>> lines = {
        {QStringLiteral("SirketAdi"), QStringLiteral("[kurum.\"SIRKETADI\"]")},
        {QStringLiteral("Adres"), QStringLiteral("Adres: [kurum.\"ADRES\"]")},
        {QStringLiteral("Telefon"), QStringLiteral("Telefon: [kurum.\"TELEFON1\"]")},
        {QStringLiteral("EMail"), QStringLiteral("E-Mail: [kurum.\"EMAIL\"]")},
    };
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    double top = 0;
    // Each memo is 20 high and placed 22 below the last, at tops 0, 22, 44 and 66, to the right of
    // the 120-wide logo.
    for (const auto &[name, text] : lines) {
        ReportItem memo = title.addChild(ReportItem::Kind::Memo);
        memo.setName(name);
        memo.setRect(QRectF(136, top, 582, 20));
        memo.setFont(font);
        memo.setAttribute(QStringLiteral("ParentFont"), QStringLiteral("False"));
        memo.setText(text);
        top += 22;
    }
    return report;
}
