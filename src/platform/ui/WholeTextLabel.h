#pragma once

#include <QLabel>

// A text shown whole or not at all, for places that squeeze it (the status
// bar on a narrow window): a web address or a telephone number cut in the
// middle misleads, an empty place does not.
class WholeTextLabel : public QLabel {
public:
    using QLabel::QLabel;

    bool showsText() const { return width() >= sizeHint().width(); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (showsText())
            QLabel::paintEvent(event);
    }
};
