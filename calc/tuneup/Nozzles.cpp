/*
 * Adds up the nozzle areas of a tune-up and expresses them as the diameter of one equivalent
 * orifice. LoadNozzles fills a NozzleSizes from the record columns named by NozzleColumn, and
 * CalcNozzleArea reads it group by group, using the orifice and rounding functions of the tune-up
 * calculator. Groups and places count from 1 throughout; Index alone shifts them to array
 * positions.
 */
#include "calc/tuneup/Nozzles.h"

#include "calc/NumberText.h"
#include "calc/tuneup/TuneUpCalc.h"

#include <cstddef>

using namespace Qt::StringLiterals;

namespace TuneUp {

namespace {

// A number of 0 becomes a huge index after the cast, so at() throws and no neighbouring memory is
// read.
std::size_t Index(int oneBased)
{
    return static_cast<std::size_t>(oneBased - 1);
}

// The area of the nozzles of one group.
double GroupArea(const NozzleSizes& sizes, int group)
{
    double area = 0;
    for (int place = 1; place <= kNozzlePlaces; ++place) {
        // The leading number is read because a loaded size carries a trailing blank.
        const double d = NumberLeading(sizes.size(group, place));
        if (d != 0)
            area += OrificeArea(d);
    }
    return area;
}

} // namespace

QString NozzleColumn(int group, int place)
{
    QString prefix;
    switch (group) {
    case kHat:
        prefix = u"sHatNozzle"_s;
        break;
    case kHead:
        prefix = u"sHeadNozzle"_s;
        break;
    case kManifold:
        prefix = u"sManifoldNozzle"_s;
        break;
    default:
        prefix = u"sBlowerNozzle"_s;
        break;
    }
    return prefix + QString::number(place) + u"_val"_s;
}

QString& NozzleSizes::size(int group, int place)
{
    return m_sizes.at(Index(group)).at(Index(place));
}

const QString& NozzleSizes::size(int group, int place) const
{
    return m_sizes.at(Index(group)).at(Index(place));
}

NozzleSizes LoadNozzles(const std::function<QVariant(const QString& column)>& column)
{
    NozzleSizes sizes;
    for (int group = 1; group <= kNozzleGroups; ++group) {
        for (int place = 1; place <= kNozzlePlaces; ++place)
            sizes.size(group, place) = column(NozzleColumn(group, place)).toString() + u' ';
    }
    return sizes;
}

std::optional<NozzleAreas> CalcNozzleArea(const NozzleSizes& sizes, int groupShown, bool proEdition)
{
    if (!proEdition)
        return std::nullopt;
    NozzleAreas areas;
    double total = 0;
    for (int group = 1; group <= kNozzleGroups; ++group) {
        const double subtotal = GroupArea(sizes, group);
        if (group == groupShown) {
            // The diameter is taken from the rounded area, so it agrees with the area shown. Two
            // nozzles of 0.030 give 0.0014137 and a diameter of about 0.0424.
            const double rounded = RoundDecimals(subtotal, 7);
            areas.typeArea = NumberPlain(rounded);
            // The group's diameter stays unrounded, as its box always showed it.
            areas.typeDiameter = NumberPlain(OrificeDiameter(rounded));
        }
        // The unrounded subtotal is added, so the four roundings do not build up in the total.
        total += subtotal;
    }
    areas.area = ResultText(total, 7);
    areas.diameter = ResultText(OrificeDiameter(RoundDecimals(total, 7)), 3);
    return areas;
}

} // namespace TuneUp
