// The heat generator's record in the project archive.

#include "appliances/CWaerme.h"

#include "model/CAufBauE.h"
#include "platform/mfc/CArchive.h"
#include "values/BrstTabelle.h"

namespace {

// The file name ends in ".SPD" (any case): the older planning format, which carries no
// curves, no group and no additional texts.
bool IsSpdArchive(const CArchive &ar) {
    CString name = ar.GetFilePath();
    name.MakeUpper();
    return name.GetLength() >= 4 && name.Right(4) == ".SPD";
}

// More case records than any calculation makes: a larger count is a damaged file.
constexpr int kMaxCases = 4096;

} // namespace

int CWaerme::MapOldFuelCode(int oldCode) {
    static const int kMap[] = {14, 6, 0, 1, 0, 1, 0, 1, 4, 5, 11, 15, 16, 13};
    if (oldCode >= 0 && oldCode <= 13)
        return kMap[oldCode];
    return oldCode;
}

// The fuel: files store its code (older ones a row of an older table or an old code). True when
// an old code has to be mapped once the rest of the record is read; *oldFuelCode takes it.
bool CWaerme::SerializeFuel(CArchive &ar, bool load, int v, int &oldFuelCode) {
    bool mapOldFuel = false;
    if (load) {
        m_Brst.Serialize(ar);
        const int stored = m_Brst.GetValue();
        if (v >= 75)
            m_Brst.SetValue(static_cast<short>(FindFuelIndex(stored)));
        else if (v >= 68)
            m_Brst.SetValue(static_cast<short>(stored > 1 ? stored - 2 : stored));
        else {
            oldFuelCode = stored;
            mapOldFuel = true;
        }
    } else {
        CWShort code(m_Brst);
        code.SetValue(static_cast<short>(Brennstoff().nBrstNr));
        code.Serialize(ar);
    }
    return mapOldFuel;
}

void CWaerme::SerializeDesignValues(CArchive &ar, bool load, int v, bool spd) {
    for (CWerte *w :
         {&m_Qn, &m_Qf, &m_Eta, &m_Vol, &m_O2, &m_Qn_TL, &m_Qf_TL, &m_Eta_TL, &m_Vol_TL, &m_O2_TL})
        w->Serialize(ar);
    for (CWerte *w :
         {static_cast<CWerte *>(&m_QForm), static_cast<CWerte *>(&m_Dhw), static_cast<CWerte *>(&m_AStutzen),
          static_cast<CWerte *>(&m_UStutzen), static_cast<CWerte *>(&m_L1), static_cast<CWerte *>(&m_L2),
          static_cast<CWerte *>(&m_LStutzen), static_cast<CWerte *>(&m_WertReserve),
          static_cast<CWerte *>(&m_ZetaStutzen)})
        w->Serialize(ar);
    if (v >= 33)
        m_Dha.Serialize(ar);
    m_Zeta.Serialize(ar);
    m_FeuBr.Serialize(ar);
    m_FeuH.Serialize(ar);
    m_FeuA.Serialize(ar);
    // a prescribed mass flow holds for one calculation only
    m_MVorgabe.Serialize(ar);
    m_MVorgabe.SetValue(0);
    m_Teillast.Serialize(ar);
    m_ANachbar.Serialize(ar);
    if (v >= 2) {
        m_Einstellwert.Serialize(ar);
        for (CWerte *w : {&m_Qn_EW, &m_Qf_EW, &m_Eta_EW, &m_Vol_EW, &m_O2_EW, &m_M_EW, &m_CO2_EW, &m_Tw_EW,
                          &m_Pw_EW, &m_Pwo_EW})
            w->Serialize(ar);
    }
    if (v >= 4 && !spd) {
        m_Art.Serialize(ar);
        m_Kennlinie.Serialize(ar);
    }
    if (load && v >= 4 && v < 10) {
        // values of a curve model that was given up
        CWShort i;
        CWDouble d1, d2, d3;
        i.Serialize(ar);
        d1.Serialize(ar);
        d2.Serialize(ar);
        d3.Serialize(ar);
    }
    if (v >= 4 && !spd)
        m_KennlinienModus.Serialize(ar);
    if (v >= 8 && !spd)
        m_Gruppe.Serialize(ar);
    if (v >= 5)
        m_MBer.Serialize(ar);
}

void CWaerme::SerializeCaseRecords(CArchive &ar, bool load, int v) {
    if (load) {
        int32_t volFlag = 0, qfFlag = 0, volO2 = 0, pwuFlag = 0, last = 0;
        ar >> volFlag >> qfFlag >> volO2 >> pwuFlag >> last;
        SerializeOwnerStatus(ar);
        if (last < -1 || last >= kMaxCases)
            ar.ThrowError(CArchiveException::badIndex, "case count of a heat generator");
        m_VolFlag = volFlag;
        m_QfFlag = qfFlag;
        m_VolO2 = volO2;
        m_PwuFlag = pwuFlag;
        ClearCases();
        CGrunddaten *basis = m_pAufBauE ? &m_pAufBauE->GetGrunddaten() : nullptr;
        for (int i = 0; i <= last; ++i) {
            for (int a = 0; a < 2; ++a) {
                auto rec = std::make_unique<CRechnen>(basis);
                if (a == 0 || v >= 5)
                    rec->Serialize(ar);
                m_Faelle[a].Add(std::move(rec));
            }
        }
        m_LetzterFall = static_cast<short>(last);
    } else {
        ar << static_cast<int32_t>(m_VolFlag) << static_cast<int32_t>(m_QfFlag)
           << static_cast<int32_t>(m_VolO2) << static_cast<int32_t>(m_PwuFlag)
           << static_cast<int32_t>(m_LetzterFall);
        SerializeOwnerStatus(ar);
        for (int i = 0; i <= m_LetzterFall; ++i) {
            Fall(0, i).Serialize(ar);
            Fall(1, i).Serialize(ar);
        }
    }
}

void CWaerme::SerializeTexts(CArchive &ar, bool load, int v, bool spd) {
    if (v >= 32 && !spd) {
        if (load)
            ar >> m_ZusatzText;
        else
            ar << m_ZusatzText;
    }
    if (v >= 82 && !spd) {
        if (load) {
            int32_t n = 0;
            ar >> n;
            m_ZusatzNr = n;
        } else {
            ar << static_cast<int32_t>(m_ZusatzNr);
        }
    }
    if (v >= 102 && !spd) {
        if (load)
            ar >> m_ZusatzText2;
        else
            ar << m_ZusatzText2;
    }
}

void CWaerme::SerializeLaterValues(CArchive &ar, bool load, int v) {
    const auto intField = [&](int &field) {
        if (load) {
            int32_t n = 0;
            ar >> n;
            field = n;
        } else {
            ar << static_cast<int32_t>(field);
        }
    };
    if (v >= 71)
        intField(m_DBGeprueft);
    else
        m_DBGeprueft = 0;
    if (v >= 88) {
        m_LuftAbgas.Serialize(ar);
        m_LuftAnschluss.Serialize(ar);
        m_CENR.Serialize(ar);
    } else {
        m_LuftAbgas.SetValue(0.9);
        m_LuftAnschluss.SetValue(m_Dha.GetValue() > 0.0 ? 1 : 0);
    }
    if (v >= 89)
        intField(m_Reserve);
    else
        m_Reserve = 0;
    if (v >= 93)
        m_CalcMassenstrom.Serialize(ar);
    if (v >= 95) {
        // a value no longer used; files keep its place
        CWDouble unused;
        unused.Serialize(ar);
    }
    if (v >= 98) {
        m_PuMaxFlag.Serialize(ar);
        m_PuMax.Serialize(ar);
    }
    if (v >= 101)
        m_PuMax_TL.Serialize(ar);
    if (v >= 107) {
        if (load)
            ar >> m_ExtraWert;
        else
            ar << m_ExtraWert;
    }
    if (v >= 118)
        m_ALuft.Serialize(ar);
    else
        CalcLuftflaeche();
}

void CWaerme::Serialize(CArchive &ar) {
    const bool load = ar.IsLoading();
    const int v = load ? ar.GetDateiVersion() : CArchive::kCurrentVersion;
    const bool spd = load && IsSpdArchive(ar);

    m_Hersteller.Serialize(ar);
    m_Typ.Serialize(ar);
    m_Baujahr.Serialize(ar);
    if (v >= 37)
        m_Beschreibung.Serialize(ar);
    for (CWerte *w : {&m_M, &m_CO2, &m_Tw, &m_Pw, &m_Pwo, &m_M_TL, &m_CO2_TL, &m_Tw_TL, &m_Pw_TL, &m_Pwo_TL})
        w->Serialize(ar);

    int oldFuelCode = 0;
    const bool mapOldFuel = SerializeFuel(ar, load, v, oldFuelCode);
    SerializeDesignValues(ar, load, v, spd);
    SerializeCaseRecords(ar, load, v);
    SerializeTexts(ar, load, v, spd);
    if (v >= 58)
        m_NebenLuft.Serialize(ar);
    if (mapOldFuel)
        m_Brst.SetValue(static_cast<short>(FindFuelIndex(MapOldFuelCode(oldFuelCode))));

    SerializeLaterValues(ar, load, v);
}
