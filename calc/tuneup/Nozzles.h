#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

// The fuel-injection nozzle sizes of a tune-up and their areas.
namespace TuneUp {

// Nozzle groups, numbered as the item data of cboNozzle.
enum NozzleGroup { kBlower = 1, kHat = 2, kHead = 3, kManifold = 4 };
inline constexpr int kNozzleGroups = 4;
inline constexpr int kNozzlePlaces = 8;

// The column of the tune-up record that holds a group's size at a place (1
// to 8): "sHatNozzle5_val" for group 2, place 5. A group number other than 2,
// 3 or 4 is the blower group.
QString NozzleColumn(int group, int place);

// One side of the store, OldNozzles or NewNozzles: the sizes as texts, one
// orifice diameter each, found by group (1 to 4) and place (1 to 8).
// txtNozzle box i (or txtNewNozzle box i) of the group shown is place i + 1.
class NozzleSizes {
public:
    QString& size(int group, int place);
    const QString& size(int group, int place) const;
    bool operator==(const NozzleSizes&) const = default;

private:
    std::array<std::array<QString, kNozzlePlaces>, kNozzleGroups> m_sizes;
};

struct NozzleStore {
    NozzleSizes OldNozzles; // the old tune-up as loaded, with the user's edits
    NozzleSizes NewNozzles; // the new tune-up, the one a save writes

    // Starts the new side from the old one. The window then shows the new
    // sizes of the group shown and copies txtFIArea into txtNewFIArea and
    // txtDiameter into txtNewDiameter.
    void CopyNozzlesToNew() { NewNozzles = OldNozzles; }
};

// The old sizes of a stored tune-up (a car or run row), read through
// `column`, which gives a column's value by name. Each size is shown as
// stored followed by one blank; a missing value is a lone blank.
NozzleSizes LoadNozzles(const std::function<QVariant(const QString& column)>& column);

// The totals of one side as their boxes show them.
struct NozzleAreas {
    QString typeArea;     // txtTypeArea / txtNewTypeArea: the group shown, 7 decimals
    QString typeDiameter; // txtTypeDiameter / txtNewTypeDiameter: its equivalent diameter
    QString area;         // txtFIArea / txtNewFIArea: all groups, 7 decimals
    QString diameter;     // txtDiameter / txtNewDiameter: equivalent diameter, 3 decimals
};

// The nozzle areas of one side, all four groups counted, the group shown
// (item data of cboNozzle) giving the subtotal. A size whose leading number
// is 0 (empty, blank, "0", junk) is no nozzle. In the basic edition the
// totals are typed, not computed: nothing (std::nullopt). After writing the
// texts the window recalculates the pill (cmdCalc_click with index 2), which
// writing the area box does by itself.
std::optional<NozzleAreas> CalcNozzleArea(const NozzleSizes& sizes, int groupShown,
                                          bool proEdition);

} // namespace TuneUp
