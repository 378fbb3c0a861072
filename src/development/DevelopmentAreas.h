#pragma once

#include <QString>
#include <array>

// The nine areas of a development report, in the order the screen shows them,
// and the copy slot of each: the text last copied from that area, kept while
// the program runs so that one child's texts can be carried to the next child.
namespace DevelopmentAreas {

struct Area {
    const char16_t *caption;
    const char *column;
};

inline constexpr int count = 9;
extern const std::array<Area, count> areas;

QString caption(int area);
QString column(int area);
// The slot of an area; empty until something was copied from that area.
QString &slot(int area);

} // namespace DevelopmentAreas
