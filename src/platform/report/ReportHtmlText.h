#pragma once

#include "ReportTextMeasurer.h"

// The few HTML tags a memo with AllowHTMLTags may carry: <b>, <i>, <u>,
// <s> (and <strong>, <em>, <strike>), <font color=...> and <br>. Other tags
// are dropped, entities decoded; what is left is the text, with spans for
// the stretches the tags mark.
class ReportHtmlText {
public:
    static ReportRichText parse(const QString &html);
};
