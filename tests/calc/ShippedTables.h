#pragma once
// The shipped tables open and the fuels of natural gas and oil loaded, as the program has them,
// in a program folder of the test's own.

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../../bench/BenchProject.h"
#include "../document/DocumentDialogsTestSupport.h"
#include "../document/DocumentTestSupport.h"
#include "MarkedFileSupport.h"
#include "appliances/CWaerme.h"
#include "calc/CInputCheck.h"
#include "calc/CMultiCalculation.h"
#include "calc/CSingleCalculation.h"
#include "calc/CalcCommand.h"
#include "components/CAbgasAbluft.h"
#include "components/CNebenLuft.h"
#include "components/CRohr.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "components/CWTauscher.h"
#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "model/CAusgabeZeile.h"
#include "model/ModelPages.h"
#include "settings/DocInfo.h"
#include "support/ShippedData.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"

namespace orvtest {

struct ShippedTables {
    ShippedTables() {
        theDatenbank.OpenAll();
        theDatenbank.BRST->LoadFuelTable(0);
    }
    ~ShippedTables() { theDatenbank.CloseAll(); }
    ShippedDataFolder folder;
    DocumentTestEnv env;
};

// An example project of examples/ (or a project file at an absolute path) opened with a fresh
// copy of the shipped tables, as a user gets it; the view records the pages the input check
// leads to.
struct OpenedExample {
    explicit OpenedExample(const std::string &file) {
        theDatenbank.OpenAll();
        opened =
            doc.OnOpenDocument((std::filesystem::path(ORV_SOURCE_DIR) / "examples" / file).string().c_str());
        doc.AddView(&view);
    }
    ~OpenedExample() {
        doc.RemoveView(&view);
        theDatenbank.CloseAll();
    }
    // The page the input check leads to, if any.
    int Page() const { return view.commands.empty() ? 0 : view.commands.back(); }
    ShippedDataFolder folder;
    DocumentTestEnv env;
    COrvalinDoc doc;
    COrvalinDoc::CScope scope{doc};
    CRecordingView view;
    bool opened = false;
};

// Checks and calculates as the calculate command does; false where the check refuses.
inline bool CheckAndCalculate(COrvalinDoc &doc) {
    if (!CInputCheck::CheckInputs(doc))
        return false;
    if (doc.IsMehrfach()) {
        CMultiCalculation(doc).CalculateMulti();
    } else {
        CSingleCalcData data;
        CSingleCalculation(doc, data).CalculateSingle();
    }
    return doc.IsCalculated();
}

// The calculate command as the program runs it: the values the program keeps by its rules set
// anew, the check, the run.
inline bool CalculateAsTheCommand(COrvalinDoc &doc) {
    doc.RederiveBeforeCalculation();
    return CheckAndCalculate(doc);
}

// A file's bytes as they lie on disk, and bytes written over a file.
inline std::vector<char> FileBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFileBytes(const std::string &path, const std::vector<char> &bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The project saved as `saved`, and `damaged` made of that file with `value` no number (NaN)
// where the file holds it (found by a save as `marked` with the value set to the marker); the
// value stays as it was.
inline void SaveWithValueNoNumber(COrvalinDoc &doc, CWDouble &value, const std::string &saved,
                                  const std::string &marked, const std::string &damaged) {
    ASSERT_TRUE(doc.DoSave(saved.c_str()));
    const double kept = value.GetValue();
    value.SetValue(std::bit_cast<double>(kMarker));
    ASSERT_TRUE(doc.DoSave(marked.c_str()));
    value.SetValue(kept);
    const size_t at = OffsetOfMarker(FileBytes(marked));
    ASSERT_NE(at, std::string::npos);
    std::vector<char> bytes = FileBytes(saved);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::memcpy(&bytes[at], &nan, sizeof nan);
    WriteFileBytes(damaged, bytes);
}

// The benchmark's shared chimney of three gas boilers on the shipped tables, with the answers
// that start an optimisation from 0.5 m down through the shipped sizes.
struct MultiOptimisationProject {
    MultiOptimisationProject() {
        dialogs.optiAnswer = true;
        dialogs.optiD = 0.5;
        orvbench::BuildUserMultiProject(doc, 3);
    }
    ShippedTables tables;
    RecordingDocumentDialogs dialogs;
    COrvalinDoc doc;
    COrvalinDoc::CScope scope{doc};
};

// The shipped single example made a shared chimney of two: its new top section entered as the
// one below it, the sections and the rooms of the occupancies as the user would confirm them.
inline void EnterNewTopSection(COrvalinDoc &doc) {
    CSchorn &top = *doc.Schorn().GetAt(0);
    const int topId = top.GetId1();
    top.CopyFrom(*doc.Schorn().GetAt(1));
    top.SetId(topId, 0);
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        doc.Schorn().GetAt(i)->SetOwnerStatus(VRQ_OK);
    for (int i = 0; i < doc.AufRaumMF().GetSize(); ++i)
        doc.AufRaumMF().GetAt(i)->SetOwnerStatus(VRQ_OK);
}

// The element of an array whose first position number is id1 (a single project's appliance
// has none: then the first).
template <class A> auto At(const A &array, int id1) {
    for (const auto &p : array)
        if (p->GetId1() == id1)
            return p.get();
    return array.GetAt(0);
}

// The second occupancy of a shared chimney entered as the first one: its appliance typed on its
// page with the first one's data, its connecting piece and chimney section and the rooms
// confirmed.
inline void EnterSecondOccupancy(COrvalinDoc &doc) {
    At(doc.Waerme(), 2)->TakeDataOf(*At(doc.Waerme(), 1));
    auto copyInto = [](auto &target, const auto &source) {
        const int id1 = target.GetId1(), id2 = target.GetId2(), gruppe = target.GetGruppe();
        target.CopyFrom(source);
        target.SetId(id1, id2);
        target.SetGruppe(gruppe);
    };
    copyInto(*At(doc.Verb(), 2), *At(doc.Verb(), 1));
    copyInto(*At(doc.Schorn(), 2), *At(doc.Schorn(), 1));
    for (const auto &r : doc.AufRaumMF())
        r->SetOwnerStatus(VRQ_OK);
}

// The single example with an exhaust-air opening or a secondary-air device, its page complete.
inline void WithOpening(COrvalinDoc &doc) {
    doc.AufBauE().m_AbgasAbluft.SetValue(1);
    doc.BuildSingleStructure();
    doc.AbgasAbluft().SetOwnerStatus(VRQ_OK);
}
inline void WithDevice(COrvalinDoc &doc) {
    CAufBauE &a = doc.AufBauE();
    a.m_Nebenluft.SetValue(1);
    a.m_NebenluftOrt.SetValue(4);
    doc.BuildSingleStructure();
    CNebenLuft &nl = doc.NebenLuft();
    nl.m_NLGruppe.SetValue(2);
    nl.OnValueEdited(&nl.m_NLGruppe);
    nl.SetOwnerStatus(VRQ_OK);
}

// The single example with a heat exchanger in the connecting piece (its outlet temperature and
// draught, round connectors of the piece's size), every page complete: the piece split for it
// takes the other piece's values.
inline void WithExchanger(COrvalinDoc &doc) {
    doc.AufBauE().m_WTauscher.SetValue(1);
    doc.BuildSingleStructure();
    CWTauscher &w = doc.WTauscher();
    w.m_TwVL.SetValue(120.0);
    w.m_PwVL.SetValue(3.0);
    w.m_FormE.SetValue(0);
    w.m_DE.SetValue(0.13);
    w.m_FormA.SetValue(0);
    w.m_DA.SetValue(0.13);
    w.ComputeConnectors();
    w.SetOwnerStatus(VRQ_OK);
    const CVerb &entered = *doc.Verb().GetAt(0);
    for (int i = 1; i < doc.Verb().GetSize(); ++i) {
        CVerb &v = *doc.Verb().GetAt(i);
        const int id1 = v.GetId1(), id2 = v.GetId2();
        v.CopyFrom(entered);
        v.SetId(id1, id2);
        v.SetOwnerStatus(VRQ_OK);
    }
}

// The multiple-occupancy calculation installed as the program installs it (the calculate
// command's driver, the run the fan page makes on a copy), for a test's scope.
struct InstalledMultiCalculation {
    InstalledMultiCalculation() { CMultiCalculation::Install(); }
    ~InstalledMultiCalculation() {
        CCalcCommand::SetMultiDriver(nullptr);
        COrvalinDoc::SetMultiPassHandler(nullptr);
        COrvalinDoc::SetQuietCalculation(nullptr);
    }
    InstalledMultiCalculation(const InstalledMultiCalculation &) = delete;
    InstalledMultiCalculation &operator=(const InstalledMultiCalculation &) = delete;
};

// What a switch to "Überdruck" asks of the pages: every appliance's page visited with its
// overpressure of 20 Pa entered, every pipe's page confirmed again.
inline void EnterOverpressureOnThePages(COrvalinDoc &doc) {
    for (const auto &w : doc.Waerme()) {
        w->m_Pwo.SetValue(20.0);
        w->OnValueEdited(&w->m_Pwo);
        w->SetOwnerStatus(VRQ_OK);
    }
    for (const auto &s : doc.Schorn())
        s->SetOwnerStatus(VRQ_OK);
    for (const auto &v : doc.Verb())
        v->SetOwnerStatus(VRQ_OK);
}

// "Überdruck" ticked on the make-up's page, then what the switch asks of the pages entered.
inline void MakeOverpressure(COrvalinDoc &doc) {
    CAufBauE edited;
    edited.CopyFrom(doc.AufBauE());
    edited.m_Druck.SetValue(1);
    doc.ApplyAufBauE(&edited, 1, 1);
    doc.AufBauE().CopyFrom(edited);
    EnterOverpressureOnThePages(doc);
}

// The make-up's pages opened, their editing copy changed by change, and the pages taken over
// with "Weiter", the tree filled as the window has one (orvtest::TakeMakeUp takes them over
// without one).
template <class F> void TakeOverMakeUpPages(COrvalinDoc &doc, F change) {
    CPageList pages;
    doc.AufBauE().CreatePages(&pages, nullptr);
    auto *first = dynamic_cast<CAufbauPage *>(pages.GetAt(0));
    ASSERT_NE(first, nullptr);
    change(*first->GetAufBauE());
    CTreeCtrl tree;
    doc.AufBauE().ApplyDialog(&pages, &tree);
}

// "Anzahl Belegungen" chosen in the occupancy table and the make-up taken over: the table
// gives a new occupancy one appliance and empties the rows that go, tells the project at once
// which occupancy it now has, and a single project's connecting piece goes over with its
// sections; change edits the pages' copy after that.
template <class F> void ChooseOccupancies(COrvalinDoc &doc, int n, F change) {
    TakeOverMakeUpPages(doc, [&](CAufBauE &copy) {
        copy.m_AnzBelegungen.SetValue(n);
        for (int i = 1; i < copy.GetBelegungen(); ++i) {
            copy.m_BelegAnzahl[static_cast<size_t>(i)].SetValue(i < n ? 1 : 0);
            if (i >= n) {
                copy.m_BelegArt[static_cast<size_t>(i)].SetValue(0);
                copy.m_BelegAbluftventil[static_cast<size_t>(i)].SetValue(0);
            }
        }
        const bool wasMulti =
            doc.QueryDocInfo(n > 1 ? DI_SWITCH_TO_MULTI : DI_SWITCH_TO_SINGLE, n > 1 ? n : 0, nullptr)
                .AsInt() != 0;
        if (n > 1 && !wasMulti)
            copy.CountSingleVerbForMulti();
        change(copy);
    });
}

inline void ChooseOccupancies(COrvalinDoc &doc, int n) {
    ChooseOccupancies(doc, n, [](CAufBauE &) {});
}

// A section divided as the secondary-air device's page divides it: the section after the
// device starts as a copy of the one before it, and the two share its length and height, the
// one before taking the share given.
inline void SplitSection(CRohr &before, CRohr &after, double share) {
    const int id1 = after.GetId1(), id2 = after.GetId2();
    if (auto *v = dynamic_cast<CVerb *>(&after))
        v->CopyFrom(dynamic_cast<CVerb &>(before));
    else
        dynamic_cast<CSchorn &>(after).CopyFrom(dynamic_cast<CSchorn &>(before));
    after.SetId(id1, id2);
    const double l = before.m_L.GetValue(), h = before.m_H.GetValue();
    for (auto [r, part] : {std::pair<CRohr *, double>{&before, share}, {&after, 1.0 - share}}) {
        r->m_L.SetValue(l * part);
        r->m_H.SetValue(h * part);
        r->OnValueEdited(&r->m_L);
        r->OnValueEdited(&r->m_H);
        r->SetOwnerStatus(VRQ_OK);
    }
}

// The rows of a printed listing as text, each with its place number, text, values and unit.
inline std::vector<std::string> ListingRows(const CAusgabeListe &lines) {
    std::vector<std::string> rows;
    for (int i = 0; i < lines.GetSize(); ++i) {
        const CAusgabeZeile &z = *lines[i];
        rows.push_back((z.m_LineNummer + " " + z.m_Bezeichnung + " | " + z.m_Wert1 + " | " + z.m_Wert2 +
                        " | " + z.m_Wert3 + " | " + z.m_Wert4 + " | " + z.m_Wert5 + " " + z.m_Einheit)
                           .c_str());
    }
    return rows;
}

} // namespace orvtest
