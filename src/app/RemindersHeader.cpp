/*
 * Makes a widget owned by parent with a bold caption two points above the label's default size and
 * a word-wrapped line of text beneath it.
 */
#include "app/RemindersHeader.h"

#include <QLabel>
#include <QVBoxLayout>

QWidget *reminderHeader(const QString &title, const QString &text, QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *layout = new QVBoxLayout(header);
    auto *caption = new QLabel(title, header);
    QFont bold = caption->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    caption->setFont(bold);
    layout->addWidget(caption);
    auto *line = new QLabel(text, header);
    line->setWordWrap(true);
    layout->addWidget(line);
    return header;
}
