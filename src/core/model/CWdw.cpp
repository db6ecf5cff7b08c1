/*
 * Computes the thermal resistance of a layered flue wall and the temperatures at its layer
 * boundaries, fills the layers from material and construction tables, and stores them in the
 * project file. The user's layers in m_Schicht are first expanded into m_Rechenschichten, where a
 * layer that stands for a construction becomes the layers of its materials; both calculations work
 * on these copies and then write λ and R back by m_nPos. Within a calculation run the expansion is
 * reused as long as the layout, diameter and run serial stay the same. The settings limits and the
 * construction data are shared by all walls, the former until ResetLimits, the latter for one run.
 */
#include "model/CWdw.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <utility>

#include "model/CCalcExeption.h"
#include "model/CalcContext.h"
#include "model/ModelTables.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/NumericFunctions.h"

IMPLEMENT_DYNCREATE(CWdw, CObject)

namespace {

// Limits from the settings and the thickness unit from the unit memory, read once per run.
struct WdwLimits {
    double waMin = 0.0001;
    double waMax = 0.5;
    double wlzMin = 0.001;
    double wlzMax = 500.0;
    double wdwMin = 0.0;
    double wdwMax = 3.0;
    unsigned short dickeEinheit = 0x0500;
};

// While this is false the next call of Limits() reads the settings. A changed thickness unit is
// also written straight into g_limits, so the memory stays in step with the profile without a new
// read.
bool g_limitsRead = false;
WdwLimits g_limits;

// The default goes in as text so that it takes the same conversion as a stored entry.
double ProfileNumber(const char *key, const char *def) {
    return StringToDouble(theApp.GetProfileString("WDW", key, def));
}

// Returns the shared object itself and not a copy, because OnUnitChanged stores a new unit through
// it.
WdwLimits &Limits() {
    if (!g_limitsRead) {
        g_limits.waMin = ProfileNumber("Wamin", "0.0001");
        g_limits.waMax = ProfileNumber("Wamax", "0.5");
        g_limits.wlzMin = ProfileNumber("Wlzmin", "0.001");
        g_limits.wlzMax = ProfileNumber("Wlzmax", "500");
        g_limits.wdwMin = ProfileNumber("Wdwmin", "0");
        g_limits.wdwMax = ProfileNumber("Wdwmax", "3");
        // 1088 is the control number of the first layer's thickness; all layers take their unit
        // from this one entry.
        g_limits.dickeEinheit = CVRQBase::ReadUnit("WDW", 1088, "1280 # 0x0500");
        g_limitsRead = true;
    }
    return g_limits;
}

constexpr unsigned short kDickeId = 1088;
// The static beside the thickness fields that shows their unit.
constexpr unsigned short kDickeEinheitLabel = 1103;

// Interpolation between two points, rounded to 1/1000 as the table values are.
double Lerp1000(double x0, double y0, double x1, double y1, double x) {
    // Two points at the same x would divide by zero, so the first point's value counts.
    if (x1 == x0)
        return RoundTo(y0, 1000);
    // Example: from 0.04 at 20 to 0.06 at 100, x = 60 gives 0.04 + 0.02 * 40 / 80 = 0.05.
    return RoundTo(y0 + (y1 - y0) * (x - x0) / (x1 - x0), 1000);
}

struct LayerValues {
    double wlz = 0.0;
    double wdw = 0.0;
};

LayerValues RowValues(const double *row) {
    return {row[ST_WLZ], row[ST_WDW]};
}

LayerValues LerpValues(double x0, const LayerValues &a, double x1, const LayerValues &b, double x) {
    return {Lerp1000(x0, a.wlz, x1, b.wlz, x), Lerp1000(x0, a.wdw, x1, b.wdw, x)};
}

// All four columns must be exactly 0. A row with a temperature of 0 but a λ or R is still data.
bool RowEmpty(const double *row) {
    return row[0] == 0.0 && row[1] == 0.0 && row[2] == 0.0 && row[3] == 0.0;
}

// A table that depends on temperature only: the rows in order of temperature.
// The table ends at its first empty row after the first; one pass finds the row and the end.
LayerValues LookupByTemperature(const SCHICHT &L, double theta) {
    // Outside the table's range the end rows count unchanged, nothing is extrapolated. With rows
    // at 20, 100 and 200 °C, 10 °C gives the first row, 150 °C the middle between the second and
    // third, and 250 °C the third.
    if (theta <= L.m_Tab[0][ST_TEMP])
        return RowValues(L.m_Tab[0]);
    int i = 1;
    for (; i < SCHICHT::kZeilen && !RowEmpty(L.m_Tab[i]); ++i) {
        const double *hi = L.m_Tab[i];
        // The first row that reaches theta ends the search. The row before it lies below theta,
        // since row 0 was tested above and the earlier rows in this loop, so the interval is never
        // empty.
        if (hi[ST_TEMP] >= theta) {
            const double *lo = L.m_Tab[i - 1];
            return LerpValues(lo[ST_TEMP], RowValues(lo), hi[ST_TEMP], RowValues(hi), theta);
        }
    }
    // The loop stopped at an empty row or at the end of the array, so i - 1 is the last filled
    // row.
    return RowValues(L.m_Tab[i - 1]);
}

// A table of four blocks of five rows, one block per temperature, each ordered by thickness:
// the values of block b at thickness s.
LayerValues BlockValues(const SCHICHT &L, int b, double s) {
    const double *below = nullptr; // last row with a thickness below s
    const double *above = nullptr; // first row with a thickness of at least s
    for (int r = b * 5; r < b * 5 + 5; ++r) {
        const double *row = L.m_Tab[r];
        // Blocks may hold fewer than five rows; an empty one would otherwise count as a thickness
        // of 0 and become the row below s.
        if (RowEmpty(row))
            continue;
        if (row[ST_SDICKE] < s)
            below = row;
        else if (!above)
            above = row;
    }
    if (!below && !above)
        return {};
    if (!below)
        return RowValues(above);
    if (!above)
        return RowValues(below);
    // Up to 1 cm the row at or above s counts unchanged, beyond 5 cm the last row below s.
    // Interpolation is left to the range between: with rows at 0.02 and 0.04 m, a thickness of
    // 0.03 m gets the middle of both values.
    if (s <= 0.01)
        return RowValues(above);
    if (s > 0.05)
        return RowValues(below);
    return LerpValues(below[ST_SDICKE], RowValues(below), above[ST_SDICKE], RowValues(above), s);
}

LayerValues LookupByTemperatureAndThickness(const SCHICHT &L, double theta, double s) {
    // A thickness that rounds to less than 1 cm gets λ = 0 and R = 0. 0.0096 m still passes,
    // because the difference of -0.0004 rounds to 0, but 0.009 m does not.
    if (RoundTo(s - 0.01, 1000) < 0)
        return {};
    int blockBelow = -1; // last block with a temperature below theta
    int blockAbove = -1; // first block with a temperature of at least theta
    for (int b = 0; b < SCHICHT::kZeilen / 5; ++b) {
        // The first row of a block gives the temperature of the whole block. Block 0 takes part
        // even if its first row is empty, a later block is skipped then.
        const double *first = L.m_Tab[b * 5];
        if (b > 0 && RowEmpty(first))
            continue;
        if (first[ST_TEMP] < theta)
            blockBelow = b;
        else if (blockAbove < 0)
            blockAbove = b;
    }
    if (blockBelow < 0 && blockAbove < 0)
        return {};
    if (blockBelow < 0)
        return BlockValues(L, blockAbove, s);
    if (blockAbove < 0)
        return BlockValues(L, blockBelow, s);
    // Up to 40 °C the block at or above theta counts alone, above 200 °C the last block below it.
    // In between, each block is first evaluated at thickness s and the two results are then
    // interpolated: 60 °C between blocks at 40 and 100 °C takes a third of the way.
    if (theta <= 40.0)
        return BlockValues(L, blockAbove, s);
    if (theta > 200.0)
        return BlockValues(L, blockBelow, s);
    // between 40 and 200 °C (200 included, so that the values do not jump there)
    return LerpValues(L.m_Tab[blockBelow * 5][ST_TEMP], BlockValues(L, blockBelow, s),
                      L.m_Tab[blockAbove * 5][ST_TEMP], BlockValues(L, blockAbove, s), theta);
}

// A layer of the wall copied again into the calculation layer it was copied into before: as
// SCHICHT::CopyFrom, but a name that is equal already is not assigned again, and the table
// only when the layer uses it (the calculation reads a layer's table only then) and it
// differs. A table the layer does not use may stay as it was.
void CopyAgain(SCHICHT &to, const SCHICHT &from) {
    if (&to == &from)
        return;
    // The comparison saves a string assignment in every round of the iteration; the state below is
    // cheap and is copied in any case.
    if (to.m_Name.GetValue() != from.m_Name.GetValue())
        to.m_Name.SetValue(from.m_Name.GetValue());
    to.m_Name.SetState(from.m_Name.GetState());
    to.CopyValuesFrom(from);
    if (from.m_nTabelle != 0 && std::memcmp(to.m_Tab, from.m_Tab, sizeof to.m_Tab) != 0)
        std::memcpy(to.m_Tab, from.m_Tab, sizeof to.m_Tab);
}

// Exactly one lower-case letter and a hyphen are removed. "A-Name" and "ab-Name" stay as they are,
// and "a-" becomes an empty name.
CString StripConstructionPrefix(const CString &name) {
    // "a-Name" gives "Name"
    if (name.GetLength() >= 2 && name[0] >= 'a' && name[0] <= 'z' && name[1] == '-')
        return name.Mid(2);
    return name;
}

void SetValue(CWDouble &v, double x, short state) {
    v.SetValue(x);
    v.SetState(state);
}

} // namespace

// ---------------------------------------------------------------- table access

int LoadMaterialTable(SCHICHT &L, int matnr) {
    // The old table goes first, so after a failed read the layer has no table, while its λ, R and
    // m_nWlzRechnen keep their former values. The same holds when the read succeeds without a row.
    L.ClearTable();
    L.m_nTabelle = 0;
    std::vector<MatKennwRow> rows;
    const int rc = ModelTables().ReadMatKennw(matnr, rows);
    if (rc != 0)
        return rc;
    // Rows beyond the kZeilen that fit into the layer are dropped.
    for (size_t i = 0; i < rows.size() && i < static_cast<size_t>(SCHICHT::kZeilen); ++i) {
        const MatKennwRow &r = rows[i];
        if (i == 0) {
            // The first row also supplies the layer's plain values. A temperature in it marks them
            // as results, since they will follow the temperature; without one they are program
            // values.
            const short state = r.temp != 0.0 ? WS_ERGEBNIS : WS_PROGRAMM;
            SetValue(L.m_Wdw, r.wdw, state);
            SetValue(L.m_Wlz, r.wlz, state);
            // With a λ in the table R is computed from it and the thickness; without one the
            // table's R is the given value and λ is derived.
            L.m_nWlzRechnen = r.wlz != 0.0 ? 1 : 0;
        }
        L.m_Tab[i][ST_SDICKE] = r.sdicke;
        L.m_Tab[i][ST_WDW] = r.wdw;
        L.m_Tab[i][ST_WLZ] = r.wlz;
        L.m_Tab[i][ST_TEMP] = r.temp;
    }
    // A single row is a constant and is already in m_Wlz and m_Wdw. From two rows on the values
    // have to be looked up by temperature.
    if (rows.size() >= 2)
        L.m_nTabelle = 1;
    return 0;
}

// The material is read before anything is changed, so an unknown number leaves the layer
// untouched. A failure of the table read comes later, when name, thickness and flags are already
// set. m_nTempAbh and m_nInUse are not changed here.
int FillLayerFromMaterial(SCHICHT &L, int matnr, double thickness) {
    MaterialRecord m;
    const int rc = ModelTables().ReadMaterial(matnr, m);
    if (rc != 0)
        return rc;
    L.m_Name.SetValue(m.bez);
    SetValue(L.m_Dicke, thickness, WS_PROGRAMM);
    L.m_nSysNr = 0;
    // a material, no longer a construction that the calculation would expand
    L.m_nAusBauart = 0;
    L.m_nLuft = m.luft ? 1 : 0;
    return LoadMaterialTable(L, matnr);
}

// ---------------------------------------------------------------- construction

void CWdw::ResetLimits() {
    // Takes effect at the next Limits() call, for example when the next wall is constructed.
    g_limitsRead = false;
}

CWdw::CWdw() {
    DefineValues();
}

// DefineValues has to run first: for the wall's totals CopyFrom carries over value and state but
// not their units and checks.
CWdw::CWdw(const CWdw &other) : CVRQBase(), CObject() {
    DefineValues();
    CopyFrom(other);
}

CWdw &CWdw::operator=(const CWdw &other) {
    CopyFrom(other);
    return *this;
}

CWdw::~CWdw() = default;

// Gives each value its control number, help, units and limits. The layer values pass their present
// state back in, so that defining them does not lose it. The control numbers run in blocks of
// five: layer index 2 gets 1085 for the name, 1090 for the thickness and 1095 for λ and R, so a
// sixth layer would run into the next block.
void CWdw::DefineValues() {
    const WdwLimits &lim = Limits();
    for (int i = 0; i < kSchichten; ++i) {
        const auto n = static_cast<unsigned short>(i);
        SCHICHT &L = m_Schicht[i];
        L.m_Name.DefineValue(1083 + n, 0, i == 0 ? 10768 : 224, WA_HILFE | WA_AUSWAHL | WA_EINGABE,
                             WE_BELIEBIG, 0, 0, 0, L.m_Name.GetState(), 0, 0.0, 0.0, 0);
        L.m_Dicke.DefineValue(kDickeId + n, 0, 74, WA_HILFE | WA_VORSCHLAG | WA_EINHEIT, WE_POSITIV,
                              lim.dickeEinheit, 0x0500, kDickeEinheitLabel, L.m_Dicke.GetState(), 69,
                              lim.waMin, lim.waMax, 0);
        // λ and R share one control: the page shows one of the two, F6 switches
        L.m_Wlz.DefineValue(1093 + n, 0, 230, WA_HILFE | WA_VORSCHLAG | WA_EINGABE, WE_POSITIV, 0x0900,
                            0x0900, 0, L.m_Wlz.GetState(), 86, lim.wlzMin, lim.wlzMax, 0);
        L.m_Wdw.DefineValue(1093 + n, 0, 229, WA_HILFE | WA_VORSCHLAG | WA_EINGABE, WE_POSITIV, 0x0800,
                            0x0800, 0, L.m_Wdw.GetState(), 67, lim.wdwMin, lim.wdwMax, 0);
    }
    m_Wdw.DefineValue(0, 0, 0, 0, WE_POSITIV, 0x0800, 0x0800, 0, WS_ERGEBNIS, 0, 0.0, 0.0, 0);
    m_Dicke.DefineValue(0, 0, 0, 0, WE_POSITIV, lim.dickeEinheit, 0x0500, 0, WS_ERGEBNIS, 0, 0.0, 0.0, 0);
}

// ---------------------------------------------------------------- layer values

bool CWdw::IsTempDependent(const SCHICHT &L) {
    // The flag alone is not enough, there must also be a table or the air formula to follow. A
    // layer that stands for a construction has the flag but no table; whether it depends on
    // temperature is decided by its sub-layers.
    return L.m_nTempAbh != 0 && (L.m_nTabelle != 0 || L.m_nLuft != 0);
}

// Sets λ and R of one layer for a temperature. Air uses a formula, other layers their table, and a
// layer with neither stays unchanged. The calculations call it in a loop, since the temperature
// depends in turn on the values found here.
void CWdw::LookupLayerValues(SCHICHT &L, double theta) {
    if (L.m_nLuft) {
        // air layer: thicker than 5 cm counts as 5 cm
        const double s = std::min(L.m_Dicke.GetValue(), 0.05);
        // Example: at 0 °C and 3 cm this is 0.1165 + 4.36 * 0.03 - 58 * 0.0009 = 0.1951, rounded
        // to 0.195.
        const double R = 0.1165 - 0.000488 * theta + 6.5e-7 * theta * theta +
                         (4.36 - 0.0351 * theta + 8.2e-5 * theta * theta) * s -
                         (58.0 - 0.46 * theta + 0.0011 * theta * theta) * s * s;
        L.m_Wdw.SetValue(RoundTo(R, 1000));
        L.m_Wlz.SetValue(0.0);
        // with λ = 0 the resistance is the given one
        L.m_nWlzRechnen = 0;
        return;
    }
    if (!L.m_nTabelle)
        return;
    // A thickness of 0 in the first row marks a table without thicknesses; any other table is read
    // in blocks of temperature and thickness.
    const LayerValues v = L.m_Tab[0][ST_SDICKE] == 0.0
                              ? LookupByTemperature(L, theta)
                              : LookupByTemperatureAndThickness(L, theta, L.m_Dicke.GetValue());
    L.m_Wlz.SetValue(v.wlz);
    L.m_Wdw.SetValue(v.wdw);
}

// ---------------------------------------------------------------- calculation layers

double CWdw::SumThickness() {
    // Adds up the user's layers, whether in use or not, and stores the sum as the wall's
    // thickness.
    double sum = 0.0;
    for (const SCHICHT &L : m_Schicht)
        sum += L.m_Dicke.GetValue();
    m_Dicke.SetValue(sum);
    return sum;
}

namespace {

// The layers a construction expands to in a flue of a diameter, as read from the tables.
struct ConstructionLayers {
    bool found = false; // the construction is in the table
    std::vector<SCHICHT> layers;
};

// A construction's record and its layers as its materials give them, for any diameter.
struct ConstructionMaterials {
    bool found = false;
    BauartRecord bauart;
    std::vector<SCHICHT> layers;
};

// Reads the part of a construction that does not depend on the diameter, so that it can be shared
// between diameters. found stays false if the number or its record cannot be read.
ConstructionMaterials ReadConstructionMaterials(int sysnr) {
    ConstructionMaterials c;
    long recNo = 0;
    if (ModelTables().FindBauartBySysNr(sysnr, &recNo) != 0 || ModelTables().ReadBauart(recNo, c.bauart) != 0)
        return c;
    c.found = true;
    const BauartRecord &b = c.bauart;
    for (int k = 0; k < 5; ++k) {
        if (b.s[k] == 0)
            continue;
        SCHICHT layer;
        // A material that cannot be read is left out, the others still count. The list is
        // therefore packed closely, and its index can differ from k.
        if (FillLayerFromMaterial(layer, b.s[k], b.w[k]) != 0)
            continue;
        c.layers.push_back(std::move(layer));
    }
    return c;
}

// Copies the material layers and adapts the one value that depends on the diameter, the width of
// the air gap. The copy matters because the same materials serve other diameters in the run.
ConstructionLayers ConstructionInDiameter(int sysnr, const ConstructionMaterials &m, double Dh) {
    ConstructionLayers c;
    if (!m.found)
        return c;
    c.found = true;
    c.layers = m.layers;
    if (c.layers.size() > 3 && c.layers[3].m_nLuft) {
        // the air layer after the first three is the annular gap around the inner pipe
        const BauartRecord &b = m.bauart;
        double w1s = 0.0;
        if (ModelTables().FindShaftWidth(sysnr, Dh, &w1s) && w1s > 0.0) {
            // What remains of the shaft width after the flue and three layers on both sides,
            // halved for one side. Example: shaft 0.30, Dh 0.18 and layers of 0.01, 0.02 and 0.01
            // give (0.30 - 0.26) / 2 = 0.02.
            const double gap = (w1s - (Dh + 2.0 * (b.w[0] + b.w[1] + b.w[2]))) / 2.0;
            // If no width is found or the pipe leaves no room, the layer keeps the thickness from
            // the construction's record.
            if (gap > 0.0)
                c.layers[3].m_Dicke.SetValue(gap);
        }
    }
    return c;
}

// The tables do not change while a calculation runs: the thermal iteration, which builds the
// calculation layers in every round, reads a construction's materials once per run and its
// shaft width once per run and diameter (an optimisation tries many diameters in one run).
// Outside a run the tables are read every time.
const ConstructionLayers &LookupConstructionLayers(int sysnr, double Dh) {
    static unsigned run = 0;
    static std::map<std::pair<int, double>, ConstructionLayers> cache;
    static std::map<int, ConstructionMaterials> materials;
    // Keeps the result of a call outside a run alive after the return. The next such call
    // overwrites it, so the reference must be used up before then.
    static ConstructionLayers uncached;
    const unsigned serial = CCalcRunContext::Serial();
    if (serial == 0) {
        uncached = ConstructionInDiameter(sysnr, ReadConstructionMaterials(sysnr), Dh);
        return uncached;
    }
    // A new serial means a new run, for which the tables may have changed. Clearing ends the life
    // of all layers handed out in the run before.
    if (serial != run) {
        cache.clear();
        materials.clear();
        run = serial;
    }
    const auto key = std::make_pair(sysnr, Dh);
    auto it = cache.find(key);
    if (it == cache.end()) {
        auto m = materials.find(sysnr);
        if (m == materials.end())
            m = materials.emplace(sysnr, ReadConstructionMaterials(sysnr)).first;
        // A map does not move its entries when others are added, so the returned layers keep their
        // addresses until the run ends. NextCalculationLayer relies on this when it recognises a
        // source by its address.
        it = cache.emplace(key, ConstructionInDiameter(sysnr, m->second, Dh)).first;
    }
    return it->second;
}

} // namespace

// Fills the calculation layer at index used and counts used up. An existing object is filled
// again, a new one is created only beyond the end of the list. fixedForRun tells that the source
// keeps its name and table during the run, as the cached construction layers do; the user's own
// layers do not promise that.
SCHICHT &CWdw::NextCalculationLayer(int &used, const SCHICHT &from, int pos, bool fixedForRun) {
    // The thermal iteration builds the layers in every round. A layer copied before in this run
    // from the same unchanging source still has its name and table (the calculation changes
    // only its values), so only the values are copied again.
    const unsigned run = fixedForRun ? CCalcRunContext::Serial() : 0;
    const auto index = static_cast<size_t>(used);
    if (m_calcSources.size() <= index)
        m_calcSources.resize(index + 1);
    CalcLayerSource &source = m_calcSources[index];
    SCHICHT *layer = nullptr;
    if (used < m_Rechenschichten.GetSize()) {
        layer = m_Rechenschichten.GetAt(used);
        // Name and table may be skipped only if this same object was filled from this same address
        // in the present run; otherwise it may hold those of another layer.
        if (run != 0 && source.run == run && source.from == &from)
            layer->CopyValuesFrom(from);
        else
            CopyAgain(*layer, from);
    } else {
        auto added = std::make_unique<SCHICHT>(from);
        layer = added.get();
        m_Rechenschichten.Add(std::move(added));
    }
    // Noted after the comparison above, which needs the old entry. The second member is set only
    // for sources fixed in the run, the third for every source, so that a refresh can repeat the
    // copy and still tell the two kinds apart.
    source = CalcLayerSource{run, run != 0 ? &from : nullptr, &from, pos};
    ++used;
    layer->m_nPos = pos;
    return *layer;
}

// Expands one user layer into the layers of its construction, all with the user layer's pos. The
// result tells whether the construction was found, which the build notes for later refreshes.
bool CWdw::AppendConstructionLayers(SCHICHT &user, int pos, double Dh, int &used) {
    const ConstructionLayers &c = LookupConstructionLayers(user.m_nSysNr, Dh);
    if (!c.found) {
        // the construction is gone: the layer counts with its own values
        NextCalculationLayer(used, user, pos);
        return false;
    }
    double total = 0.0;
    for (const SCHICHT &layer : c.layers)
        total += NextCalculationLayer(used, layer, pos, true).m_Dicke.GetValue();
    // The thickness of a construction follows from its sub-layers and can change with Dh through
    // the air gap, so it is written into the user's layer again.
    SetValue(user.m_Dicke, total, WS_PROGRAMM);
    return true;
}

// Sets up m_Rechenschichten from the user's layers, from the inside outwards. The flags and
// numbers that decide the layout are noted together with the run, so that later rounds can take
// the short way through RefreshCalculationLayers.
void CWdw::BuildCalculationLayers(int bauart, double Dh) {
    // the thermal iteration asks for the layers in every round
    if (RefreshCalculationLayers(bauart, Dh))
        return;
    // the layer objects of the last calculation are filled again
    m_calcShape.run = 0;
    CalcLayerShape shape;
    shape.run = CCalcRunContext::Serial();
    shape.bauart = bauart;
    shape.Dh = Dh;
    for (int i = 0; i < kSchichten; ++i) {
        shape.luft[i] = m_Schicht[i].m_nLuft;
        shape.ausBauart[i] = m_Schicht[i].m_nAusBauart;
        shape.sysNr[i] = m_Schicht[i].m_nSysNr;
    }
    int used = 0;
    for (int i = 0; i < kSchichten; ++i) {
        SCHICHT &L = m_Schicht[i];
        // Such a gap ends the heat path: the break leaves out the air layer and all layers outside
        // it. An air layer among the first three is an ordinary layer of the wall.
        if (L.m_nLuft && (bauart == 2 || bauart == 3) && i > 2) {
            // the air gap of an air-flue section carries the combustion air, not heat
            L.m_Wdw.SetValue(0.0);
            shape.airGapAt = i;
            break;
        }
        if (L.m_nAusBauart) {
            shape.fromConstruction[i] = AppendConstructionLayers(L, i, Dh, used);
            continue;
        }
        NextCalculationLayer(used, L, i);
    }
    // The last build may have had more layers. With 7 before and 5 now, two are removed from index
    // 5 on.
    if (m_Rechenschichten.GetSize() > used)
        m_Rechenschichten.DeleteRange(used, m_Rechenschichten.GetSize() - used);
    m_calcSources.resize(static_cast<size_t>(used));
    // Stored last. The run was set to 0 before the rebuild, so a build broken off by an exception
    // cannot be taken for a complete one.
    m_calcShape = shape;
}

// Copies the values into the existing calculation layers again if the layout is still the one of
// the last build. Returns false without having changed anything when a full build is needed.
bool CWdw::RefreshCalculationLayers(int bauart, double Dh) {
    const CalcLayerShape &shape = m_calcShape;
    const unsigned run = shape.run;
    // The serial must match also because the noted sources may lie in the construction cache,
    // which is cleared for a new run. Outside a run it is 0 and the layers are built each time.
    // Written as !(a == b), the test also sends a Dh that is not a number to a full build.
    if (run == 0 || run != CCalcRunContext::Serial() || shape.bauart != bauart || !(shape.Dh == Dh) ||
        static_cast<size_t>(m_Rechenschichten.GetSize()) != m_calcSources.size())
        return false;
    for (int i = 0; i < kSchichten; ++i) {
        const SCHICHT &L = m_Schicht[i];
        // Only what decides the layout is compared. Thickness, λ and R may have changed freely,
        // since they are copied below anyway.
        if (L.m_nLuft != shape.luft[i] || L.m_nAusBauart != shape.ausBauart[i] ||
            L.m_nSysNr != shape.sysNr[i])
            return false;
    }
    // the same steps as a build, in the same order, from the same sources
    if (shape.airGapAt >= 0)
        m_Schicht[shape.airGapAt].m_Wdw.SetValue(0.0);
    double totals[kSchichten] = {};
    size_t k = 0;
    for (const auto &c : m_Rechenschichten) {
        const CalcLayerSource &source = m_calcSources[k++];
        SCHICHT &layer = *c;
        // The two pointers are equal only for layers from the construction cache. A user's layer
        // has a null from and goes through CopyAgain, which also notices a changed name or table.
        if (source.run == run && source.from == source.source)
            layer.CopyValuesFrom(*source.source);
        else
            CopyAgain(layer, *source.source);
        layer.m_nPos = source.pos;
        // Gathers the thickness of each construction as AppendConstructionLayers does. A
        // construction that was not found is not marked here, so its layer keeps its own
        // thickness.
        if (source.pos >= 0 && source.pos < kSchichten && shape.fromConstruction[source.pos])
            totals[source.pos] += layer.m_Dicke.GetValue();
    }
    for (int i = 0; i < kSchichten; ++i)
        if (shape.fromConstruction[i])
            SetValue(m_Schicht[i].m_Dicke, totals[i], WS_PROGRAMM);
    return true;
}

// Brings λ and R from the calculation layers back to the layers the user sees. Several calculation
// layers share one position only where a construction was expanded, and those positions are
// skipped, so no value overwrites another.
void CWdw::WriteBackCalculationLayers() {
    for (const auto &c : m_Rechenschichten) {
        if (c->m_nPos < 0 || c->m_nPos >= kSchichten)
            continue;
        SCHICHT &L = m_Schicht[c->m_nPos];
        // A layer that stands for a construction keeps the construction's values: its
        // sub-layers' values live in the calculation layers only.
        if (L.m_nAusBauart)
            continue;
        L.m_Wlz.SetValue(c->m_Wlz.GetValue());
        L.m_Wdw.SetValue(c->m_Wdw.GetValue());
    }
}

// Adds up the resistance of the wall from the inside outwards, treating each layer as a cylinder
// shell and following the temperature from Twi. All resistances in the sum refer to the inner
// diameter Dh. With Dh = 0, or without T for layers that need a temperature, it returns early and
// leaves m_Wdw as it was. temps receives the outer temperature of each layer, as far as it has
// room.
int CWdw::CalcThermalResistance(double Dh, double D1, int shape, double T, double k, double Tu, double Twi,
                                double f, int bauart, std::span<CWDouble> temps) {
    SumThickness();
    BuildCalculationLayers(bauart, Dh);
    if (Dh == 0.0)
        return 1;
    // D is the inner diameter of the current layer and grows with every layer. The first one
    // starts at D1, or at Dh if no D1 is given.
    double D = D1 != 0.0 ? D1 : Dh;
    bool dependent = false;
    for (const auto &c : m_Rechenschichten)
        dependent = dependent || IsTempDependent(*c);
    if (dependent && T == 0.0)
        return 1;

    // The factor enters wherever a resistance is computed from λ or a λ from a resistance, so both
    // directions have to use the same y.
    const double y = (shape == 2 || shape == 3) ? 1.1 : 1.0;
    double wdw = 0.0;
    double theta = Twi; // temperature at the inner surface of the current layer
    size_t tempIndex = 0;
    for (const auto &c : m_Rechenschichten) {
        SCHICHT &L = *c;
        const double s = L.m_Dicke.GetValue();
        // A layer without thickness has no part in the result. It also takes no place in temps,
        // whose entries therefore follow the real layers and not the positions.
        if (s == 0.0)
            continue;
        // Example: D = 0.2 and s = 0.05 give ln(0.3 / 0.2) = 0.405. With λ = 0.5, y = 1 and Dh =
        // 0.2 the layer adds 0.2 / (2 * 0.5) * 0.405 = 0.0811.
        const double ln = std::log((D + 2.0 * s) / D);
        if (T != 0.0) {
            double thetaM = theta;
            double thetaA = theta;
            // λ depends on the mean temperature of the layer and that in turn on λ, so both are
            // repeated until the mean hardly moves. 51 passes are the limit; the last values count
            // if it has not settled by then.
            for (int pass = 0; pass < 51; ++pass) {
                // Air is evaluated at its inner surface temperature, other materials at the mean
                // of the layer.
                if (IsTempDependent(L))
                    LookupLayerValues(L, L.m_nLuft ? theta : thetaM);
                double lambdaE = L.m_Wlz.GetValue();
                if (!L.m_nWlzRechnen) {
                    const double R = L.m_Wdw.GetValue();
                    // Turns a given resistance into the λ that would produce it, so that the
                    // formula below serves both kinds of layer. For R = 0 a high λ of 200 avoids
                    // the division by zero and leaves almost no temperature drop.
                    lambdaE = R == 0.0 ? 200.0 : y * D / 2.0 * ln / R;
                }
                // The drop over the layer is the heat flow k * (T - Tu), corrected by f, times the
                // layer's resistance referred to Dh.
                thetaA = theta - y * f * k * Dh / (2.0 * lambdaE) * ln * (T - Tu);
                CCalcExeption::CheckFinite(thetaA, "CWdw");
                const double next = (theta + thetaA) / 2.0;
                const bool settled = RoundsToZero(next - thetaM, 10);
                thetaM = next;
                if (settled)
                    break;
            }
            if (tempIndex < temps.size())
                temps[tempIndex++].SetValue(thetaA);
            theta = thetaA;
        }
        double Rn = 0.0;
        if (L.m_nWlzRechnen) {
            const double lambda = L.m_Wlz.GetValue();
            // Two reference diameters are in use: Rn for the sum refers to Dh, while the value
            // kept in the layer refers to the layer's own inner diameter D. They agree only while
            // D equals Dh.
            Rn = RoundTo(CCalcExeption::CheckFinite(y * Dh / (2.0 * lambda) * ln, "CWdw"), 10000);
            L.m_Wdw.SetValue(y * D / (2.0 * lambda) * ln);
        } else {
            const double R = L.m_Wdw.GetValue();
            // A given resistance refers to D and is converted to Dh: 0.12 at D = 0.3 counts as 0.2
            // / 0.3 * 0.12 = 0.08 for Dh = 0.2.
            Rn = RoundTo(CCalcExeption::CheckFinite(Dh / D * R, "CWdw"), 1000);
            // The matching λ, so that the layer shows both values. R = 0 has none and gives 0.
            L.m_Wlz.SetValue(R == 0.0 ? 0.0 : y * D / (2.0 * R) * ln);
        }
        wdw += Rn;
        // The layer lies on both sides of the flue: after 0.05 at D = 0.2 the next layer starts at
        // 0.3.
        D += 2.0 * s;
    }
    WriteBackCalculationLayers();
    SetValue(m_Wdw, wdw, WS_ERGEBNIS);
    return 1;
}

// Remembers value and state of all thicknesses, λ and R and of the totals, and the destructor puts
// them back. A calculation can thus run on the wall for its result alone. The thicknesses are
// included because a calculation rewrites those of constructions and the total. The wall must
// outlive this object, and flags, names and tables are not kept.
CWdw::CKeepResults::CKeepResults(CWdw &wall) : m_wall(wall) {
    for (int i = 0; i < kSchichten; ++i) {
        const SCHICHT &L = wall.m_Schicht[i];
        m_layers[i][0] = Take(L.m_Dicke);
        m_layers[i][1] = Take(L.m_Wlz);
        m_layers[i][2] = Take(L.m_Wdw);
    }
    m_wdw = Take(wall.m_Wdw);
    m_dicke = Take(wall.m_Dicke);
}

CWdw::CKeepResults::~CKeepResults() {
    for (int i = 0; i < kSchichten; ++i) {
        SCHICHT &L = m_wall.m_Schicht[i];
        Put(L.m_Dicke, m_layers[i][0]);
        Put(L.m_Wlz, m_layers[i][1]);
        Put(L.m_Wdw, m_layers[i][2]);
    }
    Put(m_wall.m_Wdw, m_wdw);
    Put(m_wall.m_Dicke, m_dicke);
}

void CWdw::CKeepResults::Put(CWDouble &v, const Kept &k) {
    v.SetValue(k.value);
    v.SetState(k.state);
}

// Finds the boundary temperatures for given surface coefficients by sharing T - Tu out in
// proportion to the resistances. Unlike CalcThermalResistance it treats the layers as flat, with R
// = s / λ. Returns whether a layer depends on temperature. On the early return boundaries is not
// touched.
bool CWdw::CalcLayerTemperatures(double Dh, double T, double Tu, int bauart, double alphaI, double alphaA,
                                 std::vector<double> *boundaries) {
    SumThickness();
    BuildCalculationLayers(bauart, Dh);
    bool dependent = false;
    for (const auto &c : m_Rechenschichten)
        dependent = dependent || IsTempDependent(*c);
    if (Dh == 0.0 || (dependent && T == 0.0))
        return dependent;

    std::vector<SCHICHT *> layers;
    for (const auto &c : m_Rechenschichten)
        if (c->m_Dicke.GetValue() != 0.0)
            layers.push_back(c.get());
    const size_t n = layers.size();
    std::vector<double> R(n, 0.0);
    std::vector<double> bounds(n + 1, T); // inner surface of each layer, then the outer surface

    double total = 0.0;
    double previous = 0.0;
    for (int pass = 0; pass < 25; ++pass) {
        total = 0.0;
        for (size_t j = 0; j < n; ++j) {
            const SCHICHT &L = *layers[j];
            // For a table layer or air the values used here come from the pass before; the first
            // pass starts with those copied from the wall.
            R[j] = L.m_nWlzRechnen ? L.m_Dicke.GetValue() / L.m_Wlz.GetValue() : L.m_Wdw.GetValue();
            total += CCalcExeption::CheckFinite(R[j], "CWdw");
            // the layer keeps its resistance: the surface check reads it per layer
            layers[j]->m_Wdw.SetValue(R[j]);
        }
        // A change of the total that rounds to 0.05 or less ends the loop: 0.054 stops, 0.056 goes
        // on. The boundary temperatures then stay those of the pass before.
        if (pass > 0 && RoundTo(std::fabs(total - previous), 100) <= 0.05)
            break;
        previous = total;

        // boundary temperatures from the outside inwards by the resistance shares
        const double all = CCalcExeption::CheckFinite(1.0 / alphaI + total + 1.0 / alphaA, "CWdw");
        // Collects the resistance from the outside up to the current boundary. Example: 1 / alphaI
        // = 0.1, one layer of 0.3, 1 / alphaA = 0.1, T = 200 and Tu = 0 give 200 * 0.1 / 0.5 = 40
        // at the outer surface and 200 * 0.4 / 0.5 = 160 at the inner one.
        double outer = 1.0 / alphaA;
        bounds[n] = Tu + (T - Tu) * outer / all;
        // Counts down with an unsigned index: the test comes before the decrement, so j = 0 is
        // still handled and n = 0 skips the loop.
        for (size_t j = n; j-- > 0;) {
            outer += R[j];
            bounds[j] = Tu + (T - Tu) * outer / all;
        }
        for (size_t j = 0; j < n; ++j) {
            SCHICHT &L = *layers[j];
            if (!IsTempDependent(L))
                continue;
            const double mean = (bounds[j] + bounds[j + 1]) / 2.0;
            if (L.m_nLuft) {
                // Here air gets a λ that rises with the mean temperature, 0.0309 at 100 °C,
                // instead of the resistance formula in LookupLayerValues. The flag makes the next
                // pass compute R from it and is set on the calculation layer, not on the user's.
                L.m_Wlz.SetValue(0.0242 + 0.000067 * mean);
                L.m_nWlzRechnen = 1;
            } else {
                LookupLayerValues(L, mean);
            }
        }
    }
    WriteBackCalculationLayers();
    SetValue(m_Wdw, total, WS_ERGEBNIS);
    if (boundaries)
        *boundaries = bounds;
    return dependent;
}

// ---------------------------------------------------------------- filling from the tables

int CWdw::SetMaterialNr(int i, int matnr) {
    // An index outside the wall changes nothing and returns 0, just like success. Only the table
    // and the values from its first row are replaced, not the layer's name or thickness.
    if (i < 0 || i >= kSchichten)
        return 0;
    return LoadMaterialTable(m_Schicht[i], matnr);
}

int CWdw::SetLayerValue(int i, int matnr, double thickness) {
    if (i < 0 || i >= kSchichten)
        return 0;
    return FillLayerFromMaterial(m_Schicht[i], matnr, thickness);
}

// Spreads the materials of a construction over the wall's positions, counted from 0. Solid, air,
// solid lands at 0, 3 and 4; the jump can pass over 1 and 2, which are cleared beforehand so that
// no old layer remains there. Materials that find no position any more are dropped.
void CWdw::BuildWallFromConstruction(const BauartRecord &b) {
    m_Schicht[1].Clear();
    m_Schicht[2].Clear();
    int pos = 0;
    for (int k = 0; k < 5 && pos < kSchichten; ++k) {
        if (b.s[k] == 0)
            continue;
        MaterialRecord m;
        if (ModelTables().ReadMaterial(b.s[k], m) != 0)
            continue;
        // the air layer goes to position 3, the layers after it to 4
        if (m.luft && pos < 3)
            pos = 3;
        FillLayerFromMaterial(m_Schicht[pos], b.s[k], b.w[k]);
        ++pos;
    }
    const CString name = StripConstructionPrefix(b.bezeichnung);
    // Has to follow the loop, because FillLayerFromMaterial writes the material's name and sets
    // m_nSysNr to 0.
    for (int i : {0, 4}) {
        m_Schicht[i].m_Name.SetValue(name);
        m_Schicht[i].m_nSysNr = b.sysnr;
    }
}

// recNo names a construction record, not a material. Depending on the record and lasMarker it
// either fills the whole wall, where i no longer matters, or makes layer i stand for the
// construction. If the record cannot be read, neither the wall nor the roughness values are
// changed; an index outside the wall returns 0 without any change.
int CWdw::SetLayerFromMaterial(int i, long recNo, double *rauh, double *rausen, double *rschacht,
                               int lasMarker) {
    if (i < 0 || i >= kSchichten)
        return 0;
    BauartRecord b;
    const int rc = ModelTables().ReadBauart(recNo, b);
    if (rc != 0)
        return rc;
    if (lasMarker != 0 && b.lasHl) {
        m_nLas = lasMarker;
        BuildWallFromConstruction(b);
    } else {
        m_nLas = 0;
        SCHICHT &L = m_Schicht[i];
        L.m_Name.SetValue(b.bezeichnung);
        SetValue(L.m_Dicke, b.wa, WS_PROGRAMM);
        SetValue(L.m_Wdw, b.wdw, b.wdwCalc ? WS_ERGEBNIS : WS_PROGRAMM);
        L.m_Wlz.SetValue(0.0);
        // the construction gives the resistance, not a conductivity
        L.m_nWlzRechnen = 0;
        L.m_nSysNr = b.sysnr;
        L.m_nTabelle = 0;
        L.m_nTempAbh = 1;
        // Only a construction with a computed resistance is expanded into its materials by
        // BuildCalculationLayers. Otherwise the layer counts with the resistance from the record.
        L.m_nAusBauart = b.wdwCalc ? 1 : 0;
        L.ClearTable();
    }
    if (rauh)
        *rauh = b.rauhigkeit;
    // The outer and the shaft roughness fall back to the inner one if the record has none of its
    // own. Callers pass null for what they do not need.
    if (rausen)
        *rausen = b.rausen != 0.0 ? b.rausen : b.rauhigkeit;
    if (rschacht)
        *rschacht = b.hasRschacht ? b.rschacht : b.rauhigkeit;
    return 0;
}

bool CWdw::SetLayerMaterialByName(const CString &name, int i, double *rauh, double *rausen, double *rschacht,
                                  int lasMarker) {
    long recNo = 0;
    if (!ModelTables().FindBauartByName(name, &recNo))
        return false;
    return SetLayerFromMaterial(i, recNo, rauh, rausen, rschacht, lasMarker) == 0;
}

int CWdw::SetLayerMaterialByNr(int sysnr, int i, double *rauh, double *rausen, double *rschacht,
                               int lasMarker) {
    long recNo = 0;
    const int rc = ModelTables().FindBauartBySysNr(sysnr, &recNo);
    if (rc != 0)
        return rc;
    return SetLayerFromMaterial(i, recNo, rauh, rausen, rschacht, lasMarker);
}

// Returns the name of the first layer whose construction is no longer in the table, or an empty
// string if all are there.
CString CWdw::MissingConstruction() const {
    for (const SCHICHT &L : m_Schicht) {
        if (!L.m_nAusBauart)
            continue;
        long recNo = 0;
        if (ModelTables().FindBauartBySysNr(L.m_nSysNr, &recNo) == 0)
            continue;
        const CString &name = L.m_Name.GetValue();
        // A layer without a name is reported by its number, since an empty result would mean that
        // nothing is missing.
        return name.IsEmpty() ? CString::Formatted("%d", L.m_nSysNr) : name;
    }
    return CString();
}

// ---------------------------------------------------------------- value owner

int CWdw::FindLayer(const CWerte *value, int &which) const {
    // Recognises a value by its address, so it must be a member of this very wall. which becomes 0
    // for thickness, 1 for λ, 2 for R and 3 for the name; it stays unchanged when -1 is returned,
    // as for the wall's totals.
    for (int i = 0; i < kSchichten; ++i) {
        const SCHICHT &L = m_Schicht[i];
        if (value == &L.m_Dicke)
            which = 0;
        else if (value == &L.m_Wlz)
            which = 1;
        else if (value == &L.m_Wdw)
            which = 2;
        else if (value == &L.m_Name)
            which = 3;
        else
            continue;
        return i;
    }
    return -1;
}

// Puts the table's value into a field: the construction's thickness, or λ and R from the layer's
// own table. A thickness without a construction number and a name have no proposal and stay as
// they are.
void CWdw::SetProposal(CWerte *value) {
    int which = -1;
    const int i = FindLayer(value, which);
    if (i < 0)
        return;
    SCHICHT &L = m_Schicht[i];
    if (which == 0) {
        if (L.m_nSysNr != 0)
            SetValue(L.m_Dicke, ModelTables().GetWaBySysNr(L.m_nSysNr), WS_PROGRAMM);
        return;
    }
    if (which != 1 && which != 2)
        return;
    // Example for λ: rows with 0.04 and 0.05 set the field to 0 as a result still to be computed,
    // while a single row with 0.04 sets 0.04 as a program value.
    const int column = which == 1 ? ST_WLZ : ST_WDW;
    CWDouble &v = which == 1 ? L.m_Wlz : L.m_Wdw;
    // a second row with a value: it depends on temperature and is computed
    if (L.m_Tab[1][column] != 0.0)
        SetValue(v, 0.0, WS_ERGEBNIS);
    else
        SetValue(v, L.m_Tab[0][column], WS_PROGRAMM);
}

int CWdw::OnValueEdited(CWerte *value) {
    int which = -1;
    const int i = FindLayer(value, which);
    if (i < 0)
        return 0;
    value->SetState(WS_EINGABE);
    if (which == 0) {
        // the proposal runs, the entered thickness stays
        CWDouble &s = m_Schicht[i].m_Dicke;
        // Kept aside because SetProposal replaces the thickness if the layer has a construction
        // number.
        const double entered = s.GetValue();
        SetProposal(&s);
        SetValue(s, entered, WS_EINGABE);
    }
    return 1;
}

// A new unit on one thickness field applies to all of them and to the total. Units of other values
// are ignored here.
void CWdw::OnUnitChanged(CWerte *value) {
    int which = -1;
    if (FindLayer(value, which) < 0 || which != 0)
        return;
    const unsigned short unit = value->GetShownUnit();
    for (SCHICHT &L : m_Schicht)
        L.m_Dicke.SetShownUnit(unit);
    m_Dicke.SetShownUnit(unit);
    // Keeps the shared memory current, so that walls created later get the new unit without
    // reading the settings again.
    Limits().dickeEinheit = unit;
    // all five thicknesses share the memory of the first one
    theApp.WriteProfileString("WDW", CString::Formatted("0x%04X", kDickeId).c_str(),
                              FormatUnitEntry(unit).c_str());
}

// Lists the values that are checked against limits. The first layer gives its thickness only, a
// further layer in use also whichever of λ and R is given, since the other one is derived from it.
std::vector<CWerte *> CWdw::RangeCheckedValues() {
    std::vector<CWerte *> values{&m_Schicht[0].m_Dicke};
    for (int i = 1; i < kSchichten; ++i) {
        SCHICHT &L = m_Schicht[i];
        if (!L.m_nInUse)
            continue;
        values.push_back(&L.m_Dicke);
        values.push_back(L.m_nWlzRechnen ? static_cast<CWerte *>(&L.m_Wlz) : &L.m_Wdw);
    }
    return values;
}

namespace {

// A layer whose values the page shows without taking an entry: they follow the temperature
// from the material table, or the layers of its construction.
bool ValuesComputed(const SCHICHT &L) {
    return L.m_nTempAbh != 0 || L.m_nAusBauart != 0;
}

} // namespace

// Lists the numbers the page takes as entries. λ and R of computed layers are left out and turn up
// in HiddenNumbers instead. The first layer counts as in use whatever its flag says.
std::vector<CWerte *> CWdw::OtherNumbers() {
    std::vector<CWerte *> values;
    for (int i = 0; i < kSchichten; ++i) {
        SCHICHT &L = m_Schicht[i];
        if (i != 0 && !L.m_nInUse)
            continue;
        values.push_back(&L.m_Dicke);
        if (!ValuesComputed(L)) {
            values.push_back(&L.m_Wlz);
            values.push_back(&L.m_Wdw);
        }
    }
    return values;
}

std::vector<CVRQBase::CHiddenNumber> CWdw::HiddenNumbers() {
    std::vector<CHiddenNumber> numbers;
    for (int i = 0; i < kSchichten; ++i) {
        const SCHICHT &L = m_Schicht[i];
        if (i != 0 && !L.m_nInUse) {
            // the wall's thickness counts a layer not in use too
            numbers.push_back(
                {L.m_Dicke.GetValue(), CString::Formatted("%s %d - %s", LoadStringId(29342).c_str(), i + 1,
                                                          LoadStringId(10148).c_str())});
            continue;
        }
        const CString name = L.m_Name.GetValue();
        if (ValuesComputed(L)) {
            numbers.push_back({L.m_Wlz.GetValue(), name + " - " + LoadStringId(10177).Trim()});
            numbers.push_back({L.m_Wdw.GetValue(), name + " - " + LoadStringId(10178).Trim()});
        }
        if (!L.m_nTabelle)
            continue;
        const double *cell = &L.m_Tab[0][0];
        // The whole table is reported as one entry: 0 if each cell is a finite number, otherwise
        // NaN, so one bad cell is enough to show up without listing all 80.
        const bool numbersOnly =
            std::all_of(cell, cell + SCHICHT::kZeilen * 4, [](double x) { return std::isfinite(x); });
        numbers.push_back({numbersOnly ? 0.0 : std::numeric_limits<double>::quiet_NaN(),
                           name + " - " + LoadStringId(29339)});
    }
    return numbers;
}

// Such a thickness would make the wall's total unusable through SumThickness, although the layer
// is not in use. The first layer is left out because it counts as in use.
void CWdw::RenewHiddenNumbers() {
    for (int i = 1; i < kSchichten; ++i) {
        SCHICHT &L = m_Schicht[i];
        if (!L.m_nInUse && !std::isfinite(L.m_Dicke.GetValue()))
            L.m_Dicke.SetValue(0.0);
    }
}

int CWdw::CheckLimits(CString *messages, CIdList *ids) {
    CString text;
    const int errors = CheckValues(RangeCheckedValues(), &text, ids) + CheckOtherNumbers(&text, ids);
    if (messages)
        *messages = text;
    // The status belongs to the compared and stored data, so a check alone can make a wall differ
    // from its copy.
    m_nOwnerStatus = errors ? VRQ_FEHLER : VRQ_OK;
    return errors;
}

// ---------------------------------------------------------------- copy, compare, file

void CWdw::CopyFrom(const CWdw &o) {
    // The calculation layers and their noted sources are deliberately not taken over: the sources
    // point into the layers of their own wall. The next calculation fills them from the copied
    // layers.
    if (this == &o)
        return;
    m_nOwnerStatus = o.m_nOwnerStatus;
    for (int i = 0; i < kSchichten; ++i)
        m_Schicht[i].CopyFrom(o.m_Schicht[i]);
    SetValue(m_Wdw, o.m_Wdw.GetValue(), o.m_Wdw.GetState());
    SetValue(m_Dicke, o.m_Dicke.GetValue(), o.m_Dicke.GetState());
    m_nLas = o.m_nLas;
}

// Compares the entries, flags and status. Table contents, value states, totals and m_nLas do not
// count. The numbers are compared exactly, so a wall with a NaN is not even equal to itself.
bool CWdw::operator==(const CWdw &o) const {
    for (int i = 0; i < kSchichten; ++i) {
        const SCHICHT &a = m_Schicht[i];
        const SCHICHT &b = o.m_Schicht[i];
        if (a.m_Name.GetValue() != b.m_Name.GetValue() || a.m_Dicke.GetValue() != b.m_Dicke.GetValue() ||
            a.m_Wlz.GetValue() != b.m_Wlz.GetValue() || a.m_Wdw.GetValue() != b.m_Wdw.GetValue() ||
            a.m_nTabelle != b.m_nTabelle || a.m_nLuft != b.m_nLuft || a.m_nTempAbh != b.m_nTempAbh ||
            a.m_nWlzRechnen != b.m_nWlzRechnen || a.m_nSysNr != b.m_nSysNr || a.m_nInUse != b.m_nInUse ||
            a.m_nAusBauart != b.m_nAusBauart)
            return false;
    }
    return m_nOwnerStatus == o.m_nOwnerStatus;
}

// Translates old construction numbers, for example 50 to 51701. Numbers not in the list pass
// unchanged, and no new number is itself an old one, so converting twice does no harm.
int CWdw::ConvertSysNr(int sysnr) {
    static const int table[][2] = {
        {50, 51701}, {51, 51702}, {52, 51703}, {53, 51718},  {54, 51719},  {55, 51720},  {56, 51721},
        {60, 51704}, {61, 51705}, {70, 51706}, {71, 51707},  {72, 51708},  {73, 51709},  {74, 51710},
        {75, 51711}, {80, 51712}, {90, 51713}, {100, 51714}, {101, 51715}, {110, 51716}, {120, 51717}};
    for (const auto &e : table)
        if (e[0] == sysnr)
            return e[1];
    return sysnr;
}

// Reading and writing must keep the same order of fields. Writing puts out all of them, reading
// asks the file's version for those added later; a field missing in an older file keeps its value
// unless it is derived below.
void CWdw::Serialize(CArchive &ar) {
    const int version = ar.GetDateiVersion();
    m_Wdw.Serialize(ar);
    m_Dicke.Serialize(ar);
    for (SCHICHT &L : m_Schicht) {
        L.m_Name.Serialize(ar);
        L.m_Dicke.Serialize(ar);
        L.m_Wlz.Serialize(ar);
        L.m_Wdw.Serialize(ar);
        if (ar.IsStoring()) {
            ar << static_cast<int32_t>(L.m_nTabelle) << static_cast<int32_t>(L.m_nLuft)
               << static_cast<int32_t>(L.m_nTempAbh) << static_cast<int32_t>(L.m_nWlzRechnen)
               << static_cast<int32_t>(L.m_nInUse) << static_cast<int32_t>(L.m_nSysNr)
               << static_cast<int32_t>(L.m_nAusBauart);
            // the table in one write: its 80 numbers, little-endian, row by row
            uint8_t table[sizeof L.m_Tab];
            size_t n = 0;
            for (const auto &row : L.m_Tab)
                for (double v : row) {
                    // The number is reported to the archive but still written, so that the table
                    // keeps its fixed size of 80 * 8 = 640 bytes.
                    if (!std::isfinite(v))
                        ar.NoNumberWritten();
                    // Taking the bytes by shifting gives the same file whatever the byte order of
                    // the machine.
                    const auto bits = std::bit_cast<uint64_t>(v);
                    for (int b = 0; b < 8; ++b)
                        table[n++] = static_cast<uint8_t>(bits >> (8 * b));
                }
            ar.Write(table, n);
        } else {
            int32_t tabelle = 0, luft = 0, tempAbh = 0, wlzRechnen = 0;
            ar >> tabelle >> luft >> tempAbh >> wlzRechnen;
            L.m_nTabelle = tabelle;
            L.m_nLuft = luft;
            L.m_nTempAbh = tempAbh;
            L.m_nWlzRechnen = wlzRechnen;
            int32_t v = 0;
            if (version >= 57) {
                ar >> v;
                L.m_nInUse = v;
            } else {
                // Older files do not hold the flag. It is derived from the thickness, which has
                // therefore to be read before this point.
                L.m_nInUse = L.m_Dicke.GetValue() > 0.0 ? 1 : 0;
            }
            if (version >= 60) {
                ar >> v;
                // Done for every version that has the number, as current numbers come through
                // unchanged.
                L.m_nSysNr = ConvertSysNr(v);
            }
            if (version >= 74) {
                ar >> v;
                L.m_nAusBauart = v;
            }
            // Takes the numbers one by one in the same row order in which the block was written.
            for (auto &row : L.m_Tab)
                for (double &x : row)
                    ar >> x;
        }
    }
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_nOwnerStatus) << static_cast<int32_t>(m_nLas);
    } else {
        int32_t status = 0;
        ar >> status;
        m_nOwnerStatus = status;
        if (version >= 69) {
            int32_t las = 0;
            ar >> las;
            m_nLas = las;
        }
    }
}
