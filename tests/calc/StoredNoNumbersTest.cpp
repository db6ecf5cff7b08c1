// What a calculated file holds beside its input: the results of its calculation, the values each
// run sets anew and the appliances' curves. A calculation stores no number there that is no
// finite one, so a file that holds one (damaged or hand-made) opens not calculated, in a window
// and for the print request alike: nothing stored stands or is printed beside a verdict, and the
// next calculation sets it anew and gives the verdict of the input, with nothing that is no
// number in the listing. The same holds for a value the program keeps by its rule (the negative
// draught beside the draught shown): it is derived anew. The file keeps its bytes; the same
// value patched with another finite number opens calculated, as a file's results always did.
// A shared chimney's room whose exponent (which has no limits) makes a case's supply-air
// draught no finite number stops the run, naming the exponent and its room.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "MarkedFileSupport.h"
#include "ShippedTables.h"
#include "appliances/CAufRaum.h"
#include "appliances/CAufRaum_MF.h"
#include "appliances/CWaerme.h"
#include "calc/CMultiCalculation.h"
#include "calc/CalcCommand.h"
#include "components/CErgebnis_MF.h"
#include "components/CHosenSt.h"
#include "components/CSKopf.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "components/CWTauscher.h"
#include "model/CAusgabeZeile.h"
#include "model/CGrunddaten.h"
#include "model/CProjekt.h"
#include "model/CRechnen.h"
#include "model/CZeta.h"
#include "platform/mfc/NumberText.h"
#include "values/ProgramGlobals.h"

// a namespace of its own: the test programs compile their files as one
namespace stored_no_numbers {

using orvtest::CalculateAsTheCommand;
using orvtest::FileBytes;
using orvtest::WriteFileBytes;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr const char *kSingle = "Einzelbelegung-Gaskessel.ov1";
constexpr const char *kShared = "Mehrfachbelegung-3-Feuerstaetten.ov3";

// The project opened, changed by setup (when given) and calculated as the command calculates it.
void CalculateBase(orvtest::OpenedExample &e, void (*setup)(COrvalinDoc &)) {
    ASSERT_TRUE(e.opened);
    if (setup)
        setup(e.doc);
    e.doc.SetBerechnet(false);
    ASSERT_TRUE(CalculateAsTheCommand(e.doc));
}

// The single example, calculated as its base and saved as "Berechnet.ov" in its folder, with the
// program's calculation installed: a file's numbers are judged as a window judges them.
struct SavedSingle {
    orvtest::InstalledMultiCalculation installed;
    orvtest::OpenedExample e{kSingle};
    std::filesystem::path folder = e.folder.programFolder();
    std::string saved = (folder / "Berechnet.ov").string();
    SavedSingle() {
        CalculateBase(e, nullptr);
        EXPECT_TRUE(e.doc.DoSave(saved.c_str()));
    }
};

// Where a number stands in the project's file: saved once (as the name) with a marker in its
// place, then given back its value.
template <class Set> size_t OffsetOf(orvtest::OpenedExample &e, Set set, double kept, const char *name) {
    set(std::bit_cast<double>(orvtest::kMarker));
    const std::string marked = (e.folder.programFolder() / name).string();
    EXPECT_TRUE(e.doc.DoSave(marked.c_str()));
    set(kept);
    return orvtest::OffsetOfMarker(FileBytes(marked));
}

// The listing the printout holds (its detailed form), line by line.
std::vector<std::string> Listing(COrvalinDoc &doc) {
    COrvalinDoc::CScope scope(doc);
    CAusgabeListe lines;
    int counter = 0;
    if (doc.IsMehrfach())
        doc.SKopf().PrintFields(counter, 0, lines);
    doc.SKopf().PrintTree(counter, 0, lines);
    doc.SKopf().m_Muendung.AddOutputLines(lines, counter);
    if (!doc.IsMehrfach() || doc.IsEinRaum())
        doc.AufRaum().AddOutputLines(counter, 0, lines);
    doc.AufBauE().GetGrunddaten().AddOutputLines(&counter, 0, lines);
    if (doc.IsMehrfach())
        doc.BuildInternalValuesTable(lines, counter);
    else
        doc.SKopf().AddResultLinesTree(lines, counter);
    return orvtest::ListingRows(lines);
}

struct StoredRow {
    const char *name;
    const char *file;
    double (*get)(COrvalinDoc &);
    void (*set)(COrvalinDoc &, double);
    double bad;
};

// a number of a value object, or a plain one
#define ORV_VALUE(expr)                                                                                      \
    [](COrvalinDoc &d) { return (expr).GetValue(); }, [](COrvalinDoc &d, double v) { (expr).SetValue(v); }
#define ORV_NUMBER(expr) [](COrvalinDoc &d) { return (expr); }, [](COrvalinDoc &d, double v) { (expr) = v; }

const StoredRow kStoredRows[] = {
    // single occupancy: the verdict's draught of the first case, the lower section's wall
    // thickness, the mean density, Reynolds number and a layer temperature of the top section,
    // the connecting piece's supply-air draught of its case, the appliance's negative draught,
    // the basic data's air pressure and a density
    {"Pz", kSingle, ORV_NUMBER(d.SKopf().m_Ergebnisse.GetAt(0)->m_Pz), kNaN},
    {"Wangendicke", kSingle, ORV_VALUE(d.Schorn().GetAt(1)->m_Wangendicke), -kInf},
    {"mittlere Dichte", kSingle, ORV_VALUE(d.Schorn().GetAt(0)->GetRechnenV(0)->m_Rho), kNaN},
    {"Reynoldszahl", kSingle, ORV_VALUE(d.Schorn().GetAt(0)->GetRechnenV(0)->m_Re), kInf},
    {"Schichttemperatur", kSingle, ORV_VALUE(d.Schorn().GetAt(0)->GetRechnenV(0)->m_TSchichtM[0]), kNaN},
    {"tats. notw. Förderdruck Zuluft", kSingle,
     ORV_NUMBER(d.Verb().GetAt(0)->GetRechnenV(0)->m_dFoerderdruckZuluft), kInf},
    {"Pwo", kSingle, ORV_VALUE(d.Waerme().GetAt(0)->m_Pwo), kNaN},
    // the basic data's air pressure and density, which each run derives, beside their
    // temperatures that the judgement asks what the project takes
    {"Luftdruck", kSingle, ORV_VALUE(d.AufBauE().GetGrunddaten().m_pL[0]), kNaN},
    {"Dichte Außenluft", kSingle, ORV_VALUE(d.AufBauE().GetGrunddaten().m_RhoL[1]), kInf},
    // a shared chimney: a cell of the results of all appliances at full load, a section's
    // density, a shared appliance's negative draught at full and part load, its curves'
    // reference draught at full load, the idle set's preset temperature, air temperature and
    // preset draught, a preset of the part-load set
    {"Ergebnis alle Volllast", kShared,
     ORV_NUMBER(d.SKopf().m_pErgebnisMF->GetMatrix(CErgebnis_MF::MX_ALLE_VOLL).Cell(0, 0).m_dWert[0]), kInf},
    {"mittlere Dichte (MF)", kShared, ORV_VALUE(d.Schorn().GetAt(1)->GetRechnenV(0)->m_Rho), -kInf},
    {"Pwo (MF)", kShared, ORV_VALUE(d.Waerme().GetAt(1)->m_Pwo), kNaN},
    {"Pwo Teillast (MF)", kShared, ORV_VALUE(d.Waerme().GetAt(2)->m_Pwo_TL), kInf},
    {"Kennlinie r0", kShared, ORV_NUMBER(d.Waerme().GetAt(1)->m_Kennlinie.GetSatz(1).m_r[0]), kNaN},
    {"Kennlinie p3 Stillstand", kShared, ORV_NUMBER(d.Waerme().GetAt(0)->m_Kennlinie.GetSatz(0).m_p[3]),
     kInf},
    {"Kennlinie p1 Teillast", kShared, ORV_NUMBER(d.Waerme().GetAt(2)->m_Kennlinie.GetSatz(2).m_p[1]), -kInf},
    {"Kennlinie r2 Stillstand", kShared, ORV_NUMBER(d.Waerme().GetAt(0)->m_Kennlinie.GetSatz(0).m_r[2]),
     kNaN},
    {"Kennlinie p0 Stillstand", kShared, ORV_NUMBER(d.Waerme().GetAt(1)->m_Kennlinie.GetSatz(0).m_p[0]),
     kNaN},
};

#undef ORV_VALUE
#undef ORV_NUMBER

// Each stored number of the table patched in a file saved after a calculation: as no number it
// opens not calculated (window and print request), the file as it was; the calculation then
// gives the number and the listing of the file as saved, without a number that is no number.
// Patched with a finite number the file opens calculated.
TEST(StoredNoNumbers, AFileThatHoldsOneOpensNotCalculatedAndTheCalculationSetsItAnew) {
    // the program's calculation is installed: a file's numbers are judged as a window judges them
    orvtest::InstalledMultiCalculation installed;
    for (const StoredRow &r : kStoredRows) {
        SCOPED_TRACE(testing::Message() << r.file << ", " << r.name << " = " << r.bad);
        orvtest::OpenedExample e(r.file);
        ASSERT_TRUE(e.opened);
        e.doc.SetBerechnet(false);
        ASSERT_TRUE(CalculateAsTheCommand(e.doc));
        const std::vector<std::string> listing = Listing(e.doc);
        for (const std::string &line : listing)
            ASSERT_FALSE(ShowsNoNumber(line)) << line;
        const std::filesystem::path folder = e.folder.programFolder();
        const std::string saved = (folder / "Berechnet.ov").string(),
                          damaged = (folder / "Beschaedigt.ov").string(),
                          twin = (folder / "Zwilling.ov").string();
        ASSERT_TRUE(e.doc.DoSave(saved.c_str()));
        // where the number stands in the file
        const double kept = r.get(e.doc);
        ASSERT_TRUE(std::isfinite(kept));
        r.set(e.doc, std::bit_cast<double>(orvtest::kMarker));
        const std::string marked = (folder / "Markiert.ov").string();
        ASSERT_TRUE(e.doc.DoSave(marked.c_str()));
        r.set(e.doc, kept);
        const std::vector<char> sound = FileBytes(saved);
        const size_t at = orvtest::OffsetOfMarker(FileBytes(marked));
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(FileBytes(marked).size(), sound.size());
        std::vector<char> bytes = sound;
        std::memcpy(&bytes[at], &r.bad, sizeof r.bad);
        WriteFileBytes(damaged, bytes);
        std::vector<char> twinBytes = sound;
        const double other = kept * 2.0 + 1.0;
        std::memcpy(&twinBytes[at], &other, sizeof other);
        WriteFileBytes(twin, twinBytes);

        for (const bool print : {false, true}) {
            SCOPED_TRACE(print ? "print request" : "window");
            COrvalinDoc::SetPrintMode(print);
            orvtest::OpenedExample asSaved(r.file), finite(r.file), back(r.file);
            EXPECT_TRUE(asSaved.doc.OnOpenDocument(saved.c_str()));
            EXPECT_TRUE(finite.doc.OnOpenDocument(twin.c_str()));
            EXPECT_TRUE(back.doc.OnOpenDocument(damaged.c_str()));
            COrvalinDoc::SetPrintMode(false);
            EXPECT_TRUE(asSaved.doc.IsCalculated());
            EXPECT_TRUE(finite.doc.IsCalculated());
            EXPECT_FALSE(back.doc.IsCalculated());
            EXPECT_EQ(std::bit_cast<std::uint64_t>(r.get(back.doc)), std::bit_cast<std::uint64_t>(r.bad));
            if (print)
                continue;
            EXPECT_EQ(Listing(asSaved.doc), listing);
            // Strg+E: calculated, the number set anew, the listing the file as saved had
            EXPECT_TRUE(CalculateAsTheCommand(back.doc));
            for (const auto &b : back.env.ui.boxes)
                ADD_FAILURE() << b.text.c_str();
            EXPECT_EQ(r.get(back.doc), r.get(asSaved.doc));
            EXPECT_EQ(Listing(back.doc), listing);
        }
        EXPECT_EQ(FileBytes(damaged), bytes);
        EXPECT_EQ(FileBytes(twin), twinBytes);
    }
}

// The shipped shared chimney's second room (number 2) with an exponent far from any room's: the
// exponent has no limits and passes the check, but the supply-air draught of a case it gives is
// no finite number; the calculate command stops, names the exponent and its room, and leaves the
// project uncalculated. Beside it the same room with the exponents of the room kinds, and one
// of 3, which calculate.
TEST(StoredNoNumbers, AnExponentThatMakesTheSupplyAirDraughtNoNumberStopsTheRunNamingItsRoom) {
    orvtest::ScopedTempFolder tmp;
    orvtest::InstalledMultiCalculation installed;
    struct Case {
        double exponent;
        const char *message; // null: the project calculates
    };
    const Case cases[] = {
        {1e308,
         "Aufstellraum Nr. 2 - Exponent 1e+308: Der tatsächlich notwendige Förderdruck Zuluft ist damit "
         "keine endliche Zahl, die Anlage wird nicht beurteilt.\nDie Art des Aufstellraums auf der "
         "Seite \"Aufstellraum\" neu gewählt setzt den Exponenten nach ihr."},
        {-1e308,
         "Aufstellraum Nr. 2 - Exponent -1e+308: Der tatsächlich notwendige Förderdruck Zuluft ist damit "
         "keine endliche Zahl, die Anlage wird nicht beurteilt.\nDie Art des Aufstellraums auf der "
         "Seite \"Aufstellraum\" neu gewählt setzt den Exponenten nach ihr."},
        {1.5, nullptr},
        {2.0, nullptr},
        {3.0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.exponent);
        orvtest::OpenedExample e(kShared);
        ASSERT_TRUE(e.opened);
        CAufRaum_MF &room = *e.doc.AufRaumMF().GetAt(1);
        ASSERT_EQ(room.m_nRaumNr, 2);
        room.m_Exponent.SetValue(c.exponent);
        e.doc.SetModifiedFlag(true);
        ASSERT_TRUE(CCalcCommand::OnCalculate(e.doc));
        if (!c.message) {
            EXPECT_TRUE(e.doc.IsCalculated());
            for (const auto &b : e.env.ui.boxes)
                ADD_FAILURE() << b.text.c_str();
            for (const std::string &line : Listing(e.doc))
                EXPECT_FALSE(ShowsNoNumber(line)) << line;
            continue;
        }
        EXPECT_FALSE(e.doc.IsCalculated());
        EXPECT_EQ(e.Page(), 0) << "no page holds the exponent";
        ASSERT_EQ(e.env.ui.boxes.size(), 1u);
        EXPECT_EQ(e.env.ui.boxes[0].text, c.message);
        EXPECT_EQ(room.m_Exponent.GetValue(), c.exponent);
    }
}

// Every project file of the checkout (the shipped examples, the saved test files, the fuzzing
// corpus) opens as it did, in a window and for the print request: the calculated ones calculated
// (but the one whose section length is no number and the one whose basic data's outlet
// temperature the iteration starts from is), their bytes as they were. So do projects calculated and
// saved by this build: both examples, the single one with an exhaust-air opening, a secondary-air device or a
// heat exchanger, an air-flue system, and the shared chimney under overpressure.
TEST(StoredNoNumbers, SoundFilesOpenAsBefore) {
    orvtest::InstalledMultiCalculation installed;
    namespace fs = std::filesystem;
    // each file, and whether it was saved calculated (the fuzzing corpus holds early uncalculated
    // copies of the examples)
    std::vector<std::pair<fs::path, bool>> files;
    for (const char *folder : {"examples", "tests/data", "fuzz/corpus"})
        for (const auto &entry : fs::recursive_directory_iterator(fs::path(ORV_SOURCE_DIR) / folder))
            if (entry.path().extension() == ".ov1" || entry.path().extension() == ".ov3")
                files.emplace_back(
                    entry.path(),
                    std::string(folder) != "fuzz/corpus" &&
                        entry.path().filename().string().find("unberechnet") == std::string::npos &&
                        entry.path().filename().string().find("Laenge-keine-Zahl") == std::string::npos &&
                        entry.path().filename().string().find("Muendung-keine-Zahl") == std::string::npos);
    ASSERT_EQ(files.size(), 13u);
    for (const auto &[file, calculated] : files) {
        SCOPED_TRACE(file.string());
        const std::vector<char> bytes = FileBytes(file.string());
        for (const bool print : {false, true}) {
            COrvalinDoc::SetPrintMode(print);
            orvtest::OpenedExample e(file.string());
            COrvalinDoc::SetPrintMode(false);
            ASSERT_TRUE(e.opened);
            EXPECT_EQ(e.doc.IsCalculated(), calculated);
        }
        EXPECT_EQ(FileBytes(file.string()), bytes);
    }

    struct Base {
        const char *file;
        void (*setup)(COrvalinDoc &);
    };
    const Base bases[] = {
        {kSingle, nullptr},
        {kShared, nullptr},
        {kSingle, orvtest::WithOpening},
        {kSingle, orvtest::WithDevice},
        {kSingle, orvtest::WithExchanger},
        {"../tests/data/document/Luft-Abgas-System-konzentrisch.ov1", nullptr},
        {kShared, orvtest::MakeOverpressure},
    };
    for (const Base &b : bases) {
        SCOPED_TRACE(testing::Message() << b.file << (b.setup ? " (changed)" : ""));
        orvtest::OpenedExample e(b.file);
        ASSERT_NO_FATAL_FAILURE(CalculateBase(e, b.setup));
        const std::string path = (e.folder.programFolder() / "Basis.ov").string();
        ASSERT_TRUE(e.doc.DoSave(path.c_str()));
        const std::vector<char> bytes = FileBytes(path);
        for (const bool print : {false, true}) {
            COrvalinDoc::SetPrintMode(print);
            orvtest::OpenedExample back(b.file);
            EXPECT_TRUE(back.doc.OnOpenDocument(path.c_str()));
            COrvalinDoc::SetPrintMode(false);
            EXPECT_TRUE(back.doc.IsCalculated());
        }
        EXPECT_EQ(FileBytes(path), bytes);
    }
}

// What a number that is no number does to a calculated file where it stands: nothing (no
// calculation, check or printout takes it: a rule of its component says so, or only a quiet
// calculation of the project shows it; Renewed: a rule says so, and the next calculation gives
// it its value), the check names it (a value of the input), or the next calculation sets it anew
// (a value each run derives).
enum class Outcome { Kept, Renewed, Proved, Named, SetAnew };

// A value of the input that nothing takes as the project stands, beside its twin that a
// calculation takes: what the row makes of the shipped example, and the value.
struct IdleRow {
    const char *name;
    const char *file;
    void (*setup)(COrvalinDoc &);
    CWDouble &(*value)(COrvalinDoc &);
    Outcome outcome;
    // the name of the value in the print request's message (a named one's)
    const char *named;
};
constexpr Outcome kKept = Outcome::Kept, kRenewed = Outcome::Renewed, kProved = Outcome::Proved,
                  kNamed = Outcome::Named, kSetAnew = Outcome::SetAnew;
bool KeepsCalculated(Outcome o) {
    return o == kKept || o == kRenewed || o == kProved;
}

// The shipped single project with a bend of table A (90°) as the connecting piece's first fitting.
void WithBend(COrvalinDoc &doc) {
    CZeta &z = doc.Verb().GetAt(0)->m_Zeta;
    CZetaEintrag &e = z.m_Eintrag[0];
    e.m_nTyp = ZT_KNICK_A;
    e.m_Anzahl.SetValue(1);
    e.m_Winkel.SetValue(90.0);
    z.CalcEntryZeta(0);
}
// Its air supplied through the shipped default combustion-air duct (the measure's).
void WithDuct(COrvalinDoc &doc) {
    doc.AufRaum().SetDefaultVerbLuft();
    doc.AufRaum().m_VerbLuft.SetOwnerStatus(VRQ_OK);
}
// The installation room of one occupancy given its draught by hand, which a shared chimney of
// rooms of their own does not read (the kinds of room that set it have it by their rule).
void WithManualSingleRoom(COrvalinDoc &doc) {
    doc.AufRaum().m_ZuluftArt.SetValue(ZULUFT_MANUELL);
    doc.AufRaum().m_Pl.SetState(WS_EINGABE);
}
// Its upper section 20 % outdoors, the head insulated with 30 mm of 0,5 m²K/W.
void WithHeadInsulation(COrvalinDoc &doc) {
    CSchorn &upper = *doc.Schorn().GetAt(1);
    upper.m_AnteilFrei.SetValue(20.0);
    upper.OnValueEdited(&upper.m_AnteilFrei);
    CSKopf &head = doc.SKopf();
    head.m_DaemmArt.SetValue(1);
    head.m_DaemmDicke.SetValue(0.03);
    head.m_Wdw.SetValue(0.5);
    head.SetOwnerStatus(VRQ_OK);
}
CWDouble &TransitionAngle(COrvalinDoc &d) {
    return d.Verb().GetAt(0)->m_Zeta.m_Eintrag[CZeta::kUebergangKG].m_Winkel;
}
CWDouble &NarrowingAngle(COrvalinDoc &d) {
    return d.Verb().GetAt(0)->m_Zeta.m_Eintrag[CZeta::kUebergangGK].m_Winkel;
}
CWDouble &BendAngle(COrvalinDoc &d) {
    return d.Verb().GetAt(0)->m_Zeta.m_Eintrag[0].m_Winkel;
}
CWDouble &DuctLength(COrvalinDoc &d) {
    return d.AufRaum().m_VerbLuft.m_Laenge;
}
CWDouble &RoomDraught(COrvalinDoc &d) {
    return d.AufRaum().m_Pl;
}
CWDouble &LowestRoomDraught(COrvalinDoc &d) {
    return d.AufRaumMF().GetAt(d.AufRaumMF().GetSize() - 1)->m_PlRef;
}
CWDouble &HeadInsulation(COrvalinDoc &d) {
    return d.SKopf().m_DaemmDicke;
}
CWDouble &ExchangerPartLoad(COrvalinDoc &d) {
    return d.WTauscher().m_TwTL;
}
CWDouble &ExchangerFullLoad(COrvalinDoc &d) {
    return d.WTauscher().m_TwVL;
}
CWDouble &DuctArea(COrvalinDoc &d) {
    return d.AufRaum().m_VerbLuft.m_Flaeche;
}
CWDouble &DuctPerimeter(COrvalinDoc &d) {
    return d.AufRaum().m_VerbLuft.m_Umfang;
}
CWDouble &SectionDuctAir(COrvalinDoc &d) {
    return *d.Schorn().GetAt(0)->GetVerbLuft()->SupplyAirTemperature();
}
CWDouble &FireboxWidth(COrvalinDoc &d) {
    return d.Waerme().GetAt(0)->m_FeuBr;
}
CWDouble &SettingValueTemperature(COrvalinDoc &d) {
    return d.Waerme().GetAt(0)->m_Tw_EW;
}
CWDouble &DiverterArea(COrvalinDoc &d) {
    return d.HosenSt().m_A1;
}
CWDouble &InletAngle(COrvalinDoc &d) {
    return d.Schorn().GetAt(0)->m_Zeta.m_Eintrag[0].m_Winkel;
}

const IdleRow kIdleRows[] = {
    // a sharp transition takes no angle; a bend of table A takes its own
    {"Übergang klein -> groß, Winkel", kSingle, nullptr, TransitionAngle, kKept, nullptr},
    {"Übergang groß -> klein, Winkel", kSingle, nullptr, NarrowingAngle, kRenewed, nullptr},
    {"Knick Tabelle A, Winkel", kSingle, WithBend, BendAngle, kNamed, "Verbindungsstück - Winkel"},
    // a room with an opening has no duct; one supplied through its duct
    {"Verbrennungsluftleitung bei Heizraum, Länge", kSingle, nullptr, DuctLength, kKept, nullptr},
    {"Verbrennungsluftleitung, Länge", kSingle, WithDuct, DuctLength, kNamed,
     "Aufstellraum - gestreckte Länge"},
    // a shared chimney's rooms have their own draught, the single room none
    {"Aufstellraum bei Mehrfachbelegung", kShared, WithManualSingleRoom, RoomDraught, kKept, nullptr},
    {"Aufstellraum Nr. 1", kShared, nullptr, LowestRoomDraught, kNamed,
     "Aufstellraum Nr. 1 - notwendiger Förderdruck Zuluft"},
    // a head without insulation; one insulated above an outdoor section
    {"Schornsteinkopf ohne Dämmung, Dämmdicke", kSingle, nullptr, HeadInsulation, kKept, nullptr},
    {"Schornsteinkopf gedämmt, Dämmdicke", kSingle, WithHeadInsulation, HeadInsulation, kNamed,
     "Mündung - Wangendicke"},
    // a make-up without heat exchanger; one with
    {"Wärmetauscher ohne Wärmetauscher, Teillast", kSingle, nullptr, ExchangerPartLoad, kKept, nullptr},
    {"Wärmetauscher, Volllast", kSingle, orvtest::WithExchanger, ExchangerFullLoad, kNamed,
     "Wärmetauscher - Abgastemperatur"},
    // the junction of the exhaust-air opening takes the angle of the section's first fitting,
    // a free one without type, which no row of the fittings' page holds
    {"Einführung der Abgas-Abluft-Öffnung, Winkel", kSingle, orvtest::WithOpening, InletAngle, kNamed,
     "Abgasanlage senkrecht (1) - Einzelwiderstand der Einführung - Winkel"},
    // the cross-section the room's page works out for its duct, which the loss takes
    {"Verbrennungsluftleitung, Querschnittsfläche", kSingle, WithDuct, DuctArea, kNamed,
     "Aufstellraum - Querschnittsfläche"},
    {"Verbrennungsluftleitung, Umfang", kSingle, WithDuct, DuctPerimeter, kNamed, "Aufstellraum - Umfang"},
    // no rule names it: the calculation of a copy shows that nothing takes a gas boiler's
    // firebox opening
    {"Feuerraumöffnung eines Gaskessels, Breite", kSingle, nullptr, FireboxWidth, kProved, nullptr},
    // nor the diverter's area where there is no diverter, read outside the records of the input
    {"Hosenstück ohne Hosenstück, Fläche", kSingle, nullptr, DiverterArea, kProved, nullptr},
    // the setting value's temperature of an appliance without one follows the full load's: the
    // calculation sets it anew
    {"Einstellwert ohne Einstellwert, Abgastemperatur", kSingle, nullptr, SettingValueTemperature, kSetAnew,
     nullptr},
    // the supply air of a concentric system's section, whose duct no page edits
    {"Ringspalt, Zulufttemperatur", "../tests/data/document/Luft-Abgas-System-konzentrisch.ov1", nullptr,
     SectionDuctAir, kNamed, "Abgasanlage senkrecht - Zulufttemperatur"},
};

// A file calculated and saved, one of its values then made no number (a damaged or hand-made
// file). One that nothing takes keeps it from nothing: it opens calculated in a window and for
// the print request, with the listing it had; calculated again it gives the same, without a word;
// saved so (the value stays the file's) it opens calculated again. Its twin, the value where a
// calculation takes it, opens not calculated, the print request told which value of which
// component is at fault, and the calculation names it before it runs; one each run derives opens
// not calculated, and the calculation sets it anew, so that the file saved then opens calculated.
TEST(StoredNoNumbers, ANoNumberWhereNothingTakesItKeepsTheFileCalculated) {
    orvtest::InstalledMultiCalculation installed;
    for (const IdleRow &r : kIdleRows) {
        SCOPED_TRACE(r.name);
        orvtest::OpenedExample e(r.file);
        ASSERT_NO_FATAL_FAILURE(CalculateBase(e, r.setup));
        const std::vector<std::string> listing = Listing(e.doc);
        const std::filesystem::path folder = e.folder.programFolder();
        const std::string saved = (folder / "Berechnet.ov").string(),
                          marked = (folder / "Markiert.ov").string(),
                          damaged = (folder / "Beschaedigt.ov").string(),
                          again = (folder / "Wieder.ov").string();
        ASSERT_NO_FATAL_FAILURE(
            orvtest::SaveWithValueNoNumber(e.doc, r.value(e.doc), saved, marked, damaged));
        const std::vector<char> bytes = FileBytes(damaged);

        for (const bool print : {false, true}) {
            SCOPED_TRACE(print ? "print request" : "window");
            COrvalinDoc::SetPrintMode(print);
            orvtest::OpenedExample back(r.file);
            EXPECT_TRUE(back.doc.OnOpenDocument(damaged.c_str()));
            COrvalinDoc::SetPrintMode(false);
            EXPECT_TRUE(std::isnan(r.value(back.doc).GetValue()));
            EXPECT_EQ(back.doc.IsCalculated(), KeepsCalculated(r.outcome));
            if (r.outcome == kNamed) {
                EXPECT_EQ(back.doc.NotCalculatedBecause(), COrvalinDoc::NotCalculatedCause::InputNoNumber);
                const CString text = back.doc.InputsNoNumberText();
                EXPECT_EQ(text.Find(CString(r.named) + ": keine gültige Zahl"), 0) << text.c_str();
                if (print)
                    continue;
                // Strg+E: the check leads to its page before anything runs
                back.env.ui.boxes.clear();
                EXPECT_FALSE(CalculateAsTheCommand(back.doc));
                EXPECT_FALSE(back.env.ui.boxes.empty());
                EXPECT_NE(back.Page(), 0);
                continue;
            }
            if (r.outcome == kSetAnew) {
                EXPECT_EQ(back.doc.NotCalculatedBecause(), COrvalinDoc::NotCalculatedCause::StoredNoNumber);
            }
            if (print)
                continue;
            if (KeepsCalculated(r.outcome)) {
                EXPECT_EQ(Listing(back.doc), listing);
                // judged as it is, the project holds what the file holds
                EXPECT_EQ(back.doc.StoreToBytes(), std::vector<uint8_t>(bytes.begin(), bytes.end()));
            }
            // Strg+E, save, open again
            back.doc.SetBerechnet(false);
            EXPECT_TRUE(CalculateAsTheCommand(back.doc));
            for (const auto &b : back.env.ui.boxes)
                ADD_FAILURE() << b.text.c_str();
            EXPECT_EQ(Listing(back.doc), listing);
            EXPECT_EQ(std::isnan(r.value(back.doc).GetValue()), r.outcome == kKept || r.outcome == kProved);
            ASSERT_TRUE(back.doc.DoSave(again.c_str()));
            orvtest::OpenedExample reopened(again);
            EXPECT_TRUE(reopened.doc.IsCalculated());
            EXPECT_EQ(Listing(reopened.doc), listing);
        }
        // where no quiet calculation can show it (none installed), only a rule keeps the file
        // calculated
        if (KeepsCalculated(r.outcome)) {
            COrvalinDoc::SetQuietCalculation(nullptr);
            orvtest::OpenedExample back(r.file);
            EXPECT_TRUE(back.doc.OnOpenDocument(damaged.c_str()));
            EXPECT_EQ(back.doc.IsCalculated(), r.outcome != kProved);
            CMultiCalculation::Install();
        }
        EXPECT_EQ(FileBytes(damaged), bytes);
    }
}

// The cross-section the room's page works out for its duct, no number in its area or in its
// perimeter alone: the take-over of the page works both out anew (no field shows them), so the
// check the calculation named them in passes again.
TEST(StoredNoNumbers, TheRoomsPageWorksOutADuctsCrossSectionThatIsNoNumberAnew) {
    for (CWDouble &(*value)(COrvalinDoc &) : {DuctArea, DuctPerimeter}) {
        orvtest::OpenedExample e(kSingle);
        ASSERT_TRUE(e.opened);
        WithDuct(e.doc);
        CAufRaum &room = e.doc.AufRaum();
        const double area = room.m_VerbLuft.m_Flaeche.GetValue(),
                     perimeter = room.m_VerbLuft.m_Umfang.GetValue();
        ASSERT_GT(area, 0.0);
        ASSERT_GT(perimeter, 0.0);
        value(e.doc).SetValue(kNaN);
        EXPECT_TRUE(room.HoldsNoNumber());
        room.RenewHiddenNumbers();
        EXPECT_DOUBLE_EQ(room.m_VerbLuft.m_Flaeche.GetValue(), area);
        EXPECT_DOUBLE_EQ(room.m_VerbLuft.m_Umfang.GetValue(), perimeter);
        EXPECT_FALSE(room.HoldsNoNumber());
    }
}

// A calculated file whose only number that is no number stands where nothing takes it (a gas
// boiler's firebox opening) opens calculated because a calculation of its input gives the proof
// it holds. Where a hand has also changed a stored result (the first run's draught, to a finite
// number), the input gives another proof: the file opens not calculated, the print request told
// of its stored results, and the next calculation sets the draught anew.
TEST(StoredNoNumbers, ANoNumberNothingTakesVouchesForNoResultTheInputDoesNotGive) {
    SavedSingle base;
    ASSERT_FALSE(HasFatalFailure());
    orvtest::OpenedExample &e = base.e;
    const std::filesystem::path &folder = base.folder;
    const std::string &saved = base.saved;
    CWDouble &firebox = e.doc.Waerme().GetAt(0)->m_FeuBr;
    double &pz = e.doc.SKopf().m_Ergebnisse.GetAt(0)->m_Pz;
    const double pzKept = pz;
    const size_t atFirebox = OffsetOf(
        e, [&](double v) { firebox.SetValue(v); }, firebox.GetValue(), "Feuerraum.ov");
    const size_t atPz = OffsetOf(
        e, [&](double v) { pz = v; }, pzKept, "Pz.ov");
    ASSERT_NE(atFirebox, std::string::npos);
    ASSERT_NE(atPz, std::string::npos);
    for (const bool stale : {false, true}) {
        SCOPED_TRACE(stale ? "Pz von Hand geändert" : "Ergebnisse wie berechnet");
        std::vector<char> bytes = FileBytes(saved);
        std::memcpy(&bytes[atFirebox], &kNaN, sizeof kNaN);
        const double other = pzKept + 5.0;
        if (stale)
            std::memcpy(&bytes[atPz], &other, sizeof other);
        const std::string damaged = (folder / "Beschaedigt.ov").string();
        WriteFileBytes(damaged, bytes);
        orvtest::OpenedExample back(kSingle);
        // the run of a copy that judges the file is no calculation of a project the views show
        g_BerechnungAktuell = 0;
        ASSERT_TRUE(back.doc.OnOpenDocument(damaged.c_str()));
        EXPECT_EQ(g_BerechnungAktuell, 0);
        EXPECT_EQ(back.doc.IsCalculated(), !stale);
        if (!stale)
            continue;
        EXPECT_EQ(back.doc.NotCalculatedBecause(), COrvalinDoc::NotCalculatedCause::StoredNoNumber);
        EXPECT_TRUE(CalculateAsTheCommand(back.doc));
        EXPECT_EQ(back.doc.SKopf().m_Ergebnisse.GetAt(0)->m_Pz, pzKept);
    }
}

// The project data's height of the client's place, no number in a calculated file: nothing of a
// calculation or a printout takes it, so the file opens calculated, calculates and saves so; and
// the project page's proposal of a height to the basic data takes no height that is no number.
TEST(StoredNoNumbers, AProjectHeightThatIsNoNumberKeepsTheFileCalculated) {
    SavedSingle base;
    ASSERT_FALSE(HasFatalFailure());
    double &height = base.e.doc.Projekt().m_dEHoehe;
    const size_t at = OffsetOf(
        base.e, [&](double v) { height = v; }, height, "Markiert.ov");
    ASSERT_NE(at, std::string::npos);
    const std::string damaged = (base.folder / "Beschaedigt.ov").string(),
                      again = (base.folder / "Wieder.ov").string();
    std::vector<char> bytes = FileBytes(base.saved);
    std::memcpy(&bytes[at], &kNaN, sizeof kNaN);
    WriteFileBytes(damaged, bytes);

    orvtest::OpenedExample back(kSingle);
    ASSERT_TRUE(back.doc.OnOpenDocument(damaged.c_str()));
    ASSERT_TRUE(std::isnan(back.doc.Projekt().m_dEHoehe));
    EXPECT_TRUE(back.doc.IsCalculated());
    CGrunddaten &basis = back.doc.AufBauE().GetGrunddaten();
    const double geo = basis.m_GeoH.GetValue();
    basis.TakeProjectHeight(back.doc.Projekt().m_dSHoehe, back.doc.Projekt().m_dEHoehe);
    EXPECT_EQ(basis.m_GeoH.GetValue(), geo);
    // to a height the user has not entered: with the site's height unknown (-99) the other place's
    // is proposed, and one that is no number is none; a site's height that is no number is
    // unknown too, and the other place's known one is proposed
    const int state = basis.m_GeoH.GetState();
    basis.m_GeoH.SetState(WS_PROGRAMM);
    basis.TakeProjectHeight(-99.0, back.doc.Projekt().m_dEHoehe);
    EXPECT_EQ(basis.m_GeoH.GetValue(), geo);
    basis.TakeProjectHeight(std::numeric_limits<double>::infinity(), geo + 100.0);
    EXPECT_EQ(basis.m_GeoH.GetValue(), geo + 100.0);
    basis.m_GeoH.SetValue(geo);
    basis.m_GeoH.SetState(state);
    back.doc.SetBerechnet(false);
    EXPECT_TRUE(CalculateAsTheCommand(back.doc));
    ASSERT_TRUE(back.doc.DoSave(again.c_str()));
    orvtest::OpenedExample reopened(again);
    EXPECT_TRUE(reopened.doc.IsCalculated());
}

// An appliance that states a largest draught, at its limit 0 Pa.
void WithLargestDraught(COrvalinDoc &doc) {
    CWaerme &w = *doc.Waerme().GetAt(0);
    w.m_PuMaxFlag.SetValue(1);
    w.m_PuMax.SetValue(0.0);
}

// A hand-made file: its input changed by hand beside a number that is no number where nothing
// takes it, which only a calculation of the input can vouch for.
struct RefusedRow {
    const char *name;
    const char *file;
    CWDouble &(*idle)(COrvalinDoc &);
    void (*change)(COrvalinDoc &);
    // the message the calculation of the file gives
    const char *told;
};

const RefusedRow kRefusedRows[] = {
    // a largest draught below 0 Pa: the input check refuses it
    {"größter Förderdruck -0,1 Pa", kSingle, FireboxWidth,
     [](COrvalinDoc &d) { d.Waerme().GetAt(0)->m_PuMax.SetValue(-0.1); },
     "Eingabe fehlerhaft oder unvollständig."},
    {"größter Förderdruck -0,1 Pa (MF)", kShared, DiverterArea,
     [](COrvalinDoc &d) { d.Waerme().GetAt(0)->m_PuMax.SetValue(-0.1); },
     "Eingabe fehlerhaft oder unvollständig."},
    // a connecting piece the file marks as one with errors, its values those calculated: the
    // check refuses it, and nothing else would
    {"Verbindungsstück mit Fehlern", kSingle, FireboxWidth,
     [](COrvalinDoc &d) { d.Verb().GetAt(0)->SetOwnerStatus(VRQ_FEHLER); },
     "Eingabe fehlerhaft oder unvollständig."},
    {"Verbindungsstück mit Fehlern (MF)", kShared, DiverterArea,
     [](COrvalinDoc &d) { d.Verb().GetAt(0)->SetOwnerStatus(VRQ_FEHLER); },
     "Eingabe fehlerhaft oder unvollständig."},
    // a flue-gas temperature far beyond its limits, which the check of a complete appliance
    // lets through: the run finds no solution
    {"Abgastemperatur 1000000 °C", kSingle, FireboxWidth,
     [](COrvalinDoc &d) { d.Waerme().GetAt(0)->m_Tw.SetValue(1.0e6); },
     "Das Programm findet keine sichere Lösung!"},
};

// A calculated file whose only number that is no number stands where nothing takes it opens
// calculated where a calculation of its input gives the proof it holds: the file as saved, the
// largest draught at its limit. Where a hand has also changed its input so that the calculation
// refuses it (the check) or finds no solution, nothing vouches for the file: it opens not
// calculated, in a window and for the print request (told of its stored results), the file as
// it was, and the calculate command says why.
TEST(StoredNoNumbers, AFileWhoseInputNoCalculationTakesOpensNotCalculated) {
    orvtest::InstalledMultiCalculation installed;
    for (const RefusedRow &r : kRefusedRows) {
        SCOPED_TRACE(r.name);
        orvtest::OpenedExample e(r.file);
        ASSERT_NO_FATAL_FAILURE(CalculateBase(e, WithLargestDraught));
        const std::filesystem::path folder = e.folder.programFolder();
        const std::string saved = (folder / "Berechnet.ov").string(),
                          twin = (folder / "Zwilling.ov").string(),
                          changed = (folder / "Geaendert.ov").string(),
                          damaged = (folder / "Beschaedigt.ov").string();
        ASSERT_TRUE(e.doc.DoSave(saved.c_str()));
        CWDouble &idle = r.idle(e.doc);
        const size_t atIdle = OffsetOf(
            e, [&](double v) { idle.SetValue(v); }, idle.GetValue(), "Markiert.ov");
        ASSERT_NE(atIdle, std::string::npos);
        // the hand's change: the bytes in which a save of the changed project differs
        r.change(e.doc);
        ASSERT_TRUE(e.doc.DoSave(changed.c_str()));
        std::vector<char> bytes = FileBytes(saved);
        const std::vector<char> hand = FileBytes(changed);
        ASSERT_EQ(hand.size(), bytes.size());
        const auto first = std::mismatch(bytes.begin(), bytes.end(), hand.begin()).first - bytes.begin();
        const auto last = bytes.rend() - std::mismatch(bytes.rbegin(), bytes.rend(), hand.rbegin()).first;
        ASSERT_LT(first, last);
        ASSERT_LE(last - first, 8) << "one number";
        std::memcpy(&bytes[atIdle], &kNaN, sizeof kNaN);
        WriteFileBytes(twin, bytes);
        std::copy(hand.begin() + first, hand.begin() + last, bytes.begin() + first);
        WriteFileBytes(damaged, bytes);

        for (const bool print : {false, true}) {
            SCOPED_TRACE(print ? "print request" : "window");
            // the twin: its input calculates and gives the proof the file holds
            COrvalinDoc::SetPrintMode(print);
            orvtest::OpenedExample calculated(r.file);
            EXPECT_TRUE(calculated.doc.OnOpenDocument(twin.c_str()));
            EXPECT_TRUE(calculated.doc.IsCalculated());

            orvtest::OpenedExample back(r.file);
            g_BerechnungAktuell = 0;
            EXPECT_TRUE(back.doc.OnOpenDocument(damaged.c_str()));
            COrvalinDoc::SetPrintMode(false);
            EXPECT_EQ(g_BerechnungAktuell, 0);
            EXPECT_TRUE(std::isnan(r.idle(back.doc).GetValue()));
            EXPECT_FALSE(back.doc.IsCalculated());
            EXPECT_EQ(back.doc.NotCalculatedBecause(), COrvalinDoc::NotCalculatedCause::StoredNoNumber);
            // judging it told nothing
            EXPECT_TRUE(back.env.ui.boxes.empty());
            if (print)
                continue;
            // Strg+E: what the calculation makes of the input, said
            EXPECT_FALSE(CalculateAsTheCommand(back.doc));
            ASSERT_FALSE(back.env.ui.boxes.empty());
            EXPECT_EQ(back.env.ui.boxes.front().text.Find(r.told), 0)
                << back.env.ui.boxes.front().text.c_str();
        }
        EXPECT_EQ(FileBytes(damaged), bytes);
    }
}

// The judgement goes by the answer of the calculation of the copy: a calculation that does not
// calculate, or that breaks off, vouches for nothing, and the file whose firebox opening the
// program's calculation vouches for opens not calculated.
TEST(StoredNoNumbers, OnlyACalculationThatCalculatesVouchesForAFile) {
    SavedSingle base;
    ASSERT_FALSE(HasFatalFailure());
    CWDouble &firebox = base.e.doc.Waerme().GetAt(0)->m_FeuBr;
    const size_t at = OffsetOf(
        base.e, [&](double v) { firebox.SetValue(v); }, firebox.GetValue(), "Markiert.ov");
    ASSERT_NE(at, std::string::npos);
    std::vector<char> bytes = FileBytes(base.saved);
    std::memcpy(&bytes[at], &kNaN, sizeof kNaN);
    const std::string damaged = (base.folder / "Beschaedigt.ov").string();
    WriteFileBytes(damaged, bytes);
    const struct {
        const char *name;
        COrvalinDoc::QuietCalculation calculation;
        bool calculated;
    } cases[] = {
        {"die Berechnung des Programms", &CMultiCalculation::CalculateCopy, true},
        {"nicht berechnet", [](COrvalinDoc &, const COrvalinDoc &) { return false; }, false},
        {"abgebrochen",
         [](COrvalinDoc &, const COrvalinDoc &) -> bool { throw std::runtime_error("abgebrochen"); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        COrvalinDoc::SetQuietCalculation(c.calculation);
        orvtest::OpenedExample back(kSingle);
        EXPECT_TRUE(back.doc.OnOpenDocument(damaged.c_str()));
        EXPECT_EQ(back.doc.IsCalculated(), c.calculated);
    }
    CMultiCalculation::Install();
}

} // namespace stored_no_numbers
