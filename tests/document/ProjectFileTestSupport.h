#pragma once
// Projects built in code for the archive tests, and records of older files written field by
// field from their layouts.

#include <cstring>
#include <vector>

#include "document/COrvalinDoc.h"
#include "model/CRechnen.h"
#include "platform/mfc/CArchive.h"
#include "values/BrstTabelle.h"

namespace orvtest {

// A fuel table of ten fuels (codes 0 1 4 5 6 11 13 14 15 16 at indices 0-9) for one test.
class CFuelTableScope {
public:
    CFuelTableScope() {
        ClearFuelTable();
        for (int code : {0, 1, 4, 5, 6, 11, 13, 14, 15, 16}) {
            BRSTSATZ s;
            s.nBrstNr = static_cast<decltype(s.nBrstNr)>(code);
            s.dCO2Max = 11.0;
            AppendFuelRecord(s);
        }
    }
    ~CFuelTableScope() { ClearFuelTable(); }
    CFuelTableScope(const CFuelTableScope &) = delete;
    CFuelTableScope &operator=(const CFuelTableScope &) = delete;
};

// Distinct values in every kind of component of a built project.
inline void FillProject(COrvalinDoc &doc) {
    for (int i = 0; i < doc.m_arWaerme.GetSize(); ++i) {
        CWaerme &w = *doc.m_arWaerme.GetAt(i);
        w.m_Qn.SetValue(20.0 + i);
        w.m_Tw.SetValue(140.0 + i);
        w.m_Hersteller.SetValue(CString::Formatted("Hersteller %d \"Ä\"", i));
        w.m_ZusatzText = "Zusatz";
        w.m_ExtraWert = 0.5 + i;
        w.SetOwnerStatus(1);
        for (int a = 0; a < 2; ++a)
            for (int k = 0; k < 2; ++k) {
                auto rec = std::make_unique<CRechnen>(&doc.m_AufBauE.GetGrunddaten());
                w.GetFaelle(a).Add(std::move(rec));
            }
        w.m_LetzterFall = 1;
    }
    for (int i = 0; i < doc.m_arVerb.GetSize(); ++i)
        doc.m_arVerb.GetAt(i)->m_L.SetValue(0.5 + i);
    for (int i = 0; i < doc.m_arSchorn.GetSize(); ++i)
        doc.m_arSchorn.GetAt(i)->m_L.SetValue(3.0 + i);
    doc.m_Projekt.m_Text1 = "Projekt Süd";
    doc.m_Bemerkung.SetValue("Bemerkung\r\nzweite Zeile");
    doc.m_OberflTemp.m_dTu = 21.0;
    doc.m_OberflTemp.m_strName = "Abschnitt Ö";
    doc.SetTuev(0);
    doc.SetGrenzen(2);
    doc.m_nWmin = 1;
    doc.m_nWert82 = 4711;
    doc.m_nWert87 = 3;
    doc.m_bBerechnet = 1;
}

// Single occupancy with every fixed component: appliances (anzWrz + 1), connecting pieces,
// two chimney sections, the secondary-air device, the Y-piece and the exhaust-air opening.
inline void BuildSoProject(COrvalinDoc &doc, int anzWrz = 1) {
    CAufBauE &a = doc.m_AufBauE;
    a.m_AnzWrz.SetValue(static_cast<short>(anzWrz));
    a.m_AbsVerb.SetValue(0);
    a.m_AbsSchorn.SetValue(1);
    a.m_Hosenstueck.SetValue(2);
    a.m_Nebenluft.SetValue(1);
    a.m_NebenluftOrt.SetValue(0);
    a.m_AbgasAbluft.SetValue(1);
    doc.m_bMehrfach = 0;
    doc.BuildSingleStructure();
    FillProject(doc);
}

// Multiple occupancy: three occupancies with one, two and no appliances... one each of the
// three in use, so three appliances stand on one chimney.
inline void BuildMfProject(COrvalinDoc &doc) {
    CAufBauE &a = doc.m_AufBauE;
    a.m_AnzBelegungen.SetValue(3);
    for (size_t i = 0; i < 3; ++i)
        a.m_BelegAnzahl[i].SetValue(1);
    a.m_AbsSchorn.SetValue(0);
    doc.m_bMehrfach = 1;
    doc.BuildMultiStructure();
    FillProject(doc);
}

// The length of a make-up record.
inline size_t MakeUpLength(CAufBauE &aufbau) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    aufbau.Serialize(ar);
    return file.Data().size();
}

// ---------------------------------------------------------------- records of older files

struct OldWaerme {
    int v = 118;
    bool spd = false;
    int brst = 0;
    double tw = 150.0;
};

// A heat-generator record of version v, written field by field.
inline std::vector<uint8_t> WriteOldWaermeRecord(const OldWaerme &o) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.SetDateiVersion(o.v);
    const int v = o.v;
    const auto T = [&](const char *text) {
        CWString w;
        w.SetValue(text);
        w.Serialize(ar);
    };
    const auto D = [&](double x) {
        CWDouble w;
        w.SetValue(x);
        w.Serialize(ar);
    };
    const auto S = [&](int x) {
        CWShort w;
        w.SetValue(static_cast<short>(x));
        w.Serialize(ar);
    };
    const auto I = [&](int x) { ar << static_cast<int32_t>(x); };
    T("Hersteller");
    T("Typ");
    T("1990");
    if (v >= 37)
        T("Beschreibung");
    for (double x : {0.012, 9.0, o.tw, 5.0, 0.0, 0.006, 7.0, 100.0, 3.0, 0.0})
        D(x);
    S(o.brst);
    for (double x : {24.0, 26.0, 92.0, 40.0, 6.0, 8.0, 9.0, 90.0, 15.0, 7.0})
        D(x);
    S(0);
    D(0.13);
    D(0.0133);
    D(0.408);
    D(0.0);
    D(0.0);
    D(0.2);
    D(0.0);
    D(0.0);
    if (v >= 33)
        D(0.08);
    {
        CZeta zeta;
        zeta.Serialize(ar);
    }
    D(0.0);
    D(0.0);
    D(0.0);
    S(1); // prescribed mass flow
    S(0);
    D(0.0);
    if (v >= 2) {
        S(0);
        for (int i = 0; i < 10; ++i)
            D(0.0);
    }
    if (v >= 4 && !o.spd) {
        S(0);
        CWRZKennlinie kennlinie;
        CMemFile k;
        CArchive kar(&k, CArchive::store);
        kennlinie.Serialize(kar);
        std::vector<uint8_t> bytes = k.Data();
        if (v < 59)
            bytes.resize(bytes.size() - 4); // no status before
        ar.Write(bytes.data(), bytes.size());
    }
    if (v >= 4 && v < 10) {
        S(0);
        D(1.0);
        D(2.0);
        D(3.0);
    }
    if (v >= 4 && !o.spd)
        S(0);
    if (v >= 8 && !o.spd)
        S(3);
    if (v >= 5)
        D(0.0);
    const int last = v >= 117 ? 1 : -1;
    for (int x : {0, 0, 0, 0, last, 1})
        I(x);
    CGrunddaten basis;
    for (int i = 0; i <= last; ++i) {
        CRechnen r1(&basis), r2(&basis);
        r1.Serialize(ar);
        r2.Serialize(ar);
    }
    if (v >= 32 && !o.spd)
        ar << CString("Zusatz");
    if (v >= 82 && !o.spd)
        I(42);
    if (v >= 102 && !o.spd)
        ar << CString("Zusatz 2");
    if (v >= 58) {
        CNebenLuft neben;
        neben.Serialize(ar);
    }
    if (v >= 71)
        I(7);
    if (v >= 88) {
        D(0.75);
        S(0);
        T("CE-0085");
    }
    if (v >= 89)
        I(0);
    if (v >= 93) {
        CCalcMassenstrom calc;
        calc.Serialize(ar);
    }
    if (v >= 95)
        D(0.0);
    if (v >= 98) {
        S(0);
        D(0.0);
    }
    if (v >= 101)
        D(0.0);
    if (v >= 107)
        ar << 1.25;
    if (v >= 118)
        D(0.5);
    return file.Data();
}

// A single-occupancy project file of version 117, calculated or not, with the norm flag as
// given; its appliance has a flue-gas temperature beyond every limit.
inline std::vector<uint8_t> WriteOldDocument117(int berechnet, int en13384) {
    COrvalinDoc layout;
    layout.m_AufBauE.m_AbsSchorn.SetValue(0);
    layout.BuildSingleStructure();
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.SetDateiVersion(117);
    const auto I = [&](int x) { ar << static_cast<int32_t>(x); };
    I(117);
    I(0); // Tuev
    I(1); // Grenzen
    I(0); // single occupancy
    I(1); // Kondensation
    I(0); // Wmin
    I(0); // Gaskonstante
    layout.m_AufBauE.Serialize(ar);
    I(berechnet);
    layout.m_Projekt.Serialize(ar);
    layout.m_Bemerkung.Serialize(ar);
    layout.m_AufRaum.Serialize(ar);
    for (int i = 0; i < layout.m_arWaerme.GetSize(); ++i) {
        OldWaerme o;
        o.v = 117;
        o.tw = 5000.0;
        const std::vector<uint8_t> rec = WriteOldWaermeRecord(o);
        ar.Write(rec.data(), rec.size());
    }
    for (int i = 0; i < layout.m_arVerb.GetSize(); ++i)
        layout.m_arVerb.GetAt(i)->Serialize(ar);
    for (int i = 0; i < layout.m_arSchorn.GetSize(); ++i)
        layout.m_arSchorn.GetAt(i)->Serialize(ar);
    I(0); // one-room flag
    layout.m_NebenLuft.Serialize(ar);
    layout.m_SKopf.Serialize(ar);
    layout.m_HosenSt.Serialize(ar);
    layout.m_LuftVerbund.Serialize(ar);
    layout.m_Sauger.Serialize(ar);
    layout.m_WTauscher.Serialize(ar);
    layout.m_AbgasAbluft.Serialize(ar);
    layout.m_OberflTemp.Serialize(ar);
    I(en13384);
    I(1);  // Schichten
    I(82); // place
    I(2);  // start index
    I(1);  // setting 87
    return file.Data();
}

} // namespace orvtest
