#pragma once
// Projects built in code for the archive tests, and records of older files written field by
// field from their layouts.

#include <cstring>
#include <stdexcept>
#include <vector>

#include "appliances/CLVRaum.h"
#include "appliances/CLuftVerbund.h"
#include "document/COrvalinDoc.h"
#include "model/CRechnen.h"
#include "platform/mfc/CArchive.h"
#include "support/FuelTableScope.h"
#include "values/BrstTabelle.h"
#include "values/ProgramGlobals.h"

namespace orvtest {

// Distinct values in every kind of component of a built project.
inline void FillProject(COrvalinDoc &doc) {
    for (int i = 0; i < doc.Waerme().GetSize(); ++i) {
        CWaerme &w = *doc.Waerme().GetAt(i);
        w.m_Qn.SetValue(20.0 + i);
        w.m_Tw.SetValue(140.0 + i);
        w.m_Hersteller.SetValue(CString::Formatted("Hersteller %d \"Ä\"", i));
        w.m_ZusatzText = "Zusatz";
        w.m_ExtraWert = 0.5 + i;
        w.SetOwnerStatus(1);
        for (int a = 0; a < 2; ++a)
            for (int k = 0; k < 2; ++k) {
                auto rec = std::make_unique<CRechnen>(&doc.AufBauE().GetGrunddaten());
                w.GetFaelle(a).Add(std::move(rec));
            }
        w.m_LetzterFall = 1;
    }
    for (int i = 0; i < doc.Verb().GetSize(); ++i)
        doc.Verb().GetAt(i)->m_L.SetValue(0.5 + i);
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        doc.Schorn().GetAt(i)->m_L.SetValue(3.0 + i);
    doc.Projekt().m_Text1 = "Projekt Süd";
    doc.Bemerkung().SetValue("Bemerkung\r\nzweite Zeile");
    doc.OberflTemp().m_dTu = 21.0;
    doc.OberflTemp().m_strName = "Abschnitt Ö";
    doc.SetTuev(0);
    doc.SetGrenzen(2);
    doc.SetWmin(1);
    doc.SetWert82(4711);
    doc.SetWert87(3);
    // a calculated project's room holds what its page gives the room's kind
    doc.AufRaum().ApplyKindRule();
    doc.SetBerechnet(true);
}

// Single occupancy with every fixed component: appliances (anzWrz + 1), connecting pieces,
// two chimney sections, the secondary-air device, the Y-piece and the exhaust-air opening.
inline void BuildSoProject(COrvalinDoc &doc, int anzWrz = 1) {
    CAufBauE &a = doc.AufBauE();
    a.m_AnzWrz.SetValue(static_cast<short>(anzWrz));
    a.m_AbsVerb.SetValue(0);
    a.m_AbsSchorn.SetValue(1);
    a.m_Hosenstueck.SetValue(2);
    a.m_Nebenluft.SetValue(1);
    a.m_NebenluftOrt.SetValue(0);
    a.m_AbgasAbluft.SetValue(1);
    doc.SetMehrfach(false);
    doc.BuildSingleStructure();
    FillProject(doc);
}

// Multiple occupancy: three occupancies with one, two and no appliances... one each of the
// three in use, so three appliances stand on one chimney.
inline void BuildMfProject(COrvalinDoc &doc) {
    CAufBauE &a = doc.AufBauE();
    a.m_AnzBelegungen.SetValue(3);
    for (size_t i = 0; i < 3; ++i)
        a.m_BelegAnzahl[i].SetValue(1);
    a.m_AbsSchorn.SetValue(0);
    doc.SetMehrfach(true);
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

// The record of a component as a file of that version holds it with every field zero or
// empty (zero counts, empty texts): as many zero bytes as reading the record consumes. The
// object reads them, so it must stand where the document's own would (same make-up, same
// document in scope); path decides the reduced layouts of ".SPD" files.
template <class T> std::vector<uint8_t> ZeroRecord(T &obj, int v, const CString &path) {
    std::vector<uint8_t> zeros(1 << 16, 0);
    CMemFile file(zeros);
    file.SetFilePath(path);
    CArchive ar(&file, CArchive::load);
    ar.SetDateiVersion(v);
    CDateiVersionScope version(v);
    obj.Serialize(ar);
    return std::vector<uint8_t>(zeros.size() - static_cast<size_t>(ar.GetRemaining()), 0);
}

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
        // the fittings' record grew inside its entries until version 47
        CZeta zeta;
        if (v >= 47) {
            zeta.Serialize(ar);
        } else {
            const std::vector<uint8_t> bytes = ZeroRecord(zeta, v, "alt.ov1");
            ar.Write(bytes.data(), bytes.size());
        }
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
// given; its appliance has a flue-gas temperature beyond every limit, also the widened ones
// the file itself asks for (whether or not its modes reach the calculation yet).
inline std::vector<uint8_t> WriteOldDocument117(int berechnet, int en13384) {
    COrvalinDoc layout;
    layout.AufBauE().m_AbsSchorn.SetValue(0);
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
    layout.AufBauE().Serialize(ar);
    I(berechnet);
    layout.Projekt().Serialize(ar);
    layout.Bemerkung().Serialize(ar);
    layout.AufRaum().Serialize(ar);
    for (int i = 0; i < layout.Waerme().GetSize(); ++i) {
        OldWaerme o;
        o.v = 117;
        o.tw = 50000.0; // beyond the limits widened tenfold too
        const std::vector<uint8_t> rec = WriteOldWaermeRecord(o);
        ar.Write(rec.data(), rec.size());
    }
    for (int i = 0; i < layout.Verb().GetSize(); ++i)
        layout.Verb().GetAt(i)->Serialize(ar);
    for (int i = 0; i < layout.Schorn().GetSize(); ++i)
        layout.Schorn().GetAt(i)->Serialize(ar);
    I(0); // one-room flag
    layout.NebenLuft().Serialize(ar);
    layout.SKopf().Serialize(ar);
    layout.HosenSt().Serialize(ar);
    layout.LuftVerbund().Serialize(ar);
    layout.Sauger().Serialize(ar);
    layout.WTauscher().Serialize(ar);
    layout.AbgasAbluft().Serialize(ar);
    layout.OberflTemp().Serialize(ar);
    I(en13384);
    I(1);  // Schichten
    I(82); // place
    I(2);  // start index
    I(1);  // setting 87
    return file.Data();
}

// ---------------------------------------------------------------- whole files of early versions

// A make-up record of a file before version 54, written from the members of a: the options,
// the basic data before version 55, the status and the occupancy layout of five rows.
inline void WriteOldMakeUp(CArchive &ar, CAufBauE &a, int v, bool mehrfach) {
    auto io = [&](CWerte &x) { x.Serialize(ar); };
    auto shortValue = [&](int x) {
        CWShort w;
        w.SetValue(static_cast<short>(x));
        w.Serialize(ar);
    };
    io(a.m_Anordnung);
    io(a.m_Anordnung);
    io(a.m_AltePosition);
    io(a.m_AbsSchorn);
    io(a.m_Sanierung);
    if (v >= 9)
        io(a.m_Aufsatz);
    io(a.m_Hosenstueck);
    io(a.m_AbsVerb);
    if (v >= 16)
        io(a.m_HosenEinsatz);
    if (v >= 29)
        io(a.m_HosenNorm);
    for (CWerte *x : std::initializer_list<CWerte *>{&a.m_AnzWrz, &a.m_ArtFeuerstaette, &a.m_Zuluft,
                                                     &a.m_Nebenluft, &a.m_NebenluftOrt})
        io(*x);
    CGrunddaten &g = a.GetGrunddaten();
    CWDouble placeholder;
    for (CWerte *x : std::initializer_list<CWerte *>{
             &g.m_pL[0], &g.m_dTl, &g.m_Tl_neb, &g.m_Tuo[0], &g.m_Se, &g.m_Sh, &g.m_RL, &placeholder,
             &g.m_GeoH, &g.m_Tul[0], &g.m_Tuu[0], &g.m_Tuh[0], &g.m_Tub[0], &g.m_RhoL[0], &g.m_RhoL[1]})
        io(*x);
    ar << static_cast<int32_t>(g.GetOwnerStatus());
    ar << static_cast<int32_t>(a.GetOwnerStatus());
    if (v >= 4) {
        io(a.m_AnzBelegungen);
        for (size_t i = 0; i < 5; ++i)
            io(a.m_BelegAnzahl[i]);
    }
    const int slots = 2 * (v < 13 ? 3 : 5) - 1;
    if (v >= 7 && mehrfach)
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < slots; ++j)
                for (CBelegTabelle *t :
                     {&a.m_TabGruppeWrz, &a.m_TabGruppeVerb, &a.m_TabGruppeSchorn, &a.m_TabAufstellraum})
                    shortValue(t->Get(i, j));
    if (v >= 15)
        for (int i = 0; i < 5; ++i) {
            shortValue(0); // a field no longer used
            shortValue(a.GetArt(i));
            for (int j = 0; j < slots; ++j)
                shortValue(a.m_TabReserve.Get(i, j));
        }
    if (v >= 24) {
        io(a.m_AbgasAbluft);
        for (size_t i = 0; i < 5; ++i)
            io(a.m_BelegAbluftventil[i]);
    }
    if (v >= 30)
        io(a.m_WTauscher);
}

// A room-air network record of a file before version 91, never checked (status 0), with its
// five occupancy records and the one room every network has.
inline void WriteOldNetwork(CArchive &ar, int v) {
    ar << int32_t{0};
    for (int i = 0; i < 5; ++i) {
        CLVBelegung r;
        r.m_Leistung.Serialize(ar);
        r.m_FeuerOeffnung.Serialize(ar);
        r.m_Pl.Serialize(ar);
        ar << int32_t{0} << int32_t{1} << int32_t{0} << 0.0 << 0.0;
        if (v >= 26)
            ar << CString("Erdgas") << 0.0;
    }
    ar << int32_t{1};
    CLVRaum n;
    for (CWerte *x : std::initializer_list<CWerte *>{
             &n.m_ZusatzArt, &n.m_Leistung, &n.m_FeuerOeffnung, &n.m_Oberflaeche, &n.m_ZuluftArt,
             &n.m_ZuluftStrom, &n.m_AbluftArt, &n.m_AbluftStrom, &n.m_Volumen, &n.m_TuerArt, &n.m_FensterArt,
             &n.m_Reserve, &n.m_Anrechenbar})
        x->Serialize(ar);
    ar << n.m_strName << n.m_strKey << static_cast<int32_t>(n.GetKind())
       << static_cast<int32_t>(n.m_nBelegung);
    if (v >= 26)
        ar << int32_t{0} << int32_t{0};
    if (v >= 46)
        ar << CString("Haus");
}

struct OldDocument {
    int v = 52;
    bool spd = false;      // a planning file: the reduced records
    bool mehrfach = false; // three occupancies with one appliance each
    int einRaum = 1;       // the first room's one-room setting
    int oldFuelCode = 3;   // the heat generators' stored fuel (an old code before 68)
};

// A whole project file of an early version: the document's items under their gates, a make-up
// written from the layout, heat generators of that version (checked, status 1) and every other
// component as its zero record. The file holds 0 for Tuev, 2 for Grenzen, 0 for the flags of
// condensation, Wmin and gas constant and for the norm flag, and is marked calculated.
inline std::vector<uint8_t> WriteOldDocument(const OldDocument &o) {
    if (o.v < 1 || o.v >= 54)
        throw std::invalid_argument("the writer knows the layouts before version 54");
    const CString path = o.spd ? "alt.SPD" : (o.mehrfach ? "alt.ov3" : "alt.ov1");
    COrvalinDoc layout;
    COrvalinDoc::CScope scope(layout);
    layout.SetKopie(true); // built as a read builds it: no questions
    layout.SetMehrfach(o.mehrfach);
    CAufBauE &a = layout.AufBauE();
    if (o.mehrfach) {
        a.m_AnzBelegungen.SetValue(3);
        for (size_t i = 0; i < 3; ++i)
            a.m_BelegAnzahl[i].SetValue(1);
        a.m_AbsSchorn.SetValue(0);
    } else {
        a.m_AbsSchorn.SetValue(0);
    }
    const int v = o.v;
    CMemFile file;
    file.SetFilePath(path);
    CArchive ar(&file, CArchive::store);
    ar.SetDateiVersion(v);
    const auto I = [&](int x) { ar << static_cast<int32_t>(x); };
    I(v);
    if (v >= 3) {
        I(0); // Tuev
        I(2); // Grenzen
    }
    if (v >= 4)
        I(o.mehrfach ? 1 : 0);
    if (v >= 17)
        I(0); // Kondensation
    if (v >= 27)
        I(0); // Wmin
    if (v >= 43)
        I(0); // Gaskonstante
    {
        // the make-up as the file holds it, read back so the structure follows the file
        CMemFile m;
        CArchive mar(&m, CArchive::store);
        WriteOldMakeUp(mar, a, v, o.mehrfach);
        const std::vector<uint8_t> bytes = m.Data();
        ar.Write(bytes.data(), bytes.size());
        CMemFile in(bytes);
        CArchive rd(&in, CArchive::load);
        rd.SetDateiVersion(v);
        CDateiVersionScope version(v);
        a.Serialize(rd);
    }
    I(1); // calculated
    if (o.mehrfach)
        layout.BuildMultiStructure();
    else
        layout.BuildSingleStructure();
    const auto zero = [&](auto &obj) {
        const std::vector<uint8_t> bytes = ZeroRecord(obj, v, path);
        ar.Write(bytes.data(), bytes.size());
    };
    zero(layout.Projekt());
    zero(layout.Bemerkung());
    zero(layout.AufRaum());
    for (int i = 0; i < layout.Waerme().GetSize(); ++i) {
        OldWaerme w;
        w.v = v;
        w.spd = o.spd;
        w.brst = o.oldFuelCode;
        const std::vector<uint8_t> rec = WriteOldWaermeRecord(w);
        ar.Write(rec.data(), rec.size());
    }
    for (int i = 0; i < layout.Verb().GetSize(); ++i)
        zero(*layout.Verb().GetAt(i));
    for (int i = 0; i < layout.Schorn().GetSize(); ++i)
        zero(*layout.Schorn().GetAt(i));
    if (v >= 10)
        for (int i = 0; i < layout.AufRaumMF().GetSize(); ++i) {
            // the room record has kept its layout since the rooms came
            CAufRaum_MF &room = *layout.AufRaumMF().GetAt(i);
            room.m_nEinRaum = i == 0 ? o.einRaum : 0;
            room.Serialize(ar);
        }
    if (v >= 49)
        I(0);
    zero(layout.NebenLuft());
    zero(layout.SKopf());
    zero(layout.HosenSt());
    if (v >= 23)
        WriteOldNetwork(ar, v);
    if (v >= 24)
        zero(layout.Sauger());
    if (v >= 30)
        zero(layout.WTauscher());
    if (v >= 35)
        zero(layout.AbgasAbluft());
    if (v >= 45)
        zero(layout.OberflTemp());
    if (v >= 50)
        I(0); // EN13384
    return file.Data();
}

} // namespace orvtest
