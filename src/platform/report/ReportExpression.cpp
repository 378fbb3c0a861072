/*
 * Parses report expressions into an immutable tree of shared nodes and evaluates it against a
 * ReportEvaluationContext, which supplies fields, variables, built-ins and aggregate results.
 * Parser is a recursive descent with precedence from low to high: or, and, a single comparison, +
 * and -, then * / div mod, then signs, then primaries. A run of operators at one level becomes one
 * Chain node. Aggregate calls go to the sink, which returns an id that the context answers for at
 * evaluation. Parse errors are thrown inside Parser and caught in parse, which then returns an
 * expression with no root.
 */
#include "ReportExpression.h"

#include "ReportDisplayFormat.h"
#include "ReportValue.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <vector>

// One node type serves every kind: Literal uses literal, Field uses a and b, Variable uses a, and
// Builtin and Aggregate use id. Unary, Binary and Call use a with args, and Chain uses args with
// ops one shorter.
struct ReportExpressionNode {
    enum class Type { Literal, Field, Variable, Builtin, Aggregate, Unary, Binary, Chain, Call };
    Type type = Type::Literal;
    QVariant literal;
    QString a;          // dataset, variable name, operator or function
    QString b;          // field
    int id = 0;         // builtin or aggregate id
    int depth = 1;      // levels of nodes down to the deepest leaf
    std::vector<std::shared_ptr<const ReportExpressionNode>> args;
    std::vector<QString> ops;   // of a chain: the operator before each argument after the first
};

namespace {

using Node = ReportExpressionNode;
using NodePtr = std::shared_ptr<const Node>;
using Builtin = ReportEvaluationContext::Builtin;

// Names match case-insensitively and may end in '#', which identChar accepts.
std::optional<Builtin> builtinNamed(const QString &name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("date")) return Builtin::Date;
    if (n == QLatin1String("time")) return Builtin::Time;
    if (n == QLatin1String("page#")) return Builtin::Page;
    if (n == QLatin1String("totalpages#")) return Builtin::TotalPages;
    if (n == QLatin1String("line#")) return Builtin::Line;
    return std::nullopt;
}

std::optional<ReportAggregateCall::Function> aggregateNamed(const QString &name)
{
    using F = ReportAggregateCall::Function;
    const QString n = name.toUpper();
    if (n == QLatin1String("SUM")) return F::Sum;
    if (n == QLatin1String("MIN")) return F::Min;
    if (n == QLatin1String("MAX")) return F::Max;
    if (n == QLatin1String("AVG")) return F::Avg;
    if (n == QLatin1String("COUNT")) return F::Count;
    return std::nullopt;
}

struct ParseError {
    QString message;
};

// Parsing and evaluating recurse once per level: a malformed template nested
// deeper than this is refused instead of running out of stack.
constexpr int kMaxDepth = 200;

class Parser {
public:
    // The sink is held by reference and must outlive the parser.
    Parser(const QString &text, const ReportExpression::AggregateSink &sink) : s(text), sink(sink) {}

    NodePtr parseAll()
    {
        NodePtr n = parseOr();
        skip();
        // Anything left after a whole expression, such as a stray ')', is an error.
        if (pos < s.size())
            fail(QStringLiteral("beklenmeyen '%1'").arg(s.mid(pos)));
        return n;
    }

private:
    [[noreturn]] void fail(const QString &message) { throw ParseError{message}; }

    void skip()
    {
        while (pos < s.size() && s[pos].isSpace())
            ++pos;
    }

    bool peek(QChar c)
    {
        skip();
        return pos < s.size() && s[pos] == c;
    }

    bool take(QChar c)
    {
        if (!peek(c))
            return false;
        ++pos;
        return true;
    }

    void expect(QChar c)
    {
        if (!take(c))
            fail(QStringLiteral("'%1' bekleniyor").arg(c));
    }

    static bool identChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#'); }

    // A word operator (and, or, not, div, mod) at the current position.
    bool takeWord(const char *word)
    {
        skip();
        const QLatin1String w(word);
        if (s.mid(pos, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        if (pos + w.size() < s.size() && identChar(s[pos + w.size()]))
            return false;
        pos += w.size();
        return true;
    }

    QString ident()
    {
        skip();
        const qsizetype start = pos;
        while (pos < s.size() && identChar(s[pos]))
            ++pos;
        if (start == pos)
            fail(QStringLiteral("ad bekleniyor"));
        return s.mid(start, pos - start);
    }

    // Depth is one more than the deepest argument, and a node above kMaxDepth throws; this keeps
    // recursive evaluation of the tree bounded.
    NodePtr make(Node n)
    {
        for (const NodePtr &arg : n.args)
            n.depth = std::max(n.depth, arg->depth + 1);
        if (n.depth > kMaxDepth)
            fail(QStringLiteral("ifade çok derin"));
        return std::make_shared<const Node>(std::move(n));
    }

    NodePtr binary(const QString &op, NodePtr l, NodePtr r)
    {
        Node n;
        n.type = Node::Type::Binary;
        n.a = op;
        n.args = {std::move(l), std::move(r)};
        return make(std::move(n));
    }

    // A run of operators of one level (a + b - c + ...) is one flat node, so that
    // only real nesting counts towards the depth limit and a long sum is no deep tree.
    template<typename NextOperator, typename Operand>
    NodePtr chain(const NextOperator &nextOperator, const Operand &operand)
    {
        NodePtr first = operand();
        QString op = nextOperator();
        if (op.isEmpty())
            return first;
        Node n;
        n.type = Node::Type::Chain;
        n.args.push_back(std::move(first));
        while (!op.isEmpty()) {
            n.ops.push_back(op);
            n.args.push_back(operand());
            op = nextOperator();
        }
        return make(std::move(n));
    }

    NodePtr parseOr()
    {
        return chain([this] { return takeWord("or") ? QStringLiteral("or") : QString(); },
                     [this] { return parseAnd(); });
    }

    NodePtr parseAnd()
    {
        return chain([this] { return takeWord("and") ? QStringLiteral("and") : QString(); },
                     [this] { return parseCompare(); });
    }

    NodePtr parseCompare()
    {
        NodePtr l = parseAdd();
        skip();
        // Two-character operators are tried first so that "<=" is not read as "<". Only one
        // comparison is taken: in "a = b = c" the second '=' is left over, and parseAll rejects
        // it.
        for (const char *op : {"<>", "<=", ">=", "=", "<", ">"}) {
            const QLatin1String o(op);
            if (s.mid(pos, o.size()) == o) {
                pos += o.size();
                return binary(o, l, parseAdd());
            }
        }
        return l;
    }

    NodePtr parseAdd()
    {
        return chain([this] {
            return take(QLatin1Char('+')) ? QStringLiteral("+") : take(QLatin1Char('-')) ? QStringLiteral("-") : QString();
        }, [this] { return parseMul(); });
    }

    NodePtr parseMul()
    {
        return chain([this] {
            if (take(QLatin1Char('*'))) return QStringLiteral("*");
            if (take(QLatin1Char('/'))) return QStringLiteral("/");
            if (takeWord("div")) return QStringLiteral("div");
            if (takeWord("mod")) return QStringLiteral("mod");
            return QString();
        }, [this] { return parseUnary(); });
    }

    NodePtr parseUnary()
    {
        // Every nesting, by brackets, calls or signs, passes through here.
        if (++nesting > kMaxDepth)
            fail(QStringLiteral("ifade çok derin"));
        NodePtr n = parseSigned();
        --nesting;
        return n;
    }

    NodePtr parseSigned()
    {
        Node n;
        n.type = Node::Type::Unary;
        if (take(QLatin1Char('-'))) {
            n.a = QStringLiteral("-");
        } else if (takeWord("not")) {
            n.a = QStringLiteral("not");
        } else {
            return parsePrimary();
        }
        // Signs nest, so "--x" and "not not x" each give two Unary nodes.
        n.args = {parseUnary()};
        return make(std::move(n));
    }

    // name, ds."FIELD" or a built-in: what may stand in < > or bare.
    NodePtr reference(const QString &name)
    {
        Node n;
        // name."FIELD" becomes a Field node with both dataset and field upper-cased. A bare name
        // is a built-in, True or False as a boolean literal, or else a variable that keeps its
        // case.
        if (take(QLatin1Char('.'))) {
            skip();
            if (pos >= s.size() || s[pos] != QLatin1Char('"'))
                fail(QStringLiteral("alan adı bekleniyor"));
            const qsizetype end = s.indexOf(QLatin1Char('"'), pos + 1);
            if (end < 0)
                fail(QStringLiteral("kapanmayan alan adı"));
            n.type = Node::Type::Field;
            n.a = name.toUpper();
            n.b = s.mid(pos + 1, end - pos - 1).toUpper();
            pos = end + 1;
        } else if (const auto b = builtinNamed(name)) {
            n.type = Node::Type::Builtin;
            n.id = int(*b);
        } else if (name.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                   || name.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            n.literal = name.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        } else {
            n.type = Node::Type::Variable;
            n.a = name;
        }
        return make(std::move(n));
    }

    NodePtr parsePrimary()
    {
        skip();
        if (pos >= s.size())
            fail(QStringLiteral("ifade eksik"));
        const QChar c = s[pos];
        if (c == QLatin1Char('(')) {
            ++pos;
            NodePtr n = parseOr();
            expect(QLatin1Char(')'));
            return n;
        }
        if (c == QLatin1Char('<')) {
            // The text up to the next '>' is parsed on its own by a second Parser sharing the
            // sink, so a name inside may hold spaces.
            ++pos;
            const qsizetype end = s.indexOf(QLatin1Char('>'), pos);
            if (end < 0)
                fail(QStringLiteral("'>' bekleniyor"));
            Parser inner(s.mid(pos, end - pos).trimmed(), sink);
            pos = end + 1;
            return inner.parseReference();
        }
        if (c == QLatin1Char('\'')) {
            QString text;
            for (++pos;; ++pos) {
                if (pos >= s.size())
                    fail(QStringLiteral("kapanmayan metin"));
                // A doubled quote inside a string stands for one quote: 'it''s' reads as it's.
                if (s[pos] == QLatin1Char('\'')) {
                    if (pos + 1 < s.size() && s[pos + 1] == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        ++pos;
                        continue;
                    }
                    ++pos;
                    break;
                }
                text += s[pos];
            }
            Node n;
            n.literal = text;
            return make(std::move(n));
        }
        // A number with a '.' becomes a double and one without becomes a 64-bit integer. The sign
        // is not part of the literal; a leading '-' is a Unary node.
        if (c.isDigit()) {
            const qsizetype start = pos;
            while (pos < s.size() && (s[pos].isDigit() || s[pos] == QLatin1Char('.')))
                ++pos;
            const QString digits = s.mid(start, pos - start);
            Node n;
            if (digits.contains(QLatin1Char('.')))
                n.literal = digits.toDouble();
            else
                n.literal = digits.toLongLong();
            return make(std::move(n));
        }
        const QString name = ident();
        // An identifier followed by '(' is a call, either an aggregate or a function; otherwise it
        // is a reference.
        if (take(QLatin1Char('(')))
            return call(name);
        return reference(name);
    }

    NodePtr call(const QString &name)
    {
        if (const auto f = aggregateNamed(name))
            return aggregate(*f);
        Node n;
        n.type = Node::Type::Call;
        n.a = name.toUpper();
        // Empty brackets give a call with no arguments. Function names are not checked here, and
        // an unknown one evaluates to an invalid value.
        if (!take(QLatin1Char(')'))) {
            do
                n.args.push_back(parseOr());
            while (take(QLatin1Char(',')));
            expect(QLatin1Char(')'));
        }
        return make(std::move(n));
    }

    NodePtr aggregate(ReportAggregateCall::Function f)
    {
        ReportAggregateCall callInfo;
        callInfo.function = f;
        // COUNT takes only an optional band name, while the other aggregates take an expression
        // and then an optional band name. A further argument holds the flags. It is evaluated at
        // once against an empty context, so anything that depends on data sees empty values.
        if (f == ReportAggregateCall::Function::Count) {
            if (!peek(QLatin1Char(')')))
                callInfo.band = ident();
        } else {
            callInfo.argument = parseOr();
            if (take(QLatin1Char(',')))
                callInfo.band = ident();
        }
        if (take(QLatin1Char(',')))
            callInfo.flags = int(ReportValue::toNumber(ReportExpression::evaluate(*parseOr(), *nullContext())));
        expect(QLatin1Char(')'));
        // The sink is called once the aggregate's closing bracket is read, so the aggregate stays
        // registered even if a later part of the text fails to parse.
        if (!sink)
            fail(QStringLiteral("toplam burada kullanılamaz"));
        Node n;
        n.type = Node::Type::Aggregate;
        n.id = sink(callInfo);
        return make(std::move(n));
    }

    static ReportEvaluationContext *nullContext()
    {
        struct Empty : ReportEvaluationContext {
            QVariant field(const QString &, const QString &) override { return {}; }
            std::optional<QVariant> variable(const QString &) override { return std::nullopt; }
            QVariant builtin(Builtin) override { return {}; }
            QVariant aggregate(int) override { return {}; }
        };
        static Empty empty;
        // One shared empty context answers every lookup with nothing.
        return &empty;
    }

public:
    NodePtr parseReference()
    {
        skip();
        const qsizetype start = pos;
        // A variable in < > may hold any character but '.' followed by a quoted field.
        const qsizetype dot = s.indexOf(QStringLiteral(".\""), pos);
        if (dot < 0) {
            const QString name = s.mid(start).trimmed();
            pos = s.size();
            if (name.isEmpty())
                fail(QStringLiteral("ad bekleniyor"));
            return reference(name);
        }
        const QString dataset = s.mid(start, dot - start).trimmed();
        pos = dot;
        NodePtr n = reference(dataset);
        skip();
        if (pos < s.size())
            fail(QStringLiteral("beklenmeyen '%1'").arg(s.mid(pos)));
        return n;
    }

private:
    QString s;
    qsizetype pos = 0;
    int nesting = 0;
    const ReportExpression::AggregateSink &sink;
};

QVariant arithmetic(const QString &op, const QVariant &l, const QVariant &r)
{
    // ints holds only when both sides have whole-number types; it opens the exact 64-bit paths
    // below.
    const bool ints = (l.userType() == QMetaType::LongLong || l.userType() == QMetaType::Int)
                      && (r.userType() == QMetaType::LongLong || r.userType() == QMetaType::Int);
    if (op == QLatin1String("+")) {
        const bool lText = l.userType() == QMetaType::QString, rText = r.userType() == QMetaType::QString;
        // '+' joins text when either side is a string or neither side is a number; otherwise it
        // adds.
        if (lText || rText || (!ReportValue::isNumber(l) && !ReportValue::isNumber(r)))
            return ReportValue::toText(l) + ReportValue::toText(r);
        qint64 sum = 0;
        // An integer overflow falls through to the paths below.
        if (ints && !__builtin_add_overflow(l.toLongLong(), r.toLongLong(), &sum))
            return sum;
        // A date on the left gains whole days, with the right side cut to an integer.
        if (ReportValue::isDate(l))
            return l.toDate().addDays(qint64(ReportValue::toNumber(r)));
        // Sums of money stay exact when both sides have at most two decimals.
        const auto lc = ReportValue::toCents(l), rc = ReportValue::toCents(r);
        // Example: 0.1 + 0.2 goes through cents as 10 + 20 = 30 and gives 0.3 rather than
        // 0.30000000000000004.
        if (lc && rc)
            return double(*lc + *rc) / 100.0;
        return ReportValue::toNumber(l) + ReportValue::toNumber(r);
    }
    if (ReportValue::isDate(l) && op == QLatin1String("-")) {
        // Date minus date gives the days from r to l as a double, positive when l is later. Date
        // minus a number moves back that many days.
        if (ReportValue::isDate(r))
            return double(l.toDate().daysTo(r.toDate()) * -1);
        return l.toDate().addDays(-qint64(ReportValue::toNumber(r)));
    }
    const double x = ReportValue::toNumber(l), y = ReportValue::toNumber(r);
    // Whole numbers that would overflow go on as floating point.
    qint64 exact = 0;
    if (op == QLatin1String("-")) {
        if (ints && !__builtin_sub_overflow(l.toLongLong(), r.toLongLong(), &exact))
            return exact;
        const auto lc = ReportValue::toCents(l), rc = ReportValue::toCents(r);
        if (lc && rc)
            return double(*lc - *rc) / 100.0;
        return x - y;
    }
    if (op == QLatin1String("*"))
        return ints && !__builtin_mul_overflow(l.toLongLong(), r.toLongLong(), &exact) ? QVariant(exact)
                                                                                     : QVariant(x * y);
    if (op == QLatin1String("/"))
        return y == 0 ? QVariant() : QVariant(x / y);
    // div and mod work on whole numbers; beyond 64 bits (or by zero) there is no answer.
    constexpr double kLimit = 9.2e18;
    if (!(std::abs(x) < kLimit) || !(std::abs(y) < kLimit))
        return {};
    // Operands are cut toward zero and the results follow C++: 7 div 2 is 3, and -7 mod 2 is -1.
    const qint64 xi = qint64(x), yi = qint64(y);
    if (yi == 0)
        return {};
    if (op == QLatin1String("div"))
        return xi / yi;
    return xi % yi;
}

QVariant callFunction(const Node &n, ReportEvaluationContext &ctx)
{
    // Arguments are evaluated only when asked for, and a missing one is an invalid value, so IIF
    // evaluates only the branch it returns.
    const auto arg = [&](size_t i) {
        return i < n.args.size() ? ReportExpression::evaluate(*n.args[i], ctx) : QVariant();
    };
    const QString &f = n.a;
    if (f == QLatin1String("IIF"))
        return ReportValue::toBool(arg(0)) ? arg(1) : arg(2);
    // The picture comes first and the value second; FORMATFLOAT uses the default ',' and '.'
    // separators.
    if (f == QLatin1String("FORMATFLOAT"))
        return ReportDisplayFormat::formatPicture(arg(0).toString(), ReportValue::toNumber(arg(1)));
    if (f == QLatin1String("FORMATDATETIME"))
        return ReportDisplayFormat::formatDateTime(arg(0).toString(), arg(1));
    if (f == QLatin1String("UPPERCASE"))
        return QLocale(QLocale::Turkish).toUpper(ReportValue::toText(arg(0)));
    if (f == QLatin1String("LOWERCASE"))
        return QLocale(QLocale::Turkish).toLower(ReportValue::toText(arg(0)));
    if (f == QLatin1String("TRIM"))
        return ReportValue::toText(arg(0)).trimmed();
    // COPY counts from 1: COPY('abcdef', 2, 3) is "bcd".
    if (f == QLatin1String("COPY"))
        return ReportValue::toText(arg(0)).mid(qsizetype(ReportValue::toNumber(arg(1))) - 1,
                                              qsizetype(ReportValue::toNumber(arg(2))));
    if (f == QLatin1String("LENGTH"))
        return qint64(ReportValue::toText(arg(0)).size());
    if (f == QLatin1String("INTTOSTR"))
        return QString::number(qint64(std::llround(ReportValue::toNumber(arg(0)))));
    if (f == QLatin1String("FLOATTOSTR") || f == QLatin1String("DATETOSTR"))
        return ReportValue::toText(arg(0));
    // std::llround rounds halves away from zero: 2.5 gives 3, and -2.5 gives -3.
    if (f == QLatin1String("ROUND"))
        return qint64(std::llround(ReportValue::toNumber(arg(0))));
    return {};
}

} // namespace

// On failure the root stays empty and *error, when given, gets the message; on success *error is
// left untouched.
ReportExpression ReportExpression::parse(const QString &text, const AggregateSink &aggregates,
                                         QString *error)
{
    ReportExpression e;
    try {
        Parser parser(text, aggregates);
        e.m_root = parser.parseAll();
    } catch (const ParseError &err) {
        if (error)
            *error = err.message;
    }
    return e;
}

QVariant ReportExpression::evaluate(ReportEvaluationContext &context) const
{
    return m_root ? evaluate(*m_root, context) : QVariant();
}

QVariant ReportExpression::evaluate(const ReportExpressionNode &n, ReportEvaluationContext &ctx)
{
    using T = Node::Type;
    switch (n.type) {
    case T::Literal:
        return n.literal;
    case T::Field:
        return ctx.field(n.a, n.b);
    case T::Variable:
        // A variable the context does not know evaluates to an invalid value.
        return ctx.variable(n.a).value_or(QVariant());
    case T::Builtin:
        return ctx.builtin(Builtin(n.id));
    case T::Aggregate:
        return ctx.aggregate(n.id);
    case T::Unary: {
        const QVariant v = evaluate(*n.args[0], ctx);
        if (n.a == QLatin1String("not"))
            return !ReportValue::toBool(v);
        // Negation keeps whole numbers whole and turns anything else into a negated double.
        if (v.userType() == QMetaType::LongLong || v.userType() == QMetaType::Int)
            return -v.toLongLong();
        return -ReportValue::toNumber(v);
    }
    case T::Chain: {
        const QString &first = n.ops.front();
        // A chain holds one kind of operator, since or-chains and and-chains come from their own
        // levels and give a bool. Arithmetic chains fold left to right, so 10 - 3 - 2 is 5.
        if (first == QLatin1String("and") || first == QLatin1String("or")) {
            // Evaluated left to right, stopping as soon as the answer is known.
            const bool any = first == QLatin1String("or");
            for (const auto &arg : n.args)
                if (ReportValue::toBool(evaluate(*arg, ctx)) == any)
                    return any;
            return !any;
        }
        QVariant v = evaluate(*n.args[0], ctx);
        for (size_t i = 1; i < n.args.size(); ++i)
            v = arithmetic(n.ops[i - 1], v, evaluate(*n.args[i], ctx));
        return v;
    }
    case T::Binary: {
        const QString &op = n.a;
        const QVariant l = evaluate(*n.args[0], ctx), r = evaluate(*n.args[1], ctx);
        if (op.at(0) == QLatin1Char('<') || op.at(0) == QLatin1Char('>') || op.at(0) == QLatin1Char('=')) {
            // Both sides are always evaluated, and the sign from compare decides every comparison
            // operator.
            const int c = ReportValue::compare(l, r);
            if (op == QLatin1String("=")) return c == 0;
            if (op == QLatin1String("<>")) return c != 0;
            if (op == QLatin1String("<")) return c < 0;
            if (op == QLatin1String(">")) return c > 0;
            if (op == QLatin1String("<=")) return c <= 0;
            return c >= 0;
        }
        return arithmetic(op, l, r);
    }
    case T::Call:
        return callFunction(n, ctx);
    }
    return {};
}

namespace {

// Visits in pre-order through args only. An aggregate's argument lives in the call given to the
// sink, not in args, so these walks do not enter it.
template<typename Visit>
void walk(const Node &n, const Visit &visit)
{
    visit(n);
    for (const auto &a : n.args)
        walk(*a, visit);
}

} // namespace

bool ReportExpression::usesTotalPages() const
{
    bool found = false;
    if (m_root)
        walk(*m_root, [&](const Node &n) {
            // True when any node reached is the TotalPages built-in.
            found = found || (n.type == Node::Type::Builtin && n.id == int(Builtin::TotalPages));
        });
    return found;
}

QList<std::pair<QString, QString>> ReportExpression::fields() const
{
    QList<std::pair<QString, QString>> list;
    if (m_root)
        walk(*m_root, [&](const Node &n) {
            // Pairs of upper-case dataset and field come in tree order, and a field used twice is
            // listed twice.
            if (n.type == Node::Type::Field)
                list.append({n.a, n.b});
        });
    return list;
}
