/*
 * Reads report template XML into a tree of ReportNode elements and writes that tree back. Loading
 * decodes the bytes leniently and parses them, keeping every attribute and any text after the
 * root. It then resolves inheritance by reading the parent from the same folder and merging the
 * derived changes into it, and finally adopts the tree and detects its decimal separator. Saving
 * serialises the tree with escaping and appends the kept tail. The other methods read and edit
 * pages, datasets, variables and the script, and hand nodes out as ReportItem objects that carry
 * the template's separator.
 */
#include "ReportTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace {

const QString kReport = QStringLiteral("TfrxReport");
const QString kInherited = QStringLiteral("inherited");
// Bounds the chain of parents that read follows, so a template whose parents lead back to itself
// stops with an error instead of recursing forever.
constexpr int kMaxInheritance = 8;

// Valid UTF-8 decodes as such; a byte that does not start a valid sequence
// is taken as Windows-1254, the code page such files were written in. Stray
// control bytes are dropped.
QString decodeTolerantly(const QByteArray &data)
{
    static const char16_t cp1254High[32] = {
        0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x8D, 0x8E, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
        0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x9E, 0x0178};
    QString out;
    out.reserve(data.size());
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData());
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            // Control bytes cannot stand in XML; tab and line ends can.
            if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                out.append(QChar(c));
            ++i;
            continue;
        }
        // The lead byte gives the sequence length; continuation bytes (10xxxxxx) and bytes from
        // 0xF8 up give 0 and go to the single-byte path.
        const int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        // The whole sequence must lie inside the data, and every following byte must be a
        // continuation byte; a lone 0xE7 followed by 'a' fails here and is taken as one byte.
        bool valid = len > 0 && i + len <= n;
        for (int k = 1; valid && k < len; ++k)
            valid = (p[i + k] & 0xC0) == 0x80;
        if (valid) {
            const QString decoded = QString::fromUtf8(data.constData() + i, len);
            // Qt's decoder still rejects overlong forms and encoded surrogates, yielding U+FFFD,
            // and those bytes then also fall back to one character each.
            if (!decoded.contains(QChar::ReplacementCharacter)) {
                out.append(decoded);
                i += len;
                continue;
            }
        }
        // Bytes 0x80 to 0x9F go through the 32-entry table at c - 0x80; from 0xA0 on, the byte is
        // its own code point except for the six listed.
        char16_t u = c;
        if (c < 0xA0)
            u = cp1254High[c - 0x80];
        else if (c == 0xD0) u = 0x011E;
        else if (c == 0xDD) u = 0x0130;
        else if (c == 0xDE) u = 0x015E;
        else if (c == 0xF0) u = 0x011F;
        else if (c == 0xFD) u = 0x0131;
        else if (c == 0xFE) u = 0x015F;
        out.append(QChar(u));
        ++i;
    }
    return out;
}

// Takes the first numeric attribute whose value holds ',' or '.', checking a node's own attributes
// before its children, depth first. Whole numbers such as Left="10" decide nothing, so a file
// whose numbers are all whole yields a null QChar.
QChar detectSeparator(const ReportNode &node)
{
    static const QStringList numeric{QStringLiteral("Left"), QStringLiteral("Top"),
                                     QStringLiteral("Width"), QStringLiteral("Height"),
                                     QStringLiteral("PaperWidth"), QStringLiteral("PaperHeight"),
                                     QStringLiteral("LeftMargin"), QStringLiteral("TopMargin"),
                                     QStringLiteral("RightMargin"), QStringLiteral("BottomMargin"),
                                     QStringLiteral("Frame.Width")};
    for (const auto &a : node.attributes) {
        if (!numeric.contains(a.first))
            continue;
        if (a.second.contains(QLatin1Char(',')))
            return QLatin1Char(',');
        if (a.second.contains(QLatin1Char('.')))
            return QLatin1Char('.');
    }
    for (const auto &c : node.children) {
        const QChar s = detectSeparator(*c);
        if (!s.isNull())
            return s;
    }
    return {};
}

// In attributes, quotes, tabs and line ends become character references, because an XML reader
// turns literal ones in attribute values into spaces and the value must come back unchanged. In
// element text they stay literal. Apostrophes are left alone because values are always written in
// double quotes.
QString escape(const QString &text, bool attribute)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += attribute ? QLatin1String("&quot;") : QLatin1String("\""); break;
        case '\r': out += attribute ? QLatin1String("&#13;") : QLatin1String("\r"); break;
        case '\n': out += attribute ? QLatin1String("&#10;") : QLatin1String("\n"); break;
        case '\t': out += attribute ? QLatin1String("&#9;") : QLatin1String("\t"); break;
        default:
            // Other control characters cannot stand in XML at all, not even escaped.
            if (ch.unicode() >= 0x20)
                out += ch;
        }
    }
    return out;
}

// Writes one element and its subtree, one tag per line. An element with neither children nor text
// is self-closed. Otherwise its text comes right after the start tag and its children follow, so
// text that stood between children is written before all of them.
void writeNode(const ReportNode &node, QString &out)
{
    out += QLatin1Char('<') + node.tag;
    for (const auto &a : node.attributes)
        out += QLatin1Char(' ') + a.first + QLatin1String("=\"") + escape(a.second, true)
               + QLatin1Char('"');
    if (node.children.empty() && node.text.isEmpty()) {
        out += QLatin1String("/>\n");
        return;
    }
    out += QLatin1Char('>');
    out += escape(node.text, false);
    if (!node.children.empty()) {
        out += QLatin1Char('\n');
        for (const auto &c : node.children)
            writeNode(*c, out);
    }
    out += QLatin1String("</") + node.tag + QLatin1String(">\n");
}

// Templates nest a few levels (report, page, band, object); the tree is walked
// recursively, so a file nested deeper than this is refused, not a stack overflow.
constexpr int kMaxNesting = 256;

// The designer of the format writes its own settings after the root's end
// tag; that tail is kept as it stands and written back after the root.
std::unique_ptr<ReportNode> parse(const QString &xml, QString *error, QString *trailer)
{
    QXmlStreamReader reader(xml);
    // Namespace declarations then read as the attributes they are, and are written back.
    reader.setNamespaceProcessing(false);
    std::unique_ptr<ReportNode> root;
    ReportNode *current = nullptr;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // raiseError makes atEnd() true, so the loop ends and the error is reported after it.
            if (++depth > kMaxNesting) {
                reader.raiseError(QStringLiteral("Şablon çok derin iç içe"));
                break;
            }
            ReportNode *node = nullptr;
            // The first start element becomes the root, and later ones hang under the element
            // still open.
            if (!current) {
                root = std::make_unique<ReportNode>(reader.name().toString());
                node = root.get();
            } else {
                node = current->addChild(reader.name().toString());
            }
            const auto attrs = reader.attributes();
            node->attributes.reserve(attrs.size());
            for (const auto &a : attrs)
                node->attributes.append({a.qualifiedName().toString(), a.value().toString()});
            current = node;
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            current = current ? current->parent : nullptr;
            // A depth back at 0 means the root has closed, and characterOffset then points just
            // past its end tag. Everything from there on is the tail; a tail of only whitespace is
            // dropped, so toXml writes none for it. trailer is written without a null check, so
            // callers must pass one.
            if (depth == 0 && root) {
                const QString tail = xml.mid(reader.characterOffset());
                *trailer = tail.trimmed().isEmpty() ? QString() : tail;
                return root;
            }
            break;
        case QXmlStreamReader::Characters:
            // Whitespace-only runs, such as indentation between tags, are not kept; other text
            // pieces of one element are concatenated.
            if (current && !reader.isWhitespace())
                current->text += reader.text();
            break;
        default:
            break;
        }
    }
    // Input that ends before the root closes, or that has no element at all, fails here.
    if (reader.hasError() || !root) {
        if (error)
            *error = reader.hasError() ? reader.errorString() : QStringLiteral("Boş şablon");
        return nullptr;
    }
    return root;
}

// Returns the first node whose Name equals name. Direct children are checked before any deeper
// node, then each child's subtree is searched in turn, depth first.
ReportNode *namedChild(ReportNode &parent, const QString &name)
{
    for (const auto &c : parent.children)
        if (c->value(QStringLiteral("Name")) == name)
            return c.get();
    for (const auto &c : parent.children)
        if (ReportNode *deeper = namedChild(*c, name))
            return deeper;
    return nullptr;
}

// A derived template lists what it changes: <inherited Name=...> elements
// carry changed attributes of the parent's element of that name, other
// elements are new (or replace the parent's one of the same name or, when
// unnamed, of the same tag, such as Datasets and Variables).
void mergeInto(ReportNode &base, const ReportNode &derived)
{
    // ParentReport only named the parent; it is not carried into the merged tree, which is
    // therefore saved as a standalone report.
    for (const auto &[name, value] : derived.attributes)
        if (name != QLatin1String("ParentReport"))
            base.set(name, value);
    for (const auto &c : derived.children) {
        const QString name = c->value(QStringLiteral("Name"));
        if (c->tag == kInherited) {
            // An inherited element with no Name, or with a name found nowhere in the base, is
            // dropped together with its changes.
            if (ReportNode *target = name.isEmpty() ? nullptr : namedChild(base, name))
                mergeInto(*target, *c);
            continue;
        }
        ReportNode *existing = nullptr;
        // The loop has no break, so when several children share the tag and name, the last one is
        // replaced.
        for (const auto &b : base.children)
            if (b->tag == c->tag && b->value(QStringLiteral("Name")) == name)
                existing = b.get();
        auto copy = c->clone();
        copy->parent = &base;
        // A replacement takes the old child's place, which keeps the order of the parent's
        // children; new elements go to the end.
        if (existing)
            base.children[size_t(base.indexOf(existing))] = std::move(copy);
        else
            base.children.push_back(std::move(copy));
    }
}

} // namespace

// Goes through clear, so a new template has a root element with Version 4.0 and no pages.
ReportTemplate::ReportTemplate() { clear(); }

// Copying clones the whole node tree, so the copy and the original can be edited independently.
ReportTemplate::ReportTemplate(const ReportTemplate &other)
    : m_root(other.m_root->clone()), m_fileName(other.m_fileName), m_separator(other.m_separator),
      m_trailer(other.m_trailer)
{
}

ReportTemplate &ReportTemplate::operator=(const ReportTemplate &other)
{
    if (this != &other) {
        m_root = other.m_root->clone();
        m_fileName = other.m_fileName;
        m_separator = other.m_separator;
        m_trailer = other.m_trailer;
    }
    return *this;
}

ReportTemplate::ReportTemplate(ReportTemplate &&) noexcept = default;
ReportTemplate &ReportTemplate::operator=(ReportTemplate &&) noexcept = default;
ReportTemplate::~ReportTemplate() = default;

void ReportTemplate::clear()
{
    m_root = std::make_unique<ReportNode>(kReport);
    m_root->set(QStringLiteral("Version"), QStringLiteral("4.0"));
    m_fileName.clear();
    m_separator = QLatin1Char('.');
    m_trailer.clear();
}

bool ReportTemplate::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QString trailer;
    // The file's folder is passed so that an inherited template can find its parent beside it.
    auto root = read(file.readAll(), QFileInfo(path).absolutePath(), error, &trailer, 0);
    if (!root)
        return false;
    adopt(std::move(root), trailer);
    // The file name is set after adopt because adopt clears it.
    m_fileName = path;
    return true;
}

bool ReportTemplate::loadData(const QByteArray &data, QString *error)
{
    QString trailer;
    // No folder is given, so an inherited template read from memory finds no parent and loading
    // fails.
    auto root = read(data, QString(), error, &trailer, 0);
    if (!root)
        return false;
    adopt(std::move(root), trailer);
    return true;
}

void ReportTemplate::adopt(std::unique_ptr<ReportNode> root, const QString &trailer)
{
    // The separator is detected before the tree is moved into m_root; a tree with no decimal
    // numbers falls back to '.'.
    const QChar separator = detectSeparator(*root);
    m_root = std::move(root);
    m_separator = separator.isNull() ? QLatin1Char('.') : separator;
    m_trailer = trailer;
    m_fileName.clear();
}

// A template that inherits from another (the parent in the same folder) is
// read as the parent with the changes applied.
std::unique_ptr<ReportNode> ReportTemplate::read(const QByteArray &data, const QString &folder, QString *error,
                                                 QString *trailer, int depth)
{
    auto root = parse(decodeTolerantly(data), error, trailer);
    if (!root)
        return nullptr;
    if (root->tag == kInherited) {
        // Only a file name counts: the parent is looked for beside the template, nowhere else.
        const QString parentName = QFileInfo(root->value(QStringLiteral("ParentReport")).replace(u'\\', u'/')).fileName();
        QFile parentFile(folder.isEmpty() || parentName.isEmpty() ? QString() : QDir(folder).filePath(parentName));
        // depth counts the parents followed so far. The check comes before the file is opened, so
        // a chain longer than kMaxInheritance, or one that loops, fails with this error.
        if (depth >= kMaxInheritance) {
            if (error)
                *error = QStringLiteral("Şablonlar birbirinden türetilmiş, döngü var: %1").arg(parentName);
            return nullptr;
        }
        if (!parentFile.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("Ana şablon bulunamadı: %1").arg(parentName);
            return nullptr;
        }
        QString parentTrailer;
        // The parent is read the same way, so it may itself inherit. Its tail is discarded; only
        // the tail of the file being loaded is kept.
        auto base = read(parentFile.readAll(), folder, error, &parentTrailer, depth + 1);
        if (!base)
            return nullptr;
        // The derived root's attributes and children are applied to the parent's tree, which then
        // becomes the result; its tag must still pass the check below.
        mergeInto(*base, *root);
        root = std::move(base);
    }
    if (root->tag != kReport) {
        if (error)
            *error = QStringLiteral("Rapor şablonu değil: %1").arg(root->tag);
        return nullptr;
    }
    return root;
}

QByteArray ReportTemplate::toXml() const
{
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\n");
    writeNode(*m_root, out);
    // The tail starts right after the root's end tag, line break included.
    if (!m_trailer.isEmpty()) {
        // writeNode ends the root with a line break, which is removed because the kept tail begins
        // with its own.
        out.chop(1);
        out += m_trailer;
    }
    return out.toUtf8();
}

bool ReportTemplate::save(const QString &path, QString *error) const
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(toXml()) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool ReportTemplate::isEmpty() const { return pages().isEmpty(); }

void ReportTemplate::setDecimalSeparator(QChar separator) { m_separator = separator; }

ReportItem ReportTemplate::root() const { return item(m_root.get()); }

QList<ReportItem> ReportTemplate::pages() const
{
    QList<ReportItem> list;
    for (const auto &c : m_root->children)
        if (c->tag == QLatin1String("TfrxReportPage"))
            list.append(item(c.get()));
    return list;
}

ReportItem ReportTemplate::addPage()
{
    ReportItem page = root().addChild(ReportItem::Kind::Page);
    // The count already includes the new page, so the first page added to an empty template is
    // named Page1.
    page.setName(QStringLiteral("Page%1").arg(pages().size()));
    page.setNumber(QStringLiteral("PaperWidth"), 210);
    page.setNumber(QStringLiteral("PaperHeight"), 297);
    page.setNumber(QStringLiteral("PaperSize"), 9);
    for (const char *margin : {"LeftMargin", "RightMargin", "TopMargin", "BottomMargin"})
        page.setNumber(QLatin1String(margin), 10);
    return page;
}

QStringList ReportTemplate::datasetNames() const
{
    QStringList names;
    if (const ReportNode *sets = m_root->firstChild(QStringLiteral("Datasets")))
        for (const auto &c : sets->children)
            if (const QString *name = c->find(QStringLiteral("DataSetName")))
                names.append(*name);
    return names;
}

void ReportTemplate::addDataset(const QString &name)
{
    // Adding a name that is already listed does nothing.
    if (datasetNames().contains(name))
        return;
    ReportNode *sets = m_root->firstChild(QStringLiteral("Datasets"));
    if (!sets)
        sets = m_root->addChild(QStringLiteral("Datasets"), 0);
    sets->addChild(QStringLiteral("item"))->set(QStringLiteral("DataSetName"), name);
}

QList<ReportVariable> ReportTemplate::variables() const
{
    QList<ReportVariable> list;
    if (const ReportNode *vars = m_root->firstChild(QStringLiteral("Variables")))
        for (const auto &c : vars->children) {
            const QString name = c->value(QStringLiteral("Name"));
            if (!name.isEmpty() && !name.startsWith(QLatin1Char(' ')))
                list.append({name, c->value(QStringLiteral("Value"))});
        }
    return list;
}

void ReportTemplate::setVariable(const QString &name, const QString &expression)
{
    ReportNode *vars = m_root->firstChild(QStringLiteral("Variables"));
    if (!vars)
        vars = m_root->addChild(QStringLiteral("Variables"), 0);
    // The first item with that name gets the new expression; only if there is none is a new item
    // appended.
    for (const auto &c : vars->children)
        if (c->value(QStringLiteral("Name")) == name) {
            c->set(QStringLiteral("Value"), expression);
            return;
        }
    ReportNode *v = vars->addChild(QStringLiteral("item"));
    v->set(QStringLiteral("Name"), name);
    v->set(QStringLiteral("Value"), expression);
}

QString ReportTemplate::scriptText() const
{
    // The ScriptText.Text attribute is preferred, with ScriptText as the fallback.
    return m_root->value(QStringLiteral("ScriptText.Text"), m_root->value(QStringLiteral("ScriptText")));
}

QStringList ReportTemplate::warnings() const
{
    // An empty "begin end." body is what every file carries; anything more is code we do not run.
    QString code = scriptText();
    // First strips comments in three forms: // to the line end, braces, and (* *) pairs, the last
    // matched non-greedily across lines.
    code.remove(QRegularExpression(QStringLiteral("//[^\\n]*|\\{[^}]*\\}|\\(\\*.*?\\*\\)"),
                                   QRegularExpression::DotMatchesEverythingOption));
    // Then drops the words begin and end in any case, along with dots, semicolons and whitespace.
    // "begin // x\nend." leaves nothing, while any statement leaves text and produces the warning.
    code.remove(QRegularExpression(QStringLiteral("(?i)\\bbegin\\b|\\bend\\b|[.;\\s]")));
    if (code.isEmpty())
        return {};
    return {QStringLiteral("Şablondaki betik çalıştırılmadı.")};
}
