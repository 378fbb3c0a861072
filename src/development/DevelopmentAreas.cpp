/*
 * Keeps the fixed table of the nine report areas, each pairing a UTF-16 screen caption with a
 * Latin-1 column name, and returns them by index; at() throws for any index outside 0 to 8.
 */
#include "development/DevelopmentAreas.h"

namespace DevelopmentAreas {

const std::array<Area, count> areas{{
    {u"Psikomotor Gelişimi", "PSIKOMOTORGELISIMI"},
    {u"Sosyal - Duygusal Gelişimi", "SOSYALGELISIMI"},
    {u"Dil Gelişimi", "DILGELISIMI"},
    {u"Bilişsel Gelişimi", "BILISSELGELISIMI"},
    {u"Öz Bakım Becerileri", "OZBAKIMBECERILERI"},
    {u"İlgi Alanları", "ILGIALANLARI"},
    {u"Diğer-1", "DIGER1"},
    {u"Diğer-2", "DIGER2"},
    {u"Diğer-3", "DIGER3"},
}};

QString caption(int area)
{
    return QString::fromUtf16(areas.at(area).caption);
}

QString column(int area)
{
    return QString::fromLatin1(areas.at(area).column);
}

QString &slot(int area)
{
    // A function-local static, so each area's text outlives the form it was copied in and stays
    // until the program ends.
    static std::array<QString, count> copied;
    return copied.at(area);
}

} // namespace DevelopmentAreas
