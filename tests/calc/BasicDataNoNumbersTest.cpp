// The basic data hold every ambient temperature three times, one set per kind of section
// ventilation, and a project takes only what its sections, its chimney head and the start of the
// iteration read. A value that is no number (a damaged or hand-made file) keeps a project from
// nothing where the project does not take it; where it does, the program sets a value of its own
// anew by its rule (the default of the set), and the check names one the user typed, with its
// set, under the page that shows it. The file judgement and the print request follow the same
// rule, and the fitting where the flue gas enters takes the angle the program gives it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "MarkedFileSupport.h"
#include "ShippedTables.h"
#include "calc/CalcCommand.h"
#include "components/CSKopf.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "model/CAusgabeZeile.h"
#include "model/CGrunddaten.h"
#include "model/CZeta.h"
#include "model/ModelPages.h"
#include "platform/mfc/NumberText.h"
#include "resources/StringTable.h"
#include "values/ProgramGlobals.h"

// a namespace of its own: the test programs compile their files as one
namespace basic_data_no_numbers {

using orvtest::CalculateAsTheCommand;
using orvtest::FileBytes;
using orvtest::WriteFileBytes;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char *kSingle = "Einzelbelegung-Gaskessel.ov1";
constexpr const char *kShared = "Mehrfachbelegung-3-Feuerstaetten.ov3";
// an air-flue system, run wet: its sections concentric (class 3)
constexpr const char *kConcentric = "../tests/data/document/Luft-Abgas-System-konzentrisch.ov1";

// The listing the printout holds (its detailed form), line by line.
std::vector<std::string> Listing(COrvalinDoc &doc) {
    CAusgabeListe lines;
    doc.BuildPrintLines(lines, 1);
    return orvtest::ListingRows(lines);
}

// The pages of a component left with OK, as the user leaves them.
template <class C> void TakeOver(C &component) {
    CPageList pages;
    component.CreatePages(&pages, nullptr);
    component.ApplyDialog(&pages, nullptr, nullptr);
}

CGrunddaten &Basics(COrvalinDoc &d) {
    return d.AufBauE().GetGrunddaten();
}

// What the row does to the value: the program's (as every file has them) or one the user typed.
enum class Kind { Program, Typed };
// What becomes of a file whose value is no number: nothing takes it (Idle: a program's value the
// next calculation sets anew, a typed one stays), the structure built when the file is read sets
// the program's values of the lowest section's set anew (Opened), the next calculation sets it
// anew (SetAnew), the check names it where its page shows it (Named), or, where no field shows
// it, in its message, and the page's take-over sets it anew (Hidden).
enum class Outcome { Idle, Opened, SetAnew, Named, Hidden };

struct Row {
    const char *name;
    const char *file;
    void (*setup)(COrvalinDoc &);
    CWDouble &(*value)(COrvalinDoc &);
    Kind kind;
    Outcome outcome;
    // how the print request names it (the SetAnew and Named rows)
    const char *named;
    // the page's set that shows it (Named rows)
    int set;
};

template <int stem, int set> CWDouble &Entry(COrvalinDoc &d) {
    return *Basics(d).GetTemperatureValue(stem, set);
}
CWDouble &Outside(COrvalinDoc &d) {
    return Basics(d).m_dTl;
}
CWDouble &Correction(COrvalinDoc &d) {
    return Basics(d).m_Sh;
}

// The single example run wet.
void Wet(COrvalinDoc &doc) {
    doc.AufBauE().m_Feuchte.SetValue(1);
}

constexpr Kind kProgram = Kind::Program, kTyped = Kind::Typed;
constexpr Outcome kIdle = Outcome::Idle, kOpened = Outcome::Opened, kSetAnew = Outcome::SetAnew,
                  kNamed = Outcome::Named, kHidden = Outcome::Hidden;

const Row kRows[] = {
    // the shipped single example (sections without rear ventilation, dry): the other sets
    {"GLEICHSTROM im Warmbereich", kSingle, nullptr, Entry<GD_TUH, 1>, kProgram, kIdle, nullptr, -1},
    {"GLEICHSTROM im Aufstellraum", kSingle, nullptr, Entry<GD_TUB, 1>, kProgram, kIdle, nullptr, -1},
    {"GEGENSTROM im Warmbereich", kSingle, nullptr, Entry<GD_TUH, 2>, kProgram, kIdle, nullptr, -1},
    {"GEGENSTROM im Aufstellraum", kSingle, nullptr, Entry<GD_TUB, 2>, kProgram, kIdle, nullptr, -1},
    {"GLEICHSTROM im Warmbereich, eingegeben", kSingle, nullptr, Entry<GD_TUH, 1>, kTyped, kIdle, nullptr,
     -1},
    // its own set: outdoors and the long cold zone are the outlet's there; the wet outlet of a
    // dry project
    {"OHNE im Freien", kSingle, nullptr, Entry<GD_TUL, 0>, kProgram, kOpened, nullptr, -1},
    {"OHNE im Freien, eingegeben", kSingle, nullptr, Entry<GD_TUL, 0>, kTyped, kIdle, nullptr, -1},
    {"OHNE Mündung feucht", kSingle, nullptr, Entry<GD_TUO_F, 0>, kTyped, kIdle, nullptr, -1},
    {"OHNE im Warmbereich", kSingle, nullptr, Entry<GD_TUH, 0>, kProgram, kOpened, nullptr, -1},
    {"OHNE im Aufstellraum, eingegeben", kSingle, nullptr, Entry<GD_TUB, 0>, kTyped, kNamed,
     "Grunddaten der Berechnung - Umgebungsluft - im Aufstellraum, für Abschnitte OHNE Hinterlüftung", 0},
    // the iteration starts from the concentric set's outlet in every project, dry or wet
    {"GEGENSTROM Mündung", kSingle, nullptr, Entry<GD_TUO, 2>, kProgram, kSetAnew,
     "Grunddaten der Berechnung - Umgebungsluft - an der Mündung, für Abschnitte mit "
     "GEGENSTROM-Hinterlüftung",
     -1},
    {"GEGENSTROM Mündung feucht, eingegeben", kSingle, Wet, Entry<GD_TUO_F, 2>, kTyped, kNamed,
     "Grunddaten der Berechnung - Umgebungsluft - an der Mündung (feucht), für Abschnitte mit "
     "GEGENSTROM-Hinterlüftung",
     2},
    {"GEGENSTROM Mündung trocken, nass betrieben", kSingle, Wet, Entry<GD_TUO, 2>, kTyped, kIdle, nullptr,
     -1},
    // the outside temperature and the correction factor, which the German edition shows only
    {"Außenlufttemperatur", kSingle, nullptr, Outside, kProgram, kOpened, nullptr, -1},
    {"Korrekturfaktor", kSingle, nullptr, Correction, kProgram, kSetAnew,
     "Grunddaten der Berechnung - Korrekturfaktor für fehlende Temperaturbeharrung", -1},
    // a concentric air-flue system takes its set, outdoors and the cold zone of long sections
    // among it, and not the set without rear ventilation
    {"konzentrisch: GEGENSTROM im Freien", kConcentric, nullptr, Entry<GD_TUL, 2>, kTyped, kNamed,
     "Grunddaten der Berechnung - Umgebungsluft - im Freien, für Abschnitte mit GEGENSTROM-Hinterlüftung", 2},
    {"konzentrisch: GEGENSTROM im Warmbereich", kConcentric, nullptr, Entry<GD_TUH, 2>, kProgram, kOpened,
     nullptr, -1},
    {"konzentrisch: GEGENSTROM Mündung feucht", kConcentric, nullptr, Entry<GD_TUO_F, 2>, kTyped, kNamed,
     "Grunddaten der Berechnung - Umgebungsluft - an der Mündung (feucht), für Abschnitte mit "
     "GEGENSTROM-Hinterlüftung",
     2},
    {"konzentrisch: OHNE im Aufstellraum", kConcentric, nullptr, Entry<GD_TUB, 0>, kTyped, kIdle, nullptr,
     -1},
    // the cold zone of its long sections, which the page does not show in that set
    {"konzentrisch: GEGENSTROM im Kaltbereich lang", kConcentric, nullptr, Entry<GD_TUU_F, 2>, kTyped,
     kHidden,
     "Grunddaten der Berechnung - Umgebungsluft - im Kaltbereich (L>5 m), für Abschnitte mit "
     "GEGENSTROM-Hinterlüftung",
     -1},
    // the shipped shared chimney
    {"Mehrfachbelegung: GLEICHSTROM im Aufstellraum", kShared, nullptr, Entry<GD_TUB, 1>, kProgram, kIdle,
     nullptr, -1},
    {"Mehrfachbelegung: OHNE im Warmbereich", kShared, nullptr, Entry<GD_TUH, 0>, kTyped, kNamed,
     "Grunddaten der Berechnung - Umgebungsluft - im Warmbereich, für Abschnitte OHNE Hinterlüftung", 0},
};

// Each row's value, no number in a file saved after a calculation (a damaged or hand-made file):
// opened in a window and for the print request, calculated (Strg+E), saved and opened again. The
// file keeps its bytes throughout.
TEST(BasicDataNoNumbers, EachValueIsSetAnewNamedWhereItIsShownOrKeepsNothingFromCalculating) {
    orvtest::InstalledMultiCalculation installed;
    for (const Row &r : kRows) {
        SCOPED_TRACE(r.name);
        orvtest::OpenedExample e(r.file);
        ASSERT_TRUE(e.opened);
        if (r.setup)
            r.setup(e.doc);
        e.doc.SetBerechnet(false);
        ASSERT_TRUE(CalculateAsTheCommand(e.doc));
        CWDouble &value = r.value(e.doc);
        value.SetState(r.kind == kTyped ? WS_EINGABE : WS_PROGRAMM);
        const double sound = value.GetValue();
        ASSERT_TRUE(std::isfinite(sound));
        const std::vector<std::string> listing = Listing(e.doc);
        const std::filesystem::path folder = e.folder.programFolder();
        const std::string saved = (folder / "Berechnet.ov").string(),
                          marked = (folder / "Markiert.ov").string(),
                          damaged = (folder / "Beschaedigt.ov").string(),
                          again = (folder / "Wieder.ov").string();
        ASSERT_NO_FATAL_FAILURE(orvtest::SaveWithValueNoNumber(e.doc, value, saved, marked, damaged));
        const std::vector<char> bytes = FileBytes(damaged);

        for (const bool print : {true, false}) {
            SCOPED_TRACE(print ? "print request" : "window");
            COrvalinDoc::SetPrintMode(print);
            orvtest::OpenedExample back(r.file);
            const bool opened = back.doc.OnOpenDocument(damaged.c_str());
            COrvalinDoc::SetPrintMode(false);
            ASSERT_TRUE(opened);
            COrvalinDoc &doc = back.doc;
            // the structure built for the file sets the program's values of its set by their rule
            if (r.outcome == kOpened) {
                EXPECT_EQ(r.value(doc).GetValue(), sound);
            } else {
                ASSERT_TRUE(std::isnan(r.value(doc).GetValue()));
            }
            EXPECT_EQ(doc.IsCalculated(), r.outcome == kIdle || r.outcome == kOpened);
            if (r.outcome == kSetAnew) {
                // the print request names it as a value the program sets: the next calculation
                // sets it anew
                EXPECT_EQ(doc.NotCalculatedBecause(), COrvalinDoc::NotCalculatedCause::ProgramNoNumber);
                EXPECT_EQ(doc.ProgramNoNumberText(), CString(r.named) + ": keine gültige Zahl\n");
                EXPECT_TRUE(doc.InputsNoNumberText().IsEmpty()) << doc.InputsNoNumberText().c_str();
            } else if (r.outcome == kNamed || r.outcome == kHidden) {
                EXPECT_EQ(doc.NotCalculatedBecause(), COrvalinDoc::NotCalculatedCause::InputNoNumber);
                EXPECT_EQ(doc.InputsNoNumberText(), CString(r.named) + ": keine gültige Zahl\n");
                EXPECT_TRUE(doc.ProgramNoNumberText().IsEmpty());
            } else {
                // judged as it is, the project holds what the file holds, and prints as saved
                if (r.outcome == kIdle) {
                    EXPECT_EQ(doc.StoreToBytes(), std::vector<uint8_t>(bytes.begin(), bytes.end()));
                }
                EXPECT_EQ(Listing(doc), listing);
            }
            if (print)
                continue;

            // Strg+E
            doc.SetBerechnet(false);
            const bool calculated = CalculateAsTheCommand(doc);
            if (r.outcome == kNamed) {
                EXPECT_FALSE(calculated);
                EXPECT_EQ(back.Page(), CHK_GRUNDDATEN);
                ASSERT_EQ(back.env.ui.boxes.size(), 1u);
                EXPECT_EQ(back.env.ui.boxes[0].text, LoadStringId(186));
                EXPECT_EQ(Basics(doc).GetOwnerStatus(), VRQ_FEHLER);
                // its page shows the set that holds it and marks it there, and only there
                CGrunddaten &page = Basics(doc);
                EXPECT_EQ(page.SetAtFault(doc.AufBauE().GetTemperatureSet()), r.set);
                for (int s = 0; s < GD_SETS; ++s) {
                    page.m_nShownSet = s;
                    CIdList ids;
                    EXPECT_NE(page.CheckLimits(nullptr, &ids), 0);
                    EXPECT_EQ(!ids.empty(), s == r.set) << "set " << s;
                    if (s == r.set) {
                        EXPECT_EQ(ids, CIdList{r.value(doc).GetControlId()});
                    }
                }
                page.m_nShownSet = -1;
                // typed there (as the page takes a number), the project calculates as saved
                r.value(doc).SetValue(sound);
                page.OnValueEdited(&r.value(doc));
                page.SetOwnerStatus(VRQ_OK);
                back.env.ui.boxes.clear();
                EXPECT_TRUE(CalculateAsTheCommand(doc));
            } else if (r.outcome == kHidden) {
                EXPECT_FALSE(calculated);
                EXPECT_EQ(back.Page(), CHK_GRUNDDATEN);
                ASSERT_EQ(back.env.ui.boxes.size(), 1u);
                const CString name =
                    CString(r.named).Mid(CString("Grunddaten der Berechnung - ").GetLength());
                EXPECT_EQ(back.env.ui.boxes[0].text,
                          LoadStringId(186) + "\r\n\r\n" + name + ": keine gültige Zahl\r\n");
                // no set marks it; the page's take-over gives it its set's default
                for (int s = 0; s < GD_SETS; ++s) {
                    Basics(doc).m_nShownSet = s;
                    CIdList ids;
                    Basics(doc).CheckLimits(nullptr, &ids);
                    EXPECT_TRUE(ids.empty()) << "set " << s;
                }
                Basics(doc).m_nShownSet = -1;
                TakeOver(Basics(doc));
                EXPECT_EQ(Basics(doc).GetOwnerStatus(), VRQ_OK);
                back.env.ui.boxes.clear();
                EXPECT_TRUE(CalculateAsTheCommand(doc));
            } else {
                EXPECT_TRUE(calculated);
            }
            for (const auto &b : back.env.ui.boxes)
                ADD_FAILURE() << b.text.c_str();
            EXPECT_EQ(Listing(doc), listing);
            // the program's value follows its rule; a typed one stays where nothing takes it
            const bool kept = r.kind == kTyped && r.outcome == kIdle;
            EXPECT_EQ(std::isnan(r.value(doc).GetValue()), kept);
            if (!kept) {
                EXPECT_EQ(r.value(doc).GetValue(), sound);
            }
            EXPECT_EQ(r.value(doc).GetState(),
                      r.kind == kTyped && r.outcome != kHidden ? WS_EINGABE : WS_PROGRAMM);
            ASSERT_TRUE(doc.DoSave(again.c_str()));
            orvtest::OpenedExample reopened(again);
            EXPECT_TRUE(reopened.doc.IsCalculated());
            EXPECT_EQ(Listing(reopened.doc), listing);
        }
        EXPECT_EQ(FileBytes(damaged), bytes);
    }
}

// The fitting where the flue gas enters the lowest chimney section (the exhaust-air opening's
// junction takes its angle), its angle no number in a file saved after a calculation: an empty
// entry, one of the user's own name and coefficient and the section's own segment bend, whose
// angles the fittings page does not show, are named under the section's pages, whose take-over gives the
// angle the program gives that fitting: the project calculates as it was saved. A computed
// junction fitting the page counts shows its angle: its row is marked, and the angle stays for
// the user to type.
TEST(BasicDataNoNumbers, TheInletFittingsAngleIsSetAnewAsTheProgramSetsItForThatFitting) {
    orvtest::InstalledMultiCalculation installed;
    struct Case {
        const char *name;
        void (*fitting)(CZetaEintrag &);
        double angle;
        bool shown;
    };
    const Case cases[] = {
        {"leerer Eintrag", [](CZetaEintrag &) {}, 0.0, false},
        {"eigener Name und Zeta-Wert",
         [](CZetaEintrag &e) {
             e.m_Text.SetValue("Einführung mit Formstück");
             e.m_Anzahl.SetValue(1);
             e.m_Zeta.SetValue(0.3);
             e.m_Zeta.SetState(WS_EINGABE);
         },
         0.0, false},
        {"Segmentbogen 87°",
         [](CZetaEintrag &e) {
             e.m_nTyp = CRohr::kInletSegmentBend;
             e.m_Text.SetValue("Segmentbogen 87°");
             e.m_Anzahl.SetValue(1);
             e.m_nFlag = 1;
             e.m_dZetaStueck = 0.04;
             e.m_Zeta.SetValue(0.04);
             e.m_Winkel.SetValue(87.0);
         },
         87.0, false},
        {"Abzweig, berechnet",
         [](CZetaEintrag &e) {
             e.m_nTyp = ZT_ABZWEIG;
             e.m_Text.SetValue(LoadStringId(281));
             e.m_Anzahl.SetValue(1);
             e.m_nFlag = 1;
             e.m_nBerechnet = 1;
             e.m_dWinkelMax = 90.0;
             e.m_Winkel.SetLimits(0.0, 90.0);
             e.m_Winkel.SetValue(87.0);
         },
         87.0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::OpenedExample e(kSingle);
        ASSERT_TRUE(e.opened);
        orvtest::WithOpening(e.doc);
        CSchorn &lowest = *e.doc.Schorn().GetAt(0);
        ASSERT_NE(lowest.m_HatEintritt, 0);
        c.fitting(lowest.m_Zeta.Eintrag(0));
        e.doc.SetBerechnet(false);
        ASSERT_TRUE(CalculateAsTheCommand(e.doc));
        const double pz = e.doc.SKopf().m_Ergebnisse.GetAt(0)->m_Pz;
        CWDouble &angle = lowest.m_Zeta.Eintrag(0).m_Winkel;
        ASSERT_EQ(angle.GetValue(), c.angle);
        const std::filesystem::path folder = e.folder.programFolder();
        const std::string saved = (folder / "Berechnet.ov").string(),
                          marked = (folder / "Markiert.ov").string(),
                          damaged = (folder / "Beschaedigt.ov").string();
        ASSERT_TRUE(e.doc.DoSave(saved.c_str()));
        angle.SetValue(std::bit_cast<double>(orvtest::kMarker));
        ASSERT_TRUE(e.doc.DoSave(marked.c_str()));
        angle.SetValue(c.angle);
        const size_t at = orvtest::OffsetOfMarker(FileBytes(marked));
        ASSERT_NE(at, std::string::npos);
        std::vector<char> bytes = FileBytes(saved);
        std::memcpy(&bytes[at], &kNaN, sizeof kNaN);
        WriteFileBytes(damaged, bytes);

        orvtest::OpenedExample back(kSingle);
        ASSERT_TRUE(back.doc.OnOpenDocument(damaged.c_str()));
        COrvalinDoc &doc = back.doc;
        EXPECT_FALSE(doc.IsCalculated());
        EXPECT_EQ(doc.NotCalculatedBecause(), COrvalinDoc::NotCalculatedCause::InputNoNumber);
        CSchorn &section = *doc.Schorn().GetAt(0);
        EXPECT_FALSE(CalculateAsTheCommand(doc));
        EXPECT_EQ(back.Page(), CHK_SCHORN);
        EXPECT_EQ(doc.GetAktSchorn(), 0);
        ASSERT_EQ(back.env.ui.boxes.size(), 1u);
        if (c.shown) {
            // the fittings page marks its row's angle
            EXPECT_EQ(back.env.ui.boxes[0].text, LoadStringId(186));
            CIdList ids;
            EXPECT_NE(section.m_Zeta.CheckLimits(nullptr, &ids), 0);
            EXPECT_EQ(ids, CIdList{section.m_Zeta.Eintrag(0).m_Winkel.GetControlId()});
            TakeOver(section);
            EXPECT_TRUE(std::isnan(section.m_Zeta.Eintrag(0).m_Winkel.GetValue()));
            continue;
        }
        EXPECT_EQ(back.env.ui.boxes[0].text,
                  LoadStringId(186) +
                      "\r\n\r\nEinzelwiderstand der Einführung - Winkel: keine gültige Zahl\r\n");
        TakeOver(section);
        EXPECT_EQ(section.m_Zeta.Eintrag(0).m_Winkel.GetValue(), c.angle);
        back.env.ui.boxes.clear();
        EXPECT_TRUE(CalculateAsTheCommand(doc));
        for (const auto &b : back.env.ui.boxes)
            ADD_FAILURE() << b.text.c_str();
        EXPECT_EQ(doc.SKopf().m_Ergebnisse.GetAt(0)->m_Pz, pz);
        EXPECT_EQ(FileBytes(damaged), bytes);
    }
}

} // namespace basic_data_no_numbers
