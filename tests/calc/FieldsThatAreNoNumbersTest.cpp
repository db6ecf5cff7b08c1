// A field of a component other than the appliance that no calculation can take: a value of a
// damaged or hand-made file that is no finite number, in a page the file says was left complete.
// The input check names it before anything is calculated, on the page of its component (the
// secondary-air device, the exhaust-air opening, the room, a connecting piece, a chimney
// section, in single and multiple occupancy), and the file keeps its bytes. The same field with
// a finite number calculates, also one beyond its limits, as a file's value always did.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "ShippedTables.h"
#include "appliances/CAufRaum.h"
#include "appliances/CAufRaum_MF.h"
#include "components/CAbgasAbluft.h"
#include "components/CNebenLuft.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "resources/StringTable.h"

// a namespace of its own: the test programs compile their files as one
namespace fields_no_numbers {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr const char *kSingle = "Einzelbelegung-Gaskessel.ov1";
constexpr const char *kShared = "Mehrfachbelegung-3-Feuerstaetten.ov3";

// The single example with an exhaust-air opening or a secondary-air device, its page complete.
void WithOpening(COrvalinDoc &doc) {
    doc.AufBauE().m_AbgasAbluft.SetValue(1);
    doc.BuildSingleStructure();
    doc.AbgasAbluft().SetOwnerStatus(VRQ_OK);
}
void WithRoundOpening(COrvalinDoc &doc) {
    WithOpening(doc);
    doc.AbgasAbluft().m_QForm.SetValue(0);
    doc.AbgasAbluft().m_Dh.SetValue(0.12);
}
void WithDevice(COrvalinDoc &doc) {
    CAufBauE &a = doc.AufBauE();
    a.m_Nebenluft.SetValue(1);
    a.m_NebenluftOrt.SetValue(4);
    doc.BuildSingleStructure();
    CNebenLuft &nl = doc.NebenLuft();
    nl.m_NLGruppe.SetValue(2);
    nl.OnValueEdited(&nl.m_NLGruppe);
    nl.SetOwnerStatus(VRQ_OK);
}

// The single example's chimney as a liner in a round shaft of 0.20 m, its wall 0.1 m of
// R = 0.2 m2K/W.
void WithShaft(COrvalinDoc &doc) {
    doc.AufBauE().m_Config.SetValue(0x10000110);
    for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
        CSchorn &s = *doc.Schorn().GetAt(i);
        s.m_Bauart = 1;
        s.m_QFormSchacht.SetValue(0);
        s.m_DhSchacht.SetValue(0.20);
        s.m_SchachtFrei = 1;
        s.m_DickeInnen.SetValue(0.012);
        s.m_RauigkeitSchacht.SetValue(0.005);
        // the liner as its material, not as a system of the table (whose kind has no shaft)
        s.m_Wand.m_Schicht[0].m_nSysNr = 0;
        s.m_Wand.m_Schicht[0].m_nAusBauart = 0;
        SCHICHT &shaft = s.m_Wand.m_Schicht[4];
        shaft.m_Name.SetValue("Schacht");
        shaft.m_Dicke.SetValue(0.1);
        shaft.m_Wdw.SetValue(0.2);
        shaft.m_nTempAbh = 0;
        shaft.m_nWlzRechnen = 0;
        shaft.m_nInUse = 1;
        shaft.m_nAusBauart = 0;
        s.UpdateShaftGeometry();
    }
}

std::vector<char> Bytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

bool Holds(const CIdList &ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

struct Row {
    const char *file;
    void (*setup)(COrvalinDoc &); // the example as the row needs it, or null
    int page;                     // the page the check leads to
    int index;                    // the section it selects there, -1 for none
    CVRQBase &(*owner)(COrvalinDoc &);
    CVRQBase *(*part)(COrvalinDoc &); // the part on a page of its own that holds the field, or null
    CWDouble &(*field)(COrvalinDoc &);
    int id;           // the field's control
    const char *name; // what its message names; null for a field without a message (marked only)
    double bad, good;
};

CVRQBase &Device(COrvalinDoc &d) {
    return d.NebenLuft();
}
CVRQBase &Opening(COrvalinDoc &d) {
    return d.AbgasAbluft();
}
CVRQBase &Room(COrvalinDoc &d) {
    return d.AufRaum();
}
CVRQBase &Room2(COrvalinDoc &d) {
    return *d.AufRaumMF().GetAt(1);
}
CVRQBase &Verb0(COrvalinDoc &d) {
    return *d.Verb().GetAt(0);
}
CVRQBase &Verb1(COrvalinDoc &d) {
    return *d.Verb().GetAt(1);
}
CVRQBase &Schorn0(COrvalinDoc &d) {
    return *d.Schorn().GetAt(0);
}
CVRQBase &Schorn1(COrvalinDoc &d) {
    return *d.Schorn().GetAt(1);
}
CVRQBase &Schorn2(COrvalinDoc &d) {
    return *d.Schorn().GetAt(2);
}
CVRQBase *OpeningFittings(COrvalinDoc &d) {
    return &d.AbgasAbluft().m_Zeta;
}
CVRQBase *Schorn1Fittings(COrvalinDoc &d) {
    return &d.Schorn().GetAt(1)->m_Zeta;
}

const Row kRows[] = {
    // the secondary-air device: a0 below every number (the setting would be max(a0, need)), and
    // a0 above its limit, which a file may hold as before
    {kSingle, WithDevice, CHK_NEBENLUFT, -1, Device, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.NebenLuft().m_a0; }, 1101, "min. Einstelldruck", -kInf,
     150.0},
    {kSingle, WithDevice, CHK_NEBENLUFT, -1, Device, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.NebenLuft().m_RelFeuchte; }, 1105, "Relative Feuchte", kNaN,
     60.0},
    {kSingle, WithDevice, CHK_NEBENLUFT, -1, Device, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.NebenLuft().m_Exponent; }, 1108, "Exponent", kInf, 2.0},
    // the exhaust-air opening: its widths, a round one's diameter, the exhaust air's humidity and
    // temperature, a coefficient of its fittings (on the fittings' page)
    {kSingle, WithOpening, CHK_ABGASABLUFT, -1, Opening, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.AbgasAbluft().m_Weite1; }, 1590, "lichte Weite", kInf, 0.1},
    {kSingle, WithOpening, CHK_ABGASABLUFT, -1, Opening, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.AbgasAbluft().m_Weite2; }, 1592, "lichte Weite", -kInf,
     0.15},
    {kSingle, WithRoundOpening, CHK_ABGASABLUFT, -1, Opening, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.AbgasAbluft().m_Dh; }, 1590, "Durchmesser", kInf, 0.12},
    {kSingle, WithOpening, CHK_ABGASABLUFT, -1, Opening, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.AbgasAbluft().m_RelFeuchte; }, 1105, "Relative Feuchte",
     kNaN, 60.0},
    {kSingle, WithOpening, CHK_ABGASABLUFT, -1, Opening, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.AbgasAbluft().m_RelFeuchte; }, 1105, "Relative Feuchte",
     -kInf, 40.0},
    {kSingle, WithOpening, CHK_ABGASABLUFT, -1, Opening, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.AbgasAbluft().m_TLein; }, 1104, "Eintrittstemperatur", kInf,
     20.0},
    {kSingle, WithOpening, CHK_ABGASABLUFT, -1, Opening, OpeningFittings,
     [](COrvalinDoc &d) -> CWDouble & { return d.AbgasAbluft().m_Zeta.m_SchallDruck; }, 1108, nullptr, kNaN,
     0.0},
    // the room
    {kSingle, nullptr, CHK_AUFRAUM, -1, Room, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.AufRaum().m_Pl; }, 1124, "Förderdruck Zuluft", kNaN, 4.0},
    // the connecting piece: length, height, diameter, a zone's share, its wall, its roughness
    {kSingle, nullptr, CHK_VERB, 0, Verb0, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_L; }, 1036, "gestreckte Länge", kInf,
     1.2},
    {kSingle, nullptr, CHK_VERB, 0, Verb0, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_H; }, 1037, "wirksame Höhe", kNaN, 0.8},
    {kSingle, nullptr, CHK_VERB, 0, Verb0, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_Dh; }, 1039, "Durchmesser", -kInf, 0.13},
    {kSingle, nullptr, CHK_VERB, 0, Verb0, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_AnteilKalt; }, 1043,
     "Mantelfläche Kaltbereich", kNaN, 0.0},
    {kSingle, nullptr, CHK_VERB, 0, Verb0, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_Wand.m_Schicht[0].m_Dicke; }, 1088,
     "Wangendicke", kInf, 0.002},
    {kSingle, nullptr, CHK_VERB, 0, Verb0, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(0)->m_Rauigkeit; }, 1044, "Rauhigkeit", kNaN,
     0.002},
    // the lower chimney section: length, diameter, the share in the warm zone, a value of its
    // fittings (on the fittings' page)
    {kSingle, nullptr, CHK_SCHORN, 1, Schorn1, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Schorn().GetAt(1)->m_L; }, 1036, "gestreckte Länge", kNaN,
     6.5},
    {kSingle, nullptr, CHK_SCHORN, 1, Schorn1, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Schorn().GetAt(1)->m_Dh; }, 1039, "Durchmesser", kInf, 0.16},
    {kSingle, nullptr, CHK_SCHORN, 1, Schorn1, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Schorn().GetAt(1)->m_AnteilWarm; }, 4712, "Mantelfläche",
     -kInf, 0.0},
    {kSingle, nullptr, CHK_SCHORN, 1, Schorn1, Schorn1Fittings,
     [](COrvalinDoc &d) -> CWDouble & { return d.Schorn().GetAt(1)->m_Zeta.m_SchallDruck; }, 1108, nullptr,
     kInf, 0.0},
    // the chimney as a liner: the top section's length above the shaft, the shaft's diameter
    {kSingle, WithShaft, CHK_SCHORN, 0, Schorn0, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Schorn().GetAt(0)->m_LSchacht; }, 1047, "Länge über Schacht",
     kNaN, 0.5},
    {kSingle, WithShaft, CHK_SCHORN, 1, Schorn1, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Schorn().GetAt(1)->m_DhSchacht; }, 1051, "Durchmesser", kInf,
     0.22},
    // a shared chimney: an occupancy's room, a connecting piece and a chimney section beyond
    // the first
    {kShared, nullptr, CHK_AUFRAUM, -1, Room2, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.AufRaumMF().GetAt(1)->m_PlRef; }, 1124, "Förderdruck Zuluft",
     kNaN, 3.0},
    {kShared, nullptr, CHK_VERB, 1, Verb1, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Verb().GetAt(1)->m_L; }, 1036, "gestreckte Länge", -kInf,
     1.5},
    {kShared, nullptr, CHK_SCHORN, 2, Schorn2, nullptr,
     [](COrvalinDoc &d) -> CWDouble & { return d.Schorn().GetAt(2)->m_Dh; }, 1039, "Durchmesser", kNaN, 0.2},
};

int SelectedIndex(COrvalinDoc &doc, int page) {
    return page == CHK_VERB ? doc.GetAktVerb() : page == CHK_SCHORN ? doc.GetAktSchorn() : -1;
}

// Each field of the table, saved into a file with a value that is no number and read back: the
// check names it on its component's page, as one with errors, its value and the file as they
// were. Beside each stands its twin, the same field with a finite number, which calculates.
TEST(FieldsThatAreNoNumbers, AFileThatHoldsOneIsRefusedOnTheFieldsPageAndKeepsItsBytes) {
    for (const Row &r : kRows) {
        for (const bool bad : {true, false}) {
            const double value = bad ? r.bad : r.good;
            SCOPED_TRACE(testing::Message() << r.file << ", field " << r.id << " of page " << r.page
                                            << (r.part ? " (its part)" : "") << " = " << value);
            orvtest::OpenedExample e(r.file);
            ASSERT_TRUE(e.opened);
            if (r.setup)
                r.setup(e.doc);
            ASSERT_EQ(r.owner(e.doc).GetOwnerStatus(), VRQ_OK);
            r.field(e.doc).SetValue(value);
            e.doc.SetBerechnet(false);
            g_BerechnungAktuell = 0;
            const std::string path = (e.folder.programFolder() / "Feld.ov").string();
            ASSERT_TRUE(e.doc.DoSave(path.c_str()));
            const std::vector<char> saved = Bytes(path);

            orvtest::OpenedExample back(r.file);
            ASSERT_TRUE(back.doc.OnOpenDocument(path.c_str()));
            COrvalinDoc &doc = back.doc;
            CVRQBase &owner = r.owner(doc);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(r.field(doc).GetValue()),
                      std::bit_cast<std::uint64_t>(value));
            ASSERT_EQ(owner.GetOwnerStatus(), VRQ_OK) << "the file says the page was left complete";

            const bool calculated = orvtest::CheckAndCalculate(doc);
            if (bad) {
                EXPECT_FALSE(calculated);
                EXPECT_FALSE(doc.IsCalculated());
                EXPECT_EQ(back.Page(), r.page);
                EXPECT_EQ(SelectedIndex(doc, r.page), r.index);
                ASSERT_EQ(back.env.ui.boxes.size(), 1u);
                EXPECT_EQ(back.env.ui.boxes[0].text, LoadStringId(186));
                EXPECT_EQ(owner.GetOwnerStatus(), VRQ_FEHLER);
                EXPECT_EQ(std::bit_cast<std::uint64_t>(r.field(doc).GetValue()),
                          std::bit_cast<std::uint64_t>(value));
                // what its page shows: the field marked, its message in the prompt line; a
                // part's field on the part's own page, which counts as one with errors too
                CVRQBase &page = r.part ? *r.part(doc) : owner;
                EXPECT_EQ(page.GetOwnerStatus(), VRQ_FEHLER);
                CString messages;
                CIdList ids;
                EXPECT_NE(page.CheckLimits(&messages, &ids), 0);
                EXPECT_TRUE(Holds(ids, r.id)) << messages.c_str();
                if (r.name) {
                    EXPECT_NE(messages.Find(r.name), -1) << messages.c_str();
                }
            } else {
                EXPECT_TRUE(calculated);
                EXPECT_TRUE(doc.IsCalculated());
                EXPECT_EQ(back.Page(), 0);
                EXPECT_EQ(owner.GetOwnerStatus(), VRQ_OK);
            }
            EXPECT_EQ(Bytes(path), saved);
        }
    }
}

// Whatever a component's choices make its range check look at, a value there that is no number
// is named by the input check with the field (or part) the range check marks for it; a finite
// value out of its limits is not. Every component of both examples, with the device, the
// opening in both shapes, a connecting piece and a chimney section with their zones entered as
// lengths, and a chimney section of each construction kind.
TEST(FieldsThatAreNoNumbers, EveryValueTheRangeCheckLooksAtIsNamedWhenItIsNoNumber) {
    for (const char *file : {kSingle, kShared}) {
        for (int variant = 0; variant < 4; ++variant) {
            SCOPED_TRACE(testing::Message() << file << ", variant " << variant);
            orvtest::OpenedExample e(file);
            ASSERT_TRUE(e.opened);
            COrvalinDoc &doc = e.doc;
            std::vector<CVRQBase *> owners;
            if (!doc.IsMehrfach()) {
                if (variant == 1)
                    WithRoundOpening(doc);
                else
                    WithOpening(doc);
                owners.push_back(&doc.AbgasAbluft());
                WithDevice(doc);
                owners.push_back(&doc.NebenLuft());
            }
            owners.push_back(&doc.AufRaum());
            for (int i = 0; i < doc.AufRaumMF().GetSize(); ++i)
                owners.push_back(doc.AufRaumMF().GetAt(i));
            for (int i = 0; i < doc.Verb().GetSize(); ++i) {
                CVerb &v = *doc.Verb().GetAt(i);
                v.m_LaengenEingabe = variant == 2;
                owners.push_back(&v);
            }
            for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
                CSchorn &s = *doc.Schorn().GetAt(i);
                s.m_LaengenEingabe = variant == 2;
                s.m_Bauart = variant == 3 ? 1 + i % 3 : s.m_Bauart;
                owners.push_back(&s);
            }
            if (variant == 1)
                doc.AufRaum().SetDefaultVerbLuft();
            for (CVRQBase *owner : owners) {
                std::vector<std::pair<CWerte *, CVRQBase *>> fields;
                for (CWerte *v : owner->RangeCheckedValues())
                    fields.emplace_back(v, nullptr);
                for (CVRQBase *part : owner->RangeCheckedParts())
                    for (CWerte *v : part->RangeCheckedValues())
                        fields.emplace_back(v, part);
                ASSERT_FALSE(fields.empty());
                for (auto [v, part] : fields) {
                    auto *d = dynamic_cast<CWDouble *>(v);
                    // a value without limits is not range-checked at all
                    if (!d || (d->GetMin() == d->GetMax() && d->GetFlags() == 0) ||
                        d->GetState() == WS_ERGEBNIS)
                        continue;
                    SCOPED_TRACE(testing::Message()
                                 << "field " << v->GetControlId() << (part ? " of a part" : ""));
                    const double keep = d->GetValue();
                    const double minimum = d->GetMin(), maximum = d->GetMax();
                    const int id = part ? kFieldOnPartPage : v->GetControlId();
                    d->SetValue(kNaN);
                    CIdList numbers, limits;
                    EXPECT_NE(owner->CheckNumbers(nullptr, &numbers), 0);
                    EXPECT_TRUE(Holds(numbers, id));
                    if (part) {
                        // the part's page marks it
                        EXPECT_EQ(part->GetOwnerStatus(), VRQ_FEHLER);
                        part->CheckLimits(nullptr, &limits);
                    } else {
                        owner->CheckLimits(nullptr, &limits);
                    }
                    EXPECT_TRUE(Holds(limits, v->GetControlId()));
                    // far beyond its limits, but a number
                    d->SetLimits(minimum, maximum);
                    d->SetValue(maximum + 1000.0);
                    numbers.clear();
                    owner->CheckNumbers(nullptr, &numbers);
                    EXPECT_FALSE(Holds(numbers, id));
                    d->SetValue(keep);
                    // the limits that follow other values (the height's from the length) again
                    owner->CheckLimits(nullptr, nullptr);
                }
            }
        }
    }
}

} // namespace fields_no_numbers
