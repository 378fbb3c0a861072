#pragma once

#include <QMap>
#include <QSet>
#include <QStringList>
#include <QWidget>

class QHeaderView;

// The footer row under a grid: summary texts drawn under their columns,
// following the header's section positions (resize, move, scroll, hide).
class GridFooter : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(QHeaderView *header, QWidget *parent = nullptr);

    // Logical column -> lines; numbers are right-aligned like their column.
    void setTexts(const QMap<int, QStringList> &textsByColumn, const QSet<int> &rightAligned);
    QString text(int column) const { return m_texts.value(column).join(QLatin1Char('\n')); }
    void setLeftOffset(int offset);  // the view's frame, so columns line up
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHeaderView *m_header;
    QMap<int, QStringList> m_texts;
    QSet<int> m_rightAligned;
    int m_leftOffset = 0;
};
