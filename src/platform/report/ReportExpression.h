#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

struct ReportExpressionNode;

// What an expression needs from the report being laid out.
class ReportEvaluationContext {
public:
    enum class Builtin { Date, Time, Page, TotalPages, Line };

    virtual ~ReportEvaluationContext() = default;
    virtual QVariant field(const QString &dataset, const QString &field) = 0;
    virtual std::optional<QVariant> variable(const QString &name) = 0;
    virtual QVariant builtin(Builtin which) = 0;
    virtual QVariant aggregate(int id) = 0;
};

// An aggregate call found while parsing; the engine feeds and reads it.
struct ReportAggregateCall {
    enum class Function { Sum, Min, Max, Avg, Count };
    Function function = Function::Sum;
    std::shared_ptr<const ReportExpressionNode> argument;   // null for COUNT
    QString band;                                           // empty: the band's own data band
    int flags = 0;
};

// A parsed expression as written inside [ ] of a memo or as a variable's value.
class ReportExpression {
public:
    using AggregateSink = std::function<int(const ReportAggregateCall &)>;

    ReportExpression() = default;
    // Aggregates are handed to the sink, which returns the id evaluate() asks for.
    static ReportExpression parse(const QString &text, const AggregateSink &aggregates = {},
                                  QString *error = nullptr);

    bool isValid() const { return bool(m_root); }
    QVariant evaluate(ReportEvaluationContext &context) const;
    static QVariant evaluate(const ReportExpressionNode &node, ReportEvaluationContext &context);
    bool usesTotalPages() const;
    // Every dataset field the expression reads, as (dataset, field) upper-cased.
    QList<std::pair<QString, QString>> fields() const;

private:
    std::shared_ptr<const ReportExpressionNode> m_root;
};
