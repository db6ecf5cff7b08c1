#pragma once
// A shared chimney for the calculation tests: three heat generators (one per occupancy) with
// natural-draught curves, each with a connecting piece, one chimney section per occupancy and
// one above them.

#include "../components/RohrTestSupport.h"
#include "../document/DocumentTestSupport.h"
#include "calc/CDlgBStatusMF.h"
#include "document/COrvalinDoc.h"

namespace orvtest {

// The progress window of a run, showing nothing; a test overrides what it watches or does.
class CQuietProgressView : public IBStatusMFView {
public:
    void SetStatusText(const CString &) override {}
    void SetBarPosition(int) override {}
    void AddListEntry(const CString &) override {}
    void ShowWeiter(bool) override {}
    void HideCancel() override {}
    void QuestionBeep() override {}
    bool PumpMessages() override { return true; }
};

inline void Basics(CAufBauE &a) {
    CGrunddaten &gd = a.GetGrunddaten();
    gd.m_GeoH.SetValue(325.0);
    gd.m_dTl.SetValue(15.0);
    gd.m_RL.SetValue(288.0);
    gd.m_Se.SetValue(1.5);
    gd.m_Sh.SetValue(0.5);
    gd.m_ReKrit.SetValue(2300.0);
}

inline void Appliance(CWaerme &w, double m, double tw, double pw) {
    w.m_Brst.SetValue(0);
    w.m_Qn.SetValue(m * 1500.0);
    w.SetCrossSection(0.13, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
    w.m_M.SetValue(m);
    w.m_Tw.SetValue(tw);
    w.m_CO2.SetValue(9.0);
    w.m_Pw.SetValue(pw);
    // curves of type 1: the outlet temperature stays Tw, the draught the appliance needs
    // grows with the square of its flow
    w.m_Kennlinie.SetTyp(1);
    w.m_Kennlinie.ApplyTypePresets();
    // as the page does: the outlet temperature and draught become the curves' reference
    w.OnValueEdited(&w.m_Tw);
    w.OnValueEdited(&w.m_Pw);
}

inline void Piece(CVerb &v, double l, double h) {
    v.m_L.SetValue(l);
    v.m_H.SetValue(h);
    MakeRound(v, 0.13, 0.001);
    v.m_Wdw.SetValue(0.12);
    v.m_Rauigkeit.SetValue(0.001);
}

inline void Section(CSchorn &s, double l) {
    s.m_L.SetValue(l);
    s.m_H.SetValue(l);
    MakeRound(s, 0.2, 0.051);
    s.m_Wdw.SetValue(0.5);
    s.m_Rauigkeit.SetValue(0.0015);
}

// Heat generators in every occupancy (by default three occupancies with one each), each with
// its connecting piece; one chimney section per occupancy and one above them.
struct MultiProject {
    explicit MultiProject(int occupancies = 3, bool overflow = false, int perOccupancy = 1) {
        doc.SetMehrfach(true);
        CAufBauE &a = doc.AufBauE();
        a.m_AnzBelegungen.SetValue(occupancies);
        for (int i = 0; i < occupancies; ++i)
            a.m_BelegAnzahl[static_cast<size_t>(i)].SetValue(perOccupancy);
        a.m_AbsSchorn.SetValue(1);
        a.m_UeberStroem.SetValue(overflow ? 1 : 0);
        Basics(a);
        doc.BuildMultiStructure();
        for (int i = 0; i < doc.Waerme().GetSize(); ++i)
            Appliance(*doc.Waerme().GetAt(i), 0.010 + 0.002 * i, 160.0, 5.0);
        for (int i = 0; i < doc.Verb().GetSize(); ++i)
            Piece(*doc.Verb().GetAt(i), 1.0, 0.5);
        for (int i = 0; i < doc.Schorn().GetSize(); ++i)
            Section(*doc.Schorn().GetAt(i), 3.0);
    }
    DocumentTestEnv env{"[Global]\r\nDinKorrektur=1\r\n"};
    ScopedFuels fuels{RohrTestFuel()};
    COrvalinDoc doc;
    COrvalinDoc::CScope scope{doc};
};

// Every component of the project counts as checked on its page, as after the user has been
// through them all.
inline void CheckAll(COrvalinDoc &doc) {
    doc.AufBauE().SetOwnerStatus(VRQ_OK);
    doc.AufBauE().GetGrunddaten().SetOwnerStatus(VRQ_OK);
    doc.AufRaum().SetOwnerStatus(VRQ_OK);
    for (int i = 0; i < doc.AufRaumMF().GetSize(); ++i)
        doc.AufRaumMF().GetAt(i)->SetOwnerStatus(VRQ_OK);
    for (int i = 0; i < doc.Waerme().GetSize(); ++i)
        doc.Waerme().GetAt(i)->SetOwnerStatus(VRQ_OK);
    for (int i = 0; i < doc.Verb().GetSize(); ++i)
        doc.Verb().GetAt(i)->SetOwnerStatus(VRQ_OK);
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        doc.Schorn().GetAt(i)->SetOwnerStatus(VRQ_OK);
}

} // namespace orvtest
