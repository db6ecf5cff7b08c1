// The file record of a pipe section: the section's values, wall, fittings and sub-objects,
// its calculation records of every run and the construction records kept with it. The same
// sequence is written and read; every item added later has a version gate, and files older
// than version 53 (wall) or 78 (zones) are brought up to date after reading.

#include <memory>

#include "components/CRohr.h"
#include "components/CUeberStroem.h"
#include "components/ComponentIntern.h"
#include "components/IVerbLuft.h"
#include "model/CAufBauE.h"
#include "model/ModelTables.h"
#include "settings/COrvalinApp.h"
#include "values/CDatenbank.h"
#include "values/CMaterialTable.h"

namespace {

// Run indices are 16-bit in the section; the lists of construction records of a real
// project hold a handful of entries.
constexpr int kMaxLauf = 32767;
constexpr int kMaxBauartRecords = 10000;
// The smallest construction record of a file version: an empty name, four doubles, the two
// codes and int A, double B, int C (from version 14), int D (from 35) and five layers of
// int, double, int.
constexpr uint64_t MinBauartBytes(int version) {
    return 1 + 4 * 8 + 3 * 4 + 8 + (version >= 14 ? 4 : 0) + (version >= 35 ? 4 : 0) + 5 * (4 + 8 + 4);
}

void SerializeDouble(CArchive &ar, double &v) {
    if (ar.IsStoring())
        ar << v;
    else
        ar >> v;
}

template <class... V> void SerializeValues(CArchive &ar, V &...values) {
    (values.Serialize(ar), ...);
}

// True when the archive's file is an ".SPD" project (in any case): those files carry no
// exhaust-air valves' record.
bool IsSpdFile(const CArchive &ar) {
    CString name = ar.GetFilePath();
    if (name.GetLength() < 4)
        return false;
    CString tail = name.Right(4);
    tail.MakeUpper();
    return tail == ".SPD";
}

bool MaterialExists(const CString &name) {
    CMaterialTable *t = theDatenbank.MATERIAL.get();
    return t && t->IsOpen() && t->ExistsName(name);
}

} // namespace

void CRohr::Serialize(CArchive &ar) {
    const bool load = ar.IsLoading();
    const int version = ar.GetDateiVersion();
    const bool spd = IsSpdFile(ar);

    // 1-16: the section's values
    SerializeValues(ar, m_BauartName, m_L, m_H);
    if (!load || version >= 11)
        m_Aufbauhoehe.Serialize(ar);
    SerializeValues(ar, m_QForm, m_Dh, m_A, m_U, m_Weite1, m_Weite2, m_WandArt);
    SerializeValues(ar, m_Wangendicke, m_Dha, m_Wdw, m_AnteilFrei, m_LFrei, m_AnteilKalt, m_LKalt,
                    m_Rauigkeit, m_ZetaSumme, m_AlphaA, m_Tu, m_RauigkeitAussen, m_LSchacht, m_DickeInnen,
                    m_DickeDaemm);
    SerializeValues(ar, m_DaemmName, m_SchichtModus, m_EintrittWinkel, m_ZetaAuswahl, m_SchachtBauartName,
                    m_WandArtSchacht, m_WdwSchacht, m_QFormSchacht);
    SerializeValues(ar, m_DhSchacht, m_ASchacht, m_USchacht, m_Weite1Schacht, m_Weite2Schacht,
                    m_RauigkeitSchacht, m_DickeSchacht, m_ZetaSummeSchacht);
    // 17, 18: fittings and wall
    m_ZetaLuft.Serialize(ar);
    m_Wand.Serialize(ar);
    m_Zeta.Serialize(ar);
    m_ANachbar.Serialize(ar);

    const int hatVerbLuft = SerializeConstructionRecords(ar, version);

    // 21: the combustion-air duct
    if (hatVerbLuft) {
        if (load)
            CreateVerbLuft(m_pAufBauE);
        if (!m_pVerbLuft)
            ar.ThrowError(CArchiveException::badClass, "combustion-air duct cannot be created");
        m_pVerbLuft->Serialize(ar);
    }

    SerializeRunRecords(ar, version);

    SerializeLaterItems(ar, version, spd);
    // A file record never fails on a calculation: a wall that cannot be evaluated yet (a layer
    // still without its conductivity) is not within the limit; the calculation asks again.
    try {
        m_InGrenzWdw = IsWithinGrenzWdw();
    } catch (const CCalcExeption &) {
        m_InGrenzWdw = false;
    }
}

// Items 19 and 20: the flags and counts, then the construction records of the three lists;
// the flag of the combustion-air duct.
int CRohr::SerializeConstructionRecords(CArchive &ar, int version) {
    const bool load = ar.IsLoading();
    int hatVerbLuft = m_pVerbLuft ? 1 : 0;
    int lauf = m_Lauf;
    int status = GetOwnerStatus();
    int anzahl[3] = {m_BauartListe[0].GetSize(), m_BauartListe[1].GetSize(), m_BauartListe[2].GetSize()};
    SerializeInt(ar, hatVerbLuft);
    SerializeDouble(ar, m_LSumme);
    SerializeInt(ar, m_LaengenEingabe);
    for (int &i : m_BauartIndex)
        SerializeInt(ar, i);
    SerializeInt(ar, lauf);
    SerializeInt(ar, status);
    SerializeInt(ar, m_HatEintritt);
    for (int &n : m_BauartNutzen)
        SerializeInt(ar, n);
    SerializeInt(ar, m_HerstellerSys);
    SerializeInt(ar, m_AufBauEWert);
    for (int &n : anzahl)
        SerializeInt(ar, n);
    if (load) {
        if (lauf < -1 || lauf > kMaxLauf)
            ar.ThrowError(CArchiveException::badIndex, "run index out of range");
        m_Lauf = static_cast<short>(lauf);
        SetOwnerStatus(status);
        for (int n : anzahl)
            if (n < 0 || n > kMaxBauartRecords ||
                static_cast<uint64_t>(n) * MinBauartBytes(version) > ar.GetRemaining())
                ar.ThrowError(CArchiveException::badIndex, "construction record count out of range");
    }

    // 20: the construction records
    for (int list = 0; list < 3; ++list) {
        if (!load) {
            for (const auto &b : m_BauartListe[list])
                b->Serialize(ar);
            continue;
        }
        m_BauartListe[list].DeleteAllObjects();
        for (int i = 0; i < anzahl[list]; ++i) {
            auto b = std::make_unique<CBauart>();
            b->Serialize(ar);
            m_BauartListe[list].Add(std::move(b));
        }
    }
    return hatVerbLuft;
}

// Items 22 and 23: the run index and the two calculation records of every run.
void CRohr::SerializeRunRecords(CArchive &ar, int version) {
    const bool load = ar.IsLoading();
    if (!load || version >= 87) {
        int16_t lauf16 = m_Lauf;
        if (load) {
            ar >> lauf16;
            if (lauf16 < -1)
                ar.ThrowError(CArchiveException::badIndex, "run index out of range");
            m_Lauf = lauf16;
        } else {
            ar << lauf16;
        }
    }
    if (load) {
        m_RechnenV.DeleteAllObjects();
        m_RechnenS.DeleteAllObjects();
        for (int i = 0; i <= m_Lauf; ++i) {
            for (auto *list : {&m_RechnenV, &m_RechnenS}) {
                auto rec = std::make_unique<CRechnen>(Grunddaten());
                rec->Serialize(ar);
                list->Add(std::move(rec));
            }
        }
    } else {
        for (int i = 0; i <= m_Lauf; ++i) {
            CRechnen *v = m_RechnenV.GetAtOrNull(i);
            CRechnen *s = m_RechnenS.GetAtOrNull(i);
            if (!v || !s)
                throw CInvalidArgException("calculation record missing for a run");
            v->Serialize(ar);
            s->Serialize(ar);
        }
    }
}

// Items 24-35: those of later versions; the zone lengths of a file without them.
void CRohr::SerializeLaterItems(CArchive &ar, int version, bool spd) {
    const bool load = ar.IsLoading();
    // a typed warm zone the rest holds goes into the file as the zones stood when it was typed
    CWDouble warm(m_AnteilWarm), lWarm(m_LWarm), room(m_AnteilRaum), lRoom(m_LRaum);
    const bool held = !load && HeldWarmForFile(warm, lWarm, room, lRoom);
    if (!load || version >= 9)
        SerializeInt(ar, m_IstAufsatz);
    if ((!load || version >= 24) && !spd)
        m_AbluftVentile.Serialize(ar);
    if (held)
        SerializeValues(ar, warm, lWarm);
    else if (!load || version >= 53)
        SerializeValues(ar, m_AnteilWarm, m_LWarm);
    else
        ConvertOldWall();
    if (!load || version >= 56) {
        SerializeValues(ar, m_VersatzWinkel, m_VersatzV, m_VersatzL, m_VersatzH);
        for (int &m : m_VersatzModus)
            SerializeInt(ar, m);
    }
    if (!load || version >= 65)
        m_DinBezeichnung.Serialize(ar);
    if (!load || version >= 66)
        SerializeInt(ar, m_HerstellerSysSchacht);
    const bool zonesStored = !load || version >= 78;
    if (held)
        SerializeValues(ar, lRoom, room);
    else if (zonesStored)
        SerializeValues(ar, m_LRaum, m_AnteilRaum);
    if (!load || version >= 85) {
        SerializeInt(ar, m_HatUeberStroem);
        if (m_HatUeberStroem) {
            if (load && !m_pUeberStroem)
                m_pUeberStroem = std::make_unique<CUeberStroem>();
            if (m_pUeberStroem) {
                m_pUeberStroem->Serialize(ar);
            } else {
                // The flag promises a record: a section that lost its opening writes an empty one,
                // so the file stays readable.
                CUeberStroem leer;
                leer.Serialize(ar);
            }
        }
    }
    if (!load || version >= 90)
        SerializeInt(ar, m_SchachtFrei);
    if (!load || version >= 109)
        m_KennzHersteller.Serialize(ar);
    if (!load || version >= 115)
        SerializeValues(ar, m_UaSchacht, m_DhaSchacht);

    if (!zonesStored)
        UpdateZoneLengths();
}

void CRohr::ConvertOldWall() {
    if (m_SchichtModus.GetValue() == 1) {
        // entered by layers: names of older files carry a tab and a number behind the name
        for (SCHICHT &s : m_Wand.m_Schicht) {
            CString name = s.m_Name.GetValue();
            const int tab = name.Find('\t');
            if (tab >= 0) {
                name = name.Left(tab > 0 ? tab - 1 : 0);
                name.TrimRight();
                s.m_Name.SetValue(name);
            }
            if (!MaterialExists(s.m_Name.GetValue()))
                s.m_nTempAbh = 0;
            if (s.m_Dicke.GetValue() > 0.0)
                m_Wand.m_Schicht[0].m_nInUse = 1;
        }
        return;
    }
    if (m_SchichtModus.GetValue() != 0)
        return;
    // the wall was a construction: its first layer becomes that construction
    IModelTables &tables = ModelTables();
    long recNo = 0;
    const bool found = tables.FindBauartByName(m_BauartName.GetValue(), &recNo);
    BauartRecord rec;
    // Without a construction of that name no record is current: no system number.
    const int sysnr = found && tables.ReadBauart(recNo, rec) == 0 ? rec.sysnr : 0;
    SCHICHT &s = m_Wand.m_Schicht[0];
    s.m_nTempAbh = found ? m_BauartNutzen[0] : 0;
    s.m_Name.SetValue(m_BauartName.GetValue());
    s.m_Dicke.SetValue(m_Bauart != 0 ? m_DickeInnen.GetValue() : m_Wangendicke.GetValue());
    s.m_nWlzRechnen = 0;
    s.m_nTabelle = 0;
    s.m_Wdw.SetValue(m_Bauart != 0 ? 0.0 : m_Wdw.GetValue());
    s.m_nInUse = 1;
    s.m_nSysNr = sysnr;
    if (m_Bauart == 0)
        for (int i = 1; i < CWdw::kSchichten; ++i)
            m_Wand.m_Schicht[i].Clear();
}
